// Hexadecimal digits, the integer conversion and right-aligned numbers.
#include "platform/numbers.h"

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Parses left to right: blanks, one sign, one "$", then digits to the very end, so a trailing
// blank fails. value is written only on success.
bool ConvertIntegerOfAnyForm(const char* text, int n, int32_t& value) {
  int i = 0;
  while (i < n && text[i] == ' ') i++;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < n && text[i] == '$') {
    base = 16;
    i++;
  }
  if (i == n) return false;
  // The negative side reaches one further: "-2147483648" converts, "2147483648" does not.
  const int64_t limit = negative ? 2147483648LL : 2147483647LL;
  int64_t magnitude = 0;
  for (; i < n; i++) {
    int d = base == 10 ? static_cast<unsigned>(text[i] - '0') <= 9 ? text[i] - '0' : -1 : HexDigit(text[i]);
    if (d < 0) return false;
    magnitude = magnitude * base + d;
    // Checking after every digit keeps magnitude small enough that the next multiplication cannot
    // overflow 64 bits, however long the text.
    if (magnitude > limit) return false;
  }
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

int RightAligned(long value, int width, char* out) {
  char digits[24];
  int n = 0;
  // Negating as unsigned also works for the smallest long, whose signed negation would overflow.
  unsigned long magnitude = value < 0 ? 0ul - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
  do digits[n++] = static_cast<char>('0' + magnitude % 10);
  while ((magnitude /= 10) != 0);
  if (value < 0) digits[n++] = '-';
  int at = 0;
  for (int i = n; i < width; i++) out[at++] = ' ';
  while (n > 0) out[at++] = digits[--n];
  return at;
}

Text RightAligned(long value, int width) {
  char chars[300];
  Text t;
  // The cap keeps the padding inside chars.
  t.Assign(chars, RightAligned(value, width > 255 ? 255 : width, chars));
  return t;
}

void GroupedNumber(long value, char* out, size_t capacity) {
  Text digits = RightAligned(value, 0);
  size_t at = 0;
  for (int i = 0; i < digits.len && at + 2 < capacity; i++) {
    // In "-702488" the test holds at i = 1 and i = 4; the sign check drops the first, giving
    // "-702,488".
    if (i > 0 && (digits.len - i) % 3 == 0 && digits.ch[i - 1] != '-') out[at++] = ',';
    out[at++] = digits.ch[i];
  }
  out[at] = '\0';
}
