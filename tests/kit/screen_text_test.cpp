// Styled writes, the row-25 exit legend and single-line boxes.
#include "kit/screen_text.h"

#include <string>
#include <vector>

#include "platform/script.h"
#include "tests/support/test_support.h"

namespace {
// Row text from column left to right with the box characters as letters:
// r - 7 for the top edge, L - J for the bottom one, | for the sides.
std::string BoxRow(int row, int left, int right) {
  std::string s;
  for (int c = left; c <= right; c++) {
    switch (ConsoleCharAt(c, row)) {
      case 0xDA: s += 'r'; break;
      case 0xBF: s += '7'; break;
      case 0xC0: s += 'L'; break;
      case 0xD9: s += 'J'; break;
      case 0xC4: s += '-'; break;
      case 0xB3: s += '|'; break;
      default: s += static_cast<char>(ConsoleCharAt(c, row));
    }
  }
  return s;
}

void FillScreen(char c) {
  for (int r = 1; r <= 25; r++)
    for (int col = 1; col <= 80; col++) ConsolePage[((r - 1) * 80 + col - 1) * 2] = static_cast<uint8_t>(c);
}
}  // namespace

TEST(Text, WriteAtWritesInTheStyleAndLeavesStyleNormalForThePlainWriteAfter) {
  ResetProgramState();
  ShowExitKey();
  EXPECT_EQ(ScriptRowText(25).substr(70, 10), " F10-Exit ");
  const uint8_t expected[8] = {0x1F, 0x1F, 0x1F, 0x07, 0x07, 0x07, 0x07, 0x07};
  for (int i = 0; i < 8; i++) EXPECT_EQ(ConsoleAttrAt(72 + i, 25), expected[i]) << "column " << 72 + i;
  EXPECT_EQ(ConsoleColumn(), 80);
  EXPECT_EQ(ConsoleRow(), 25);

  // A style above 6 writes in the colours in force, and still ends in StyleNormal.
  ResetProgramState();
  SetStyle(StyleError);
  WriteAt("odd", 9, 5, 7);
  ConsoleWrite("n");
  EXPECT_EQ(ScriptRowText(7).substr(4, 4), "oddn");
  EXPECT_EQ(ConsoleAttrAt(5, 7), 0x4F);
  EXPECT_EQ(ConsoleAttrAt(7, 7), 0x4F);
  EXPECT_EQ(ConsoleAttrAt(8, 7), 0x07);
}

TEST(Boxes, DrawBoxDrawsTheEdgesAndLeavesTheInsideAlone) {
  struct Case {
    int left, top, right, bottom;
    std::vector<std::string> rows;  // from row top - 1 to bottom + 1, columns left - 1 to right + 1
  };
  const std::string run78(78, '-');
  const Case cases[] = {
      {2, 2, 6, 5, {".......", ".r---7.", ".|...|.", ".|...|.", ".L---J.", "......."}},
      {10, 3, 11, 6, {"....", ".r7.", ".||.", ".||.", ".LJ.", "...."}},  // right = left + 1
      {5, 10, 9, 11, {".......", ".r---7.", ".L---J.", "......."}},      // bottom = top + 1
      {3, 20, 4, 21, {"....", ".r7.", ".LJ.", "...."}},                  // both
  };
  for (const Case& c : cases) {
    ResetProgramState();
    FillScreen('.');
    DrawBox(static_cast<uint8_t>(c.left), static_cast<uint8_t>(c.top), static_cast<uint8_t>(c.right),
            static_cast<uint8_t>(c.bottom), StyleFrame);
    for (size_t i = 0; i < c.rows.size(); i++)
      EXPECT_EQ(BoxRow(c.top - 1 + static_cast<int>(i), c.left - 1, c.right + 1), c.rows[i])
          << "box " << c.left << "," << c.top << " row " << c.top - 1 + static_cast<int>(i);
    EXPECT_EQ(ConsoleAttrAt(c.left, c.top), 0x0A);
    EXPECT_EQ(ConsoleAttrAt(c.right, c.bottom), 0x0A);
    if (c.right - c.left > 1 && c.bottom - c.top > 1) {
      EXPECT_EQ(ConsoleAttrAt(c.left + 1, c.top + 1), 0x07);
    }
    EXPECT_EQ(ConsoleAttribute(), 0x07);
  }

  // The full-width heading box: 80 characters on rows 1 and 4, sides in
  // columns 1 and 80 only.
  ResetProgramState();
  FillScreen('.');
  DrawBox(1, 1, 80, 4, StyleFrame);
  EXPECT_EQ(BoxRow(1, 1, 80), "r" + run78 + "7");
  EXPECT_EQ(BoxRow(2, 1, 80), "|" + std::string(78, '.') + "|");
  EXPECT_EQ(BoxRow(3, 1, 80), "|" + std::string(78, '.') + "|");
  EXPECT_EQ(BoxRow(4, 1, 80), "L" + run78 + "J");
  EXPECT_EQ(BoxRow(5, 1, 80), std::string(80, '.'));
  for (int col = 1; col <= 80; col++) EXPECT_EQ(ConsoleAttrAt(col, 4), 0x0A) << col;
}
