// Display kind, the style colours of both tables and the screen save
// buffer.
#include "kit/display.h"

#include <cstring>

#include "kit/screen_text.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

TEST(Display, DetectDisplayGivesColourTextOnlyOnAColourTerminal) {
  ResetProgramState();
  ScriptSetColours(true);
  EXPECT_EQ(DetectDisplay(), kDisplayColour);
  ScriptSetColours(false);
  EXPECT_EQ(DetectDisplay(), kDisplayMonochrome);
}

TEST(Display, EveryStyleGivesItsAttributeInBothTables) {
  struct Case {
    uint8_t style, colour, blackAndWhite;
  };
  // The high digit is the background, the low digit the foreground: 0x4F is white on red, 0x70
  // black on light grey, the reversed look that marks four styles in black and white.
  const Case cases[] = {
      {StyleNotice, 0x0E, 0x70}, {StyleNormal, 0x07, 0x07}, {StyleFrame, 0x0A, 0x0F},  {StyleField, 0x70, 0x70},
      {StyleKey, 0x1F, 0x70},    {StyleError, 0x4F, 0x70},  {StyleAccent, 0x01, 0x0F},
  };
  for (DisplayType kind : {kDisplayMonochrome, kDisplayColour}) {
    for (const Case& c : cases) {
      ResetProgramState();
      DisplayKind = kind;
      // Start from a look that no style has, so that every bit must be set.
      ConsoleSetForeground(13);
      ConsoleSetBackground(6);
      SetStyle(c.style);
      EXPECT_EQ(ConsoleAttribute(), kind == kDisplayColour ? c.colour : c.blackAndWhite)
          << "kind " << int(kind) << " style " << int(c.style);
    }
  }
}

TEST(Display, StylesAbove6LeaveTheColoursAsTheyAre) {
  for (DisplayType kind : {kDisplayMonochrome, kDisplayColour}) {
    // 7 is the first number after the last style, 255 the highest a uint8_t holds.
    for (int style : {7, 8, 100, 255}) {
      ResetProgramState();
      DisplayKind = kind;
      // The error style gives 0x4F or 0x70, not the normal 0x07, so a fall back to normal colours
      // would show.
      SetStyle(StyleError);
      uint8_t before = ConsoleAttribute();
      SetStyle(static_cast<uint8_t>(style));
      EXPECT_EQ(ConsoleAttribute(), before) << "kind " << int(kind) << " style " << style;
      ConsoleGotoXY(1, 1);
      ConsoleWrite("x");
      EXPECT_EQ(ConsoleAttrAt(1, 1), before);
    }
  }
}

TEST(Display, RestoreScreenPutsBackAllCellsIncludingThoseBeyondTheScreen) {
  ResetProgramState();
  // Bytes rise by 7, and i / 256 shifts each 256-byte block by one more: byte 0 is 0, byte 256 is
  // 1, so data put back a block off would differ.
  for (int i = 0; i < kPageBytes; i++) ConsolePage[i] = static_cast<uint8_t>(i * 7 + i / 256);
  uint8_t original[kPageBytes];
  std::memcpy(original, ConsolePage, kPageBytes);
  SaveScreen();
  ConsoleClear();
  DrawBox(1, 1, 80, 25, StyleFrame);
  // 80 by 25 cells of two bytes end at byte 4000; what lies beyond is overwritten by hand, so that
  // it too has to be restored.
  for (int i = 2000 * 2; i < kPageBytes; i++) ConsolePage[i] = 0xEE;
  RestoreScreen();
  for (int i = 0; i < kPageBytes; i++) ASSERT_EQ(ConsolePage[i], original[i]) << "byte " << i;
  // There is one buffer: a second save replaces the first.
  ConsoleClear();
  for (int i = 2000 * 2; i < kPageBytes; i++) ConsolePage[i] = 0x11;
  SaveScreen();
  // The pattern begins with 0 and 7, so the blank expected at the top left can only come from the
  // second save.
  std::memcpy(ConsolePage, original, kPageBytes);
  RestoreScreen();
  EXPECT_EQ(ConsoleCharAt(1, 1), ' ');
  EXPECT_EQ(ConsolePage[kPageBytes - 1], 0x11);
}
