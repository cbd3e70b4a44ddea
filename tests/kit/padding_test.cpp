// Text fitted to a width.
#include "kit/padding.h"

#include <gtest/gtest.h>

TEST(Text, PadRightAndPadUnderscoreFitTheTextToTheWidth) {
  struct Case {
    const char* text;
    int width;
    const char* right;
    const char* underscore;
  };
  // Text longer than the width is cut at the right, so "abcdef" at 4 gives "abcd"; width 0 gives
  // an empty text.
  const Case cases[] = {
      {"ab", 4, "ab  ", "ab__"}, {"abcdef", 4, "abcd", "abcd"},
      {"", 3, "   ", "___"},     {"abcd", 4, "abcd", "abcd"},
      {"abc", 0, "", ""},        {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(PadRight(c.text, static_cast<uint8_t>(c.width)) == c.right) << c.text << " " << c.width;
    EXPECT_TRUE(PadUnderscore(c.text, static_cast<uint8_t>(c.width)) == c.underscore) << c.text << " " << c.width;
  }
  // 255 is the largest width a uint8_t can hold; positions count from 1, so At(255) is the last
  // blank.
  Text wide = PadRight("x", 255);
  EXPECT_EQ(wide.Length(), 255);
  EXPECT_EQ(wide.At(255), ' ');
}
