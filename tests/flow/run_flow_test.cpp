// Whole runs of the main sequence with scripted keys, each way out with its
// file effects and exit code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "flow/run.h"
#include "platform/console.h"
#include "platform/script.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n2 PLAC Oslo\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 BIRT\r\n2 DATE 1920\r\n"
    "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
    "0 TRLR\r\n";

class RunFlow : public ScratchFolderTest {
 protected:
  // Runs the program in a child with the keys, which must end with code;
  // the parent sees its files.
  void Run(const std::vector<int>& keys, int code = 0) {
    ScriptKeys(keys);
    EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(code), "");
  }
  void MakeOldRecordFiles() {
    WriteFileBytes("INDV.PED", std::string(380, 'i'));
    WriteFileBytes("FAMILY.PED", std::string(14, 'f'));
  }
};
}  // namespace

TEST_F(RunFlow, F10AtTheTitleTouchesNothing) {
  MakeOldRecordFiles();
  WriteFileBytes("TREE.GED", kTree);
  Run({KeyF10});
  EXPECT_EQ(ReadFileBytes("INDV.PED"), std::string(380, 'i'));
  EXPECT_EQ(ReadFileBytes("FAMILY.PED"), std::string(14, 'f'));
}

TEST_F(RunFlow, F10OnTheFormAfterAnsweringYesToRebuildTouchesNothing) {
  MakeOldRecordFiles();
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE", "", KeyEnter);
  keys.push_back('Y');
  keys.push_back(KeyF10);
  Run(keys);
  EXPECT_EQ(ReadFileBytes("INDV.PED"), std::string(380, 'i'));
  EXPECT_EQ(ReadFileBytes("FAMILY.PED"), std::string(14, 'f'));
}

TEST_F(RunFlow, MissingGedcomWithOldRecordFilesKeepsThem) {
  MakeOldRecordFiles();
  std::vector<int> keys = FormKeys("NOSUCH", "", KeyEnter);
  keys.push_back('Y');
  keys.push_back(KeyF1);
  Run(keys, 1);
  EXPECT_EQ(ReadFileBytes("INDV.PED"), std::string(380, 'i'));
  EXPECT_EQ(ReadFileBytes("FAMILY.PED"), std::string(14, 'f'));
}

TEST_F(RunFlow, MissingGedcomWithoutRecordFilesCreatesNone) {
  Run(FormKeys("NOSUCH", "", KeyF1), 1);
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
}

TEST_F(RunFlow, OneRecordFileMissingRebuildsBothWithoutAsking) {
  WriteFileBytes("FAMILY.PED", std::string(14, 'f'));
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE", "", KeyF1);  // no rebuild question on the form
  keys.push_back(KeyF10);                               // leave the browse screen
  Run(keys);
  EXPECT_EQ(ReadFileBytes("INDV.PED").size(), 4u * 190u);
  EXPECT_EQ(ReadFileBytes("FAMILY.PED").size(), 2u * 7u);
}

TEST_F(RunFlow, FailedImportLeavesNeitherRecordFile) {
  MakeOldRecordFiles();
  WriteFileBytes("BAD.GED", "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n0 TRLR\r\n");  // no family
  std::vector<int> keys = FormKeys("BAD", "", KeyEnter);
  keys.push_back('Y');
  keys.push_back(KeyF1);
  Run(keys, 1);
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
  EXPECT_TRUE(FileExists("BAD.GED"));
}

TEST_F(RunFlow, F10OnTheBrowseScreenKeepsTheImportedFiles) {
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE", "", KeyF1);
  keys.push_back(KeyF10);
  Run(keys);
  EXPECT_EQ(ReadFileBytes("INDV.PED").size(), 4u * 190u);
  EXPECT_EQ(ReadFileBytes("FAMILY.PED").size(), 2u * 7u);
  EXPECT_FALSE(FileExists("PRN"));
}

TEST_F(RunFlow, FullPrintToAFileWritesTheChartAndASecondRunReusesTheRecords) {
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE", "CHART.TXT", KeyF1);
  keys.push_back(KeyF1);  // print from record 1
  Run(keys);
  std::string chart = ReadFileBytes("CHART.TXT");
  ASSERT_GT(chart.size(), 10u);
  EXPECT_EQ(chart.substr(0, 5), std::string("\x1b\x33\x0f\x1b\x0f", 5));                  // setup codes
  EXPECT_EQ(chart.substr(chart.size() - 6), std::string("\x1b\x32\x12\x00\x1b\x54", 6));  // reset codes
  EXPECT_NE(chart.find("Ada LIND"), std::string::npos);
  EXPECT_NE(chart.find("Per LIND"), std::string::npos);
  std::string individuals = ReadFileBytes("INDV.PED");

  // The second run finds both record files: the GEDCOM file is not needed.
  std::remove("TREE.GED");
  std::remove("CHART.TXT");
  ResetProgramState();
  keys = FormKeys("", "CHART.TXT", KeyEnter);
  keys.push_back(KeyF1);  // rebuild question left at N, form ended
  keys.push_back(KeyF1);  // print
  Run(keys);
  EXPECT_EQ(ReadFileBytes("CHART.TXT"), chart);
  EXPECT_EQ(ReadFileBytes("INDV.PED"), individuals);
}

// Row 13 and the attribute of its column 12, written when the child ends.
void ReportRow13AtExit() { std::fprintf(stderr, "[%s] %02X\n", ScriptRowText(13).c_str(), ConsoleAttrAt(12, 13)); }

// An output name that is the GEDCOM file or a record file, by name in any
// case or as the same file on disk, is refused before any file is touched,
// whether the run would rebuild or reuse the record files.
TEST_F(RunFlow, OutputNamingTheGedcomOrARecordFileIsRefused) {
  const char* kRefused = "\\[ {11}The output file cannot be the GEDCOM file or a record file {11}\\] 4F\n";
  struct Case {
    const char* output;
    bool rebuild;
  } cases[] = {{"tree.ged", true}, {"indv.ped", false}, {"Family.Ped", true}, {"SAME.TXT", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    MakeOldRecordFiles();
    WriteFileBytes("TREE.GED", kTree);
    std::remove("SAME.TXT");
    ASSERT_EQ(symlink("INDV.PED", "SAME.TXT"), 0);  // the same file on disk
    ResetProgramState();
    std::vector<int> keys = FormKeys("TREE", c.output, KeyEnter);
    keys.push_back(c.rebuild ? 'Y' : 'N');
    keys.push_back(KeyF1);
    keys.push_back(KeyF1);  // print, if it came to that
    ScriptKeys(keys);
    EXPECT_EXIT(
        {
          std::atexit(ReportRow13AtExit);
          RunProgram();
        },
        ::testing::ExitedWithCode(1), kRefused);
    EXPECT_EQ(ReadFileBytes("INDV.PED"), std::string(380, 'i'));
    EXPECT_EQ(ReadFileBytes("FAMILY.PED"), std::string(14, 'f'));
    EXPECT_EQ(ReadFileBytes("TREE.GED"), kTree);
  }
  // A name that only resembles them prints as usual.
  ResetProgramState();
  std::remove("INDV.PED");
  std::remove("FAMILY.PED");
  std::vector<int> keys = FormKeys("TREE", "TREE.TXT", KeyF1);
  keys.push_back(KeyF1);
  Run(keys);
  EXPECT_NE(ReadFileBytes("TREE.TXT").find("Ada LIND"), std::string::npos);
}
