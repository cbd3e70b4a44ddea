// TEMPORARY placeholder until the ancestor walk lands.
#include "pedigree/ancestors.h"
int16_t AncestorTable[kAncestorPositions + 1];
void ClearAncestorTable() {}
void FillAncestors(int16_t, int16_t) {}
int16_t Power(int16_t, int16_t) { return 1; }
