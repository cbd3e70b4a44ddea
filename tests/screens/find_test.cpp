// The find screen: the matching rule, the screen for a small file against
// its text and styles, the moves and scrolling of the list, and the ways
// back to the browse screen (Enter picking, F4 and back, Esc and F10).
#include "screens/find.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gedcom/charset.h"
#include "gedcom/reducers.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "platform/console.h"
#include "platform/script.h"
#include "screens/browse.h"
#include "store/records.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
// Every page shown while a key was awaited, text and attributes, in order.
struct Shot {
  std::string text, attributes;
};
std::vector<Shot> shots;
void KeepEveryScreen() { shots.push_back({ScriptScreenText(), ScriptAttributes()}); }

// The find screen run afresh over keys and then Esc, every screen kept;
// what it returns.
bool FindWithKeys(const std::vector<int>& keys) {
  ResetProgramState();
  shots.clear();
  ScriptOnKey(KeepEveryScreen);
  ScriptKeys(keys);
  ScriptKeys({KeyEsc});
  return FindIndividual();
}

bool Begins(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

class FindScreen : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    shots.clear();
  }
  void TearDown() override {
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    ScratchFolderTest::TearDown();
  }
};
}  // namespace

TEST(FindMatching, EveryWordIsPartOfTheNameIgnoringCaseAndAccents) {
  struct Case {
    const char* name;
    const char* field;
    bool matches;
  } cases[] = {
      {"ANNA BELL", "", true},
      {"ANNA BELL", "   ", true},
      {"ANNA BELL", "anna", true},
      {"ANNA BELL", "bell anna", true},    // words in any order
      {"ANNA BELL", "  nn   ell ", true},  // parts of words, blanks around them
      {"Anna Bell", "ANNA BELL", true},    // case both ways
      {"ANNA BELL", "anna stone", false},  // every word must be there
      {"ANNA BELL", "annabell", false},    // the blank of the name is not skipped
      {"ANNA BELL", "a bell", true},
      {"ANN", "anna", false},  // a word longer than the name
      {"BRONTE", "bronte", true},
      {"BRONT\x89", "bronte", true},      // ë
      {"BRONTE", "bront\x89", true},      // ë typed
      {"JOS\x82", "jose", true},          // é
      {"\x90MILE", "emile", true},        // É
      {"M\x81LLER", "muller", true},      // ü
      {"\x9APSILON", "upsilon", true},    // Ü
      {"NU\xA4\x45Z", "nunez", true},     // ñ
      {"\xA5UNEZ", "nunez", true},        // Ñ
      {"\x80\x41RO", "caro", true},       // Ç
      {"\x8E\x42Y", "aby", true},         // Ä
      {"\x99STER", "oster", true},        // Ö
      {"STRA\xE1\x45", "strasse", true},  // ß and ss, both ways
      {"STRASSE", "stra\xE1\x65", true},
      {"\x92GIR", "aegir", true},  // Æ, æ and ae
      {"AEGIR", "\x91gir", true},
      {"JOSE", "jos\xB3", false},       // a box line is not a letter
      {"ANNA BELL", "?", false},        // a query that folds to nothing matches nobody
      {"ANNA BELL", "anna ??", false},  // nor does one of its words
      {"????", "?", false},
      {"????", "", true},
  };
  for (const Case& c : cases) EXPECT_EQ(NameMatches(c.name, c.field), c.matches) << c.name << " / " << c.field;
}

namespace {
const char kFather34[] = "JOHANNES FRIEDRICH WILHELM BELLMAN";

// Records 0 and 4 are gaps. Records 1 and 5 are children of family 1
// (husband 2); 6's family lies beyond the family file; 7's family names a
// husband beyond the individual file, 8's a husband that is a gap record.
void WriteSmallFile() {
  WriteListedRecords({kGapPerson,
                      {1, "ANNA BELL", "1850", "1920", 1},
                      {2, kFather34, "1820", "1880", -1},
                      {3, "MARY STONE", "1825", "", -1},
                      kGapPerson,
                      {5, "ZO\x89 BELL", "1855", "", 1},
                      {6, "PAUL BELL", "", "", 9},
                      {7, "ROSE BELLAMY", "1880", "1950", 2},
                      {8, "TOM BELL", "1890", "", 3},
                      {9, "JOHN STONE", "1800", "1870", -1}},
                     {{0, -1, -1}, {1, 2, 3}, {2, 40, -1}, {3, 4, -1}});
}
}  // namespace

TEST_F(FindScreen, ShowsTheMatchesOfASmallFileWithTheHighlightAndTheCount) {
  WriteSmallFile();
  CurrentRecordNo = 3;
  ReadIndividual(3);
  ScriptOnKey(KeepEveryScreen);
  ScriptKeys(Keys("BeLl", {KeyDown, KeyEsc}));
  EXPECT_FALSE(FindIndividual());
  ASSERT_EQ(shots.size(), 6u);  // the screen before each key

  const std::string frame = "┌" + Repeated("─", 78) + "┐";
  const std::vector<std::string> expected = {
      frame,
      "│                        PEDIGREE CHART PRINT PROGRAM                          │",
      "",  // the notice line, checked with the browse screen
      "└" + Repeated("─", 78) + "┘",
      "",
      " Find => BeLl",
      "",
      "GEDCOM#  NAME                                BIRT  DEAT  FATHER",
      frame,
      "│     1  ANNA BELL                           1850  1920  JOHANNES FRIEDRICH WI │",
      "│     2  JOHANNES FRIEDRICH WILHELM BELLMAN  1820  1880                        │",
      "│     5  ZOë BELL                            1855        JOHANNES FRIEDRICH WI │",
      "│     6  PAUL BELL                                                             │",
      "│     7  ROSE BELLAMY                        1880  1950                        │",
      "│     8  TOM BELL                            1890                              │",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "│" + std::string(78, ' ') + "│",
      "└" + Repeated("─", 78) + "┘",
      " 6 of 8",
      "Enter-Pick   F4-Preview   ↑ ↓-Move   PgUp PgDn                         Esc-Back",
  };
  const Shot& last = shots[5];  // as it stood when Esc was read
  const std::vector<std::string> lines = DumpLines(last.text);
  ASSERT_EQ(lines.size(), 25u);
  for (int row = 1; row <= 25; row++) {
    if (row == 3) continue;
    EXPECT_EQ(AsShown(lines[row - 1]), expected[row - 1]) << "row " << row;
  }

  // The highlight on the second match's whole row; the field, the header,
  // the box and the legend's keys in their styles.
  const std::vector<std::string> attributes = DumpLines(last.attributes);
  auto attributeAt = [&](int column, int row) { return attributes[row - 1].substr((column - 1) * 2, 2); };
  struct Style {
    int column, row;
    const char* attribute;
  } styles[] = {
      {1, 1, "0A"},   {2, 6, "07"},   {9, 6, "07"},   {10, 6, "70"},  {43, 6, "70"},  {44, 6, "07"},  {1, 8, "0A"},
      {63, 8, "0A"},  {1, 9, "0A"},   {80, 23, "0A"}, {1, 11, "0A"},  {2, 10, "07"},  {2, 11, "70"},  {40, 11, "70"},
      {79, 11, "70"}, {80, 11, "0A"}, {2, 12, "07"},  {2, 24, "07"},  {1, 25, "1F"},  {5, 25, "1F"},  {6, 25, "07"},
      {14, 25, "1F"}, {15, 25, "1F"}, {16, 25, "07"}, {27, 25, "1F"}, {29, 25, "1F"}, {30, 25, "07"}, {38, 25, "1F"},
      {46, 25, "1F"}, {47, 25, "07"}, {72, 25, "1F"}, {74, 25, "1F"}, {75, 25, "07"},
  };
  for (const Style& s : styles)
    EXPECT_EQ(attributeAt(s.column, s.row), s.attribute) << "column " << s.column << ", row " << s.row;

  // Before the first key: every real record, the first one highlighted.
  const std::vector<std::string> first = DumpLines(shots[0].text);
  EXPECT_EQ(AsShown(first[23]), " 8 of 8");
  EXPECT_TRUE(Begins(AsShown(first[9]), "│     1  ANNA BELL")) << AsShown(first[9]);
  EXPECT_TRUE(Begins(AsShown(first[12]), "│     5  ZOë BELL")) << AsShown(first[12]);    // past the gap record
  EXPECT_TRUE(Begins(AsShown(first[16]), "│     9  JOHN STONE")) << AsShown(first[16]);  // the last
  EXPECT_EQ(AsShown(first[17]), "│" + std::string(78, ' ') + "│");
  EXPECT_EQ(DumpLines(shots[0].attributes)[9].substr(2, 2), "70");
  EXPECT_EQ(ScriptBeeps(), 0);
}

TEST_F(FindScreen, EditsTheFieldAndRefiltersAfterEveryKey) {
  WriteSmallFile();
  struct Case {
    const char* what;
    std::vector<int> keys;  // Esc follows
    const char* field;      // as row 6 shows it
    const char* count;
    int beeps;
  } cases[] = {
      {"one word", Keys("stone"), " Find => stone", " 2 of 8", 0},
      {"two words", Keys("stone jo"), " Find => stone jo", " 1 of 8", 0},
      {"backspace widens the list again", Keys("stone jo", {KeyBackspace, KeyBackspace, KeyBackspace}),
       " Find => stone", " 2 of 8", 0},
      {"no match", Keys("xyz"), " Find => xyz", " 0 of 8", 0},
      {"Enter on no match beeps", Keys("xyz", {KeyEnter, KeyF4}), " Find => xyz", " 0 of 8", 2},
      {"backspace on the empty field beeps", {KeyBackspace, 'a', KeyBackspace, KeyBackspace}, " Find =>", " 8 of 8", 2},
      {"an accent typed", Keys("zo\x89"), " Find => zo\xC3\xAB", " 1 of 8", 0},
      {"other keys change nothing", {KeyLeft, KeyRight, KeyF1, KeyDel, KeyTab}, " Find =>", " 8 of 8", 0},
      {"34 characters fill the field", Keys("1234567890123456789012345678901234x"),
       " Find => 1234567890123456789012345678901234", " 0 of 8", 1},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(FindWithKeys(c.keys)) << c.what;
    ASSERT_GE(shots.size(), 1u);
    const std::vector<std::string> lines = DumpLines(shots[shots.size() - 1].text);
    EXPECT_EQ(AsShown(lines[5]), c.field) << c.what;
    EXPECT_EQ(AsShown(lines[23]), c.count) << c.what;
    EXPECT_EQ(ScriptBeeps(), c.beeps) << c.what;
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.what;
  }
}

namespace {
// Records 1 to 30 real, PERSON 01 to PERSON 30; the list shows 13 rows.
void WriteThirtyPeople() {
  std::vector<ListedPerson> people(31, kGapPerson);
  static char names[31][12];
  for (int n = 1; n <= 30; n++) {
    std::snprintf(names[n], sizeof names[n], "PERSON %02d", n);
    people[n] = {static_cast<int16_t>(n), names[n], "", "", -1};
  }
  WriteListedRecords(people, {{0, -1, -1}});
}

// The record on the first list row and the highlighted one, from the page.
struct ListView {
  int first, highlighted, rowsHighlighted;
};
ListView ViewOf(const Shot& shot) {
  const std::vector<std::string> lines = DumpLines(shot.text), attributes = DumpLines(shot.attributes);
  ListView v{std::atoi(lines[9].substr(2, 5).c_str()), 0, 0};
  for (int row = 10; row <= 22; row++) {
    if (attributes[row - 1].substr(2, 2) != "70") continue;
    v.highlighted = std::atoi(lines[row - 1].substr(2, 5).c_str());
    v.rowsHighlighted++;
  }
  return v;
}
}  // namespace

TEST_F(FindScreen, MovesTheHighlightAndScrollsAtTheListsEnds) {
  WriteThirtyPeople();
  const int Up = KeyUp, Down = KeyDown, PgUp = KeyPgUp, PgDn = KeyPgDn, Home = KeyHome, End = KeyEnd;
  struct Case {
    const char* what;
    std::vector<int> keys;
    int first, highlighted;
  } cases[] = {
      {"opens on the first", {}, 1, 1},
      {"Up at the first stays", {Up}, 1, 1},
      {"Down to the last row shown", std::vector<int>(12, Down), 1, 13},
      {"Down past it scrolls one row", std::vector<int>(13, Down), 2, 14},
      {"Up above the first row shown scrolls back", {PgDn, Up}, 13, 13},
      {"PgDn moves a page", {PgDn}, 14, 14},
      {"PgDn stops at the last page", {PgDn, PgDn}, 18, 27},
      {"PgDn at the end reaches the last", {PgDn, PgDn, PgDn}, 18, 30},
      {"End", {End}, 18, 30},
      {"Down at the last stays", {End, Down}, 18, 30},
      {"PgUp from the end", {End, PgUp}, 5, 17},
      {"PgUp stops at the first", {End, PgUp, PgUp, PgUp}, 1, 1},
      {"Home", {End, Home}, 1, 1},
      {"typing starts again from the first match", {End, '3'}, 3, 3},
      {"a short list does not scroll", Keys("2", {End, PgDn, PgUp, Down}), 2, 12},  // 2, 12, 20 to 29
  };
  for (const Case& c : cases) {
    FindWithKeys(c.keys);
    const ListView v = ViewOf(shots[shots.size() - 1]);
    EXPECT_EQ(v.first, c.first) << c.what;
    EXPECT_EQ(v.highlighted, c.highlighted) << c.what;
    EXPECT_EQ(v.rowsHighlighted, 1) << c.what;
    EXPECT_EQ(ScriptBeeps(), 0) << c.what;
  }
}

// From the browse screen: F3 opens the list whatever the number field
// holds, Enter shows the pick on row 13 as a typed number would.
TEST_F(FindScreen, EnterShowsThePickOnTheBrowseScreen) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // the browse screen's Esc follows
    int16_t record;
    const char* line;
  } cases[] = {
      {"first match", Keys("", {KeyF3, 's', 't', KeyEnter}), 3, "      │    3 │ MARY STONE"},
      {"highlighted match", Keys("", {KeyF3, 's', 't', KeyDown, KeyEnter}), 9, "      │    9 │ JOHN STONE"},
      {"a typed number is dropped", Keys("9", {KeyF3, KeyEsc}), 1, "      │    1 │ ANNA BELL"},
      {"Enter without a match picks nothing", Keys("", {KeyF3, 'q', KeyEnter, KeyEsc}), 1, "      │    1 │ ANNA BELL"},
      {"the pick goes on to the arrows", Keys("", {KeyF3, 'z', 'o', KeyEnter, KeyDown}), 6, "      │    6 │ PAUL BELL"},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    WriteSmallFile();
    ScriptKeys(c.keys);
    ScriptKeys({KeyEsc});
    BrowseIndividuals();
    EXPECT_TRUE(EscPressed) << c.what;
    EXPECT_EQ(CurrentRecordNo, c.record) << c.what;
    EXPECT_EQ(CurrentIndividual.number, c.record) << c.what;
    EXPECT_TRUE(Begins(AsShown(ScriptRowText(13)), c.line)) << c.what << ": " << AsShown(ScriptRowText(13));
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.what;
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

// Esc and F10 bring the browse screen back cell for cell and do not end
// it; the current records are those of before, also in a file whose
// record 1 is a gap.
TEST_F(FindScreen, EscAndF10RestoreTheBrowseScreenExactly) {
  struct Case {
    const char* what;
    bool gapFirst;
    std::vector<int> keys;  // in the find screen
  } cases[] = {
      {"Esc", false, Keys("bell", {KeyDown, KeyEsc})},
      {"F10", false, Keys("bell", {KeyF10})},
      {"Esc after a preview", false, Keys("bell", {KeyF4, KeyEsc, KeyEsc})},
      {"Esc after a gap record 1", true, Keys("x", {KeyEsc})},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    shots.clear();
    if (c.gapFirst) {
      WriteListedRecords({kGapPerson, kGapPerson, {2, "EVE BELL", "", "", 1}}, {{0, -1, -1}, {1, -1, -1}});
    } else {
      WriteSmallFile();
    }
    ScriptOnKey(KeepEveryScreen);
    ScriptKeys({KeyF3});
    ScriptKeys(c.keys);
    ScriptKeys({KeyEsc});
    BrowseIndividuals();
    ASSERT_GE(shots.size(), 3u) << c.what;
    const Shot& before = shots[0];
    const Shot& after = shots[shots.size() - 1];
    EXPECT_EQ(after.text, before.text) << c.what;
    EXPECT_EQ(after.attributes, before.attributes) << c.what;
    EXPECT_NE(shots[1].text, before.text) << c.what;  // the find screen was up
    const int16_t opened = c.gapFirst ? 2 : 1;        // the first real record
    EXPECT_EQ(CurrentRecordNo, opened) << c.what;
    EXPECT_EQ(CurrentIndividual.number, opened) << c.what;
    EXPECT_EQ(ScriptBeeps(), 0) << c.what;
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.what;  // the browse screen went on to its own Esc
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

// F4 previews the highlighted person and comes back to the list as it was,
// with the browse screen's root unchanged.
TEST_F(FindScreen, F4PreviewsTheHighlightedPersonAndReturnsToTheList) {
  WriteSmallFile();
  CurrentRecordNo = 3;
  ReadIndividual(3);
  ScriptOnKey(KeepEveryScreen);
  ScriptKeys(Keys("bell", {KeyDown, KeyDown, KeyF4, KeyF10, KeyDown, KeyEsc}));
  EXPECT_FALSE(FindIndividual());
  ASSERT_EQ(shots.size(), 10u);
  const Shot& beforePreview = shots[6];
  const Shot& preview = shots[7];
  const Shot& afterPreview = shots[8];
  // The root's box of the preview holds record 5, its father's box record 2.
  EXPECT_EQ(DumpLines(preview.text)[12].substr(0, 10), "\xB3ZO\x89 BELL ");
  EXPECT_EQ(DumpLines(preview.text)[10].substr(1, 4), "   5");
  EXPECT_EQ(DumpLines(preview.text)[5].substr(22, 34), kFather34);
  EXPECT_EQ(afterPreview.text, beforePreview.text);
  EXPECT_EQ(afterPreview.attributes, beforePreview.attributes);
  EXPECT_EQ(ViewOf(shots[9]).highlighted, 6);  // and the list goes on from there
  EXPECT_EQ(CurrentRecordNo, 3);
  EXPECT_EQ(CurrentIndividual.number, 3);
  EXPECT_FALSE(EscPressed);
  EXPECT_EQ(LastKey, kNoKey);
}

TEST_F(FindScreen, RefilterKeepsRealRecordsInRecordOrder) {
  WriteSmallFile();
  LoadFindTable();
  EXPECT_EQ(FindRealCount, 8);
  EXPECT_EQ(RefilterFind(""), 8);
  const int16_t all[] = {1, 2, 3, 5, 6, 7, 8, 9};
  for (int i = 0; i < 8; i++) EXPECT_EQ(FindMatches[i], all[i]);
  EXPECT_EQ(RefilterFind("UNKNOWN"), 0);  // the gap records' name
  EXPECT_EQ(RefilterFind("bell zo"), 1);
  EXPECT_EQ(FindMatches[0], 5);
}

namespace {
// A person's name stored as the import stores it: converted from UTF-8 and
// reduced, surname in capitals.
std::string StoredName(const std::string& utf8) {
  const std::string line = "1 NAME " + utf8;
  Text converted;
  ConvertLine(kEncodingUtf8, reinterpret_cast<const uint8_t*>(line.data()), line.size(), converted);
  FixedString<34> name;
  ReduceName(converted.Data(), converted.Length(), name);
  return std::string(name.Data(), name.Length());
}
}  // namespace

// Names and typed words meet through the same conversion: other scripts as
// Latin, the letters code page 437 lacks as their plain forms, whichever
// way they are typed.
TEST_F(FindScreen, TypedTextInAnyScriptFindsNamesInAnyScript) {
  struct Case {
    const char* name;
    const char* typed;
    bool found;
  } cases[] = {
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",
       "\xD1\x81\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2", true},  // Иван /Смирнов/, смирнов
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/", "smirnov", true},
      {"Ivan /Smirnov/", "\xD0\xA1\xD0\x9C\xD0\x98\xD0\xA0", true},  // СМИР
      {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",
       "\xD0\xBF\xD0\xB5\xD1\x82\xD1\x80\xD0\xBE\xD0\xB2", false},           // петров
      {"Hl\xC3\xB6\xC3\xB0vir /Einarsson/", "hl\xC3\xB6\xC3\xB0vir", true},  // Hlöðvir, hlöðvir
      {"Hl\xC3\xB6\xC3\xB0vir /Einarsson/", "hlodvir", true},
      {"Torf-Einar /M\xC3\xB8rejarl/", "m\xC3\xB8rejarl", true},  // Mørejarl
      {"Torf-Einar /M\xC3\xB8rejarl/", "morejarl", true},
      {"\xC3\x86gir", "aegir", true},  // Ægir
      {"\xC3\x86gir", "\xC3\xA6gir", true},
      {"Aegir", "\xC3\xA6gir", true},
      {"\xC3\x9E\xC3\xB3ra", "thora", true},  // Þóra
      {"Thora", "\xC3\xBE\xC3\xB3ra", true},  // typed þóra
      {"\xC5\x92"
       "dipe",
       "oedipe", true},  // Œdipe
      {"Stra\xC3\x9F"
       "er",
       "strasser", true},
      {"\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", "eleni", true},  // Ελένη
      {"Eleni", "\xCE\xB5\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7", true},  // typed ελένη
      {"Lena", "\xCE\xB5\xCE\xBB", false},                 // ε is a code page 437 byte when typed, and still e
      {"\xE5\xBC\xA0\xE4\xBC\x9F", "\xE5\xBC\xA0", true},  // 张伟, 张
      {"Ivan /Smirnov/", "\xF0\x9F\x98\x80", false},       // an emoji has no form: nobody
      {"Ivan /Smirnov/", "ivan \xEE\x80\x80", false},      // nor has a private-use character
  };
  for (const Case& c : cases) {
    WriteListedRecords({kGapPerson, {1, StoredName(c.name).c_str(), "1900", "", -1}}, {{0, -1, -1}});
    FindWithKeys(TypedUnicode(c.typed));
    EXPECT_EQ(FindMatchCount, c.found ? 1 : 0) << StoredName(c.name) << " / " << c.typed;
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
  }
}

// The field shows what was typed as the names show it; Backspace takes
// back one typed character, and the rest is converted again.
TEST_F(FindScreen, TheFieldShowsTypedTextConvertedAndBackspaceTakesOneCharacter) {
  WriteSmallFile();
  FindWithKeys(Join({TypedUnicode("\xD0\xA9\xD1\x83\xD0\xBA"), {KeyBackspace}}));  // Щук, then Backspace
  ASSERT_EQ(shots.size(), 5u);
  EXPECT_EQ(DumpLines(shots[3].text)[5].substr(9, 10), "Shchuk    ");
  EXPECT_EQ(DumpLines(shots[4].text)[5].substr(9, 10), "Shchu     ");
}
