// The integer conversion: digits alone (read at once up to nine of them)
// and the general way's blanks, signs, hexadecimal and range.
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(ConvertInteger, ValuesAndRefusals) {
  const struct {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},
      {"7", true, 7},
      {"000000001", true, 1},
      {"999999999", true, 999999999},
      {"1234567890", true, 1234567890},
      {"2147483647", true, 2147483647},
      {"2147483648", false, 0},
      {"-2147483648", true, -2147483647 - 1},
      {"  42", true, 42},
      {"+42", true, 42},
      {"-42", true, -42},
      {"$1F", true, 31},
      {"$1g", false, 0},
      {"12a", false, 0},
      {"1 2", false, 0},
      {"12 ", false, 0},
      {"1/", false, 0},
      {"9:", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
  };
  for (const auto& c : cases) {
    int32_t value = -99;
    EXPECT_EQ(ConvertInteger(c.text, static_cast<int>(std::strlen(c.text)), value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// Only the characters counted are read: digits after them change nothing.
TEST(ConvertInteger, ReadsOnlyTheCountedCharacters) {
  const std::string text = "1234x";
  for (int n = 1; n <= 4; n++) {
    int32_t value = -1;
    ASSERT_TRUE(ConvertInteger(text.data(), n, value));
    EXPECT_EQ(value, std::stoi(text.substr(0, n)));
  }
  int32_t value = -1;
  EXPECT_FALSE(ConvertInteger(text.data(), 5, value));
}
