// The keys the program knows, one row each: its name, its character (a plain
// key) or PC scan code (an extended key), and how a terminal gives it. The
// program reads a key as a KeyCode: a plain key its character, an extended
// key scan code + 128. A front end hands an extended key to the console as
// kExtendedKey + scan code; a test script names a key by its KeyCode and the
// scripted front end hands it over as the terminal would. Adding a key is
// adding a row to WALLCHART_KEYS.
#pragma once
#include <cstdint>

using KeyCode = uint8_t;

constexpr int kExtendedKey = 256;  // a front end's value for an extended key: this + scan code
// A front end's value for a typed character that code page 437 has no byte
// for: this + its code point. The console reads it as KeyCharacter, with
// the code point in ConsoleTypedCharacter.
constexpr int kTypedCharacter = 0x10000;

// The program's code for an extended key; a scan code above 127 wraps.
constexpr KeyCode ExtendedKeyCode(int scan) { return static_cast<KeyCode>((scan + 128) % 256); }

// PLAIN(name, character, curses key, typed character that stands for it)
// EXTENDED(name, scan code, curses key, second curses key, digit after Esc)
// The curses names are only expanded in the terminal front end; -1 is none.
#define WALLCHART_KEYS(PLAIN, EXTENDED)     \
  PLAIN(Backspace, 8, KEY_BACKSPACE, 127)   \
  PLAIN(Tab, 9, -1, -1)                     \
  PLAIN(Enter, 13, KEY_ENTER, '\n')         \
  PLAIN(Esc, 27, -1, -1)                    \
  EXTENDED(F1, 59, KEY_F(1), -1, '1')       \
  EXTENDED(F2, 60, KEY_F(2), -1, '2')       \
  EXTENDED(F3, 61, KEY_F(3), -1, '3')       \
  EXTENDED(F4, 62, KEY_F(4), -1, '4')       \
  EXTENDED(F5, 63, KEY_F(5), -1, '5')       \
  EXTENDED(F6, 64, KEY_F(6), -1, '6')       \
  EXTENDED(F7, 65, KEY_F(7), -1, '7')       \
  EXTENDED(F8, 66, KEY_F(8), -1, '8')       \
  EXTENDED(F9, 67, KEY_F(9), -1, '9')       \
  EXTENDED(F10, 68, KEY_F(10), -1, '0')     \
  EXTENDED(Home, 71, KEY_HOME, KEY_A1, -1)  \
  EXTENDED(Up, 72, KEY_UP, -1, -1)          \
  EXTENDED(PgUp, 73, KEY_PPAGE, KEY_A3, -1) \
  EXTENDED(Left, 75, KEY_LEFT, -1, -1)      \
  EXTENDED(Right, 77, KEY_RIGHT, -1, -1)    \
  EXTENDED(End, 79, KEY_END, KEY_C1, -1)    \
  EXTENDED(Down, 80, KEY_DOWN, -1, -1)      \
  EXTENDED(PgDn, 81, KEY_NPAGE, KEY_C3, -1) \
  EXTENDED(Ins, 82, KEY_IC, -1, -1)         \
  EXTENDED(Del, 83, KEY_DC, -1, -1)         \
  EXTENDED(Character, 126, -1, -1, -1)

// KeyBackspace, KeyEnter, KeyF1, KeyUp, ...: the codes the program reads.
#define WALLCHART_PLAIN_CODE(name, character, ...) constexpr KeyCode Key##name = character;
#define WALLCHART_EXTENDED_CODE(name, scan, ...) constexpr KeyCode Key##name = ExtendedKeyCode(scan);
WALLCHART_KEYS(WALLCHART_PLAIN_CODE, WALLCHART_EXTENDED_CODE)
#undef WALLCHART_PLAIN_CODE
#undef WALLCHART_EXTENDED_CODE

// The value a front end hands over for the key the program reads as code:
// kExtendedKey + scan code for an extended key of the table, otherwise the
// character itself.
int FrontEndKeyValue(KeyCode code);
