// A date's year in three steps: the first date of the value (before a
// range's AND or a period's TO, and before a phrase in parentheses), then
// its groups of digits (the year is the last one of three or more digits,
// or a dual year such as 1731/32, else the last short one that is no day),
// then the calendar and the era that go with it.
#include "gedcom/dates.h"

#include <cstring>

#include "gedcom/icu.h"

namespace {
enum Calendar { kGregorian, kJulian, kHebrew, kFrench, kOtherCalendar };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
bool InGroup(char c) { return IsDigit(c) || c == '.' || c == '-' || c == '/'; }

// The characters text[at, at + n), case ignored, are word.
template <size_t N>
bool SameWord(const char* text, int n, const char (&word)[N]) {
  if (n != static_cast<int>(N) - 1) return false;
  for (int i = 0; i < n; i++)
    if (Upper(text[i]) != word[i]) return false;
  return true;
}

// A word of up to four letters in capitals as one number (0 for a longer
// one), so that a month is found by comparing numbers.
uint32_t WordKey(const char* text, int n) {
  if (n < 1 || n > 4) return 0;
  uint32_t key = 0;
  for (int i = 0; i < n; i++) key = key << 8 | static_cast<uint8_t>(Upper(text[i]));
  return key;
}
// Three capitals as WordKey gives them.
uint32_t Key3(const char* w) {
  return static_cast<uint32_t>(static_cast<uint8_t>(w[0])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(w[1])) << 8 | static_cast<uint8_t>(w[2]);
}
constexpr uint32_t Key(const char* w) {
  uint32_t key = 0;
  for (int i = 0; w[i]; i++) key = key << 8 | static_cast<uint8_t>(w[i]);
  return key;
}

constexpr uint32_t kHebrewMonths[] = {Key("TSH"), Key("CSH"), Key("KSL"), Key("TVT"), Key("SHV"),
                                      Key("ADR"), Key("ADS"), Key("NSN"), Key("IYR"), Key("SVN"),
                                      Key("TMZ"), Key("AAV"), Key("ELL")};
constexpr uint32_t kFrenchMonths[] = {Key("VEND"), Key("BRUM"), Key("FRIM"), Key("NIVO"), Key("PLUV"),
                                      Key("VENT"), Key("GERM"), Key("FLOR"), Key("PRAI"), Key("MESS"),
                                      Key("THER"), Key("FRUC"), Key("COMP")};
constexpr uint32_t kMonths[] = {Key("JAN"), Key("FEB"), Key("MAR"), Key("APR"), Key("MAY"), Key("JUN"),
                                Key("JUL"), Key("AUG"), Key("SEP"), Key("OCT"), Key("NOV"), Key("DEC")};

// The month's number from 1 in the list, 0 when the word is none of it.
template <size_t N>
int MonthIn(const uint32_t (&months)[N], const char* word, int n) {
  const uint32_t key = WordKey(word, n);
  if (key == 0) return 0;
  for (size_t m = 0; m < N; m++)
    if (months[m] == key) return static_cast<int>(m) + 1;
  return 0;
}
bool IsMonth(const char* word, int n) {
  return MonthIn(kMonths, word, n) || MonthIn(kHebrewMonths, word, n) || MonthIn(kFrenchMonths, word, n);
}

// The end of the word of letters (and dots, for "B.C.") at at.
int WordEnd(const char* text, int end, int at) {
  while (at < end && (IsLetter(text[at]) || text[at] == '.' || text[at] == '_')) at++;
  return at;
}

int SkipBlanks(const char* text, int end, int at) {
  while (at < end && text[at] == ' ') at++;
  return at;
}

// The first date of the value: the part before the first AND or TO that
// holds a digit (else the part after it, as in "TO 1910"), cut before a
// phrase in parentheses that follows a digit.
void FirstDate(const char* text, int n, int& from, int& to) {
  from = 0;
  to = n;
  for (int at = 0; at < n;) {
    if (!IsLetter(text[at])) {
      at++;
      continue;
    }
    int end = WordEnd(text, n, at);
    bool cut = (at == 0 || text[at - 1] == ' ') &&
               (SameWord(text + at, end - at, "AND") || SameWord(text + at, end - at, "TO"));
    if (cut) {
      bool digitBefore = false;
      for (int i = 0; i < at; i++) digitBefore |= IsDigit(text[i]);
      if (digitBefore) {
        to = at;
      } else {
        from = end;
      }
      break;
    }
    at = end;
  }
  bool digit = false;
  for (int at = from; at < to; at++) {
    if (text[at] == '(' && digit) {
      to = at;
      break;
    }
    digit |= IsDigit(text[at]);
  }
}

// The calendar a date names: "@#DHEBREW@" and its kin, or the words of the
// newer files (HEBREW, FRENCH_R, JULIAN, GREGORIAN).
Calendar CalendarOf(const char* name, int n) {
  if (SameWord(name, n, "GREGORIAN")) return kGregorian;
  if (SameWord(name, n, "JULIAN")) return kJulian;
  if (SameWord(name, n, "HEBREW")) return kHebrew;
  if (SameWord(name, n, "FRENCH R") || SameWord(name, n, "FRENCH_R")) return kFrench;
  return kOtherCalendar;
}

struct Year {
  char digits[8];
  int len = 0;  // 0: none
  int end = 0;  // where its group ends
};

int Number(const char* digits, int n) {
  int v = 0;
  for (int i = 0; i < n; i++) v = v * 10 + (digits[i] - '0');
  return v;
}

void SetYear(Year& y, const char* digits, int n, int end) {
  if (n > 4) digits += n - 4, n = 4;  // a long run gives its last four digits
  std::memcpy(y.digits, digits, n);
  y.len = n;
  y.end = end;
}

// The year of a group of digits joined by ".", "-" or "/" at text[at, end):
// a dual year (three or four digits, "/", at most four: the second part is
// the year as counted today, the first plus one), else the first run of
// three or more digits. long is false when the group is one short run.
bool GroupYear(const char* text, int at, int end, Year& y, bool& isLong) {
  isLong = true;
  int first = at;
  while (first < end && IsDigit(text[first])) first++;
  int firstLength = first - at;
  if (first < end && text[first] == '/' && firstLength >= 3 && firstLength <= 4) {
    int second = first + 1;
    while (second < end && IsDigit(text[second])) second++;
    if (second == end && second - first - 1 >= 1 && second - first - 1 <= 4) {
      char digits[8];
      int n = 0;
      for (int v = Number(text + at, firstLength) + 1; v > 0 || n < firstLength; v /= 10)
        digits[n++] = static_cast<char>('0' + v % 10);
      char ordered[8];
      for (int k = 0; k < n; k++) ordered[k] = digits[n - 1 - k];
      SetYear(y, ordered, n, end);
      return true;
    }
  }
  for (int i = at; i < end;) {
    if (!IsDigit(text[i])) {
      i++;
      continue;
    }
    int start = i;
    while (i < end && IsDigit(text[i])) i++;
    if (i - start >= 3) {
      SetYear(y, text + start, i - start, end);
      return true;
    }
  }
  if (firstLength == end - at && firstLength > 0) {
    isLong = false;
    SetYear(y, text + at, firstLength, end);
    return true;
  }
  return false;
}

// The days from 1 Vendemiaire to 31 December of the year's first Gregorian
// year: the year began on 22, 23 or 24 September (years I to XIV, as the
// calendar was kept; the later ones on 22 September).
int FrenchDaysInFirstYear(int year) {
  static const int kSeptemberStart[] = {22, 22, 22, 23, 22, 22, 22, 23, 23, 23, 23, 24, 23, 23};
  int start = year <= 14 ? kSeptemberStart[year - 1] : 22;
  return 30 - start + 1 + 31 + 30 + 31;
}

void Format(int value, FixedString<4>& out) {
  out.Clear();
  char digits[12];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (n + (value < 0 ? 1 : 0) > 4) return;  // does not fit: none
  if (value < 0) out.Append('-');
  while (n > 0) out.Append(digits[--n]);
}
}  // namespace

namespace {
// The usual forms at once: a year of four digits after a blank, and before
// it nothing, or a month or one of ABT, CAL, EST, BEF, AFT in capitals,
// with a day of one or two digits before a month. bench/import, 32,000
// people in number order, under callgrind: 9.0 M instructions in DateYear
// against 79.5 M through the general way.
bool UsualDate(const char* text, int n, FixedString<4>& year) {
  if (n < 4 || n > 15) return false;
  const char* digits = text + n - 4;
  if (!IsDigit(digits[0]) || !IsDigit(digits[1]) || !IsDigit(digits[2]) || !IsDigit(digits[3])) return false;
  if (n > 4) {
    if (n < 8 || text[n - 5] != ' ') return false;
    const char* word = text + n - 8;
    const int day = n - 8;  // the characters before the word
    if (day > 0 && (day > 3 || text[day - 1] != ' ' || !IsDigit(text[0]) || (day == 3 && !IsDigit(text[1]))))
      return false;
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (!capital(word[0]) || !capital(word[1]) || !capital(word[2])) return false;
    switch (Key3(word)) {
      case Key("JAN"):
      case Key("FEB"):
      case Key("MAR"):
      case Key("APR"):
      case Key("MAY"):
      case Key("JUN"):
      case Key("JUL"):
      case Key("AUG"):
      case Key("SEP"):
      case Key("OCT"):
      case Key("NOV"):
      case Key("DEC"): break;
      case Key("ABT"):
      case Key("CAL"):
      case Key("EST"):
      case Key("BEF"):
      case Key("AFT"):
        if (day > 0) return false;
        break;
      default: return false;
    }
  }
  year.Assign(digits, 4);
  return true;
}

// The year of any other date, from its groups of digits, calendar and era.
__attribute__((noinline)) FixedString<4> DateYearOfAnyForm(const char* text, int n) {
  FixedString<4> result;
  int from, to;
  FirstDate(text, n, from, to);
  Calendar calendar = kGregorian;
  bool calendarNamed = false;
  Year year, shortYear;
  int monthWord = 0, monthLength = 0, day = 0;
  int dayCandidate = 0;
  for (int at = from; at < to;) {
    char c = text[at];
    if (c == '@' && at + 2 < to && text[at + 1] == '#' && text[at + 2] == 'D') {
      int close = at + 3;
      while (close < to && text[close] != '@') close++;
      if (!calendarNamed) calendar = CalendarOf(text + at + 3, close - at - 3);
      calendarNamed = true;
      at = close + 1;
    } else if (IsLetter(c)) {
      int end = WordEnd(text, to, at);
      if (IsMonth(text + at, end - at)) {
        monthWord = at;
        monthLength = end - at;
        day = dayCandidate;
      } else if (!calendarNamed && CalendarOf(text + at, end - at) != kOtherCalendar) {
        calendar = CalendarOf(text + at, end - at);
        calendarNamed = true;
      }
      dayCandidate = 0;
      at = end;
    } else if (IsDigit(c)) {
      int end = at;
      while (end < to && InGroup(text[end])) end++;
      while (end > at && !IsDigit(text[end - 1])) end--;  // a trailing "." or "-" is no part of it
      Year found;
      bool isLong;
      if (GroupYear(text, at, end, found, isLong)) {
        if (isLong) {
          year = found;
        } else {
          // A short number is a day when a month follows it.
          int next = SkipBlanks(text, to, end);
          int wordEnd = WordEnd(text, to, next);
          if (IsMonth(text + next, wordEnd - next))
            dayCandidate = Number(found.digits, found.len);
          else
            shortYear = found;
        }
      }
      at = end > at ? end : at + 1;
    } else {
      at++;
    }
  }
  if (year.len == 0) year = shortYear;
  if (year.len == 0) return result;
  int value = Number(year.digits, year.len);
  if (calendar == kHebrew) {
    int month = monthLength ? MonthIn(kHebrewMonths, text + monthWord, monthLength) : 0;
    static const int kIcuMonth[] = {0, 0, 1, 2, 3, 4, 6, 6, 7, 8, 9, 10, 11, 12};  // Adar and Adar Sheni: 6
    int gregorian = 0;
    if (IcuHebrewYear(value, kIcuMonth[month], day > 0 ? day : 1, gregorian)) Format(gregorian, result);
    return result;
  }
  if (calendar == kFrench) {
    if (value < 1) return result;
    int month = monthLength ? MonthIn(kFrenchMonths, text + monthWord, monthLength) : 0;
    int dayOfYear = (month > 0 ? month - 1 : 0) * 30 + (day > 0 ? day : 1);
    Format(1791 + value + (dayOfYear > FrenchDaysInFirstYear(value) ? 1 : 0), result);
    return result;
  }
  // The era follows the year: BC, BCE, B.C. or B.C.E.
  int next = SkipBlanks(text, to, year.end);
  int end = WordEnd(text, to, next);
  char era[8];
  int eraLength = 0;
  for (int i = next; i < end && eraLength < 7; i++)
    if (text[i] != '.') era[eraLength++] = text[i];
  if (end - next <= 7 && (SameWord(era, eraLength, "BC") || SameWord(era, eraLength, "BCE"))) {
    Format(-value, result);
    return result;
  }
  result.Assign(year.digits, year.len);
  return result;
}
}  // namespace

// The usual forms without the frame of the general way: bench/import,
// 32,000 people, under callgrind: 148.3 M instructions against 150.3 M
// through one function.
FixedString<4> DateYear(const char* text, int n) {
  FixedString<4> result;
  if (UsualDate(text, n, result)) return result;
  return DateYearOfAnyForm(text, n);
}
