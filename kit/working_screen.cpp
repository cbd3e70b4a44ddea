// The working screen and its counts.
#include "kit/working_screen.h"

#include "kit/screen_text.h"

namespace {
constexpr uint8_t kCountColumn = 50;
constexpr uint8_t kFirstRow = 14;

// The number shown last, while it is not yet on the page.
struct PendingCount {
  bool due = false;
  WorkingRow row = kWorkingIndividuals;
  int16_t n = 0;
};
PendingCount pending;
}  // namespace

void DrawWorkingScreen() {
  pending.due = false;  // the clearing would take it away
  ConsoleClear();
  WriteAt("WORKING . . .", StyleFrame, 33, 12);
  WriteAt("Processing Individual # ", StyleNormal, 26, kFirstRow);
  WriteAt("    Processing Family # ", StyleNormal, 26, kFirstRow + 1);
  ConsoleShowNow();
}

void PutWorkingCount() {
  if (!pending.due) return;
  WriteNumberAt(pending.n, 4, StyleNormal, kCountColumn, static_cast<uint8_t>(kFirstRow + pending.row));
  pending.due = false;
}

// The terminal is drawn at most every 50 ms; the clock is asked for that at
// every 64th record only, as asking costs more than most records. A number
// goes onto the page only when the page may be looked at: bench/e2e,
// 32,000 people, under callgrind: 203.0 M instructions against 218.5 M
// writing each.
void ShowWorkingCount(WorkingRow row, int16_t n) {
  static unsigned shown = 0;
  if (pending.row != row) PutWorkingCount();
  pending = {true, row, n};
  if (++shown % 64 == 0) {
    PutWorkingCount();
    ConsoleProgress();
  }
}
