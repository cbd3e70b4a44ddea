// Styled writes, the exit legend and boxes.
#include "kit/screen_text.h"

// Draws text, numbers, legends and box lines at the console's cursor in a given style. WriteStyled
// is the base: it returns to StyleNormal and leaves the cursor after the text, so ShowExitKey and
// WriteLegend simply write on from there. WriteNumberAt goes to the console directly and leaves
// its style set.
void WriteStyled(const Text& text, uint8_t style) {
  SetStyle(style);
  ConsoleWrite(text.Data(), text.Length());
  SetStyle(StyleNormal);
}

void WriteAt(const Text& text, uint8_t style, uint8_t column, uint8_t row) {
  ConsoleGotoXY(column, row);
  WriteStyled(text, style);
}

void ShowExitKey() {
  WriteAt("F10", StyleKey, 72, 25);
  ConsoleWrite("-Exit");
}

void ShowWaitNotice() { WriteAt("WAIT . . .", StyleNotice, 35, 13); }

void DrawVerticalRun(uint8_t column, uint8_t firstRow, uint8_t lastRow, uint8_t style) {
  // An int counter, as a uint8_t would wrap at lastRow 255 and never end.
  for (int row = firstRow; row <= lastRow; row++) WriteAt("\xB3", style, column, static_cast<uint8_t>(row));
}

void DrawHorizontalRun(uint8_t firstColumn, uint8_t lastColumn, uint8_t row, uint8_t style) {
  // Without this an empty run would still move the cursor.
  if (firstColumn > lastColumn) return;
  Text run;
  for (int column = firstColumn; column <= lastColumn; column++) run.Append('\xC4');
  WriteAt(run, style, firstColumn, row);
}

// Corners go on last of nothing but their own cells: left 10 and right 14 leave columns 11 to 13
// to the runs. right and bottom must be at least 1, since 0 less 1 becomes 255. The inside is not
// cleared.
void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style) {
  WriteAt("\xDA", style, left, top);
  DrawHorizontalRun(static_cast<uint8_t>(left + 1), static_cast<uint8_t>(right - 1), top, style);
  WriteAt("\xBF", style, right, top);
  DrawVerticalRun(left, static_cast<uint8_t>(top + 1), static_cast<uint8_t>(bottom - 1), style);
  DrawVerticalRun(right, static_cast<uint8_t>(top + 1), static_cast<uint8_t>(bottom - 1), style);
  WriteAt("\xC0", style, left, bottom);
  DrawHorizontalRun(static_cast<uint8_t>(left + 1), static_cast<uint8_t>(right - 1), bottom, style);
  WriteAt("\xD9", style, right, bottom);
}

void WriteNumberAt(long value, int width, uint8_t style, uint8_t column, uint8_t row) {
  ConsoleGotoXY(column, row);
  SetStyle(style);
  ConsoleWriteNumber(value, width);
}

void WriteLegend(const LegendKey* keys, int count) {
  ConsoleGotoXY(1, 25);
  for (int i = 0; i < count; i++) {
    WriteStyled(keys[i].key, StyleKey);
    WriteStyled(keys[i].text, StyleNormal);
  }
}
