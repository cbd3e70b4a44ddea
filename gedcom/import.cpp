// TEMPORARY placeholder until the import lands.
#include "gedcom/import.h"
TextInput GedcomFile;
bool ImportGedcom() { return false; }
