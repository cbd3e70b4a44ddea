// Cross-reference and NUMB numbers, names, years and places as the record
// files store them, each built from the import's current line.
#include "gedcom/reducers.h"

#include "gedcom/charset.h"
#include "platform/numbers.h"

Text GedcomLine;

namespace {
constexpr int kValueColumn = 8;  // the value of a recognised line starts here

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

bool ReadXrefValue(uint8_t column, int32_t& value) {
  Text line = GedcomLine;
  line.Delete(column, 1);
  int close = line.Find('@');
  int count = close - 1 - column;
  if (count > 80) count = 80;
  Text digits = close == 0 ? Text() : line.Sub(column + 1, count);
  return ConvertInteger(digits, value);
}

bool ParseNumbValue(int16_t& number) {
  GedcomLine.Delete(1, kValueColumn - 1);
  int32_t value = 0;
  if (!ConvertInteger(GedcomLine, value)) return false;
  number = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF));
  return true;
}

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The year of a date that is not simply its last four characters: the last
// run of three or more digits (its last four), or of the second part of a
// dual year such as 1731/32 (the first part plus one, the year as counted
// today); empty when there is none.
FixedString<4> FindYear(const Text& date) {
  FixedString<4> year;
  int i = 0;
  int previousStart = -1, previousLength = 0;  // the run before this one
  while (i < date.len) {
    if (!IsDigit(date.ch[i])) {
      i++;
      continue;
    }
    int start = i;
    while (i < date.len && IsDigit(date.ch[i])) i++;
    int length = i - start;
    bool dual = length <= 4 && start >= 1 && date.ch[start - 1] == '/' && previousLength >= 3 && previousLength <= 4 &&
                previousStart + previousLength == start - 1;
    if (dual) {
      int first = 0;
      for (int k = previousStart; k < previousStart + previousLength; k++) first = first * 10 + (date.ch[k] - '0');
      char digits[8];
      int n = 0;
      for (int v = first + 1; v > 0 || n < previousLength; v /= 10) digits[n++] = static_cast<char>('0' + v % 10);
      year.Clear();
      for (int k = (n > 4 ? 4 : n) - 1; k >= 0; k--) year.Append(digits[k]);
    } else if (length >= 3) {
      year.Assign(date.ch + i - (length > 4 ? 4 : length), length > 4 ? 4 : length);
    }
    previousStart = start;
    previousLength = length;
  }
  return year;
}
}  // namespace

FixedString<4> ReduceDate() {
  Text& line = GedcomLine;
  line.Delete(1, kValueColumn - 1);
  if (line.len <= 4) return FixedString<4>(line);
  // The last four characters, when they are a year standing on its own.
  const char* last = line.ch + line.len - 4;
  bool fourDigits = IsDigit(last[0]) && IsDigit(last[1]) && IsDigit(last[2]) && IsDigit(last[3]);
  if (fourDigits && !IsDigit(last[-1]) && last[-1] != '/') return FixedString<4>(line.Sub(line.len - 3, 4));
  return FindYear(line);
}

FixedString<34> ReducePlace() {
  Text& place = GedcomLine;
  place.Delete(1, kValueColumn - 1);
  if (place.len <= 32) return FixedString<34>(place);
  int lastComma = 0;
  for (int i = place.len; i >= 1; i--)
    if (place.At(i) == ',') {
      lastComma = i;
      break;
    }
  FixedString<34> component = lastComma ? place.Sub(lastComma + 1, 255) : place;
  FixedString<34> result = ",";
  result.Append(component);
  FixedString<34> front = Left<34>(place, 32 - result.len);
  front.Append(result);
  return front;
}

FixedString<33> ReduceResidence() { return FixedString<33>(GedcomLine.Sub(kValueColumn, 33)); }

FixedString<34> ReduceName() {
  Text& text = GedcomLine;
  text.Delete(1, kValueColumn - 1);
  FixedString<34> surname, given, middle, suffix;
  if (int slash = text.Find('/')) {
    Text rest = text.Sub(slash + 1, 255);
    int second = rest.Find('/');
    surname = second ? rest.Sub(1, second - 1) : rest;
    if (second) suffix = rest.Sub(second + 1, 80);
    text.Delete(slash, 80);
  }
  if (int blank = text.Find(' ')) {
    given = text.Sub(1, blank - 1);
    middle = text.Sub(blank + 1, 255);
  } else {
    given = text.Sub(1, 80);
    middle = text.Sub(81, 255);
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
