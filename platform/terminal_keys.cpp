// Mapping of terminal keys onto PC key codes by the key table; curses is
// used here only for its key numbers.
#include "platform/terminal_keys.h"

#include <curses.h>

#include "platform/cp437.h"

namespace {
// A row of the key table as the terminal gives it: curses key numbers, a
// typed character that stands for the key, and the digit after Esc.
struct TerminalRow {
  int value;  // what the console is handed
  int curses, secondCurses, typed, altDigit;
};
#define WALLCHART_PLAIN_ROW(name, character, curses, typed) {character, curses, -1, typed, -1},
#define WALLCHART_EXTENDED_ROW(name, scan, curses, secondCurses, altDigit) \
  {kExtendedKey + scan, curses, secondCurses, -1, altDigit},
const TerminalRow kTerminalRows[] = {WALLCHART_KEYS(WALLCHART_PLAIN_ROW, WALLCHART_EXTENDED_ROW)};
#undef WALLCHART_PLAIN_ROW
#undef WALLCHART_EXTENDED_ROW
}  // namespace

// -1 in a row is none, so no negative value is looked up.
int TerminalKey(bool functionKey, int value) {
  if (value < 0) return -1;
  if (functionKey) {
    for (const TerminalRow& k : kTerminalRows)
      if (k.curses == value || k.secondCurses == value) return k.value;
    return -1;
  }
  for (const TerminalRow& k : kTerminalRows)
    if (k.typed == value) return k.value;  // '\n' for Enter, 127 for Backspace
  if (value > 0 && value < 127) return value;
  for (int byte = 128; byte < 256; byte++)
    if (kCp437ToUnicode[byte] == value) return byte;
  // Any other character but a control or a surrogate, for the screens that
  // take text in every script.
  if (value < 0xA0 || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF) return -1;
  return kTypedCharacter + value;
}

int AltDigitKey(int next) {
  if (next < 0) return -1;
  for (const TerminalRow& k : kTerminalRows)
    if (k.altDigit == next) return k.value;
  return -1;
}
