// The preview screen: the seven cells and six connectors against the drawn
// layout, the restore of the whole page, the key variables afterwards, and
// the consistency stop of the walk reached from the browse screen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "kit/screen_text.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/script.h"
#include "screens/browse.h"
#include "screens/preview.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
struct Person {
  int16_t number;
  const char* name;
  int16_t family;
};
struct Family {
  int16_t number, husband, wife;
};
const Person kGap = {-1, "UNKNOWN", -1};

// Record n of each file is element n of its list; everyone born in 1900.
void WriteRecordFiles(const std::vector<Person>& people, const std::vector<Family>& families) {
  std::vector<IndividualRecord> records;
  for (const Person& person : people) {
    IndividualRecord r{};
    r.number = person.number;
    r.name = person.name;
    r.birthYear = "1900";
    r.parentFamily = person.family;
    records.push_back(r);
  }
  std::vector<FamilyRecord> familyRecords;
  for (const Family& f : families) familyRecords.push_back(FamilyRecord{f.number, f.husband, f.wife, 1});
  ::WriteRecordFiles(records, familyRecords);
}

const char kFather34[] = "JOHANNES FRIEDRICH WILHELM BELLMAN";  // 34 characters

// Record 1 has parents 2 and 3, who have parents 12 and 345, 6 and 7; 7 has
// no name. Record 8 is the child of a family with 2 as husband and no wife;
// 5 is a gap record.
void WriteFamilyTree() {
  std::vector<Person> people(346, kGap);
  people[1] = {1, "ANNA BELL", 1};
  people[2] = {2, kFather34, 2};
  people[3] = {3, "MARY STONE", 3};
  people[6] = {6, "GEORGE STONE", -1};
  people[7] = {7, "UNKNOWN", -1};
  people[8] = {8, "PAUL BELL", 4};
  people[12] = {12, "PETER BELL", -1};
  people[345] = {345, "ROSA KLEIN", -1};
  WriteRecordFiles(people, {{0, -1, -1}, {1, 2, 3}, {2, 12, 345}, {3, 6, 7}, {4, 2, -1}});
}

// The finished preview with empty boxes and no numbers, as drawn in the
// layout of the screen (UTF-8 for the code page 437 line characters).
const char* const kLayout[25] = {
    "",
    "                                          ┌────────────────────────────────────┐",
    "                                 ┌────────│                                    │",
    "                                 │        └────────────────────────────────────┘",
    "                     ┌────────────────────────────────────┐",
    "           ┌─────────│                                    │",
    "           │         └────────────────────────────────────┘",
    "           │                     │        ┌────────────────────────────────────┐",
    "           │                     └────────│                                    │",
    "           │                              └────────────────────────────────────┘",
    "           │",
    "┌────────────────────────────────────┐",
    "│                                    │",
    "└────────────────────────────────────┘",
    "           │",
    "           │                              ┌────────────────────────────────────┐",
    "           │                     ┌────────│                                    │",
    "           │                     │        └────────────────────────────────────┘",
    "           │         ┌────────────────────────────────────┐",
    "           └─────────│                                    │",
    "                     └────────────────────────────────────┘",
    "                                 │        ┌────────────────────────────────────┐",
    "                                 └────────│                                    │",
    "                                          └────────────────────────────────────┘",
    "Press any key to continue",
};

// Name position and number position of ahnentafel numbers 1 to 7.
struct Place {
  int nameColumn, nameRow, numberColumn, numberRow;
};
const Place kPlaces[7] = {{2, 13, 2, 11}, {23, 6, 23, 4},   {23, 20, 23, 18}, {44, 3, 76, 1},
                          {44, 9, 76, 7}, {44, 17, 76, 15}, {44, 23, 76, 21}};

// A screen as rows of UTF-8 characters, one string per column.
using Grid = std::vector<std::vector<std::string>>;

Grid GridOfLayout() {
  Grid g(25, std::vector<std::string>(80, " "));
  for (int r = 0; r < 25; r++) {
    const std::string line = kLayout[r];
    int column = 0;
    for (size_t i = 0; i < line.size(); column++) {
      size_t n = (line[i] & 0x80) == 0 ? 1 : (line[i] & 0xE0) == 0xC0 ? 2 : 3;
      g[r][column] = line.substr(i, n);
      i += n;
    }
  }
  return g;
}

Grid GridOfPage(const uint8_t* page) {
  Grid g(25, std::vector<std::string>(80));
  for (int r = 0; r < 25; r++)
    for (int c = 0; c < 80; c++) g[r][c] = Cp437ToUtf8(std::string(1, static_cast<char>(page[(r * 80 + c) * 2])));
  return g;
}

std::string Dump(const Grid& g) {
  std::string s;
  for (const auto& row : g) {
    std::string line;
    for (const auto& cell : row) line += cell;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    s += line + "\n";
  }
  return s;
}

void Put(Grid& g, int column, int row, const std::string& text) {
  for (size_t i = 0; i < text.size(); i++) g[row - 1][column - 1 + i] = std::string(1, text[i]);
}

// The page as it stands while the preview waits for its key.
uint8_t waitingPage[kPageBytes];
void KeepWaitingPage() { std::memcpy(waitingPage, ConsolePage, kPageBytes); }

class PreviewScreen : public ScratchFolderTest {
 protected:
  void TearDown() override {
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    ScratchFolderTest::TearDown();
  }
};
}  // namespace

TEST_F(PreviewScreen, DrawsTheSevenCellsAndConnectorsOfTheLayout) {
  WriteFamilyTree();
  struct Cell {
    const char* name;    // "" for an empty box
    const char* number;  // as it stands in its 4 columns, "" for none
  };
  struct Case {
    const char* what;
    int16_t root;
    Cell cells[7];
  } cases[] = {
      {"full ancestry",
       1,
       {{"ANNA BELL", "   1"},
        {kFather34, "   2"},
        {"MARY STONE", "   3"},
        {"PETER BELL", "  12"},
        {"ROSA KLEIN", " 345"},
        {"GEORGE STONE", "   6"},
        {"UNKNOWN", ""}}},
      {"no parent family", 6, {{"GEORGE STONE", "   6"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}},
      {"husband only",
       8,
       {{"PAUL BELL", "   8"},
        {kFather34, "   2"},
        {"", ""},
        {"PETER BELL", "  12"},
        {"ROSA KLEIN", " 345"},
        {"", ""},
        {"", ""}}},
      {"gap record root", 5, {{"UNKNOWN", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}, {"", ""}}},
  };
  ASSERT_EQ(std::strlen(kFather34), 34u);
  for (const Case& c : cases) {
    ResetProgramState();
    ScriptOnKey(KeepWaitingPage);
    ScriptKeys({'x'});
    CurrentRecordNo = c.root;
    ShowPreview();

    Grid expected = GridOfLayout();
    for (int k = 0; k < 7; k++) {
      Put(expected, kPlaces[k].nameColumn, kPlaces[k].nameRow, c.cells[k].name);
      Put(expected, kPlaces[k].numberColumn, kPlaces[k].numberRow, c.cells[k].number);
    }
    EXPECT_EQ(Dump(GridOfPage(waitingPage)), Dump(expected)) << c.what;

    // Everything in the normal style but the prompt.
    for (int row = 1; row <= 25; row++) {
      for (int column = 1; column <= 80; column++) {
        uint8_t attribute = waitingPage[((row - 1) * 80 + column - 1) * 2 + 1];
        uint8_t want = row == 25 && column <= 25 ? 0x1F : 0x07;
        if (attribute != want) ADD_FAILURE() << c.what << ": attribute at column " << column << ", row " << row;
      }
    }
    EXPECT_EQ(CurrentIndividual.number, c.root == 5 ? -1 : c.root) << c.what << ": the root is read again";
    EXPECT_EQ(AncestorTable[1], c.root) << c.what << ": the table stays filled";
  }
}

// Whatever the page held, all 2048 cells, the 48 past the screen included,
// come back; and the key that closed the preview never ends the caller.
TEST_F(PreviewScreen, RestoresTheWholePageAndClearsTheClosingKey) {
  WriteFamilyTree();
  const int closers[] = {'x', KeyEsc, KeyF10, KeyF1, KeyEnter};
  for (int key : closers) {
    ResetProgramState();
    uint8_t before[kPageBytes];
    for (int i = 0; i < kPageBytes; i++) before[i] = static_cast<uint8_t>(i * 7 + i / 256);
    std::memcpy(ConsolePage, before, kPageBytes);
    ScriptOnKey(KeepWaitingPage);
    ScriptKeys({key});
    CurrentRecordNo = 1;
    ShowPreview();
    EXPECT_EQ(waitingPage[((25 - 1) * 80) * 2], 'P') << "the preview was drawn";
    EXPECT_EQ(std::memcmp(ConsolePage, before, kPageBytes), 0) << "key " << key;
    EXPECT_EQ(LastKey, kNoKey) << "key " << key;
    EXPECT_FALSE(EscPressed) << "key " << key;
    EXPECT_EQ(CurrentIndividual.name, "ANNA BELL") << "key " << key;
  }
}

TEST_F(PreviewScreen, RunsDrawNothingWhenReversed) {
  struct Case {
    bool vertical;
    int a, b, at;  // vertical: rows a to b in column at; horizontal: columns a to b in row at
    int cells;
  } cases[] = {{true, 3, 7, 10, 5}, {true, 8, 8, 10, 1}, {true, 9, 8, 10, 0},
               {false, 5, 9, 4, 5}, {false, 6, 6, 4, 1}, {false, 7, 6, 4, 0}};
  for (const Case& c : cases) {
    ResetProgramState();
    if (c.vertical) {
      DrawVerticalRun(c.at, c.a, c.b, StyleNormal);
    } else {
      DrawHorizontalRun(c.a, c.b, c.at, StyleNormal);
    }
    const uint8_t line = c.vertical ? 0xB3 : 0xC4;
    int drawn = 0;
    for (int row = 1; row <= 25; row++) {
      for (int column = 1; column <= 80; column++) {
        if (ConsoleCharAt(column, row) == ' ') continue;
        drawn++;
        const int along = c.vertical ? row : column, across = c.vertical ? column : row;
        EXPECT_EQ(ConsoleCharAt(column, row), line);
        EXPECT_TRUE(across == c.at && along >= c.a && along <= c.b) << column << "," << row;
      }
    }
    EXPECT_EQ(drawn, c.cells);
  }
}

namespace {
void PrintRowThirteen() { std::fprintf(stderr, "[%s]\n", ScriptRowText(13).c_str()); }
}  // namespace

// A parent family at the end of the family file stops the program from the
// preview: the walk's message right after the notice, one key, exit code 0.
TEST_F(PreviewScreen, BrokenFamilyReferenceStopsTheProgramFromThePreview) {
  std::vector<Person> people(13, {1, "FIRST", -1});
  people[0] = kGap;
  people[12] = {12, "ANNA BELL", 250};
  std::vector<Family> families(200, Family{-1, -1, -1});
  WriteRecordFiles(people, families);
  EXPECT_EXIT(
      {
        std::atexit(PrintRowThirteen);
        ScriptKeys({'1', '2', KeyEnter, KeyF4, 'x'});
        BrowseIndividuals();
        std::fprintf(stderr, "the browse screen returned\n");
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(1), "\\[ {34}WAIT \\. \\. \\.12ANNA BELL250 File=199 {13}\\]");
}
