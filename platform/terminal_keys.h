// The terminal's keys as the console's key values: what the curses layer
// reports (a character or a curses key number) becomes a character 1..255 in
// code page 437 or kExtendedKey + PC scan code for an extended key, by the
// key table. Kept apart from the terminal front end so that the mapping can
// be tested on its own.
#pragma once
#include "platform/key_table.h"

// functionKey: value is a curses key number (KEY_UP, KEY_F(1), ...);
// otherwise value is the Unicode character typed, which code page 437 may
// lack (kTypedCharacter + value then). -1 for a key that has no code on
// the PC keyboard, and for a control character.
int TerminalKey(bool functionKey, int value);

// The key that Esc followed at once by next stands for (Alt+digit): F1..F9
// for '1'..'9' and F10 for '0'; -1 when next is anything else.
int AltDigitKey(int next);
