// The ancestor table of the chosen root, by ahnentafel number (root 1,
// father of k at 2k, mother at 2k+1), filled by a recursive walk over the
// record files, with the consistency stop on a broken family reference.
#pragma once
#include <cstdint>

constexpr int kAncestorPositions = 4096;
extern int16_t AncestorTable[kAncestorPositions + 1];  // index 0 unused

void ClearAncestorTable();
void FillAncestors(int16_t record, int16_t position);
int16_t Power(int16_t base, int16_t exponent);
