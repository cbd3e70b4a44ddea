// The console page's write rules: wrap at column 80, scroll below row 25,
// carriage return, line feed, backspace and clear screen.
#include "platform/console.h"

#include "platform/script.h"
#include "tests/support/test_support.h"

TEST(Console, WritesAdvanceAndWrapAtColumn80) {
  ResetProgramState();
  ConsoleGotoXY(79, 3);
  ConsoleWrite("abc");
  EXPECT_EQ(ConsoleCharAt(79, 3), 'a');
  EXPECT_EQ(ConsoleCharAt(80, 3), 'b');
  EXPECT_EQ(ConsoleCharAt(1, 4), 'c');
  EXPECT_EQ(ConsoleColumn(), 2);
  EXPECT_EQ(ConsoleRow(), 4);
}

TEST(Console, CarriageReturnLineFeedAndBackspaceOnlyMoveTheCursor) {
  ResetProgramState();
  ConsoleGotoXY(10, 5);
  ConsoleWrite("xy\b");
  EXPECT_EQ(ConsoleColumn(), 11);
  EXPECT_EQ(ConsoleCharAt(11, 5), 'y');  // backspace does not erase
  ConsoleWrite("\r");
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 5);
  ConsoleWrite("\n");
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 6);
  ConsoleGotoXY(1, 6);
  ConsoleWrite("\b");
  EXPECT_EQ(ConsoleColumn(), 1);
}

TEST(Console, MovingBelowRow25ScrollsUpWithABlankBottomRow) {
  ResetProgramState();
  ConsoleGotoXY(1, 1);
  ConsoleWrite("top");
  ConsoleGotoXY(1, 25);
  ConsoleWrite("bottom");
  ConsoleSetBackground(4);
  ConsoleNewLine();
  EXPECT_EQ(ScriptRowText(24).substr(0, 6), "bottom");
  EXPECT_EQ(ScriptRowText(25), std::string(80, ' '));
  EXPECT_EQ(ConsoleAttrAt(1, 25), 0x47);  // blank row in the current attribute
  EXPECT_EQ(ScriptRowText(1).substr(0, 3), "   ");
  EXPECT_EQ(ConsoleRow(), 25);
  // A character written in column 80 of row 25 scrolls as well.
  ConsoleGotoXY(80, 25);
  ConsoleWrite("z");
  EXPECT_EQ(ConsoleCharAt(80, 24), 'z');
  EXPECT_EQ(ConsoleRow(), 25);
  EXPECT_EQ(ConsoleColumn(), 1);
}

TEST(Console, ClearBlanksTheScreenInTheCurrentAttributeAndHomesTheCursor) {
  ResetProgramState();
  ConsoleGotoXY(40, 12);
  ConsoleWrite("text");
  ConsoleSetForeground(14);
  ConsoleSetBackground(1);
  ConsoleClear();
  for (int r = 1; r <= 25; r++)
    for (int c = 1; c <= 80; c++) {
      ASSERT_EQ(ConsoleCharAt(c, r), ' ');
      ASSERT_EQ(ConsoleAttrAt(c, r), 0x1E);
    }
  EXPECT_EQ(ConsoleColumn(), 1);
  EXPECT_EQ(ConsoleRow(), 1);
}

TEST(Console, NumbersAreRightAlignedAndWiderWhenTheyMustBe) {
  ResetProgramState();
  ConsoleGotoXY(1, 1);
  ConsoleWriteNumber(3, 4);
  ConsoleWriteNumber(12345, 4);
  ConsoleWriteNumber(-1, 4);
  EXPECT_EQ(ScriptRowText(1).substr(0, 13), "   312345  -1");
  // At the end of a row a number wraps as its characters would.
  for (int column : {75, 76, 77}) {
    ConsoleGotoXY(column, 2);
    ConsoleWriteNumber(12345, 4);
  }
  EXPECT_EQ(ScriptRowText(2).substr(74), "111234");
  EXPECT_EQ(ScriptRowText(3).substr(0, 1), "5");
  EXPECT_EQ(ConsoleRow(), 3);
  EXPECT_EQ(ConsoleColumn(), 2);
}
