// The terminal's keys as PC key codes: cursor keys and function keys as the
// key table's extended keys, Enter and Backspace in their terminal forms,
// typed characters in code page 437, and Esc followed at once by a digit.
#include "platform/terminal_keys.h"

#include <curses.h>

#include <gtest/gtest.h>

#include "kit/keys.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

TEST(TerminalKeys, CursesKeysGiveThePcScanCodes) {
  struct Case {
    int key, expected;
  };
  const auto given = FrontEndKeyValue;  // what the scripted front end gives for the same key
  const Case cases[] = {
      {KEY_F(1), given(KeyF1)},
      {KEY_F(4), given(KeyF4)},
      {KEY_F(9), given(KeyF9)},
      {KEY_F(10), given(KeyF10)},
      {KEY_UP, given(KeyUp)},
      {KEY_DOWN, given(KeyDown)},
      {KEY_LEFT, given(KeyLeft)},
      {KEY_RIGHT, given(KeyRight)},
      {KEY_HOME, given(KeyHome)},
      {KEY_END, given(KeyEnd)},
      {KEY_PPAGE, given(KeyPgUp)},
      {KEY_NPAGE, given(KeyPgDn)},
      {KEY_IC, given(KeyIns)},
      {KEY_DC, given(KeyDel)},
      {KEY_A1, given(KeyHome)},
      {KEY_C3, given(KeyPgDn)},
      {KEY_BACKSPACE, KeyBackspace},
      {KEY_ENTER, KeyEnter},
      {KEY_F(11), -1},
      {KEY_F(13), -1},
      {KEY_MOUSE, -1},
      {KEY_B2, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalKey(true, c.key), c.expected) << "curses key " << c.key;
}

TEST(TerminalKeys, TypedCharactersGiveTheirCodePage437Byte) {
  struct Case {
    int character, expected;
  };
  const Case cases[] = {
      {'a', 'a'},
      {'Z', 'Z'},
      {' ', ' '},
      {'~', '~'},
      {27, 27},
      {9, 9},
      {'\r', 13},
      {'\n', 13},
      {127, 8},
      {8, 8},
      {0, -1},
      {0x00E9, 130},
      {0x00C7, 128},
      {0x00FC, 129},
      {0x00F1, 164},
      {0x2500, 196},  // é Ç ü ñ ─
      {0x00A0, 255},  // nbsp
      // Characters code page 437 lacks are typed characters; controls and surrogates are none.
      {0x20AC, kTypedCharacter + 0x20AC},
      {0x4E2D, kTypedCharacter + 0x4E2D},
      {0x00F8, kTypedCharacter + 0xF8},
      {0x1F600, kTypedCharacter + 0x1F600},
      {0x0085, -1},
      {0x009F, -1},
      {0xD800, -1},
      {0x110000, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(TerminalKey(false, c.character), c.expected) << "U+" << std::hex << c.character;
}

TEST(TerminalKeys, EscFollowedByADigitIsAFunctionKey) {
  const KeyCode f1ToF9[] = {KeyF1, KeyF2, KeyF3, KeyF4, KeyF5, KeyF6, KeyF7, KeyF8, KeyF9};
  for (int digit = 1; digit <= 9; digit++)
    EXPECT_EQ(AltDigitKey('0' + digit), FrontEndKeyValue(f1ToF9[digit - 1])) << digit;
  EXPECT_EQ(AltDigitKey('0'), FrontEndKeyValue(KeyF10));
  for (int other : {int('a'), int('['), int('O'), 27, int(' '), int('/'), int(':')})
    EXPECT_EQ(AltDigitKey(other), -1) << other;
}

// What the terminal gives reaches the program as its key codes: the console
// splits an extended key into 0 and the scan code.
TEST(TerminalKeys, MappedKeysReadAsTheirKeyCodes) {
  struct Case {
    int mapped;
    KeyCode code;
  };
  const Case cases[] = {
      {TerminalKey(true, KEY_F(1)), 187},
      {TerminalKey(true, KEY_F(10)), 196},
      {AltDigitKey('0'), 196},
      {AltDigitKey('4'), 190},
      {TerminalKey(true, KEY_UP), 200},
      {TerminalKey(true, KEY_DOWN), 208},
      {TerminalKey(true, KEY_LEFT), 203},
      {TerminalKey(true, KEY_RIGHT), 205},
      {TerminalKey(false, '\r'), 13},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    ScriptKeys({c.mapped});
    EXPECT_EQ(ReadKeyCode(), c.code);
  }
}
