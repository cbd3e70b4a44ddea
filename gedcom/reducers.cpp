// Cross-reference and NUMB numbers, names, years and places as the record
// files store them, each built from one line of the import without copying
// the line.
#include "gedcom/reducers.h"

#include <cstring>

#include "gedcom/charset.h"
#include "gedcom/dates.h"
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

}  // namespace

bool ReadXrefValue(const char* line, int n, int32_t& value) {
  // Without its opening "@" in column 8, the line holds the record-type
  // letter in column 8 and the number from column 9 up to the first "@".
  if (n <= kValueColumn || std::memchr(line, '@', kValueColumn - 1)) return false;
  const char* at = static_cast<const char*>(std::memchr(line + kValueColumn, '@', n - kValueColumn));
  int close = at ? static_cast<int>(at - line) : n;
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

void ReduceDate(const char* line, int n, FixedString<4>& year) {
  Value v = ValueOf(line, n);
  year = DateYear(v.ch, v.len);
}

template <int Cap>
void ReducePlace(const char* line, int n, FixedString<Cap>& place) {
  Value v = ValueOf(line, n);
  if (v.len <= 32) {
    std::memcpy(place.ch, v.ch, v.len);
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
  std::memcpy(place.ch, v.ch, head);
  place.ch[head] = ',';
  std::memcpy(place.ch + head + 1, v.ch + lastComma, tail);
  place.len = static_cast<uint8_t>(head + 1 + tail);
}
template void ReducePlace(const char* line, int n, FixedString<33>& place);
template void ReducePlace(const char* line, int n, FixedString<34>& place);

void ReduceResidence(const char* line, int n, FixedString<33>& place) {
  Value v = ValueOf(line, n);
  int len = v.len < 33 ? v.len : 33;
  std::memset(place.ch, 0, 33);
  std::memcpy(place.ch, v.ch, len);
  place.len = static_cast<uint8_t>(len);
}

namespace {
// A part of a name: characters of the line, not copied.
struct Part {
  const char* ch = nullptr;
  int len = 0;
};
Part Within(const char* from, const char* to) { return {from, static_cast<int>(to - from)}; }
// The columns a part takes with the blank that follows it, when it is not empty.
int Width(Part p) { return p.len > 0 ? p.len + 1 : 0; }
}  // namespace

// The given name, the middle part and the surname in capitals, then the
// suffix, each cut where the 32 columns run out. The field is built anew,
// so that the bytes beyond its length are zero: the record file stores all
// 34 bytes, so they are part of the file.
void ReduceName(const char* line, int n, FixedString<34>& name) {
  Value v = ValueOf(line, n);
  const char* end = v.ch + v.len;
  // The surname part: from the first "/" up to a second "/", after which
  // comes the suffix. The text is the value without the slash and the 79
  // characters after it.
  Part surname, suffix, text = {v.ch, v.len};
  char joined[255];
  if (const char* slash = static_cast<const char*>(std::memchr(v.ch, '/', v.len))) {
    const char* second = static_cast<const char*>(std::memchr(slash + 1, '/', end - slash - 1));
    surname = Within(slash + 1, second ? second : end);
    if (second) suffix = Within(second + 1, end);
    text = Within(v.ch, slash);
    if (text.len + 80 < v.len) {  // text on both sides of the surname part
      std::memcpy(joined, v.ch, text.len);
      std::memcpy(joined + text.len, slash + 80, end - slash - 80);
      text = {joined, v.len - 80};
    }
  }
  // The given name up to the first blank of the text, the middle part
  // after it; without a blank, the middle part is what follows column 80.
  Part given = text, middle;
  if (const char* blank = static_cast<const char*>(std::memchr(text.ch, ' ', text.len))) {
    given = Within(text.ch, blank);
    middle = Within(blank + 1, text.ch + text.len);
  } else if (text.len > 80) {
    middle = Within(text.ch + 80, text.ch + text.len);
  }

  FixedString<34> s;
  auto put = [&](Part p, int count) { s.Append(p.ch, count < p.len ? count : p.len); };
  auto putWithBlank = [&](Part p) {
    if (p.len == 0) return;
    put(p, p.len);
    s.Append(' ');
  };
  if (Width(given) + Width(middle) + surname.len <= 32) {
    putWithBlank(given);
    putWithBlank(middle);
  } else if (Width(given) + surname.len <= 32) {
    putWithBlank(given);
    if (Width(given) + surname.len <= 30) {  // the middle part cut to fit
      put(middle, 31 - Width(given) - surname.len);
      s.Append(' ');
    }
  } else if (surname.len <= 30) {  // the given name cut to fit
    put(given, 31 - surname.len);
    s.Append(' ');
  }
  for (int i = 0; i < surname.len; i++)
    s.Append(static_cast<char>(SurnameCapital(static_cast<uint8_t>(surname.ch[i]))));
  int at = s.len;
  if (suffix.len + at <= 31) {
    s.Append(' ');
    put(suffix, suffix.len);
  } else if (at <= 30) {  // the suffix cut, and a "+" for the rest
    s.Append(' ');
    put(suffix, 30 - at);
    s.Append('+');
  }
  name = s;
}
