// Mapping of terminal keys onto PC key codes; curses is used here only for
// its key numbers.
#include "platform/terminal_keys.h"

#include <curses.h>

#include "platform/cp437.h"

namespace {
struct KeyScan {
  int key, scan;
};
// Cursor block and keypad keys with their PC scan codes.
const KeyScan kScanCodes[] = {
    {KEY_UP, 72},   {KEY_DOWN, 80},  {KEY_LEFT, 75}, {KEY_RIGHT, 77}, {KEY_HOME, 71},
    {KEY_END, 79},  {KEY_PPAGE, 73}, {KEY_NPAGE, 81}, {KEY_IC, 82},   {KEY_DC, 83},
    {KEY_A1, 71},   {KEY_A3, 73},    {KEY_C1, 79},    {KEY_C3, 81},
};
}  // namespace

int TerminalKey(bool functionKey, int value) {
  if (functionKey) {
    if (value >= KEY_F(1) && value <= KEY_F(10)) return kExtendedKey + 58 + (value - KEY_F(0));
    if (value == KEY_BACKSPACE) return 8;
    if (value == KEY_ENTER) return 13;
    for (const KeyScan& k : kScanCodes)
      if (k.key == value) return kExtendedKey + k.scan;
    return -1;
  }
  if (value == '\n' || value == '\r') return 13;
  if (value == 127) return 8;  // the Backspace key of most terminals
  if (value > 0 && value < 127) return value;
  for (int byte = 128; byte < 256; byte++)
    if (kCp437ToUnicode[byte] == value) return byte;
  return -1;
}

int AltDigitKey(int next) {
  if (next == '0') return kExtendedKey + 68;
  if (next >= '1' && next <= '9') return kExtendedKey + 58 + (next - '0');
  return -1;
}
