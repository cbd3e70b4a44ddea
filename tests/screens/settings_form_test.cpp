// The settings form: the drawn form against a golden picture of text and
// attributes, the order and columns of the 19 fields, the generation-count
// loop, the stop keys, the ".GED" rule and the printer-code bytes.
#include "screens/settings_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/display.h"
#include "kit/keys.h"
#include "platform/console.h"
#include "platform/script.h"
#include "run/settings.h"
#include "screens/heading.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
std::vector<int> Enters(int n) { return std::vector<int>(n, KeyEnter); }

// Screen rows with the box characters shown as + - | and trailing blanks
// dropped, so that the golden picture reads like the screen.
std::string Plain(std::string row) {
  for (char& c : row) {
    switch (static_cast<unsigned char>(c)) {
      case 0xC4: c = '-'; break;
      case 0xB3: c = '|'; break;
      case 0xDA:
      case 0xBF:
      case 0xC0:
      case 0xD9: c = '+'; break;
      default: break;
    }
  }
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// Attributes of one row as letters: n normal, f frame, k key, r reverse
// (field); trailing normal cells dropped.
std::string Looks(int row) {
  std::string all = ScriptAttributes();
  std::string hex = all.substr(static_cast<size_t>(row - 1) * 161, 160);
  std::string s;
  for (int c = 0; c < 80; c++) {
    std::string a = hex.substr(static_cast<size_t>(c) * 2, 2);
    s += a == "07" ? 'n' : a == "0A" ? 'f' : a == "1F" ? 'k' : a == "70" ? 'r' : '?';
  }
  while (!s.empty() && s.back() == 'n') s.pop_back();
  return s;
}

std::string Spaces(int n) { return std::string(n, ' '); }
std::string Repeat(char c, int n) { return std::string(n, c); }

// The form with the defaults, drawn by hand from the form's layout. Row 10
// is given by the caller.
std::vector<std::string> GoldenText(const std::string& row10) {
  std::string notice = kNoticeLine;
  std::vector<std::string> rows(25);
  rows[0] = "+" + Repeat('-', 78) + "+";
  rows[1] = "|" + Spaces(24) + "PEDIGREE CHART PRINT PROGRAM" + Spaces(26) + "|";
  rows[2] = "|" + Spaces(20) + notice + Spaces(79 - 21 - static_cast<int>(notice.size())) + "|";
  rows[3] = "+" + Repeat('-', 78) + "+";
  rows[5] = "         Number of generations to print =>  6   (6, 9, 10, 11 or 12)";
  rows[6] = "                     Print Page Number  => A    (A, 1, 2, 3, 4)";
  rows[7] = "                       GEDCOM file name =>";
  rows[8] = "                   Write output to file =>              (blank for PRN)";
  rows[9] = row10;
  rows[12] = "                                         ON       OFF";
  rows[13] = "                                     +--------+ +------+";
  rows[14] = "            Compressed Print Code => |27 15   | |18  0 |";
  rows[15] = "         15/216 inch Line Spacing => |27 51 15| |27 50 |";
  rows[16] = "                      Superscript => |27 83  0| |27 84 |";
  rows[17] = "                                     +--------+ +------+";
  rows[24] = "F1-Continue" + Spaces(60) + "F10-Exit";
  return rows;
}

std::vector<std::string> GoldenLooks(const std::string& row10) {
  std::vector<std::string> rows(25);
  std::string frameRow = Repeat('f', 80);
  std::string sides = "f" + Spaces(78) + "f";
  for (char& c : sides)
    if (c == ' ') c = 'n';
  rows[0] = rows[3] = frameRow;
  rows[1] = rows[2] = sides;
  rows[5] = Repeat('n', 9) + Repeat('f', 34) + "nn" + Repeat('f', 23);  // value at 44, 45
  rows[6] = Repeat('n', 9) + Repeat('f', 34) + "n" + Repeat('f', 19);
  rows[7] = Repeat('n', 9) + Repeat('f', 33);
  rows[8] = Repeat('n', 9) + Repeat('f', 62);
  rows[9] = row10;
  rows[12] = Repeat('n', 9) + Repeat('f', 44);
  rows[13] = Repeat('n', 37) + Repeat('f', 10) + "n" + Repeat('f', 8);
  for (int r = 14; r <= 16; r++)
    rows[r] = Repeat('n', 9) + Repeat('f', 27) + "nf" + Repeat('n', 8) + "fnf" + Repeat('n', 6) + "f";
  rows[17] = rows[13];
  rows[24] = "kk" + Repeat('n', 69) + "kkk";
  return rows;
}

std::vector<std::string> ScreenRows() {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; r++) rows.push_back(Plain(ScriptRowText(r)));
  return rows;
}

std::vector<std::string> LookRows() {
  std::vector<std::string> rows;
  for (int r = 1; r <= 25; r++) rows.push_back(Looks(r));
  return rows;
}

class SettingsForm : public ::testing::Test {
 protected:
  void SetUp() override { Fresh(false); }
  // The program state reset and the default settings, with the rebuild
  // answer given: where each case starts.
  void Fresh(bool rebuild) {
    ResetProgramState();
    SetDefaultSettings();
    RunSettings.rebuild = rebuild;
  }
  // Draws the form and runs its field loop with the keys.
  void Edit(const std::vector<int>& keys) {
    DrawSettingsForm();
    ShowSettings();
    ScriptKeys(keys);
    EditSettings();
  }
  std::string Field(int column, int row, int width) {
    return ScriptRowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
  }
  std::string Code(PrinterCodeIndex i) {
    const PrinterCode& c = RunSettings.codes[i];
    std::string s;
    for (int k = 1; k <= c.Length(); k++) s += std::to_string(static_cast<uint8_t>(c.At(k))) + " ";
    return s;
  }
};

TEST_F(SettingsForm, DrawnWithDefaultsMatchesTheGoldenPicture) {
  struct Case {
    bool rebuild;
    std::string row10, looks10;
  };
  const std::vector<Case> cases = {
      {false, "                    Rebuild data files  => N    (Y/N)",
       Repeat('n', 9) + Repeat('f', 34) + "n" + Repeat('f', 9)},
      {true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rebuild ? "rebuild flag set" : "rebuild flag clear");
    Fresh(c.rebuild);
    DrawSettingsForm();
    ShowSettings();
    EXPECT_EQ(ScreenRows(), GoldenText(c.row10));
    EXPECT_EQ(LookRows(), GoldenLooks(c.looks10));
    EXPECT_EQ(ScriptBeeps(), 0);
  }
}

// Distinct answers in every field, in the order of visit, the last ended by
// F1: each must land in its own member and at its own place on screen.
TEST_F(SettingsForm, FieldsAreVisitedInTheirOrder) {
  for (bool rebuild : {false, true}) {
    SCOPED_TRACE(rebuild ? "rebuild flag set: field 5 passed over" : "rebuild flag clear");
    Fresh(rebuild);
    std::vector<int> keys = Join({Keys("9\r2\rged\rout\r"), rebuild ? std::vector<int>{} : Keys("y\r")});
    for (int byte = 1; byte <= 14; byte++) {
      keys = Join({keys, Keys(std::to_string(byte + 80).c_str())});
      keys.push_back(byte == 14 ? KeyF1 : KeyEnter);
    }
    Edit(keys);
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(LastKey, KeyF1);
    EXPECT_FALSE(EscPressed);
    EXPECT_EQ(RunSettings.generationCount, 9);
    EXPECT_EQ(RunSettings.pageChoice, '2');
    EXPECT_TRUE(RunSettings.gedcomName == "GED.GED");
    EXPECT_TRUE(RunSettings.outputName == "OUT");
    EXPECT_TRUE(RunSettings.rebuild);
    EXPECT_EQ(Code(kCompressedOn), "81 82 ");
    EXPECT_EQ(Code(kSpacingOn), "83 84 85 ");
    EXPECT_EQ(Code(kSuperscriptOn), "86 87 88 ");
    EXPECT_EQ(Code(kCompressedOff), "89 90 ");
    EXPECT_EQ(Code(kSpacingOff), "91 92 ");
    EXPECT_EQ(Code(kSuperscriptOff), "93 94 ");
    EXPECT_EQ(Field(44, 6, 2), " 9");
    EXPECT_EQ(Field(44, 7, 1), "2");
    EXPECT_EQ(Field(44, 8, 12), "GED.GED     ");
    EXPECT_EQ(Field(44, 9, 12), "OUT         ");
    EXPECT_EQ(Field(44, 10, 1), rebuild ? " " : "Y");
    EXPECT_EQ(Field(39, 15, 8), "81 82   ");
    EXPECT_EQ(Field(39, 16, 8), "83 84 85");
    EXPECT_EQ(Field(39, 17, 8), "86 87 88");
    EXPECT_EQ(Field(50, 15, 5), "89 90");
    EXPECT_EQ(Field(50, 16, 5), "91 92");
    EXPECT_EQ(Field(50, 17, 5), "93 94");
  }
}

// After the last field the loop comes back to the count: the 12 typed
// there proves it, and every value stays as it was.
TEST_F(SettingsForm, EnterThroughEveryFieldComesBackToTheCount) {
  for (bool rebuild : {false, true}) {
    Fresh(rebuild);
    Edit(Join({Enters(rebuild ? 18 : 19), Keys("12", {KeyF1})}));
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(RunSettings.generationCount, 12);
    EXPECT_EQ(RunSettings.pageChoice, 'A');
    EXPECT_TRUE(RunSettings.gedcomName.Empty());
    EXPECT_EQ(RunSettings.rebuild, rebuild);
    EXPECT_EQ(Code(kCompressedOn) + Code(kSpacingOn) + Code(kSuperscriptOn), "27 15 27 51 15 27 83 0 ");
    EXPECT_EQ(Code(kCompressedOff) + Code(kSpacingOff) + Code(kSuperscriptOff), "18 0 27 50 27 84 ");
  }
}

TEST_F(SettingsForm, GenerationCountOutsideTheChartSizesIsAskedAgain) {
  struct Case {
    std::vector<int> keys;
    int count;
    int lastKey;
    bool esc;
  };
  // The trailing "3" must stay unread: the form has ended before it.
  const std::vector<Case> cases = {
      {Keys("7", {KeyF1, '9', KeyF1, '3'}), 9, KeyF1, false},
      {Keys("8", {KeyEnter, '1', '0', KeyF1, '3'}), 10, KeyF1, false},
      {Keys("13", {KeyF1, '1', '1', KeyF1, '3'}), 11, KeyF1, false},
      {Keys("0", {KeyF1, KeyEnter, KeyF1, '6', KeyF1, '3'}), 6, KeyF1, false},  // Enter keeps 0
      {Keys("7", {KeyF10, '3'}), 7, KeyF10, false},
      {Keys("13", {KeyEsc, '3'}), 13, ' ', true},
      {Keys("12", {KeyF1, '3'}), 12, KeyF1, false},
  };
  for (size_t i = 0; i < cases.size(); i++) {
    SCOPED_TRACE("case " + std::to_string(i));
    Fresh(true);
    Edit(cases[i].keys);
    EXPECT_EQ(ScriptKeysLeft(), 1);
    EXPECT_EQ(RunSettings.generationCount, cases[i].count);
    EXPECT_EQ(LastKey, cases[i].lastKey);
    EXPECT_EQ(EscPressed, cases[i].esc);
    EXPECT_EQ(RunSettings.pageChoice, 'A');  // never reached
  }
}

TEST_F(SettingsForm, StopKeysInLaterFieldsKeepTheValuesEntered) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    int lastKey;
    bool esc;
    char page;
    const char* gedcom;
    const char* compressedOn;
    bool rebuild = false;  // a GEDCOM name turns the answer to Y
  };
  const std::vector<Case> cases = {
      {"F1 in the page choice", Keys("\r3", {KeyF1}), KeyF1, false, '3', "", "27 15 "},
      {"F10 in the page choice", Keys("\r4", {KeyF10}), KeyF10, false, '4', "", "27 15 "},
      {"F1 waits for a page character", Keys("\rb", {KeyF1, '2', KeyF1}), KeyF1, false, '2', "", "27 15 "},
      {"Esc in the page choice leaves at once", Keys("\rb", {KeyEsc}), ' ', true, 'B', "", "27 15 "},
      {"F1 in the GEDCOM name", Keys("\r1\rtree", {KeyF1}), KeyF1, false, '1', "TREE.GED", "27 15 ", true},
      {"Esc in the output name", Keys("\r\rtree\rout", {KeyEsc}), ' ', true, 'A', "TREE.GED", "27 15 ", true},
      {"F1 in a code byte keeps the number typed", Keys("\r\r\r\r\r99", {KeyF1}), KeyF1, false, 'A', "", "99 15 "},
      {"code byte of 0 stays in the code", Keys("\r\r\r\r\r\r0", {KeyF1}), KeyF1, false, 'A', "", "27 0 "},
      {"F4 moves on like Enter", Join({{KeyEnter, KeyF4, KeyUp, KeyDown, KeyEnter}, Keys("5", {KeyF1})}), KeyF1, false,
       'A', "", "5 15 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(false);
    Edit(c.keys);
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(LastKey, c.lastKey);
    EXPECT_EQ(EscPressed, c.esc);
    EXPECT_EQ(RunSettings.pageChoice, c.page);
    EXPECT_EQ(std::string(RunSettings.gedcomName.Data(), RunSettings.gedcomName.Length()), c.gedcom);
    EXPECT_EQ(Code(kCompressedOn), c.compressedOn);
    EXPECT_EQ(RunSettings.rebuild, c.rebuild);
  }
}

TEST_F(SettingsForm, GedcomNameGetsItsExtensionWhenItHasNoFullStop) {
  struct Case {
    const char* start;
    std::vector<int> typed;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"", Keys("tree"), "TREE.GED"},
      {"", Keys("TREE.TXT"), "TREE.TXT"},
      {"", Keys("my.file"), "MY.FILE"},
      {"", Keys("abcdefghi"), "ABCDEFGHI.GE"},
      {"", Keys("abcdefghijk"), "ABCDEFGHIJK."},
      {"", Keys("abcdefghijkl"), "ABCDEFGHIJKL"},
      {"", Keys("tree  "), "TREE.GED"},            // trailing blanks go first
      {"OLD.GED", Keys("x", {KeyBackspace}), ""},  // emptied: nothing appended
      {"", Keys(" "), ""},
      {"", {}, ""},                  // left empty
      {"TREE.GED", {}, "TREE.GED"},  // kept from an earlier pass
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh(true);
    RunSettings.gedcomName = c.start;
    Edit(Join({Enters(2), c.typed, std::vector<int>{KeyF1}}));
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(std::string(RunSettings.gedcomName.Data(), RunSettings.gedcomName.Length()), c.name);
    std::string shown = c.name;
    EXPECT_EQ(Field(44, 8, 12), shown + std::string(12 - shown.size(), ' '));
    EXPECT_EQ(Looks(8).size(), 42u);  // the name written back in the normal look
  }
}

TEST_F(SettingsForm, FileNamesRefuseWhatModeUDoesNotAdmit) {
  RunSettings.rebuild = true;
  Edit(Join({Enters(2), Keys("a-b_c:d\\e\r../x"), std::vector<int>{KeyF1}}));
  EXPECT_TRUE(RunSettings.gedcomName == "ABCDE.GED");
  EXPECT_TRUE(RunSettings.outputName == "..X");
  EXPECT_EQ(ScriptBeeps(), 5);
}

TEST_F(SettingsForm, RebuildAnswerYesIsAskedOnlyUntilGiven) {
  // Pass one answers N then Enter to the end; pass two answers Y; pass three
  // no longer asks, so the "7" lands in the first code byte.
  Edit(Join({Enters(4), Keys("n\r"), Enters(14), Enters(4), Keys("y\r"), Enters(14), Enters(4), Keys("7", {KeyF1})}));
  EXPECT_EQ(ScriptKeysLeft(), 0);
  EXPECT_TRUE(RunSettings.rebuild);
  EXPECT_EQ(Code(kCompressedOn), "7 15 ");
  EXPECT_EQ(Field(44, 10, 1), "Y");
}

// While the rebuild question is open, its answer follows the GEDCOM input:
// Y as soon as the name field is left with a new name, or from the start
// for a name or input given with the start; N again for an emptied name.
// The user may set it back to N, which the same name kept does not undo.
TEST_F(SettingsForm, AGedcomNameTurnsTheRebuildAnswerToY) {
  struct Case {
    const char* what;
    const char* startName;
    bool piped;
    std::vector<int> keys;
    bool rebuild;
  };
  const std::vector<int> backToTheName = Join({Enters(14), Enters(2)});
  const Case cases[] = {
      {"no name: as before", "", false, Keys("\r\r\r", {KeyF1}), false},
      {"shown as the name field is left", "", false, Keys("\r\rtree\r", {KeyF1}), true},
      {"set back to N", "", false, Keys("\r\rtree\r\rn", {KeyF1}), false},
      {"the same name kept keeps the N", "", false, Join({Keys("\r\rtree\r\rn\r"), backToTheName, Keys("\r", {KeyF1})}),
       false},
      {"a new name turns it to Y again", "", false,
       Join({Keys("\r\rtree\r\rn\r"), backToTheName, Keys("kin\r", {KeyF1})}), true},
      {"a name given with the start", "KIN.GED", false, {KeyF1}, true},
      {"that name emptied", "KIN.GED", false, Keys("\r\r \r", {KeyF1}), false},
      {"piped input", "", true, {KeyF1}, true},
      {"piped input, the name emptied", "KIN.GED", true, Keys("\r\r \r", {KeyF1}), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(false);
    RunSettings.gedcomName = c.startName;
    RunSettings.gedcomPiped = c.piped;
    Edit(c.keys);
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(RunSettings.rebuild, c.rebuild);
    EXPECT_EQ(Field(44, 10, 1), c.rebuild ? "Y" : "N");
    EXPECT_EQ(Field(44, 8, 12), Str(RunSettings.gedcomName) + std::string(12 - RunSettings.gedcomName.Length(), ' '));
  }
  // Without the question (a record file missing) nothing shows on row 10.
  Fresh(true);
  Edit(Keys("\r\rtree\r", {KeyF1}));
  EXPECT_EQ(Plain(ScriptRowText(10)), "");
}

// A name typed on past its field: a character the field cannot hold beeps
// and is left out; a lost ending of the output name, or any GEDCOM name
// longer than the field, is said on row 11 and the field is asked again;
// the next edit that loses nothing clears the row.
TEST_F(SettingsForm, ANameTooLongForItsFieldIsSaidAndAskedAgain) {
  const std::string kGedcomNotice = "Name too long for the field: start wallchart with it, see --help";
  struct Case {
    const char* what;
    std::vector<int> keys;  // from the GEDCOM name on
    const char* gedcom;
    const char* output;
    std::string row11;  // when the form ended
    int beeps;
  };
  const Case cases[] = {
      {"a lost .pdf, then F10", Keys("\rfamily-chart.pdf", {KeyF1, KeyF10}), "", "FAMILYCHART.",
       "Too long: the ending .PDF is cut; start wallchart -o FILE, see --help", 4},
      {"asked again: another name", Keys("\rfamily-chart.pdf", {KeyF1, 'c', '.', 'p', 'n', 'g', KeyF1}), "", "C.PNG",
       "", 4},
      {"asked again: F1 keeps the cut name", Keys("\rchartofthefamily.txt", {KeyF1, KeyF1}), "", "CHARTOFTHEFA", "", 8},
      {"a cut name without an ending", Keys("\rchartofthefamily", {KeyF1}), "", "CHARTOFTHEFA", "", 4},
      {"twelve characters lose nothing", Keys("\rchart123.pdf", {KeyF1}), "", "CHART123.PDF", "", 0},
      {"Backspace takes back what was lost", Keys("\rchartofthefamily.txt\b", {KeyF1}), "", "CHARTOFTHEF", "", 8},
      {"a long GEDCOM name, then F10", Keys("myfamilytree.ged", {KeyF1, KeyF10}), "MYFAMILYTREE", "", kGedcomNotice, 4},
      {"asked again: a short name", Keys("myfamilytree.ged", {KeyEnter, 't', 'r', 'e', 'e', KeyF1}), "TREE.GED", "", "",
       4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(true);
    Edit(Join({Enters(2), c.keys}));
    EXPECT_EQ(ScriptKeysLeft(), 0);
    EXPECT_EQ(Str(RunSettings.gedcomName), c.gedcom);
    EXPECT_EQ(Str(RunSettings.outputName), c.output);
    EXPECT_EQ(Plain(ScriptRowText(11)), c.row11.empty() ? "" : "         " + c.row11);
    if (!c.row11.empty()) {
      SetStyle(StyleError);
      EXPECT_EQ(ConsoleAttrAt(10, 11), ConsoleAttribute());
      EXPECT_EQ(ConsoleAttrAt(9, 11), 0x07);
      SetStyle(StyleNormal);
    }
    EXPECT_EQ(ScriptBeeps(), c.beeps);
  }
}

TEST_F(SettingsForm, StopKeyPressed) {
  struct Case {
    KeyCode key;
    bool esc;
    bool stop;
  };
  for (const Case& c : std::vector<Case>{{KeyF1, false, true},
                                         {KeyF10, false, true},
                                         {' ', true, true},
                                         {KeyEnter, false, false},
                                         {KeyF4, false, false},
                                         {KeyUp, false, false},
                                         {195, false, false}}) {
    LastKey = c.key;
    EscPressed = c.esc;
    EXPECT_EQ(StopKeyPressed(), c.stop) << int(c.key);
  }
}
}  // namespace
