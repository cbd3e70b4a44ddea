// The real program in a terminal, run as a user runs it: each way out with
// its exit code and the line it leaves, the tree the user asked for, and
// the command line. Each run has a folder of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n"
    "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n0 TRLR\r\n";

// One run: the files the folder holds, the words after the program's name
// (arguments and redirections), the keys sent once the title screen shows
// (tmux send-keys arguments, one send each), the exit code and a text the
// last screen must hold; absent, a text it must not hold.
struct RunCase {
  const char* what;
  std::vector<std::pair<std::string, std::string>> files;
  std::string words;
  std::vector<std::string> keys;
  int code;
  std::string shown;
  std::string absent = "";
  std::string before = "";  // in front of the program's name, as "cat FILE | "
};

class WaysOut : public ScratchFolderTest {
 protected:
  // Each run in a folder of its own.
  void Check(const RunCase& c) {
    SCOPED_TRACE(c.what);
    std::string here = folder + "/" + std::to_string(++runs);
    ASSERT_EQ(mkdir(here.c_str(), 0755), 0);
    for (const auto& [name, bytes] : c.files) {
      std::filesystem::create_directories(std::filesystem::path(here + "/" + name).parent_path());
      WriteFileBytes(here + "/" + name, bytes);
    }
    TmuxSession tmux(here, c.before + WallchartBinary() + (c.words.empty() ? "" : " " + c.words));
    if (!c.keys.empty()) {
      ASSERT_TRUE(tmux.WaitForText("Press any key to continue")) << tmux.Screen();
      for (const std::string& k : c.keys) tmux.Keys(k);
    }
    EXPECT_EQ(tmux.WaitForExit(), c.code) << tmux.Screen();
    std::string screen = tmux.Screen();
    EXPECT_TRUE(Holds(screen, c.shown)) << "no \"" << c.shown << "\" in:\n" << screen;
    if (!c.absent.empty()) {
      EXPECT_FALSE(Holds(screen, c.absent)) << "\"" << c.absent << "\" in:\n" << screen;
    }
  }
  int runs = 0;
};
}  // namespace

// The form's keys: past the title, Enter over the count and the page, the
// GEDCOM name, Enter, the output name and then the keys after it.
std::vector<std::string> Form(const std::string& gedcom, const std::string& output, std::vector<std::string> after) {
  std::vector<std::string> keys = {"Space", "Enter", "Enter"};
  if (!gedcom.empty()) keys.push_back("-l " + gedcom);
  keys.push_back("Enter");
  if (!output.empty()) keys.push_back("-l " + output);
  keys.insert(keys.end(), after.begin(), after.end());
  return keys;
}

TEST_F(WaysOut, EveryFailureEndsWithItsCodeAndSaysWhyOnAClearedScreen) {
  const std::string html = "<!DOCTYPE html>\n<html><body><p>Page not found</p></body></html>\n";
  const std::string gods = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Odin //\r\n0 @I2@ INDI\r\n1 NAME Frigg //\r\n0 TRLR\r\n";
  const RunCase cases[] = {
      {"F10 on the title screen", {}, "", {"F10"}, 0, "PEDIGREE CHART PRINT PROGRAM"},
      {"a finished print",
       {{"tree.ged", kTree}},
       "",
       Form("tree", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Ada LIND"},
      {"F10 on the browse screen", {{"tree.ged", kTree}}, "", Form("tree", "", {"F1", "F10"}), 0, "Ada LIND"},
      {"a missing GEDCOM file", {}, "", Form("nosuch", "", {"F1"}), 1, "NOSUCH.GED does not exist"},
      {"an empty name and the keyboard as input",
       {},
       "",
       Form("", "", {"F1"}),
       1,
       "No GEDCOM file: type its name, or start wallchart < FILE"},
      {"an HTML page saved as .ged",
       {{"case.ged", html}},
       "",
       Form("case", "", {"F1"}),
       1,
       "CASE.GED holds no individuals: is it a GEDCOM file?",
       "WORKING"},
      {"people but no families",
       {{"gods.ged", gods}},
       "",
       Form("gods", "", {"F1"}),
       1,
       "GODS.GED: 2 people but no families, so no one has ancestors to chart",
       "Processing"},
      {"no families on standard input",
       {{"gods.ged", gods}},
       "< gods.ged",
       Form("", "", {"F1"}),
       1,
       "Standard input: 2 people but no families, so no one has ancestors to chart"},
      {"the output named as the GEDCOM file",
       {{"tree.ged", kTree}},
       "",
       Form("tree", "tree.ged", {"F1"}),
       1,
       "The output file cannot be the GEDCOM file or a record file"},
  };
  for (const RunCase& c : cases) Check(c);
}

// The browse screen and the chart are of the tree the user named, and of a
// person in it.
TEST_F(WaysOut, TheTreeAndThePersonTheUserMeant) {
  const std::string noRecordOne =
      "0 HEAD\r\n0 @I5@ INDI\r\n1 NAME Eve /First/\r\n1 FAMC @F2@\r\n0 @I7@ INDI\r\n1 NAME Tor /First/\r\n"
      "0 @F2@ FAM\r\n1 HUSB @I7@\r\n0 TRLR\r\n";
  // Record files of another tree, left by an earlier run.
  const std::string royal = "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Victoria /Hanover/\r\n0 @F1@ FAM\r\n0 TRLR\r\n";
  WriteFileBytes("royal.ged", royal);
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.FillForm({.gedcom = "royal"}));
    ASSERT_TRUE(tmux.WaitForText("Victoria HANOVER")) << tmux.Screen();
    tmux.Keys("F10");
    ASSERT_EQ(tmux.WaitForExit(), 0);
  }
  const std::pair<std::string, std::string> individuals = {"INDV.PED", ReadFileBytes("INDV.PED")};
  const std::pair<std::string, std::string> families = {"FAMILY.PED", ReadFileBytes("FAMILY.PED")};
  const std::pair<std::string, std::string> kennedy = {"kennedy.ged", kTree};
  const RunCase cases[] = {
      {"a typed name rebuilds",
       {individuals, families, kennedy},
       "",
       Form("kennedy", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Ada LIND"},
      {"a typed name with the answer set back to N",
       {individuals, families, kennedy},
       "",
       Form("kennedy", "chart.txt", {"Enter", "-l n", "F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Victoria HANOVER"},
      {"a file on standard input rebuilds",
       {individuals, families, kennedy},
       "< kennedy.ged",
       Form("", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Ada LIND"},
      {"a pipe on standard input rebuilds",
       {individuals, families, kennedy},
       "",
       Form("", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Ada LIND",
       "",
       "cat kennedy.ged | "},
      {"no name: the record files are used",
       {individuals, families},
       "",
       Form("", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Victoria HANOVER"},
      {"a file without record 1 opens on its first person",
       {{"tree.ged", noRecordOne}},
       "",
       Form("tree", "chart.txt", {"F1", "F1"}),
       0,
       "CHART.TXT: 6-generation chart of Eve FIRST"},
  };
  for (const RunCase& c : cases) Check(c);
}

// The command line: a GEDCOM file and an output of any path and length,
// the help and the version, and what cannot be used, before any screen.
TEST_F(WaysOut, TheCommandLine) {
  const std::pair<std::string, std::string> tree = {"trees/My Family Tree.ged", kTree};
  const std::pair<std::string, std::string> out = {"out dir/.keep", ""};
  const RunCase cases[] = {
      {"a long GEDCOM path and a long output path",
       {tree, out},
       "'trees/My Family Tree.ged' -o 'out dir/Family-Chart.txt'",
       {"Space", "F1", "F1"},
       0,
       "out dir/Family-Chart.txt: 6-generation chart of Ada LIND"},
      {"a .pdf output is drawn as pages",
       {tree, out},
       "'trees/My Family Tree.ged' -o 'out dir/Chart.pdf'",
       {"Space", "F1", "F1"},
       0,
       "out dir/Chart.pdf: 6-generation chart of Ada LIND, 2 strips, "},
      {"a .html output is the HTML view",
       {tree, out},
       "'trees/My Family Tree.ged' -o 'out dir/Chart.html'",
       {"Space", "F1", "F1"},
       0,
       "out dir/Chart.html: 6-generation chart of Ada LIND, 2 strips, for a browser"},
      {"--help", {}, "--help", {}, 0, "Usage: wallchart [OPTION]... [GEDCOM-FILE]", "PEDIGREE"},
      {"--version", {}, "--version", {}, 0, "wallchart 1.", "PEDIGREE"},
      {"an unknown option",
       {},
       "--bogus",
       {},
       1,
       "wallchart: unknown option --bogus (see wallchart --help)",
       "PEDIGREE"},
      {"a missing GEDCOM file",
       {},
       "'no such tree.ged'",
       {},
       1,
       "wallchart: no such tree.ged: no such file",
       "PEDIGREE"},
      {"no terminal", {}, "< /dev/null", {}, 1, "wallchart: needs a terminal", "PEDIGREE", "setsid -w "},
  };
  for (const RunCase& c : cases) Check(c);
  // Over the record files of that run: the form shows both names cut to
  // the field, with their case, and the rebuild answer at Y.
  TmuxSession tmux(folder + "/1", WallchartBinary() + " -o 'out dir/Family-Chart.txt' 'trees/My Family Tree.ged'");
  ASSERT_TRUE(tmux.PassTitle());
  std::string form = tmux.Screen();
  EXPECT_EQ(ScreenRow(form, 8).substr(9), "              GEDCOM file name => My Family Tr") << form;
  EXPECT_EQ(ScreenRow(form, 9).substr(9, 46), "          Write output to file => Family-Chart") << form;
  EXPECT_EQ(ScreenRow(form, 10).substr(9), "           Rebuild data files  => Y    (Y/N)") << form;
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
}

// A name typed on past the form's field is said, and what the field keeps
// is what is used.
TEST_F(WaysOut, NamesTypedPastTheField) {
  const RunCase cases[] = {
      {"a refused character is left out, as the field shows",
       {{"tree.ged", kTree}},
       "",
       Form("tree", "out/chart.txt", {"F1", "F1"}),
       0,
       "OUTCHART.TXT: 6-generation chart of Ada LIND"},
      {"a cut ending is said",
       {},
       "",
       Form("", "family-chart.pdf", {"F1", "F10"}),
       0,
       "Too long: the ending .PDF is cut; start wallchart -o FILE, see --help"},
      {"and the field keeps what will be used",
       {},
       "",
       Form("", "family-chart.pdf", {"F1", "F10"}),
       0,
       "Write output to file => FAMILYCHART."},
      {"a long GEDCOM name is said",
       {},
       "",
       Form("my-family-tree.ged", "", {"F10"}),
       0,
       "Name too long for the field: start wallchart with it, see --help"},
  };
  for (const RunCase& c : cases) Check(c);
}
