// Cell texts built from the individual at a position of the ancestor table
// and from that individual's parent family; nothing is cached.
#include "chart/cells.h"

#include <cstdio>

#include "kit/padding.h"
#include "pedigree/ancestors.h"
#include "store/records.h"

namespace {
constexpr uint8_t kCellWidth = 43;

Text Filler(char c) {
  Text t;
  for (int i = 0; i < kCellWidth; i++) t.Append(c);
  return t;
}
}  // namespace

NumberText NumberField(int16_t value, uint8_t width) {
  NumberText r;
  if (value < 0) {
    for (int i = 0; i < width; i++) r.Append('_');
    return r;
  }
  char digits[40];
  int n = std::snprintf(digits, sizeof digits, "%*d", width > 34 ? 34 : width, value);
  r.Assign(digits, n);
  for (int i = 1; i < r.Length() && r.At(i) == ' '; i++) r.Set(i, '_');
  return r;
}

Text NameLine(int16_t position) {
  int16_t record = AncestorTable[position];
  if (record < 0) return Filler('_');
  ReadIndividual(record);
  Text line = PadUnderscore(CurrentIndividual.name, 32);
  line.Append(NumberField(CurrentIndividual.number, 5));
  if (CurrentIndividual.parentFamily < 0) {
    line.Append("______");
  } else {
    // The walk has already checked every parent family in the table.
    ReadFamily(CurrentIndividual.parentFamily);
    line.Append('>');
    line.Append(NumberField(CurrentFamily.number, 5));
  }
  return line;
}

Text LifeSpanLine(int16_t position) {
  int16_t record = AncestorTable[position];
  if (record < 0) return Filler(' ');
  ReadIndividual(record);
  const IndividualRecord& p = CurrentIndividual;
  if (p.birthYear.Empty() && p.deathYear.Empty() && p.christeningYear.Empty()) return Filler(' ');
  Text line = PadRight("", 20);
  if (p.birthYear.Empty() && !p.christeningYear.Empty()) {
    line.Append('C');
    line.Append(PadRight(p.christeningYear, 4));
  } else {
    line.Append(' ');
    line.Append(PadRight(p.birthYear, 4));
  }
  line.Append('-');
  line.Append(PadRight(p.deathYear, 4));
  line.Append(PadRight("", 13));
  return line;
}

Text EventLine(int16_t position, char kind) {
  int16_t record = AncestorTable[position];
  if (record < 0) return Filler(' ');
  ReadIndividual(record);
  const IndividualRecord& p = CurrentIndividual;
  Text line;
  if (kind == 'B') {
    int count = 0;
    if (p.parentFamily >= 0 && static_cast<long>(p.parentFamily) < FamilyCount()) {
      ReadFamily(p.parentFamily);
      count = CurrentFamily.childCount;
    }
    char countText[8] = "  ";
    if (count >= 2) std::snprintf(countText, sizeof countText, count >= 100 ? "%3d" : "%2d", count);
    if (!p.birthYear.Empty() || !p.birthPlace.Empty() || (p.christeningYear.Empty() && p.christeningPlace.Empty())) {
      line = "B. ";
      line.Append(PadRight(p.birthYear, 4));
      line.Append(' ');
      line.Append(PadRight(p.birthPlace, 33));
    } else {
      line = "C. ";
      line.Append(PadRight(p.christeningYear, 4));
      line.Append(' ');
      line.Append(PadRight(p.christeningPlace, 33));
    }
    line.Append(countText);
    return line;
  }
  if (!p.deathYear.Empty() || !p.deathPlace.Empty() || p.residencePlace.Empty()) {
    line = "D. ";
    line.Append(PadRight(p.deathYear, 4));
    line.Append(' ');
    line.Append(PadRight(p.deathPlace, 35));
  } else {
    line = "RES. ";
    line.Append(PadRight(p.residencePlace, 38));
  }
  return line;
}
