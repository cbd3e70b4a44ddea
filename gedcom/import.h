// The import of the GEDCOM file into the individual file and the
// family file, with its working screen and failures.
#pragma once
#include "platform/text_input.h"

extern TextInput GedcomFile;  // opened by the program flow, read here

// Expects the GEDCOM file open at its first line and both record files
// created empty. True when both files are complete.
bool ImportGedcom();
