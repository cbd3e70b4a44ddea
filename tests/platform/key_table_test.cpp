// The key table: the code the program reads for each key, the value a front
// end hands over for it, and the scripted front end giving a named key as
// the terminal does while typed text stays typed.
#include "platform/key_table.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

TEST(KeyTable, EachKeyHasItsPcCodeAndFrontEndValue) {
  struct Case {
    KeyCode key;
    int code, value;
  };
  const Case cases[] = {
      {KeyBackspace, 8, 8}, {KeyTab, 9, 9},      {KeyEnter, 13, 13},  {KeyEsc, 27, 27},     {KeyF1, 187, 315},
      {KeyF2, 188, 316},    {KeyF3, 189, 317},   {KeyF4, 190, 318},   {KeyF5, 191, 319},    {KeyF6, 192, 320},
      {KeyF7, 193, 321},    {KeyF8, 194, 322},   {KeyF9, 195, 323},   {KeyF10, 196, 324},   {KeyHome, 199, 327},
      {KeyUp, 200, 328},    {KeyPgUp, 201, 329}, {KeyLeft, 203, 331}, {KeyRight, 205, 333}, {KeyEnd, 207, 335},
      {KeyDown, 208, 336},  {KeyPgDn, 209, 337}, {KeyIns, 210, 338},  {KeyDel, 211, 339},   {KeyCharacter, 254, 382},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, c.code);
    EXPECT_EQ(FrontEndKeyValue(c.key), c.value) << "key " << c.code;
  }
  // Codes that name no extended key are characters.
  const int others[] = {'a', 0, 128, 130, 186, 197, 198, 202, 204, 206, 212, 255};
  for (int code : others) EXPECT_EQ(FrontEndKeyValue(static_cast<KeyCode>(code)), code) << code;
}

// A character that code page 437 lacks is read as KeyCharacter, with its
// code point beside it; every other key leaves its own character there.
TEST(KeyTable, TypedCharactersCarryTheirCodePoint) {
  ResetProgramState();
  ScriptKeys({kTypedCharacter + 0x0416, 'x', 0x82, KeyF1, kTypedCharacter + 0x1F600});
  struct Read {
    int key;
    uint32_t character;
  };
  const Read expected[] = {{0, 0x0416}, {126, 0x0416}, {'x', 'x'}, {0x82, 0xE9}, {0, 0}, {59, 0}, {0, 0x1F600}};
  for (const Read& r : expected) {
    EXPECT_EQ(ConsoleReadKey(), r.key);
    EXPECT_EQ(ConsoleTypedCharacter, r.character) << "key " << r.key;
  }
  EXPECT_EQ(ExtendedKeyCode(ConsoleReadKey()), KeyCharacter);
}

TEST(KeyTable, ScriptGivesNamedKeysAsExtendedAndTypedTextAsCharacters) {
  ResetProgramState();
  ScriptKeys({KeyF1, 'x', KeyDown, kExtendedKey + 133, 130});
  ScriptType("\xBB\xC8");  // the characters that share F1's and Up's codes
  const int expected[] = {0, 59, 'x', 0, 80, 0, 133, 130, 0xBB, 0xC8};
  for (int k : expected) EXPECT_EQ(ConsoleReadKey(), k);
  EXPECT_EQ(ScriptKeysLeft(), 0);
}
