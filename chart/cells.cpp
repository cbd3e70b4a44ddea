// Cell texts built from the individual at a position of the ancestor table
// and from that individual's parent family; nothing is cached.
#include "chart/cells.h"

#include "chart/grid.h"
#include "kit/padding.h"
#include "pedigree/ancestors.h"
#include "platform/numbers.h"
#include "store/records.h"

namespace {
// The fields of the four cell texts, each 43 characters wide in all.
constexpr uint8_t kNameWidth = 32;  // name, then number and ">" family number
constexpr uint8_t kNumberWidth = 5;
constexpr uint8_t kYearWidth = 4;
constexpr uint8_t kLifeSpanLead = 20;  // blanks before " 1850-1900", and after it
constexpr uint8_t kLifeSpanTail = 13;
constexpr uint8_t kBirthPlaceWidth = 33;  // after "B. 1850 ", then the child count
constexpr uint8_t kChildCountWidth = 2;
constexpr uint8_t kDeathPlaceWidth = 35;  // after "D. 1900 "
constexpr uint8_t kResidenceWidth = 38;   // after "RES. "
static_assert(kNameWidth + kNumberWidth + 1 + kNumberWidth == kCellWidth);
static_assert(kLifeSpanLead + 1 + kYearWidth + 1 + kYearWidth + kLifeSpanTail == kCellWidth);
static_assert(3 + kYearWidth + 1 + kBirthPlaceWidth + kChildCountWidth == kCellWidth);
static_assert(3 + kYearWidth + 1 + kDeathPlaceWidth == kCellWidth);
static_assert(5 + kResidenceWidth == kCellWidth);

// A cell text of one character, built once.
Text Filler(char c) {
  static const Text underscores = PadUnderscore("", kCellWidth), blanks = PadRight("", kCellWidth);
  return c == '_' ? underscores : blanks;
}

// "B. 1850 PLACE": the label, the year and the place, each padded.
Text YearAndPlace(const char* label, const Text& year, const Text& place, uint8_t placeWidth) {
  Text line = label;
  line.Append(PadRight(year, kYearWidth));
  line.Append(' ');
  line.Append(PadRight(place, placeWidth));
  return line;
}
}  // namespace

NumberText NumberField(int16_t value, uint8_t width) {
  NumberText r;
  if (value < 0) {
    for (int i = 0; i < width; i++) r.Append('_');
    return r;
  }
  char digits[60];
  r.Assign(digits, RightAligned(value, width > 34 ? 34 : width, digits));
  for (int i = 1; i < r.Length() && r.At(i) == ' '; i++) r.Set(i, '_');
  return r;
}

Text NameLine(int16_t position) {
  int16_t record = AncestorTable[position];
  if (record < 0) return Filler('_');
  ReadIndividual(record);
  Text line = PadUnderscore(CurrentIndividual.name, kNameWidth);
  line.Append(NumberField(CurrentIndividual.number, kNumberWidth));
  if (CurrentIndividual.parentFamily < 0) {
    line.Append("______");  // no ">" and family number
  } else {
    // The walk has already checked every parent family in the table.
    ReadFamily(CurrentIndividual.parentFamily);
    line.Append('>');
    line.Append(NumberField(CurrentFamily.number, kNumberWidth));
  }
  return line;
}

Text LifeSpanLine(int16_t position) {
  int16_t record = AncestorTable[position];
  if (record < 0) return Filler(' ');
  ReadIndividual(record);
  const IndividualRecord& p = CurrentIndividual;
  if (p.birthYear.Empty() && p.deathYear.Empty() && p.christeningYear.Empty()) return Filler(' ');
  Text line = PadRight("", kLifeSpanLead);
  if (p.birthYear.Empty() && !p.christeningYear.Empty()) {
    line.Append('C');
    line.Append(PadRight(p.christeningYear, kYearWidth));
  } else {
    line.Append(' ');
    line.Append(PadRight(p.birthYear, kYearWidth));
  }
  line.Append('-');
  line.Append(PadRight(p.deathYear, kYearWidth));
  line.Append(PadRight("", kLifeSpanTail));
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
    char countText[24] = "  ";
    if (count >= 2) countText[RightAligned(count, count >= 100 ? 3 : 2, countText)] = '\0';
    if (!p.birthYear.Empty() || !p.birthPlace.Empty() || (p.christeningYear.Empty() && p.christeningPlace.Empty())) {
      line = YearAndPlace("B. ", p.birthYear, p.birthPlace, kBirthPlaceWidth);
    } else {
      line = YearAndPlace("C. ", p.christeningYear, p.christeningPlace, kBirthPlaceWidth);
    }
    line.Append(countText);
    return line;
  }
  if (!p.deathYear.Empty() || !p.deathPlace.Empty() || p.residencePlace.Empty()) {
    line = YearAndPlace("D. ", p.deathYear, p.deathPlace, kDeathPlaceWidth);
  } else {
    line = "RES. ";
    line.Append(PadRight(p.residencePlace, kResidenceWidth));
  }
  return line;
}
