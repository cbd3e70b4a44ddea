// The year of a date over tables of values: the forms the year takes, the
// first date of ranges and periods, digits only, the era before year 1,
// and the Hebrew, French Republican and Julian calendars.
#include "gedcom/dates.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
struct Case {
  const char* value;
  const char* year;
};

void ExpectYears(const Case* cases, size_t n) {
  for (size_t i = 0; i < n; i++) {
    FixedString<4> y = DateYear(cases[i].value, static_cast<int>(std::strlen(cases[i].value)));
    EXPECT_EQ(std::string(y.ch, y.len), cases[i].year) << '"' << cases[i].value << '"';
    for (int k = y.len; k < 4; k++) EXPECT_EQ(y.ch[k], 0) << '"' << cases[i].value << "\" byte " << k;
  }
}
}  // namespace

TEST(DateYear, TheYearOfOneDate) {
  const Case cases[] = {
      {"12 MAR 1900", "1900"},
      {"MAR 1900", "1900"},
      {"1900", "1900"},
      {"ABT 1900", "1900"},
      {"CAL 1900", "1900"},
      {"EST 1900", "1900"},
      {"900", "900"},
      {"79", "79"},
      {"ABT 79", "79"},
      {"", ""},
      {"10 JAN", ""},
      {"1/2/1900", "1900"},
      {"1900-03-12", "1900"},
      {"12.03.1900", "1900"},
      {"1900 ", "1900"},
      {"1900.", "1900"},
      {"(about 1551)", "1551"},
      {"INT 1900 (born 1899)", "1900"},
      {"12 MAR 119000", "9000"},
      {"3 1900/1 ", "1901"},
      {"12345/6 X", "2345"},
      {"0438", "0438"},
      {"12 March 1900", "1900"},
  };
  ExpectYears(cases, std::size(cases));
}

// The usual forms are read at once; a blank after the value sends the
// same date the general way, which must give the same year. Every day
// form before every month, qualifier and other word, in both cases.
TEST(DateYear, UsualFormsGiveWhatTheGeneralWayGives) {
  const char* days[] = {"", "1 ", "31 ", "001 ", "x ", "1.", "1  "};
  const char* words[] = {"",     "JAN ", "FEB ", "MAR ", "APR ", "MAY ",  "JUN ", "JUL ", "AUG ",
                         "SEP ", "OCT ", "NOV ", "DEC ", "ABT ", "CAL ",  "EST ", "BEF ", "AFT ",
                         "INT ", "TO ",  "Mar ", "abt ", "JA ",  "JANU ", "@#D "};
  const char* years[] = {"1962", "0001", "9999", "962", "19x2"};
  for (const char* day : days)
    for (const char* word : words)
      for (const char* year : years) {
        const std::string usual = std::string(day) + word + year, general = usual + " ";
        FixedString<4> a = DateYear(usual.data(), static_cast<int>(usual.size()));
        FixedString<4> b = DateYear(general.data(), static_cast<int>(general.size()));
        EXPECT_EQ(std::string(a.ch, a.len), std::string(b.ch, b.len)) << '"' << usual << '"';
      }
}

// A dual year gives the year as counted today.
TEST(DateYear, DualYears) {
  const Case cases[] = {
      {"11 FEB 1731/32", "1732"}, {"MAR 1900/01", "1901"}, {"1699/00", "1700"},
      {"1693/94", "1694"},        {"999/1 X", "1000"},     {"1815/1816", "1816"},
  };
  ExpectYears(cases, std::size(cases));
}

// A range, a period and BEF/AFT give their first year.
TEST(DateYear, RangesAndPeriodsGiveTheirFirstYear) {
  const Case cases[] = {
      {"BET 1950 AND 1955", "1950"},
      {"FROM 1900 TO 1910", "1900"},
      {"BEF 1900", "1900"},
      {"AFT 1900", "1900"},
      {"BET OCT 1671 AND 74", "1671"},
      {"BET 1700 AND 1710?", "1700"},
      {"FROM 12 JAN 1800", "1800"},
      {"TO 1910", "1910"},
      {"FROM MAR 1900 TO 1910", "1900"},
      {"bet 1950 and 1955", "1950"},
      {"BET 1 JAN 1950 AND 2 FEB 1955", "1950"},
  };
  ExpectYears(cases, std::size(cases));
}

// Words and letters are no year, whatever their length.
TEST(DateYear, OnlyDigitsMakeAYear) {
  const Case cases[] = {
      {"DEAD", ""}, {"Y", ""}, {"Deceased", ""}, {"UNKNOWN", ""}, {"ABT", ""}, {"(stillborn)", ""},
  };
  ExpectYears(cases, std::size(cases));
}

// A year before year 1 keeps its minus sign in the four characters; one
// of four digits or more does not fit and is left empty.
TEST(DateYear, YearsBeforeYearOneAreStoredWithAMinusSign) {
  const Case cases[] = {
      {"753 BCE", "-753"}, {"753 BC", "-753"}, {"21 APR 753 B.C.", "-753"},   {"ABT 44 b.c.", "-44"},
      {"0438 BC", "-438"}, {"1200 BCE", ""},   {"BET 100 BC AND 50", "-100"}, {"753 B.C.E.", "-753"},
      {"753 BCX", "753"},  {"753 AD", "753"},
  };
  ExpectYears(cases, std::size(cases));
}

// Hebrew and French Republican dates give their Gregorian year; a Julian
// date keeps its own. The calendar is named by an escape or, in newer
// files, by a word.
TEST(DateYear, CalendarsGiveTheGregorianYear) {
  const Case cases[] = {
      {"@#DHEBREW@ 5760", "1999"},         // 1 Tishri 5760 is 11 September 1999
      {"@#DHEBREW@ 15 NSN 5760", "2000"},  // Passover, April 2000
      {"@#DHEBREW@ 1 TVT 5760", "1999"},   // December 1999
      {"@#DHEBREW@ 1 SHV 5760", "2000"},   // January 2000
      {"@#DHEBREW@ ADR 5760", "2000"},
      {"HEBREW 1 NSN 5760", "2000"},
      {"@#DFRENCH R@ 2 PLUV 1", "1793"},    // 21 January 1793
      {"@#DFRENCH R@ 18 BRUM 8", "1799"},   // 9 November 1799
      {"@#DFRENCH R@ 11 NIVO 12", "1804"},  // year XII began on 24 September: 11 Nivose is 2 January
      {"@#DFRENCH R@ 10 NIVO 12", "1804"},
      {"@#DFRENCH R@ 9 NIVO 12", "1803"},
      {"@#DFRENCH R@ 11 NIVO 2", "1793"},  // year II began on 22 September: 31 December
      {"@#DFRENCH R@ 12 NIVO 2", "1794"},
      {"@#DFRENCH R@ 3", "1794"},  // a year alone: its first day
      {"@#DFRENCH R@ 5 COMP 3", "1795"},
      {"FRENCH_R 2 PLUV 1", "1793"},
      {"@#DJULIAN@ 11 FEB 1731/32", "1732"},
      {"@#DJULIAN@ 1700", "1700"},
      {"JULIAN 1700", "1700"},
      {"@#DGREGORIAN@ 12 MAR 1900", "1900"},
      {"@#DROMAN@ 1900", "1900"},
      {"BET @#DFRENCH R@ 2 PLUV 1 AND @#DGREGORIAN@ 1800", "1793"},
  };
  ExpectYears(cases, std::size(cases));
}
