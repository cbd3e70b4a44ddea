// Styled writes, the exit legend and boxes.
#include "kit/screen_text.h"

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

void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style) {
  FixedString<80> run;
  int inner = static_cast<uint8_t>(right - left - 1);
  for (int i = 0; i < inner; i++) run.Append('\xC4');
  Text edge = "\xDA";
  edge.Append(run);
  edge.Append('\xBF');
  WriteAt(edge, style, left, top);
  int height = static_cast<uint8_t>(bottom - top - 1);
  for (int k = 1; k <= height; k++) {
    WriteAt("\xB3", style, left, static_cast<uint8_t>(top + k));
    WriteAt("\xB3", style, right, static_cast<uint8_t>(top + k));
  }
  edge = "\xC0";
  edge.Append(run);
  edge.Append('\xD9');
  WriteAt(edge, style, left, bottom);
}

void WriteNumberAt(long value, int width, uint8_t style, uint8_t column, uint8_t row) {
  ConsoleGotoXY(column, row);
  SetStyle(style);
  ConsoleWriteNumber(value, width);
}
