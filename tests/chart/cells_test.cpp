// Cell texts: the number field and the column layouts of the name,
// life-span, birth and death lines for the cases that change them.
#include <string>

#include "chart/cells.h"
#include "pedigree/ancestors.h"
#include "tests/pedigree/record_fixture.h"
#include "tests/support/test_support.h"

namespace {
// Cuts a longer text and pads a shorter one, so the result is exactly width characters, as a fixed
// column is.
std::string Fill(const std::string& s, size_t width, char c = ' ') {
  std::string r = s.substr(0, width);
  r.resize(width, c);
  return r;
}
std::string Blanks(size_t n) { return std::string(n, ' '); }

// The width is a minimum: 123 in a field of 2 keeps its three digits. A negative value gives
// underscores alone, while 0 is a number and keeps its digit.
TEST(NumberField, UnderscoresBeforeTheDigitsButNeverInTheLastColumn) {
  struct Case {
    int16_t value;
    uint8_t width;
    const char* text;
  } cases[] = {{7, 5, "____7"},  {70, 5, "___70"},     {0, 5, "____0"}, {12345, 5, "12345"}, {32767, 5, "32767"},
               {-1, 5, "_____"}, {-32768, 5, "_____"}, {123, 2, "123"}, {5, 1, "5"},         {-1, 3, "___"}};
  // The width is turned into an int for the message because a stream would print a uint8_t as a
  // character.
  for (const Case& c : cases)
    EXPECT_EQ(Str(NumberField(c.value, c.width)), c.text) << c.value << " in " << int(c.width);
}

class CellTexts : public ScratchFolderTest {};

// One person with the texts expected for it. An expected text left empty is not compared, so a
// case names just the lines that it is about.
struct CellCase {
  const char* what;
  PersonFacts person;
  int childCount;  // of the parent family; -1: no parent family
  std::string name, lifeSpan, birth, death;
};

TEST_F(CellTexts, ColumnLayouts) {
  const std::string place33 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456";
  // Without a parent family the ">" goes too: six underscores replace ">___30", and the name line
  // keeps its 32 + 5 + 6 = 43 columns.
  const std::string noParents = "______";
  std::vector<CellCase> cases = {
      {"all facts, two children",
       PersonFacts{.name = "ANNA BELL",
                   .birthYear = "1850",
                   .deathYear = "1901",
                   .christeningYear = "1849",
                   .birthPlace = "BOSTON",
                   .deathPlace = "SALEM",
                   .residencePlace = "LYNN"},
       2, Fill("ANNA BELL", 32, '_') + "___20>___30", Blanks(21) + "1850-1901" + Blanks(13),
       "B. 1850 " + Fill("BOSTON", 33) + " 2", "D. 1901 " + Fill("SALEM", 35)},
      {"no facts, single child", PersonFacts{.name = "X"}, 1, Fill("X", 32, '_') + "___20>___30", Blanks(43),
       "B. " + Blanks(40), "D. " + Blanks(40)},
      {"no parent family", PersonFacts{.name = "X"}, -1, Fill("X", 32, '_') + "___20" + noParents, Blanks(43),
       "B. " + Blanks(40), "D. " + Blanks(40)},
      {"child count 0", PersonFacts{.name = "X"}, 0, Fill("X", 32, '_') + "___20>___30", Blanks(43), "B. " + Blanks(40),
       "D. " + Blanks(40)},
      {"child count 12", PersonFacts{.name = "X"}, 12, "", "", "B. " + Blanks(38) + "12", ""},
      {"child count 100 makes 44 characters", PersonFacts{.name = "X"}, 100, "", "", "B. " + Blanks(38) + "100", ""},
      {"child count 255", PersonFacts{.name = "X"}, 255, "", "", "B. " + Blanks(38) + "255", ""},
      {"christening year alone", PersonFacts{.name = "X", .christeningYear = "1849", .christeningPlace = "ROWLEY"}, 1,
       "", Blanks(20) + "C1849-" + Blanks(17), "C. 1849 " + Fill("ROWLEY", 33) + "  ", ""},
      {"christening place alone", PersonFacts{.name = "X", .christeningPlace = "ROWLEY"}, 3, "", Blanks(43),
       "C.      " + Fill("ROWLEY", 33) + " 3", ""},
      {"birth place wins over christening",
       PersonFacts{.name = "X", .christeningYear = "1849", .birthPlace = "IPSWICH"}, 1, "",
       Blanks(20) + "C1849-" + Blanks(17), "B.      " + Fill("IPSWICH", 33) + "  ", ""},
      {"birth year with christening year", PersonFacts{.name = "X", .birthYear = "1850", .christeningYear = "1849"}, 1,
       "", Blanks(21) + "1850-" + Blanks(17), "", ""},
      {"death year alone", PersonFacts{.name = "X", .deathYear = "1901"}, 1, "", Blanks(25) + "-1901" + Blanks(13), "",
       "D. 1901 " + Blanks(35)},
      {"short years", PersonFacts{.name = "X", .birthYear = "850", .deathYear = "9"}, 1, "",
       Blanks(21) + "850 -9   " + Blanks(13), "", ""},
      {"residence alone", PersonFacts{.name = "X", .residencePlace = "LYNN"}, 1, "", Blanks(43), "",
       "RES. " + Fill("LYNN", 38)},
      {"death place hides the residence", PersonFacts{.name = "X", .deathPlace = "SALEM", .residencePlace = "LYNN"}, 1,
       "", "", "", "D.      " + Fill("SALEM", 35)},
      {"33-character places",
       PersonFacts{.name = "X", .birthYear = "1850", .birthPlace = place33, .deathPlace = place33}, 2, "", "",
       "B. 1850 " + place33 + " 2", "D.      " + place33 + "  "},
      {"33-character residence", PersonFacts{.name = "X", .residencePlace = place33}, 1, "", "", "",
       "RES. " + place33 + "     "},
      {"34-character name cut to 32", PersonFacts{.name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234567"}, 1,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345___20>___30", "", "", ""},
      {"large numbers", PersonFacts{.name = "X", .number = 32767}, 1, Fill("X", 32, '_') + "32767>___30", "", "", ""},
      {"number field -1", PersonFacts{.name = "X", .number = -1}, 1, Fill("X", 32, '_') + "_____>___30", "", "", ""},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.what);
    // New files for each case, so that no person or family of the case before can show through.
    StartRecordFiles();
    PersonFacts p = c.person;
    // Overrides whatever the case's person holds: the child count alone decides whether there is a
    // parent family.
    p.parentFamily = c.childCount < 0 ? -1 : 30;
    StorePerson(20, p);
    // The couple's members do not matter to these four lines; what shows is the family's number,
    // 30, and its child count.
    if (c.childCount >= 0) StoreCouple(30, -1, 20, static_cast<uint8_t>(c.childCount));
    ClearAncestorTable();
    // Position 5 and record 20 differ on purpose, so a line that printed the position instead of
    // the record's number would fail. The cases that set their own number show that it comes from
    // the record's field, not from its place in the file.
    AncestorTable[5] = 20;
    if (!c.name.empty()) {
      EXPECT_EQ(Str(NameLine(5)), c.name);
    }
    if (!c.lifeSpan.empty()) {
      EXPECT_EQ(Str(LifeSpanLine(5)), c.lifeSpan);
    }
    if (!c.birth.empty()) {
      EXPECT_EQ(Str(EventLine(5, 'B')), c.birth);
    }
    if (!c.death.empty()) {
      EXPECT_EQ(Str(EventLine(5, 'D')), c.death);
    }
  }
}

TEST_F(CellTexts, EmptyPositionGapRecordsAndFamiliesBeyondTheFile) {
  StartRecordFiles();
  PersonFacts orphan;
  orphan.name = "X";
  orphan.birthYear = "1850";
  orphan.parentFamily = 9;  // the family file ends at 7
  StorePerson(3, orphan);   // records 1 and 2 are gap records
  PersonFacts gapChild = orphan;
  gapChild.parentFamily = 5;  // family 5 is a gap record
  StorePerson(4, gapChild);
  // Storing family 7 first fills the places before it with gap records, which makes family 5 exist
  // without data, while family 9 stays past the end.
  StoreCouple(7, 1, 2, 4);
  ClearAncestorTable();
  AncestorTable[2] = 2;
  AncestorTable[3] = 3;
  AncestorTable[4] = 4;
  // Position 1 was cleared and not set again. An empty position gives a name line of underscores
  // and three blank lines, without even the "B." or "D.".
  EXPECT_EQ(Str(NameLine(1)), std::string(43, '_'));
  EXPECT_EQ(Str(LifeSpanLine(1)), Blanks(43));
  EXPECT_EQ(Str(EventLine(1, 'B')), Blanks(43));
  EXPECT_EQ(Str(EventLine(1, 'D')), Blanks(43));
  // A gap record is still a record: unlike an empty position it gets a name, UNKNOWN, and a birth
  // line with its letter.
  EXPECT_EQ(Str(NameLine(2)), Fill("UNKNOWN", 43, '_'));
  EXPECT_EQ(Str(LifeSpanLine(2)), Blanks(43));
  EXPECT_EQ(Str(EventLine(2, 'B')), "B. " + Blanks(40));
  EXPECT_EQ(Str(EventLine(3, 'B')), "B. 1850" + Blanks(36));  // no count from beyond the file
  // The parent family is in the file, so the ">" stays, but its number field holds no digits.
  EXPECT_EQ(Str(NameLine(4)), Fill("X", 32, '_') + "____4>_____");
  EXPECT_EQ(Str(EventLine(4, 'B')), "B. 1850" + Blanks(36));  // a gap family counts no children
}

TEST_F(CellTexts, EveryTextReadsTheRecordFilesAgain) {
  StartRecordFiles();
  PersonFacts p = {.name = "BEFORE", .parentFamily = 1};
  StorePerson(1, p);
  StoreCouple(1, -1, 1, 2);
  ClearAncestorTable();
  AncestorTable[1] = 1;
  EXPECT_EQ(Str(NameLine(1)), Fill("BEFORE", 32, '_') + "____1>____1");
  // The child count fills the last two of the 43 columns, so it starts at index 41.
  EXPECT_EQ(Str(EventLine(1, 'B')).substr(41), " 2");
  p.name = "AFTER";
  p.deathYear = "1900";
  StorePerson(1, p);  // rewritten in place
  // The last argument gives family record 1 the number 44. The name line below then shows 44, the
  // number stored in the record, although the person still refers to family 1.
  StoreCouple(1, -1, 1, 7, 44);
  EXPECT_EQ(Str(NameLine(1)), Fill("AFTER", 32, '_') + "____1>___44");
  EXPECT_EQ(Str(EventLine(1, 'B')).substr(41), " 7");
  EXPECT_EQ(Str(EventLine(1, 'D')).substr(0, 7), "D. 1900");
  // Columns 20 to 29 hold the place for "C", four for the birth year, the dash and four for the
  // death year; with no birth facts the first five are blank.
  EXPECT_EQ(Str(LifeSpanLine(1)).substr(20, 10), "     -1900");
}
}  // namespace
