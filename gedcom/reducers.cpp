// Cross-reference and NUMB numbers, names, years and places as the record
// files store them, each built from one line of the import without copying
// the line.
#include "gedcom/reducers.h"

#include <cstring>

#include "gedcom/charset.h"
#include "platform/numbers.h"

namespace {
constexpr int kValueColumn = 8;  // the value of a recognised line starts here

// What follows the first seven characters of a line (a line holds at most
// 255 characters).
struct Value {
  const char* ch;
  int len;
};
Value ValueOf(const char* line, int n) {
  if (n > 255) n = 255;
  return n >= kValueColumn ? Value{line + kValueColumn - 1, n - (kValueColumn - 1)} : Value{line, 0};
}

// The text cut to its first n characters, n counted from position 1.
template <int Cap, int C2>
FixedString<Cap> Left(const FixedString<C2>& s, int n) {
  FixedString<Cap> r;
  if (n > 0) r.Assign(s.ch, n < s.len ? n : s.len);
  return r;
}

// Inserts what into s after its first at characters (at the end when s is
// shorter), cutting the result to the capacity.
template <int Cap>
void InsertAfter(FixedString<Cap>& s, const FixedString<Cap>& what, int at) {
  if (at > s.len) at = s.len;
  FixedString<Cap> r = Left<Cap>(s, at);
  r.Append(what);
  r.Append(s.ch + at, s.len - at);
  s = r;
}

void CapitalLetters(FixedString<34>& s) {
  for (int i = 0; i < s.len; i++) s.ch[i] = static_cast<char>(SurnameCapital(static_cast<uint8_t>(s.ch[i])));
}
}  // namespace

bool ReadXrefValue(const char* line, int n, int32_t& value) {
  // Without its opening "@" in column 8, the line holds the record-type
  // letter in column 8 and the number from column 9 up to the first "@".
  if (n <= kValueColumn) return false;
  for (int i = 0; i < kValueColumn - 1; i++)
    if (line[i] == '@') return false;
  int close = kValueColumn;
  while (close < n && line[close] != '@') close++;
  if (close == n || close <= kValueColumn + 1) return false;  // none, or no number before it
  int count = close - (kValueColumn + 1);
  return ConvertInteger(line + kValueColumn + 1, count > 80 ? 80 : count, value);
}

bool ParseNumbValue(const char* line, int n, int16_t& number) {
  Value v = ValueOf(line, n);
  int32_t value = 0;
  if (!ConvertInteger(v.ch, v.len, value)) return false;
  number = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF));
  return true;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The year of a date that is not simply its last four characters: the last
// run of three or more digits (its last four), or of the second part of a
// dual year such as 1731/32 (the first part plus one, the year as counted
// today); empty when there is none.
FixedString<4> FindYear(const char* date, int len) {
  FixedString<4> year;
  int i = 0;
  int previousStart = -1, previousLength = 0;  // the run before this one
  while (i < len) {
    if (!IsDigit(date[i])) {
      i++;
      continue;
    }
    int start = i;
    while (i < len && IsDigit(date[i])) i++;
    int length = i - start;
    bool dual = length <= 4 && start >= 1 && date[start - 1] == '/' && previousLength >= 3 && previousLength <= 4 &&
                previousStart + previousLength == start - 1;
    if (dual) {
      int first = 0;
      for (int k = previousStart; k < previousStart + previousLength; k++) first = first * 10 + (date[k] - '0');
      char digits[8];
      int n = 0;
      for (int v = first + 1; v > 0 || n < previousLength; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
      year.Clear();
      for (int k = (n > 4 ? 4 : n) - 1; k >= 0; k--) year.Append(digits[k]);
    } else if (length >= 3) {
      year.Assign(date + i - (length > 4 ? 4 : length), length > 4 ? 4 : length);
    }
    previousStart = start;
    previousLength = length;
  }
  return year;
}
}  // namespace

void ReduceDate(const char* line, int n, FixedString<4>& year) {
  Value v = ValueOf(line, n);
  if (v.len <= 4) {
    std::memset(year.ch, 0, 4);
    std::memcpy(year.ch, v.ch, v.len);
    year.len = static_cast<uint8_t>(v.len);
    return;
  }
  // The last four characters, when they are a year standing on its own.
  const char* last = v.ch + v.len - 4;
  bool fourDigits = IsDigit(last[0]) && IsDigit(last[1]) && IsDigit(last[2]) && IsDigit(last[3]);
  if (fourDigits && !IsDigit(last[-1]) && last[-1] != '/') {
    std::memcpy(year.ch, last, 4);
    year.len = 4;
    return;
  }
  year = FindYear(v.ch, v.len);
}

template <int Cap>
void ReducePlace(const char* line, int n, FixedString<Cap>& place) {
  Value v = ValueOf(line, n);
  if (v.len <= 32) {
    place.Assign(v.ch, v.len);
    return;
  }
  // A comma and the last component after a comma (the whole place when it
  // has none), cut to 34 characters; in front of them as much of the
  // place's start as fills 32.
  const char* comma = static_cast<const char*>(memrchr(v.ch, ',', v.len));
  int lastComma = comma ? static_cast<int>(comma - v.ch) + 1 : 0;
  int tail = v.len - lastComma < 33 ? v.len - lastComma : 33;
  int head = 32 - 1 - tail > 0 ? 32 - 1 - tail : 0;
  char front[34];
  std::memcpy(front, v.ch, head);
  front[head] = ',';
  std::memcpy(front + head + 1, v.ch + lastComma, tail);
  place.Assign(front, head + 1 + tail);
}
template void ReducePlace(const char* line, int n, FixedString<33>& place);
template void ReducePlace(const char* line, int n, FixedString<34>& place);

void ReduceResidence(const char* line, int n, FixedString<33>& place) {
  Value v = ValueOf(line, n);
  int len = v.len < 33 ? v.len : 33;
  std::memcpy(place.ch, v.ch, len);
  std::memset(place.ch + len, 0, 33 - len);
  place.len = static_cast<uint8_t>(len);
}

FixedString<34> ReduceName(const char* line, int n) {
  Value v = ValueOf(line, n);
  FixedString<34> surname, given, middle, suffix;
  // text: the value without the surname part, which takes the slash and
  // the 79 characters after it.
  char text[255];
  int len = v.len;
  if (const char* slash = static_cast<const char*>(std::memchr(v.ch, '/', v.len))) {
    const char* rest = slash + 1;
    int restLen = static_cast<int>(v.ch + v.len - rest);
    if (const char* second = static_cast<const char*>(std::memchr(rest, '/', restLen))) {
      surname.Assign(rest, static_cast<int>(second - rest));
      suffix.Assign(second + 1, static_cast<int>(rest + restLen - second - 1));
    } else {
      surname.Assign(rest, restLen);
    }
    len = static_cast<int>(slash - v.ch);
    std::memcpy(text, v.ch, len);
    if (len + 80 < v.len) {
      std::memcpy(text + len, v.ch + len + 80, v.len - len - 80);
      len = v.len - 80;
    }
  } else {
    std::memcpy(text, v.ch, len);
  }
  if (const char* blank = static_cast<const char*>(std::memchr(text, ' ', len))) {
    given.Assign(text, static_cast<int>(blank - text));
    middle.Assign(blank + 1, static_cast<int>(text + len - blank - 1));
  } else {
    given.Assign(text, len);
    if (len > 80) middle.Assign(text + 80, len - 80);
  }
  CapitalLetters(surname);
  if (!given.Empty()) given.Append(' ');
  if (!middle.Empty()) middle.Append(' ');

  FixedString<34> s = surname;
  if (given.len + s.len <= 32) {
    FixedString<34> r = given;
    r.Append(s);
    s = r;
  } else if (s.len <= 30) {
    FixedString<34> r = Left<34>(given, 31 - s.len);
    r.Append(' ');
    r.Append(s);
    s = r;
  }

  if (middle.len + s.len <= 32) {
    InsertAfter(s, middle, given.len);
  } else if (s.len <= 30) {
    FixedString<34> part = Left<34>(middle, 31 - s.len);
    part.Append(' ');
    InsertAfter(s, part, given.len);
  }

  if (suffix.len + s.len <= 31) {
    s.Append(' ');
    s.Append(suffix);
  } else if (s.len <= 30) {
    FixedString<34> part = Left<34>(suffix, 30 - s.len);
    s.Append(' ');
    s.Append(part);
    s.Append('+');
  }
  return s;
}
