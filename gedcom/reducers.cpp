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

// Copies n bytes, 0 to 64, as memcpy does, by moves of fixed sizes that
// overlap instead of a call: a field's few characters are the usual case.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, int n) {
  if (n >= 16) {
    for (int i = 0; i + 16 < n; i += 16) std::memcpy(to + i, from + i, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else {
    for (int i = 0; i < n; i++) to[i] = from[i];
  }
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
    CopyShort(place.ch, v.ch, v.len);
    place.len = static_cast<uint8_t>(v.len);
    return;
  }
  // A comma and the last component after a comma (the whole place when it
  // has none), cut to 34 characters and then to the field; in front of them
  // as much of the place's start as fills 32.
  const char* comma = static_cast<const char*>(memrchr(v.ch, ',', v.len));
  int lastComma = comma ? static_cast<int>(comma - v.ch) + 1 : 0;
  int tail = v.len - lastComma < 33 ? v.len - lastComma : 33;
  int head = 32 - 1 - tail > 0 ? 32 - 1 - tail : 0;
  if (tail > Cap - head - 1) tail = Cap - head - 1;
  CopyShort(place.ch, v.ch, head);
  place.ch[head] = ',';
  CopyShort(place.ch + head + 1, v.ch + lastComma, tail);
  place.len = static_cast<uint8_t>(head + 1 + tail);
}
template void ReducePlace(const char* line, int n, FixedString<33>& place);
template void ReducePlace(const char* line, int n, FixedString<34>& place);

void ReduceResidence(const char* line, int n, FixedString<33>& place) {
  Value v = ValueOf(line, n);
  int len = v.len < 33 ? v.len : 33;
  std::memset(place.ch, 0, 33);
  CopyShort(place.ch, v.ch, len);
  place.len = static_cast<uint8_t>(len);
}

namespace {
// The surname capital of every byte, taken once from the code page table
// so that the name is capitalised without a call per letter.
struct CapitalTable {
  char of[256];
};
CapitalTable MakeCapitalTable() {
  CapitalTable t;
  for (int c = 0; c < 256; c++) t.of[c] = static_cast<char>(SurnameCapital(static_cast<uint8_t>(c)));
  return t;
}
const CapitalTable kCapital = MakeCapitalTable();

// Writes the n characters of s at out and moves out past them (most
// names have no suffix: no call for nothing).
void Put(char*& out, const char* s, int n) {
  if (n <= 0) return;
  CopyShort(out, s, n);
  out += n;
}

// The width of a part with the blank that follows it when it is not empty.
int WithBlank(int n) { return n > 0 ? n + 1 : 0; }
}  // namespace

// The given name, the middle part and the surname in capitals, then the
// suffix, each cut where the 32 columns run out. The name is written once
// into the zeroed field, and the bytes beyond its length stay zero: the
// record file stores all 34 bytes, so they are part of the file.
void ReduceName(const char* line, int n, FixedString<34>& name) {
  Value v = ValueOf(line, n);
  // The surname part: the first "/" and what follows it up to a second
  // "/", after which comes the suffix.
  const char* surname = v.ch;
  int surnameLength = 0;
  const char* suffix = v.ch;
  int suffixLength = 0;
  // text: the value without the surname part, which takes the slash and
  // the 79 characters after it.
  const char* text = v.ch;
  int len = v.len;
  char joined[255];
  if (const char* slash = static_cast<const char*>(std::memchr(v.ch, '/', v.len))) {
    surname = slash + 1;
    int restLength = static_cast<int>(v.ch + v.len - surname);
    if (const char* second = static_cast<const char*>(std::memchr(surname, '/', restLength))) {
      surnameLength = static_cast<int>(second - surname);
      suffix = second + 1;
      suffixLength = restLength - surnameLength - 1;
    } else {
      surnameLength = restLength;
    }
    len = static_cast<int>(slash - v.ch);
    if (len + 80 < v.len) {  // text on both sides of the surname part
      std::memcpy(joined, v.ch, len);
      std::memcpy(joined + len, v.ch + len + 80, v.len - len - 80);
      text = joined;
      len = v.len - 80;
    }
  }
  // The given name up to the first blank of the text, the middle part
  // after it; without a blank, the middle part is what follows column 80.
  int givenLength = len;
  const char* middle = text;
  int middleLength = 0;
  if (const char* blank = static_cast<const char*>(std::memchr(text, ' ', len))) {
    givenLength = static_cast<int>(blank - text);
    middle = blank + 1;
    middleLength = len - givenLength - 1;
  } else if (len > 80) {
    middle = text + 80;
    middleLength = len - 80;
  }
  // The parts keep their whole lengths, though a part is never used beyond
  // 34 characters: every width below is compared with 32 or less, which a
  // part of 34 exceeds as well, and only the surname is ever copied whole,
  // so only it is cut to 34.
  int given = WithBlank(givenLength);
  int middleWidth = WithBlank(middleLength);

  name = FixedString<34>{};
  char* out = name.ch;
  if (given + middleWidth + surnameLength <= 32) {
    // Both whole: they stand as in the text, the blank between them
    // included (not a blank in front of an empty given name), and a blank
    // follows the last of them.
    const char* from = given > 0 ? text : middle;
    int count = static_cast<int>(text + len - from);
    Put(out, from, count);
    if (given + middleWidth > count) *out++ = ' ';
  } else if (given + surnameLength <= 32) {
    if (given > 0) {
      Put(out, text, givenLength);
      *out++ = ' ';
    }
    if (given + surnameLength <= 30) {  // the middle part cut to fit
      Put(out, middle, 31 - given - surnameLength);
      *out++ = ' ';
    }
  } else if (surnameLength <= 30) {  // the given name cut to fit
    Put(out, text, 31 - surnameLength);
    *out++ = ' ';
  }
  if (surnameLength > 34) surnameLength = 34;
  for (int i = 0; i < surnameLength; i++) *out++ = kCapital.of[static_cast<uint8_t>(surname[i])];

  int at = static_cast<int>(out - name.ch);
  if (suffixLength + at <= 31) {
    *out++ = ' ';
    Put(out, suffix, suffixLength);
  } else if (at <= 30) {  // the suffix cut, and a "+" for the rest
    *out++ = ' ';
    Put(out, suffix, 30 - at);
    *out++ = '+';
  }
  name.len = static_cast<uint8_t>(out - name.ch);
}
