// The command line: what each word and option leaves in StartChoices, the
// form's names and the names the run uses; and the lines and exit codes
// of a command line that cannot be used.
#include "flow/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "run/settings.h"
#include "tests/support/test_support.h"

namespace {
class CommandLine : public ScratchFolderTest {
 protected:
  void Read(std::vector<std::string> words) {
    words.insert(words.begin(), "wallchart");
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    ReadProgramArguments(static_cast<int>(words.size()), argv.data());
  }
};
}  // namespace

TEST_F(CommandLine, WordsAndOptionsLeaveTheirChoices) {
  WriteFileBytes("My Family Tree.ged", "0 HEAD\r\n");
  ASSERT_EQ(mkdir("trees", 0755), 0);
  WriteFileBytes("trees/Royal.GDZ", "");
  const std::string longFolder = std::string(120, 'd');
  struct Case {
    std::vector<std::string> words;
    std::string gedcomPath;
    std::string outputPath;
    bool compact;
  };
  const Case cases[] = {
      {{}, "", "", false},
      {{"My Family Tree.ged"}, "./My Family Tree.ged", "", false},
      {{"trees/Royal.GDZ"}, "trees/Royal.GDZ", "", false},
      {{"-o", "out/family-chart.pdf"}, "", "out/family-chart.pdf", false},
      {{"--output=Chart.PNG", "--compact"}, "", "./Chart.PNG", true},
      {{"--output", longFolder + "/chart.pdf"}, "", longFolder + "/chart.pdf", false},
      {{"x"}, "", "", true},
      {{"6 generations"}, "", "", true},
      {{""}, "", "", false},
      {{" ", "\t"}, "", "", false},
      {{"x", "My Family Tree.ged", "-o", "c.txt"}, "./My Family Tree.ged", "./c.txt", true},
      {{"--", "-o"}, "", "", true},  // after "--" a word, not an option
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& w : c.words) line += "[" + w + "] ";
    SCOPED_TRACE(line);
    Read(c.words);
    EXPECT_EQ(Str(StartChoices.gedcomPath), c.gedcomPath);
    EXPECT_EQ(Str(StartChoices.outputPath), c.outputPath);
    EXPECT_EQ(StartChoices.compact, c.compact);
  }
}

// The form's fields show each path's last part cut to 12 characters; the
// run uses the whole path while the field keeps that, and the field's own
// name once the user typed another.
TEST_F(CommandLine, RootTakesTheCrossReferenceAsGiven) {
  for (const char* root : {"@I123456@", "I12", "@Abraham_Simpson@"}) {
    Read({"--root", root});
    EXPECT_EQ(Str(StartChoices.root), root);
  }
  Read({});
  EXPECT_EQ(Str(StartChoices.root), "");
}

TEST_F(CommandLine, TheFormShowsTheNameAndTheRunUsesTheWholePath) {
  ASSERT_EQ(mkdir("trees", 0755), 0);
  WriteFileBytes("trees/My Family Tree.ged", "0 HEAD\r\n");
  Read({"trees/My Family Tree.ged", "-o", "out/family-chart.pdf"});
  SetDefaultSettings();
  ApplyStartChoices();
  EXPECT_EQ(Str(RunSettings.gedcomName), "My Family Tr");
  EXPECT_EQ(Str(RunSettings.outputName), "family-chart");
  EXPECT_EQ(Str(GedcomInputName()), "trees/My Family Tree.ged");
  EXPECT_EQ(Str(OutputFileName()), "out/family-chart.pdf");
  RunSettings.gedcomName = "KENNEDY.GED";
  RunSettings.outputName = "CHART.TXT";
  EXPECT_EQ(Str(GedcomInputName()), "KENNEDY.GED");
  EXPECT_EQ(Str(OutputFileName()), "CHART.TXT");
  // Without a command line the fields' names are the names.
  Read({});
  SetDefaultSettings();
  ApplyStartChoices();
  EXPECT_EQ(Str(RunSettings.gedcomName), "");
  RunSettings.outputName = "CHART.PDF";
  EXPECT_EQ(Str(OutputFileName()), "CHART.PDF");
}

// What cannot be used ends the program before any screen: one line on
// standard error, code 1.
TEST_F(CommandLine, WhatCannotBeUsedEndsWithOneLine) {
  WriteFileBytes("a.ged", "");
  WriteFileBytes("b.ged", "");
  ASSERT_EQ(mkdir("folder.ged", 0755), 0);
  struct Case {
    std::vector<std::string> words;
    const char* line;  // a regular expression of standard error
  };
  const Case cases[] = {
      {{"--bogus"}, "^wallchart: unknown option --bogus \\(see wallchart --help\\)\n$"},
      {{"-q"}, "^wallchart: unknown option -q \\(see wallchart --help\\)\n$"},
      {{"-compact"}, "^wallchart: unknown option -c \\(see wallchart --help\\)\n$"},
      {{"-o"}, "^wallchart: option -o needs a value \\(see wallchart --help\\)\n$"},
      {{"--output"}, "^wallchart: option --output needs a value \\(see wallchart --help\\)\n$"},
      {{"--output="}, "^wallchart: \"\": the name is empty \\(see wallchart --help\\)\n$"},
      {{"-o", std::string(300, 'n')}, "^wallchart: n+: the name is too long \\(at most 253 bytes\\)"},
      {{"missing.ged"}, "^wallchart: missing.ged: no such file \\(see wallchart --help\\)\n$"},
      {{"folder.ged"}, "^wallchart: folder.ged: not a file \\(see wallchart --help\\)\n$"},
      {{"a.ged", "b.ged"}, "^wallchart: b.ged: one GEDCOM file at a time \\(see wallchart --help\\)\n$"},
      {{"--root"}, "^wallchart: option --root needs a value \\(see wallchart --help\\)\n$"},
      {{"--root="}, "^wallchart: --root: no cross-reference \\(see wallchart --help\\)\n$"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0]);
    EXPECT_EXIT(Read(c.words), ::testing::ExitedWithCode(1), c.line);
  }
}

TEST_F(CommandLine, HelpAndVersionLeaveWithZero) {
  // Standard output goes to standard error here, where the death test reads it.
  EXPECT_EXIT((dup2(2, 1), Read({"--help"})), ::testing::ExitedWithCode(0),
              "^Usage: wallchart \\[OPTION\\]\\.\\.\\. \\[GEDCOM-FILE\\]\n(.*\n)*  -o, --output FILE +write the chart");
  EXPECT_EXIT((dup2(2, 1), Read({"-h", "--bogus"})), ::testing::ExitedWithCode(0),
              "--compact +the compact 6-generation chart");
  EXPECT_EXIT((dup2(2, 1), Read({"--version"})), ::testing::ExitedWithCode(0), "^wallchart [0-9]+\\.[0-9]+");
}
