// Numbers as texts: hexadecimal digits, the integer conversion shared by the
// field editor and the GEDCOM reducers, right-aligned decimal numbers, and
// counts with their thousands grouped.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/fixed_string.h"

int HexDigit(char c);  // 0 to 15, or -1 for any other character
// ConvertInteger's way for every form of text.
bool ConvertIntegerOfAnyForm(const char* text, int n, int32_t& value);
// Leading blanks, an optional sign, then decimal digits or "$" and
// hexadecimal digits up to the end of the text. False for anything else
// and for values outside the signed 32-bit range. Digits alone, too few to
// overflow, are read at once here: bench/import, 32,000 people, under
// callgrind: 146.1 M instructions against 148.3 M out of line; bench/e2e,
// 197.1 M against 202.4 M the general way only.
inline bool ConvertInteger(const char* text, int n, int32_t& value) {
  if (n >= 1 && n <= 9) {
    int32_t digits = 0;
    int at = 0;
    for (; at < n && static_cast<unsigned>(text[at] - '0') <= 9; at++) digits = digits * 10 + (text[at] - '0');
    if (at == n) {
      value = digits;
      return true;
    }
  }
  return ConvertIntegerOfAnyForm(text, n, value);
}
inline bool ConvertInteger(const Text& text, int32_t& value) { return ConvertInteger(text.ch, text.len, value); }
// value in decimal, blanks in front up to width (wider when it must be).
Text RightAligned(long value, int width);
// The same into out, which holds the larger of width and 20 characters (a
// long's digits and sign); the count.
int RightAligned(long value, int width, char* out);
// value in decimal with its thousands separated by commas ("702,488"), into
// out of capacity bytes (cut to fit).
void GroupedNumber(long value, char* out, size_t capacity);
