// The browse screen: one individual at a time on a boxed line, from the
// first real record on, moved by a typed record number or the arrows (which
// pass over gap records and wrap),
// F3 to find a person by name, F4 for the preview, F1 to print from
// CurrentRecordNo, F10 or Esc to leave.
#include "screens/browse.h"

#include "kit/editor.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "screens/find.h"
#include "screens/heading.h"
#include "screens/preview.h"
#include "store/records.h"

namespace {
constexpr uint8_t kLineRow = 13;

const char kColumnHeader[] = "GEDCOM#               NAME                   BIRT   DEAT   FAMC#";

int16_t LastRecordNo() { return static_cast<int16_t>(IndividualCount() - 1); }

void DrawBrowseScreen() {
  ConsoleClear();
  DrawHeading();
  WriteAt(kColumnHeader, StyleFrame, 8, 11);
  DrawBox(14, 12, 51, 14, StyleFrame);
  DrawBox(58, 12, 65, 14, StyleFrame);
  DrawBox(7, 12, 72, 14, StyleFrame);
  static const LegendKey kLegend[] = {{"F1", "-Start Print   "},
                                      {"F4", "-Preview   "},
                                      {"\x18 \x19", "-Scroll   "},
                                      {"F3", "-Find"}};  // arrows up, down
  WriteLegend(kLegend, 4);
  ShowExitKey();
}

// A number right-aligned in 4 columns from column. A fifth column is part
// of the field: a five-digit number fills it, a shorter one blanks it, so
// that no digit of a longer number shown before stays behind.
void WriteNumberField(long value, uint8_t column) {
  WriteNumberAt(value, 4, StyleNormal, column, kLineRow);
  if (ConsoleColumn() == column + 4) ConsoleWriteChar(' ');
}

// Steps CurrentRecordNo by one (Down: +1, Up: -1) with the wrap, reading
// each record, until one whose number field is not -1. One full round
// without such a record leaves everything as it was, with a beep.
void StepOverGaps(bool forward) {
  const int16_t last = LastRecordNo();
  const int16_t start = CurrentRecordNo;
  for (int16_t steps = 0; steps < last; steps++) {
    if (forward) {
      CurrentRecordNo = CurrentRecordNo >= last ? 1 : static_cast<int16_t>(CurrentRecordNo + 1);
    } else {
      // From record 1, and from record 0 which only a typed number reaches,
      // Up goes round to the last record.
      CurrentRecordNo = CurrentRecordNo <= 1 ? last : static_cast<int16_t>(CurrentRecordNo - 1);
    }
    ReadIndividual(CurrentRecordNo);
    if (CurrentIndividual.number != -1) return;
  }
  Beep();
  CurrentRecordNo = start;
  ReadIndividual(CurrentRecordNo);
}
}  // namespace

void ShowIndividualLine() {
  const IndividualRecord& r = CurrentIndividual;
  WriteNumberField(r.number, 9);
  WriteAt(PadRight(r.name, 34), StyleNormal, 16, kLineRow);
  WriteAt(PadRight(r.birthYear, 4), StyleNormal, 53, kLineRow);
  WriteAt(PadRight(r.deathYear, 4), StyleNormal, 60, kLineRow);
  const int16_t family = r.parentFamily;
  if (family == -1) {
    WriteAt("NONE ", StyleNormal, 67, kLineRow);
  } else if (family < 0 || family >= FamilyCount()) {
    // A family the family file does not hold has no record to read: its
    // number is shown as the individual gives it.
    WriteNumberField(family, 67);
  } else {
    ReadFamily(family);
    WriteNumberField(CurrentFamily.number, 67);
  }
}

namespace {
// The screen opens on record 1, or on the first real record after it when
// the file's numbers start higher; record 0 when it is the only real one.
// Without any real record it shows record 1 (or the file's only record).
void OpenOnFirstRealRecord() {
  const int16_t last = LastRecordNo();
  for (int16_t n = 1; n <= last; n++) {
    ReadIndividual(n);
    if (CurrentIndividual.number != -1) {
      CurrentRecordNo = n;
      return;
    }
  }
  CurrentRecordNo = 0;
  ReadIndividual(CurrentRecordNo);
  if (CurrentIndividual.number != -1 || last < 1) return;
  CurrentRecordNo = 1;
  ReadIndividual(CurrentRecordNo);
}
}  // namespace

void BrowseIndividuals(int16_t first) {
  DrawBrowseScreen();
  if (first < 0) {
    OpenOnFirstRealRecord();
  } else {
    CurrentRecordNo = first;
    ReadIndividual(CurrentRecordNo);
  }
  do {
    ShowIndividualLine();
    // F3 leaves the field whatever it holds, a gap's -1 included.
    const int16_t typed = AskNumber(CurrentIndividual.number, 9, kLineRow, 4, 0, LastRecordNo(), KeyF3);
    switch (LastKey) {
      case KeyEnter:
        ReadIndividual(typed);
        CurrentRecordNo = typed;
        break;
      case KeyDown: StepOverGaps(true); break;
      case KeyUp: StepOverGaps(false); break;
      case KeyF4: ShowPreview(); break;
      case KeyF3:
        FindIndividual();  // a pick is shown by the next pass
        break;
      default: break;
    }
  } while (!StopKeyPressed());
}
