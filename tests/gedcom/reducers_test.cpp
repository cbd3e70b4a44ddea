// The field reducers over tables of GEDCOM lines: every worked example of
// names, dates and places, the edges of the integer conversion, the
// cross-reference error line, and the 16-bit range of record numbers.
#include <gtest/gtest.h>

#include <string>

#include "gedcom/reducers.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
template <int Cap>
std::string Str(const FixedString<Cap>& s) {
  return std::string(s.ch, s.len);
}

void SetLine(const std::string& text) { GedcomLine.Assign(text.data(), static_cast<int>(text.size())); }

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
      {"Eva /d\x82vay-9x/", "Eva D\x82VAY-9X "},
  };
  for (const TextCase& c : cases) {
    SetLine(std::string("1 NAME ") + c.value);
    EXPECT_EQ(Str(ReduceName()), c.expected) << c.value;
  }
  SetLine("1 NAME");  // no value at all
  EXPECT_EQ(Str(ReduceName()), " ");
}

TEST(ReduceDate, KeepsTheLastFourCharacters) {
  const TextCase cases[] = {
      {"12 MAR 1900", "1900"}, {"ABT 1900", "1900"}, {"1900", "1900"},        {"900", "900"},
      {"", ""},                {"FROM 1890 TO 1900", "1900"},                 {"1900 ", "900 "},
      {"MAR 1900/01", "0/01"},
  };
  for (const TextCase& c : cases) {
    SetLine(std::string("2 DATE ") + c.value);
    EXPECT_EQ(Str(ReduceDate()), c.expected) << c.value;
  }
  SetLine("2 DATE");
  EXPECT_EQ(Str(ReduceDate()), "");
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
    EXPECT_EQ(Str(ReducePlace()), c.expected) << c.value;
  }
}

TEST(ReduceResidence, TakesColumnsEightToForty) {
  SetLine("2 PLAC Little Rock, Pulaski County, Arkansas");
  EXPECT_EQ(Str(ReduceResidence()), "Little Rock, Pulaski County, Arka");
  SetLine("2 PLAC Oakdale");
  EXPECT_EQ(Str(ReduceResidence()), "Oakdale");
  SetLine("2 PLAC");
  EXPECT_EQ(Str(ReduceResidence()), "");
}

TEST(ParseNumbValue, ConvertsAndKeepsTheLowSixteenBits) {
  struct Case {
    const char* line;
    bool ok;
    int16_t number;
  };
  const Case cases[] = {
      {"1 NUMB 12", true, 12},
      {"1 NUMB +12", true, 12},
      {"1 NUMB -12", true, -12},
      {"1 NUMB    7", true, 7},           // leading blanks skipped
      {"1 NUMB $1F", true, 31},           // hexadecimal
      {"1 NUMB -$10", true, -16},
      {"1 NUMB 65537", true, 1},          // low 16 bits
      {"1 NUMB 40000", true, -25536},
      {"1 NUMB 2147483647", true, -1},
      {"1 NUMB -2147483648", true, 0},
      {"1 NUMB 2147483648", false, 0},    // beyond 32 bits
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
  for (const Case& c : cases) {
    SetLine(c.line);
    int16_t n = 555;
    ASSERT_EQ(ParseNumbValue(n), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.line;
    }
  }
}

class ParseXref : public ScratchFolderTest {};

TEST_F(ParseXref, ReadsTheNumberBetweenTheAtSigns) {
  struct Case {
    const char* line;
    int column;
    bool ok;
    int16_t number;
  };
  const Case cases[] = {
      {"0 @I12@ INDI", 3, true, 12},
      {"0 @F3@ FAM", 3, true, 3},
      {"1 FAMC @F7@", 8, true, 7},
      {"0 @I1@ INDI", 3, true, 1},
      {"0 @I0@ INDI", 3, true, 0},
      {"0 @R5@ REPO", 3, true, 5},
      {"0 @I 9@ INDI", 3, true, 9},         // leading blank skipped
      {"0 @I-4@ INDI", 3, true, -4},
      {"0 @I32767@ INDI", 3, true, 32767},
      {"0 @I-32768@ INDI", 3, true, -32768},
      {"0 @I$10@ INDI", 3, true, 16},
      {"0 @I@ INDI", 3, false, 0},
      {"0 @I12A@ INDI", 3, false, 0},
      {"0 @I12 @ INDI", 3, false, 0},       // trailing blank
      {"0 @I12 INDI", 3, false, 0},         // no closing "@"
      {"1 FAMC  @F7@", 8, false, 0},        // one column too far right
      {"1 FAMC", 8, false, 0},
      {"1 HUSB @@", 8, false, 0},
      // Record numbers stay in the 16-bit range instead of wrapping.
      {"0 @I32768@ INDI", 3, false, 0},
      {"0 @I65537@ INDI", 3, false, 0},
      {"1 WIFE @I99999@", 8, false, 0},
      {"0 @I-32769@ INDI", 3, false, 0},
      {"0 @I2147483648@ INDI", 3, false, 0},
  };
  for (const Case& c : cases) {
    SetLine(c.line);
    int16_t n = 555;
    ASSERT_EQ(ParseXrefNumber(static_cast<uint8_t>(c.column), n), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(n, c.number) << c.line;
    }
  }
}

TEST_F(ParseXref, FailureClearsTheScreenAndWritesTheErrorLine) {
  ConsoleGotoXY(10, 10);
  ConsoleWrite("left over");
  CurrentIndividual.number = 42;
  SetLine("1 FAMC @F7x@");
  int16_t n = 0;
  ASSERT_FALSE(ParseXrefNumber(8, n));
  std::string expected = "Error found in individual # after individual # 42";
  expected += std::string(80 - expected.size(), ' ') + "\n";
  std::string screen = ScriptScreenText();
  EXPECT_EQ(screen.substr(0, 81), expected);
  for (int row = 2; row <= 25; row++) EXPECT_EQ(ScriptRowText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(ConsoleRow(), 2);
  EXPECT_EQ(ConsoleColumn(), 1);

  CurrentIndividual.number = -1;
  SetLine("0 @F70000@ FAM");
  ASSERT_FALSE(ParseXrefNumber(3, n));
  EXPECT_EQ(ScriptRowText(1).substr(0, 49), "Error found in individual # after individual # -1");
}
