// Styled writes at screen positions, the row-25 exit legend, and
// single-line boxes.
#pragma once
#include <cstdint>

#include "kit/display.h"
#include "platform/fixed_string.h"

void WriteStyled(const Text& text, uint8_t style);  // then back to StyleNormal
void WriteAt(const Text& text, uint8_t style, uint8_t column, uint8_t row);
// value right-aligned in width columns (wider when it must be) at (column,
// row) in style; the cursor stays after it.
void WriteNumberAt(long value, int width, uint8_t style, uint8_t column, uint8_t row);
void ShowExitKey();
// "WAIT . . ." in the middle of the screen, while a screen gets ready.
void ShowWaitNotice();
// A key legend from column 1 of row 25: each key in StyleKey, then its text
// (blanks to the next key included) in StyleNormal.
struct LegendKey {
  const char* key;
  const char* text;
};
void WriteLegend(const LegendKey* keys, int count);
// Box lines: a vertical run of "\xB3", a horizontal run of "\xC4", and a
// box of both with its four corners.
void DrawVerticalRun(uint8_t column, uint8_t firstRow, uint8_t lastRow, uint8_t style);
void DrawHorizontalRun(uint8_t firstColumn, uint8_t lastColumn, uint8_t row, uint8_t style);
void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style);
