// The field reducers over tables of GEDCOM lines: every worked example of
// names and places, the year of a date line, the edges of the integer
// conversion, and the numbers of references.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "gedcom/reducers.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
std::string current;  // the line the reducers read
void SetLine(const std::string& text) { current = text; }
const char* Chars() { return current.data(); }
int Count() { return static_cast<int>(current.size()); }
// What a reducer puts into a new field for the current line.
template <int Cap>
FixedString<Cap> Reduced(void (*reduce)(const char*, int, FixedString<Cap>&)) {
  FixedString<Cap> field;
  reduce(Chars(), Count(), field);
  return field;
}
FixedString<34> Name() { return Reduced(ReduceName); }
FixedString<4> Year() { return Reduced(ReduceDate); }
FixedString<34> Place() { return Reduced(ReducePlace<34>); }
FixedString<33> Residence() { return Reduced(ReduceResidence); }

// A line and the number read from it: ok false where none is read.
template <typename Number>
struct NumberCase {
  const char* line;
  bool ok;
  Number number;
};
template <typename Number, size_t N>
void ExpectNumbers(const NumberCase<Number> (&cases)[N], bool (*read)(const char*, int, Number&)) {
  for (const NumberCase<Number>& c : cases) {
    SetLine(c.line);
    Number n = 555;
    ASSERT_EQ(read(Chars(), Count(), n), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.line;
    }
  }
}

// The length byte and every character of a name, in hexadecimal.
std::string Bytes(const FixedString<34>& s) {
  std::string text;
  char hex[4];
  for (size_t i = 0; i < sizeof s; i++) {
    std::snprintf(hex, sizeof hex, " %02x", reinterpret_cast<const unsigned char*>(&s)[i]);
    text += hex;
  }
  return text;
}

struct TextCase {
  const char* value;
  const char* expected;
};
}  // namespace

TEST(ReduceName, WorkedExamplesAndEdges) {
  const TextCase cases[] = {
      {"John /Smith/", "John SMITH "},
      {"John William /Smith/", "John William  SMITH "},
      {"John /Smith/ Jr.", "John SMITH  Jr."},
      {"/Smith/ John", "SMITH  John"},
      {"mary /o'neil/", "mary O'NEIL "},
      {"Christopher Alexander Maximilian /Smith/", "Christopher Alexander Maxi SMITH"},
      {"Jo Ann Marie Louise Catherine /Higginbottom/", "Jo Ann Marie Louise HIGGINBOTTOM"},
      {"Wilhelmina Henrietta /Featherstonehaugh/", "Wilhelmina Hen FEATHERSTONEHAUGH"},
      {"John /Smith/ Junior the Third of Somewhere", "John SMITH  Junior the Third of+"},
      {"John", "John  "},
      {"", " "},
      // One "/" reads like two.
      {"John /Smith", "John SMITH "},
      // A surname of 33 characters stands alone; one of 36 is cut to 34.
      {"John /abcdefghijklmnopqrstuvwxyzabcdefg/ Jr.", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG"},
      {"John /abcdefghijklmnopqrstuvwxyzabcdefghij/", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"},
      // No "/": given name and middle part, two blanks at the end.
      {"Anna Maria", "Anna Maria  "},
      // Only letters a to z become capitals.
      {"Eva /d\x82vay-9x/", "Eva D\x90VAY-9X "},  // small accented letters too
      {"Anne /Bront\x89/", "Anne BRONTE "},       // no capital \x89 in code page 437
      {"Jos\x82 /M\x81ller/", "Jos\x82 M\x9ALLER "},
  };
  for (const TextCase& c : cases) {
    SetLine(std::string("1 NAME ") + c.value);
    EXPECT_EQ(Str(Name()), c.expected) << c.value;
  }
  SetLine("1 NAME");  // no value at all
  EXPECT_EQ(Str(Name()), " ");
}

// The record file stores all 34 characters of the name, those beyond its
// length included, and the reducer fills the whole field: the result must
// be the same to the last byte, and what follows the name is zero.
TEST(ReduceName, GivesTheWholeBufferAsTheRecordFileStoresIt) {
  struct Case {
    std::string line;
    std::string expected;
  };
  const Case cases[] = {
      {"1 NAME Mary Middle1 /Taylor/", "Mary Middle1  TAYLOR "},
      {"1 NAME  Anna Maria /Lee/", "Anna Maria  LEE "},  // a blank after the tag: no given name
      {"1 NAME  //", " "},
      {"1 NAME ", " "},
      {"1 NAMEXJohn /Doe/", "John DOE "},  // column 7 is not looked at
      {"1 NAME Christopher Alexander Maximilian /Smith/", "Christopher Alexander Maxi SMITH"},  // middle part cut
      {"1 NAME " + std::string(40, 'g') + " /Smith/", "gggggggggggggggggggggggggg SMITH"},      // given name cut
      {"1 NAME " + std::string(31, 'g') + "/X/", "gggggggggggggggggggggggggggggg X"},  // given and surname one over 32
      {"1 NAME John /" + std::string(31, 's') + "/ Jr.", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},  // surname alone
      {"1 NAME /" + std::string(36, 's') + "/", "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},        // surname cut to 34
      {"1 NAME Abcdefghijklmnopqrstuvw /Taylor/Jr.", "Abcdefghijklmnopqrstuvw TAYLOR +"},     // 30 before the suffix
      {"1 NAME Abcdefghijklmnopqrstu /Taylor/Jr.", "Abcdefghijklmnopqrstu TAYLOR Jr."},       // the suffix just fits
      {"1 NAME John /Smith/ Junior the Third of Somewhere", "John SMITH  Junior the Third of+"},  // suffix cut
      {"1 NAME A /B/C/D/ E", "A B C/D/ E"},
      {"1 NAME John /Smith Jones", "John SMITH JONES "},
      {"1 NAME " + std::string(90, 'g'), "ggggggggggggggggggggggggggggggg "},  // no blank, beyond column 80
      {"1 NAME Ann /Lee/" + std::string(75, 'x') + " Beth Carol",
       "Ann  Beth Carol LEE xxxxxxxxxxx+"},  // text after the 80
      {"1 NAME " + std::string(240, 'g') + "/bcdefghijklmn/",
       "gggggggggggggggggggggggg BCDEFGH"},  // the line cut to 255
      {std::string("1 NAME J\0e /m\x84ller\0x/ \xff", 23), std::string("J\0e M\x8ELLER\0X  \xff", 15)},
  };
  for (const Case& c : cases) {
    FixedString<34> want;
    ASSERT_LE(c.expected.size(), sizeof want.ch);
    std::memcpy(want.ch, c.expected.data(), c.expected.size());
    want.len = static_cast<uint8_t>(c.expected.size());
    FixedString<34> got;  // filled first, as a record read before is
    got.len = 0xA5;
    for (char& ch : got.ch) ch = '\xA5';
    ReduceName(c.line.data(), static_cast<int>(c.line.size()), got);
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << c.line << "\n got " << Bytes(got) << "\nwant " << Bytes(want);
  }
}

// The year of the value from column 8 (the rules of the year are the
// dates' own tests), the whole field written anew.
TEST(ReduceDate, TheYearOfTheValueFillsTheField) {
  const TextCase cases[] = {
      {"12 MAR 1900", "1900"}, {"ABT 1900", "1900"}, {"FROM 1890 TO 1900", "1890"},
      {"0438 BC", "-438"},     {"DEAD", ""},         {"", ""},
  };
  for (const TextCase& c : cases) {
    SetLine(std::string("2 DATE ") + c.value);
    FixedString<4> field = "1234";
    ReduceDate(Chars(), Count(), field);
    EXPECT_EQ(Str(field), c.expected) << c.value;
    for (int k = field.len; k < 4; k++) EXPECT_EQ(field.ch[k], 0) << c.value << " byte " << k;
  }
  SetLine("2 DATE");
  EXPECT_EQ(Str(Year()), "");
}

TEST(ReducePlace, ShortensTheMiddleOfLongPlaces) {
  const TextCase cases[] = {
      {"Oakdale, Brown County, Kansas", "Oakdale, Brown County, Kansas"},
      {"Oakdale, Brown County, Kansas, USA", "Oakdale, Brown County, Kans, USA"},
      {"Little Rock, Pulaski County, Arkansas", "Little Rock, Pulaski C, Arkansas"},
      {"Saint Johns Parish Church of the Holy Cross", ",Saint Johns Parish Church of the "},
      {"Springfield, Greene County, Ohio", "Springfield, Greene County, Ohio"},     // 32: unchanged
      {"Springfield, Greene County, Ohio.", "Springfield, Greene Count, Ohio."},    // 33 with a comma
      {"Abbey Church of Saint Mary Magdal", ",Abbey Church of Saint Mary Magdal"},  // 33 without
      // A last component of 32 or more: a comma and the component, 34 here.
      {"Bath, The Royal Crescent and Circus Gardens Estate", ", The Royal Crescent and Circus Ga"},
      // A cut right after a comma.
      {"Ab, Cd, Efghijklmnopqrstuvwxyzabcde", "Ab,, Efghijklmnopqrstuvwxyzabcde"},
  };
  for (const TextCase& c : cases) {
    SetLine(std::string("2 PLAC ") + c.value);
    EXPECT_EQ(Str(Place()), c.expected) << c.value;
  }
}

TEST(ReduceResidence, TakesColumnsEightToForty) {
  SetLine("2 PLAC Little Rock, Pulaski County, Arkansas");
  EXPECT_EQ(Str(Residence()), "Little Rock, Pulaski County, Arka");
  SetLine("2 PLAC Oakdale");
  EXPECT_EQ(Str(Residence()), "Oakdale");
  SetLine("2 PLAC");
  EXPECT_EQ(Str(Residence()), "");
}

TEST(ParseNumbValue, ConvertsAndKeepsTheLowSixteenBits) {
  const NumberCase<int16_t> cases[] = {
      {"1 NUMB 12", true, 12},
      {"1 NUMB +12", true, 12},
      {"1 NUMB -12", true, -12},
      {"1 NUMB    7", true, 7},  // leading blanks skipped
      {"1 NUMB $1F", true, 31},  // hexadecimal
      {"1 NUMB -$10", true, -16},
      {"1 NUMB 65537", true, 1},  // low 16 bits
      {"1 NUMB 40000", true, -25536},
      {"1 NUMB 2147483647", true, -1},
      {"1 NUMB -2147483648", true, 0},
      {"1 NUMB 2147483648", false, 0},  // beyond 32 bits
      {"1 NUMB 99999999999999999999", false, 0},
      {"1 NUMB 12A", false, 0},
      {"1 NUMB 12 ", false, 0},
      {"1 NUMB ", false, 0},
      {"1 NUMB", false, 0},
      {"1 NUMB -", false, 0},
      {"1 NUMB $", false, 0},
      {"1 NUMB $G", false, 0},
      {"1 NUMB 1-2", false, 0},
  };
  ExpectNumbers(cases, ParseNumbValue);
}

// The number of a reference at column 8, in full: the import decides
// whether it names a record.
TEST(ReadXrefValue, ReadsTheNumberBetweenTheLetterAndTheClosingAt) {
  const NumberCase<int32_t> cases[] = {
      {"1 FAMC @F7@", true, 7},
      {"1 HUSB @I0@", true, 0},
      {"1 WIFE @I 9@", true, 9},  // leading blank skipped
      {"1 HUSB @I-4@", true, -4},
      {"1 WIFE @I$10@", true, 16},
      {"1 WIFE @I99999@", true, 99999},  // no 16-bit wrap: the import tests the range
      {"1 FAMC @F2147483648@", false, 0},
      {"1 FAMC @F12A@", false, 0},
      {"1 FAMC @F12 @", false, 0},  // trailing blank
      {"1 FAMC @F12", false, 0},    // no closing "@"
      {"1 FAMC  @F7@", false, 0},   // one column too far right
      {"1 FAMC", false, 0},
      {"1 HUSB @@", false, 0},
      {"1 HUSB x@I1@", false, 0},  // the closing "@" right after the letter's column
      {"1 FAMC @@7@", false, 0},
      {"1 FAMC @F@", false, 0},
  };
  ExpectNumbers(cases, ReadXrefValue);
}
