// The browse screen: its frame, the columns of the individual line, and the
// moves by typed number and by the arrows over gap records with the wrap.
#include <string>
#include <vector>

#include "kit/keys.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/script.h"
#include "screens/browse.h"
#include "screens/heading.h"
#include "store/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
// An 80-column row of blanks with each text placed at its column.
struct Placed {
  int column;
  std::string text;
};
std::string RowWith(const std::vector<Placed>& pieces) {
  std::string row(80, ' ');
  for (const Placed& p : pieces) row.replace(p.column - 1, p.text.size(), p.text);
  return row;
}

class BrowseScreen : public ScratchFolderTest {
 protected:
  void TearDown() override {
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    ScratchFolderTest::TearDown();
  }
};

// The page as it stands when the first key is asked for.
std::string firstKeyScreen, firstKeyAttributes;
void KeepFirstScreen() {
  if (!firstKeyScreen.empty()) return;
  firstKeyScreen = ScriptScreenText();
  firstKeyAttributes = ScriptAttributes();
}
}  // namespace

TEST_F(BrowseScreen, DrawsFrameLegendAndRecordOneWithTheFieldUnderEdit) {
  WriteListedRecords({kGapPerson, {1, "ANNA BELL", "1850", "1920", 1}}, {{0, -1, -1}, {1, -1, -1}});
  firstKeyScreen.clear();
  ScriptOnKey(KeepFirstScreen);
  ScriptKeys({KeyF10});
  BrowseIndividuals();
  EXPECT_EQ(LastKey, KeyF10);

  const std::string notice = kNoticeLine;
  std::vector<std::string> expected = {
      "┌" + Repeated("─", 78) + "┐",
      "│" + std::string(24, ' ') + "PEDIGREE CHART PRINT PROGRAM" + std::string(26, ' ') + "│",
      "│" + std::string(20, ' ') + notice + std::string(58 - notice.size(), ' ') + "│",
      "└" + Repeated("─", 78) + "┘",
      "",
      "",
      "",
      "",
      "",
      "",
      "       GEDCOM#               NAME                   BIRT   DEAT   FAMC#",
      "      ┌" + Repeated("─", 64) + "┐",
      "      │    1 │ ANNA BELL                          │ 1850 │ 1920 │    1 │",
      "      └" + Repeated("─", 64) + "┘",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "F1-Start Print   F4-Preview   ↑ ↓-Scroll   F3-Find                     F10-Exit",
  };
  std::vector<std::string> lines = DumpLines(firstKeyScreen);
  ASSERT_EQ(lines.size(), 25u);
  for (int row = 1; row <= 25; row++) EXPECT_EQ(AsShown(lines[row - 1]), expected[row - 1]) << "row " << row;

  // Styles: frame and header bright green, keys white on blue, the number
  // field in the field colours while it is edited, the rest normal.
  std::vector<std::string> attributes = DumpLines(firstKeyAttributes);
  auto attributeAt = [&](int column, int row) { return attributes[row - 1].substr((column - 1) * 2, 2); };
  struct Style {
    int column, row;
    const char* attribute;
  } styles[] = {
      {1, 1, "0A"},   {80, 4, "0A"},  {26, 2, "07"},  {22, 3, "07"},  {8, 11, "0A"},  {71, 11, "0A"},
      {7, 12, "0A"},  {51, 13, "0A"}, {72, 14, "0A"}, {9, 13, "70"},  {12, 13, "70"}, {16, 13, "07"},
      {67, 13, "07"}, {1, 25, "1F"},  {2, 25, "1F"},  {3, 25, "07"},  {18, 25, "1F"}, {20, 25, "07"},
      {31, 25, "1F"}, {33, 25, "1F"}, {34, 25, "07"}, {41, 25, "07"}, {43, 25, "07"}, {44, 25, "1F"},
      {45, 25, "1F"}, {46, 25, "07"}, {50, 25, "07"}, {72, 25, "1F"}, {75, 25, "07"},
  };
  for (const Style& s : styles)
    EXPECT_EQ(attributeAt(s.column, s.row), s.attribute) << "column " << s.column << ", row " << s.row;
}

// Each line is drawn over one that fills every column, so that anything the
// new line fails to overwrite shows.
TEST_F(BrowseScreen, IndividualLineColumnsClearWhatTheLineBeforeShowed) {
  std::vector<ListedFamily> families(46, ListedFamily{-1, -1, -1});
  families[0] = {0, -1, -1};
  families[45] = {45, 3, 4};  // family 44 stays a gap family
  WriteListedRecords({kGapPerson, kGapPerson}, families);
  const ListedPerson full = {12345, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH", "1111", "2222", 23456};
  struct Case {
    ListedPerson person;
    std::vector<Placed> shown;
  } cases[] = {
      {full, {{9, "12345"}, {16, "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH"}, {53, "1111"}, {60, "2222"}, {67, "23456"}}},
      {{123, "ELIZABETH ANN MCARTHY", "1850", "1920", 45},
       {{10, "123"}, {16, "ELIZABETH ANN MCARTHY"}, {53, "1850"}, {60, "1920"}, {69, "45"}}},
      {{7, "JOHN", "", "", -1}, {{12, "7"}, {16, "JOHN"}, {67, "NONE"}}},
      {kGapPerson, {{11, "-1"}, {16, "UNKNOWN"}, {67, "NONE"}}},
      {{8, "ROSE", "1900", "", 44}, {{12, "8"}, {16, "ROSE"}, {53, "1900"}, {69, "-1"}}},    // gap family
      {{10, "LOST", "", "1901", 46}, {{11, "10"}, {16, "LOST"}, {60, "1901"}, {69, "46"}}},  // past the family file
      {{11, "NAME THAT IS LONGER THAN THE FIELD", "", "", 0},
       {{11, "11"}, {16, "NAME THAT IS LONGER THAN THE FIELD"}, {70, "0"}}},
  };
  for (const Case& c : cases) {
    CurrentIndividual = MakeIndividual(full);
    ShowIndividualLine();
    CurrentIndividual = MakeIndividual(c.person);
    ShowIndividualLine();
    EXPECT_EQ(ScriptRowText(13), RowWith(c.shown)) << c.person.name;
  }
}

namespace {
// Records 1 to 4 and 10 are individuals, 5 to 9 gap records; record 1 is
// the child of 2 and 3. Record 0 holds an individual too, which only a
// typed number may reach.
std::vector<ListedPerson> MovingFixture() {
  std::vector<ListedPerson> people(11, kGapPerson);
  people[0] = {0, "ZERO", "", "", -1};
  people[1] = {1, "ANNA BELL", "1850", "1920", 1};
  people[2] = {2, "JOHN BELL", "1820", "1880", -1};
  people[3] = {3, "MARY STONE", "1825", "", -1};
  people[4] = {4, "PETER BELL", "1852", "", 1};
  people[10] = {10, "LAST PERSON", "", "", -1};
  return people;
}

// The number field and the name as row 13 shows them.
std::string Shown() {
  std::string row = ScriptRowText(13);
  std::string number = row.substr(8, 5), name = row.substr(15, 34);
  number.erase(0, number.find_first_not_of(' '));
  number.erase(number.find_last_not_of(' ') + 1);
  name.erase(name.find_last_not_of(' ') + 1);
  return number + " " + name;
}

}  // namespace

TEST_F(BrowseScreen, MovesByTypedNumbersAndArrowsOverGapsWithTheWrap) {
  const int Enter = KeyEnter, Esc = KeyEsc, Down = KeyDown, Up = KeyUp;
  struct Case {
    const char* what;
    std::vector<int> keys;  // Esc ends each script unless F1 or F10 has
    int16_t record;
    const char* shown;
    int beeps;
  } cases[] = {
      {"opens on record 1", {}, 1, "1 ANNA BELL", 0},
      {"down one", {Down}, 2, "2 JOHN BELL", 0},
      {"down over the gaps", {Down, Down, Down, Down}, 10, "10 LAST PERSON", 0},
      {"down from the last wraps to 1", {Down, Down, Down, Down, Down}, 1, "1 ANNA BELL", 0},
      {"up from 1 wraps to the last", {Up}, 10, "10 LAST PERSON", 0},
      {"up over the gaps", {Up, Up}, 4, "4 PETER BELL", 0},
      {"typed gap record", Keys("7", {Enter}), 7, "-1 UNKNOWN", 0},
      {"the gap's -1 refuses Down", Keys("7", {Enter, Down}), 7, "-1 UNKNOWN", 1},
      {"down from a gap", Keys("7", {Enter, '7', Down}), 10, "10 LAST PERSON", 0},
      {"up from a gap", Keys("7", {Enter, '7', Up}), 4, "4 PETER BELL", 0},
      {"typed 0", Keys("0", {Enter}), 0, "0 ZERO", 0},
      {"up from 0 goes to the last", Keys("0", {Enter, '0', Up}), 10, "10 LAST PERSON", 0},
      {"down from 0 goes to 1", Keys("0", {Enter, '0', Down}), 1, "1 ANNA BELL", 0},
      {"the last record can be typed", Keys("10", {Enter}), 10, "10 LAST PERSON", 0},
      {"above the last is refused", Keys("11", {Enter, '3', Enter}), 3, "3 MARY STONE", 1},
      {"typed then Down is dropped", Keys("3", {Down}), 2, "2 JOHN BELL", 0},
      {"typed then Up is dropped", Keys("3", {Up}), 10, "10 LAST PERSON", 0},
      {"typed then F2 is dropped", Keys("3", {KeyF2}), 1, "1 ANNA BELL", 0},
      {"typed then F4 previews record 1", Keys("3", {KeyF4, 'x'}), 1, "1 ANNA BELL", 0},
      {"the preview closed by Esc goes on", {KeyF4, Esc, Down}, 2, "2 JOHN BELL", 0},
      {"the preview closed by F10 goes on", {KeyF4, KeyF10, Down}, 2, "2 JOHN BELL", 0},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    WriteListedRecords(MovingFixture(), {{0, -1, -1}, {1, 2, 3}});
    ScriptKeys(c.keys);
    ScriptKeys({Esc});
    BrowseIndividuals();
    EXPECT_TRUE(EscPressed) << c.what;
    EXPECT_EQ(CurrentRecordNo, c.record) << c.what;
    EXPECT_EQ(CurrentIndividual.number, c.record == 7 ? -1 : c.record) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
    EXPECT_EQ(ScriptBeeps(), c.beeps) << c.what;
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.what;
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

TEST_F(BrowseScreen, EndsOnF1AndF10WithTheRootKeptAndATypedNumberDropped) {
  struct Case {
    std::vector<int> keys;
    KeyCode last;
    int16_t record;
  } cases[] = {
      {{KeyF10}, KeyF10, 1},
      {{KeyDown, KeyF1}, KeyF1, 2},
      {Keys("4", {KeyF1}), KeyF1, 1},
      {Keys("4", {KeyEnter, KeyF1}), KeyF1, 4},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    WriteListedRecords(MovingFixture(), {{0, -1, -1}, {1, 2, 3}});
    ScriptKeys(c.keys);
    BrowseIndividuals();
    EXPECT_EQ(LastKey, c.last);
    EXPECT_FALSE(EscPressed);
    EXPECT_EQ(CurrentRecordNo, c.record);
    EXPECT_EQ(CurrentIndividual.number, c.record);  // the root's record is the current one
    EXPECT_EQ(ScriptKeysLeft(), 0);
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

// A file whose record 1 is a gap opens on its first real record, from
// which the arrows go round as usual; a typed gap still shows as one. A
// file of gaps only opens on record 1, where the arrows have nowhere to go.
TEST_F(BrowseScreen, GapRecordOneAndAFileOfGapsOnly) {
  struct Case {
    const char* what;
    std::vector<ListedPerson> people;
    std::vector<int> keys;
    int16_t record;
    const char* shown;
    int beeps;
  } cases[] = {
      {"opens on the first real record",
       {kGapPerson, kGapPerson, kGapPerson, {3, "EVE", "", "", -1}},
       {},
       3,
       "3 EVE",
       0},
      {"Down comes round to it",
       {kGapPerson, kGapPerson, kGapPerson, {3, "EVE", "", "", -1}},
       {KeyDown},
       3,
       "3 EVE",
       0},
      {"a typed gap shows as one",
       {kGapPerson, kGapPerson, kGapPerson, {3, "EVE", "", "", -1}},
       Keys("1", {KeyEnter}),
       1,
       "-1 UNKNOWN",
       0},
      {"record 0 alone is real", {{0, "ZERO", "", "", -1}, kGapPerson, kGapPerson}, {}, 0, "0 ZERO", 0},
      {"only gaps: Down beeps and stays",
       {kGapPerson, kGapPerson, kGapPerson, kGapPerson},
       Keys("0", {KeyDown}),
       1,
       "-1 UNKNOWN",
       1},
      {"only gaps: Up beeps and stays",
       {kGapPerson, kGapPerson, kGapPerson, kGapPerson},
       Keys("3", {KeyEnter, '3', KeyUp}),
       3,
       "-1 UNKNOWN",
       1},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    WriteListedRecords(c.people, {{0, -1, -1}});
    ScriptKeys(c.keys);
    ScriptKeys({KeyEsc});
    BrowseIndividuals();
    EXPECT_EQ(CurrentRecordNo, c.record) << c.what;
    EXPECT_EQ(Shown(), c.shown) << c.what;
    EXPECT_EQ(ScriptBeeps(), c.beeps) << c.what;
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

// Five-digit record numbers lie beyond the four-column field; the arrows
// reach them and the line shows them in columns 9 to 13.
TEST_F(BrowseScreen, ArrowsReachFiveDigitRecords) {
  std::vector<ListedPerson> people(10001, kGapPerson);
  people[1] = {1, "FIRST", "", "", -1};
  people[10000] = {10000, "TEN THOUSAND", "", "", -1};
  WriteListedRecords(people, {{0, -1, -1}});
  ScriptKeys({KeyUp, KeyEsc});
  BrowseIndividuals();
  EXPECT_EQ(CurrentRecordNo, 10000);
  EXPECT_EQ(ScriptRowText(13).substr(8, 5), "10000");
  EXPECT_EQ(Shown(), "10000 TEN THOUSAND");
}
