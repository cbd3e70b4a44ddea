// The working screen and its counts.
#include "kit/working_screen.h"

#include "kit/screen_text.h"

namespace {
constexpr uint8_t kCountColumn = 50;
constexpr uint8_t kFirstRow = 14;
}  // namespace

void DrawWorkingScreen() {
  ConsoleClear();
  WriteAt("WORKING . . .", StyleFrame, 33, 12);
  WriteAt("Processing Individual # ", StyleNormal, 26, kFirstRow);
  WriteAt("    Processing Family # ", StyleNormal, 26, kFirstRow + 1);
  ConsoleShowNow();
}

// The terminal is drawn at most every 50 ms; the clock is asked for that at
// every 64th record only, as asking costs more than most records.
void ShowWorkingCount(WorkingRow row, int16_t n) {
  static unsigned shown = 0;
  WriteNumberAt(n, 4, StyleNormal, kCountColumn, static_cast<uint8_t>(kFirstRow + row));
  if (++shown % 64 == 0) ConsoleProgress();
}
