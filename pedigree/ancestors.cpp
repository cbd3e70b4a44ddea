// The ancestor table and its depth-first walk: every call reads its person
// afresh and, when there is one, their parent family; a parent-family number
// beyond the family file ends the program with the consistency stop.
#include "pedigree/ancestors.h"

#include "kit/keys.h"
#include "platform/console.h"
#include "platform/system.h"
#include "store/records.h"

int16_t AncestorTable[kAncestorPositions + 1];

namespace {
// The stop on a broken family reference: the message at the cursor in the
// current style, one key read without echo, then the end: the record files
// cannot give this chart.
[[noreturn]] void ConsistencyStop(int16_t family, long familyCount) {
  ConsoleWriteNumber(CurrentIndividual.number, 0);
  ConsoleWrite(CurrentIndividual.name.Data(), CurrentIndividual.name.Length());
  ConsoleWriteNumber(family, 0);
  ConsoleWrite(" File=");
  ConsoleWriteNumber(familyCount - 1, 0);
  ReadKeyCode();
  ProgramExit(kExitBadInput);
}
}  // namespace

void ClearAncestorTable() {
  for (int k = 1; k <= kAncestorPositions; k++) AncestorTable[k] = -1;
}

void FillAncestors(int16_t record, int16_t position) {
  if (position > kAncestorPositions) return;
  AncestorTable[position] = record;
  ReadIndividual(record);
  int16_t family = CurrentIndividual.parentFamily;
  if (family < 0) return;
  long familyCount = FamilyCount();
  if (static_cast<long>(family) >= familyCount) ConsistencyStop(family, familyCount);
  ReadFamily(family);
  // The deeper calls overwrite the current records.
  int16_t husband = CurrentFamily.husband;
  int16_t wife = CurrentFamily.wife;
  if (husband >= 0) FillAncestors(husband, static_cast<int16_t>(2 * position));
  if (wife >= 0) FillAncestors(wife, static_cast<int16_t>(2 * position + 1));
}

int16_t Power(int16_t base, int16_t exponent) {
  int16_t result = 1;
  for (int i = 1; i <= exponent; i++) result = static_cast<int16_t>(result * base);
  return result;
}
