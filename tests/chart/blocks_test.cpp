// The fixed-height blocks, line by line against their line tables, for a
// filled and an empty group, with mother (odd) and father (even) bases.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "chart/blocks.h"
#include "chart/cells.h"
#include "chart/chart_output.h"
#include "pedigree/ancestors.h"
#include "run/settings.h"
#include "tests/pedigree/record_fixture.h"
#include "tests/support/chart_capture.h"
#include "tests/support/test_support.h"

namespace {
// Persons 1 to 15 at their own positions, with every kind of fact; person
// 3 has 100 brothers and sisters, so that their birth line is 44 long.
void StoreSmallTree() {
  StartRecordFiles();
  // Each text carries k, so a cell printed for the wrong person differs from the expected one:
  // person 3 is P3, born 1803 at BORN3 and died 1873 at DIED3.
  for (int k = 1; k <= 15; k++) {
    PersonFacts p;
    p.name = "P" + std::to_string(k);
    p.birthYear = std::to_string(1800 + k);
    p.birthPlace = "BORN" + std::to_string(k);
    p.deathYear = std::to_string(1870 + k);
    p.deathPlace = "DIED" + std::to_string(k);
    // Persons 1 to 7 name family k as their parents. The couple of family k is 2k and 2k + 1, so
    // family 7 with persons 14 and 15 is the last that the tree needs.
    if (k < 8) p.parentFamily = static_cast<int16_t>(k);
    StorePerson(static_cast<int16_t>(k), p);
  }
  StoreCouple(1, 2, 3, 1);
  StoreCouple(2, 4, 5, 1);
  StoreCouple(3, 6, 7, 100);
  for (int k = 4; k < 8; k++)
    StoreCouple(static_cast<int16_t>(k), static_cast<int16_t>(2 * k), static_cast<int16_t>(2 * k + 1), 2);
}

// A line written in the notation of the line tables: c1, c2, "|", "_" for
// one blank, a count of blanks, S+, S-, and N, L, B or D of a, a/2, a/2+1,
// a/4, a+1, a+2 or a+3.
std::string Expand(const std::string& pieces, int a, char c1, char c2) {
  std::istringstream in(pieces);
  std::string token, line;
  // Blanks separate the tokens, which is why a blank of the chart is written as "_" or as a count.
  // S+ and S- become braces, so the captured chart has to show the superscript codes as braces
  // too.
  while (in >> token) {
    if (token == "c1")
      line += c1;
    else if (token == "c2")
      line += c2;
    else if (token == "|")
      line += '|';
    else if (token == "_")
      line += ' ';
    else if (token == "S+")
      line += "{";
    else if (token == "S-")
      line += "}";
    else if (isdigit(static_cast<unsigned char>(token[0])))
      line += std::string(std::stoi(token), ' ');
    else {
      // Drops the letter and both parentheses: "N(a/2+1)" has 8 characters, so 5 are taken from
      // index 2, giving "a/2+1".
      std::string e = token.substr(2, token.size() - 3);
      // Integer division goes back from a position to its child, as the parents of k stand at 2k
      // and 2k + 1: with a = 12, a/2 is 6, a/2+1 is 7 and a/4 is 3.
      int x = e == "a"       ? a
              : e == "a/2"   ? a / 2
              : e == "a/2+1" ? a / 2 + 1
              : e == "a/4"   ? a / 4
              : e == "a+1"   ? a + 1
              : e == "a+2"   ? a + 2
              : e == "a+3"   ? a + 3
                             : -1000;
      EXPECT_NE(x, -1000) << token;
      int16_t p = static_cast<int16_t>(x);
      // The cells come from the text functions themselves, so the comparison checks where a block
      // places a cell; cells_test.cpp checks the wording. These functions depend on the ancestor
      // table, which must be set before Expand runs.
      switch (token[0]) {
        case 'N': line += Str(NameLine(p)); break;
        case 'L': line += Str(LifeSpanLine(p)); break;
        case 'B': line += Str(EventLine(p, 'B')); break;
        case 'D': line += Str(EventLine(p, 'D')); break;
        default: ADD_FAILURE() << token;
      }
    }
  }
  return line + "\r\n";
}

const std::vector<std::string> kBlock1 = {"c1 N(a)"};
const std::vector<std::string> kBlock2 = {"c1 N(a/2) _ N(a)", "c2 L(a/2) | N(a+1)"};
// A line is 132 columns wide: the connector, then three cells of 43 with one separator after each
// of the first two. The count 44 skips a cell and its separator, 88 skips two. c1 leads the upper
// half of the lines and c2 the lower half, here and in the two taller tables.
const std::vector<std::string> kBlock4 = {
    "c1 44 N(a/2) _ N(a)",
    "c1 N(a/4) | L(a/2) | N(a+1)",
    "c2 B(a/4) | N(a/2+1) _ N(a+2)",
    "c2 D(a/4) _ L(a/2+1) | N(a+3)",
};
// Superscript is off just for the name of a/4 on the fourth line; S+ follows it at once, so the
// block ends with superscript still on.
const std::vector<std::string> kBlock8 = {
    "S+ c1 88 N(a)",
    "c1 44 N(a/2) | L(a)",
    "c1 43 | B(a/2) | N(a+1)",
    "S- c1 N(a/4) S+ | D(a/2) _ L(a+1)",
    "c2 43 | 44 N(a+2)",
    "c2 B(a/4) | N(a/2+1) | L(a+2)",
    "c2 D(a/4) _ B(a/2+1) | N(a+3)",
    "c2 44 D(a/2+1) _ L(a+3)",
};
const std::vector<std::string> kBlock16 = {
    "c1",
    "c1 88 S+ N(a)",
    "c1 87 | B(a) S-",
    "c1 44 N(a/2) | S+ D(a) S-",
    "c1 43 | 43 |",
    "c1 43 | S+ B(a/2) | N(a+1)",
    "c1 43 | D(a/2) _ B(a+1) S-",
    "c1 N(a/4) | 44 S+ D(a+1) S-",
    "c2 43 |",
    "c2 S+ B(a/4) | 44 N(a+2)",
    "c2 D(a/4) | 43 | B(a+2) S-",
    "c2 43 | N(a/2+1) | S+ D(a+2)",
    "c2 87 |",
    "c2 44 B(a/2+1) | N(a+3)",
    "c2 44 D(a/2+1) _ B(a+3)",
    "c2 88 D(a+3) S-",
};

class ChartBlocks : public ChartBlockTest {
 protected:
  void SetUp() override {
    ChartBlockTest::SetUp();
    StoreSmallTree();
  }
};

TEST_F(ChartBlocks, EveryLineAsItsTableGivesItForFilledAndEmptyGroups) {
  struct Case {
    const char* name;
    void (*print)(int16_t);
    const std::vector<std::string>* table;
    // First position of the block's last column. The base is a/4 for blocks of four lines and
    // more, a/2 for two lines and a itself for one, so base 3 means 12 for block4 but 6 for
    // block2.
    int16_t a;
    char c1, c2;  // odd base: the line comes down from above; even: goes on below
  } cases[] = {
      {"block1 even", PrintBlock1, &kBlock1, 8, ' ', '|'},
      {"block1 odd", PrintBlock1, &kBlock1, 9, '|', ' '},
      {"block2 base 2", PrintBlock2, &kBlock2, 4, ' ', '|'},
      {"block2 base 3", PrintBlock2, &kBlock2, 6, '|', ' '},
      {"block4 base 2", PrintBlock4, &kBlock4, 8, ' ', '|'},
      {"block4 base 3", PrintBlock4, &kBlock4, 12, '|', ' '},
      {"block8 base 2", PrintBlock8, &kBlock8, 8, ' ', '|'},
      {"block8 base 3", PrintBlock8, &kBlock8, 12, '|', ' '},
      {"block16 base 2", PrintBlock16, &kBlock16, 8, ' ', '|'},
      {"block16 base 3", PrintBlock16, &kBlock16, 12, '|', ' '},
  };
  // Both rounds use the same record files and differ only in the ancestor table.
  for (bool filled : {true, false}) {
    ClearAncestorTable();
    if (filled)
      for (int k = 1; k <= 15; k++) AncestorTable[k] = static_cast<int16_t>(k);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (filled ? " filled" : " empty"));
      std::string expected;
      for (const std::string& pieces : *c.table) expected += Expand(pieces, c.a, c.c1, c.c2);
      EXPECT_EQ(CaptureChart([&] { c.print(c.a); }), expected);
    }
  }
}

TEST_F(ChartBlocks, EmptyGroupPrintsUnderscoresAndBlanksWithConnectorsInPlace) {
  ClearAncestorTable();
  // Spelled out without Expand, so that the look of an empty cell is fixed independently of the
  // text functions.
  std::string names(43, '_'), blanks(43, ' ');
  EXPECT_EQ(CaptureChart([] { PrintBlock4(12); }), "|" + std::string(44, ' ') + names + " " + names + "\r\n" + "|" +
                                                       names + "|" + blanks + "|" + names + "\r\n" + " " + blanks +
                                                       "|" + names + " " + names + "\r\n" + " " + blanks + " " +
                                                       blanks + "|" + names + "\r\n");
}

TEST_F(ChartBlocks, WideBirthLineShiftsTheRestOfItsLine) {
  ClearAncestorTable();
  for (int k = 1; k <= 15; k++) AncestorTable[k] = static_cast<int16_t>(k);
  std::string out = CaptureChart([] { PrintBlock4(12); });
  std::string third = out.substr(out.find("\r\n", out.find("\r\n") + 2) + 2);
  third = third.substr(0, third.find("\r\n"));
  // 1 + 44 + 1 + 43 + 1 + 43 = 133: the count 100 takes three columns instead of two, and nothing
  // later in the line is cut to make up for it.
  EXPECT_EQ(third.size(), 133u);
  EXPECT_EQ(third.substr(0, 45), " B. 1803 BORN3" + std::string(28, ' ') + "100");
  EXPECT_EQ(third.substr(45, 3), "|P7");
}
}  // namespace
