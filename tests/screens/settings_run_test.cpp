// The settings form in the real program under tmux: the form as it opens,
// a GEDCOM name typed in small letters, and F1 going on to import it.
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
const char kTree[] =
    "0 HEAD\n"
    "0 @I1@ INDI\n1 NAME Tove /Sand/\n1 BIRT\n2 DATE 1970\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Odd /Sand/\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
    "0 TRLR\n";

// The 25 rows of a captured screen.
std::vector<std::string> Rows(const std::string& screen) {
  std::vector<std::string> lines = TextLines(screen);
  lines.resize(25);
  return lines;
}

// Characters from a 1-based column of a screen line (as many as there are).
std::string At(const std::string& line, int column, int width) {
  if (static_cast<int>(line.size()) < column) return "";
  return line.substr(static_cast<size_t>(column - 1), static_cast<size_t>(width));
}
}  // namespace

class SettingsRun : public ScratchFolderTest {};

TEST_F(SettingsRun, TypedGedcomNameIsImportedAfterF1) {
  WriteFileBytes("tree.ged", kTree);
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.PassTitle("Enter"));

  // No record files: the form opens without the rebuild line.
  std::vector<std::string> rows = Rows(tmux.Screen());
  EXPECT_EQ(At(rows[5], 41, 5), "=>  6");
  EXPECT_EQ(At(rows[6], 41, 4), "=> A");
  EXPECT_EQ(rows[9].find("Rebuild"), std::string::npos);
  EXPECT_EQ(rows[14].substr(37),
            "\u2502"
            "27 15   \u2502 \u2502"
            "18  0 \u2502");  // box lines are UTF-8

  // The first digit replaces the count; the old 6 stays in sight until the
  // field is left. Then Enter over the page choice, and the name in small
  // letters, shown as capitals.
  tmux.Keys("1");
  ASSERT_TRUE(tmux.WaitForText("=> 16 "));
  tmux.Keys("2");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("=> 12 "));
  tmux.Keys("Enter");
  tmux.Keys("-l tree");
  ASSERT_TRUE(tmux.WaitForText("=> TREE"));
  tmux.Keys("F1");

  // The import has run: the browse screen lists the fixture's people.
  ASSERT_TRUE(tmux.WaitForText("GEDCOM#"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("Tove"), std::string::npos) << screen;
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);

  std::string individuals = ReadFileBytes("INDV.PED");
  EXPECT_EQ(individuals.size(), 3u * 190u);
  EXPECT_NE(individuals.find("Tove"), std::string::npos);
  EXPECT_NE(individuals.find("Odd"), std::string::npos);
  EXPECT_EQ(ReadFileBytes("FAMILY.PED").size(), 2u * 7u);
}
