// Key reading and the key variables, the wait for any key, and the error
// tone.
#include "kit/keys.h"

#include "platform/console.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

TEST(Keys, ReadKeyCodeGivesCharactersAndScanCodePlus128AndSetsEscPressed) {
  struct Case {
    int key;
    KeyCode code;
  };
  // An extended key gives its scan code plus 128, kept in one byte: KeyF1 is 59 + 128 = 187, while
  // 133 + 128 = 261 comes out as 5.
  const Case cases[] = {
      {'a', 'a'},      {' ', ' '},
      {'~', '~'},      {8, 8},
      {13, 13},        {27, 27},
      {KeyF1, 187},    {KeyF4, 190},
      {KeyF9, 195},    {KeyF10, 196},
      {KeyUp, 200},    {KeyLeft, 203},
      {KeyRight, 205}, {KeyDown, 208},
      {KeyHome, 199},  {kExtendedKey + 133, 5},  // a scan code above 127 wraps modulo 256
  };
  for (const Case& c : cases) {
    ResetProgramState();
    ScriptKeys({c.key});
    // Starts at the opposite of the expected value, so a read that left the flag alone would fail
    // both for Esc and for the other keys.
    EscPressed = c.key != 27;  // every read sets it afresh
    EXPECT_EQ(ReadKeyCode(), c.code) << "key " << c.key;
    EXPECT_EQ(EscPressed, c.code == 27) << "key " << c.key;
    // One read must take exactly one key from the script.
    EXPECT_EQ(ScriptKeysLeft(), 0);
  }
}

TEST(Keys, WaitAnyKeyShowsThePromptAndTreatsF10LikeEsc) {
  struct Case {
    int key;
    KeyCode last;
    bool esc;
  };
  const Case cases[] = {{KeyF10, 196, true}, {27, 27, true}, {'x', 'x', false}, {KeyF1, 187, false}};
  for (const Case& c : cases) {
    ResetProgramState();
    ScriptKeys({c.key});
    // Preset to the wrong value, so the wait itself has to set or clear it.
    EscPressed = !c.esc;
    WaitAnyKey();
    EXPECT_EQ(LastKey, c.last);
    EXPECT_EQ(EscPressed, c.esc) << "key " << c.key;
    EXPECT_EQ(ScriptRowText(25).substr(0, 26), "Press any key to continue ");
    // The prompt's words fill columns 1 to 25; the blank in column 26 already has the normal
    // attribute, which must also be in force afterwards for later writes.
    for (int col = 1; col <= 25; col++) EXPECT_EQ(ConsoleAttrAt(col, 25), 0x1F) << col;
    EXPECT_EQ(ConsoleAttrAt(26, 25), 0x07);
    EXPECT_EQ(ConsoleAttribute(), 0x07);
  }
}

TEST(Tone, BeepSoundsOneToneAndTouchesNoCell) {
  ResetProgramState();
  std::string before = ScriptScreenText();
  Beep();
  EXPECT_EQ(ScriptBeeps(), 1);
  Beep();
  EXPECT_EQ(ScriptBeeps(), 2);
  EXPECT_EQ(ScriptScreenText(), before);
}
