// The I/O error report and its exit code, the command-line word count, and
// how file names are found in the current folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/system.h"
#include "tests/support/test_support.h"

namespace {
// Standard output goes to standard error in the dying child, where the
// death test can read it.
void StdoutToStderr() {
  std::fflush(stdout);
  dup2(2, 1);
}

void ReadAtCount() {
  StdoutToStderr();
  RecordFile f;
  RecordCreate(f, "X.DAT", 7);
  uint8_t record[7] = {1, 2, 3, 4, 5, 6, 7};
  RecordWrite(f, record);
  RecordWrite(f, record);
  RecordSeek(f, 2);
  RecordRead(f, record);
}

void ReadShortRecord() {
  StdoutToStderr();
  WriteFileBytes("SHORT.DAT", std::string(10, 'x'));  // one whole record of 7 and 3 bytes
  RecordFile f;
  if (!RecordOpenExisting(f, "SHORT.DAT", 7)) return;
  uint8_t record[7];
  RecordRead(f, record);
  RecordRead(f, record);
}

void WriteToFullDevice() {
  StdoutToStderr();
  RecordFile f;
  RecordCreate(f, "/dev/full", 190);
  uint8_t record[190] = {};
  RecordSeek(f, 5);
  RecordWrite(f, record);
}

void CreateInMissingFolder() {
  StdoutToStderr();
  RecordFile f;
  RecordCreate(f, "nowhere/INDV.PED", 190);
}

void EraseMissingFile() {
  StdoutToStderr();
  EraseFile("FAMILY.PED");
}

void CreateOverFolder() {
  StdoutToStderr();
  mkdir("INDV.PED", 0755);
  RecordFile f;
  RecordCreate(f, "INDV.PED", 190);
}
}  // namespace

class ErrorReport : public ScratchFolderTest {};

TEST_F(ErrorReport, AFailedCheckedOperationReportsAndEndsWithTheErrorNumber) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    void (*fail)();
    int code;
    const char* report;  // the whole line
  };
  const Case cases[] = {
      {ReadAtCount, 100, "^Runtime error 100 at 0104:0002\\.\n$"},
      {ReadShortRecord, 100, "^Runtime error 100 at 0104:0001\\.\n$"},
      {WriteToFullDevice, 101, "^Runtime error 101 at 0105:0005\\.\n$"},
      {CreateInMissingFolder, 2, "^Runtime error 002 at 0102:0000\\.\n$"},
      {EraseMissingFile, 2, "^Runtime error 002 at 0107:0000\\.\n$"},
      {CreateOverFolder, 21, "^Runtime error 021 at 0102:0000\\.\n$"},
  };
  for (const Case& c : cases) EXPECT_EXIT(c.fail(), ::testing::ExitedWithCode(c.code), c.report);
}

TEST_F(ErrorReport, ProgramExitEndsWithTheCodeGivenAndNoReport) {
  EXPECT_EXIT(
      {
        StdoutToStderr();
        ProgramExit(0);
      },
      ::testing::ExitedWithCode(0), "^$");
}

TEST(CommandLine, WordsAreRunsAboveTheBlankOverAllArguments) {
  struct Case {
    std::vector<std::string> arguments;
    int words;
  };
  const Case cases[] = {
      {{}, 0},          {{"6"}, 1},           {{""}, 0},          {{"", ""}, 0},
      {{"a b", "c"}, 3}, {{"  x  "}, 1},       {{" ", "\t"}, 0},   {{"a\tb"}, 2},
      {{"", "x"}, 1},    {{"\xe9t\xe9"}, 1},   {{"a\x01" "b"}, 2},
  };
  for (const Case& c : cases) {
    std::vector<std::string> storage = {"wallchart"};
    storage.insert(storage.end(), c.arguments.begin(), c.arguments.end());
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    PlatformStart(static_cast<int>(storage.size()), argv.data());
    EXPECT_EQ(CommandWordCount(), c.words) << "arguments: " << c.arguments.size();
  }
}

class FileNames : public ScratchFolderTest {};

TEST_F(FileNames, NamesAreFoundWithoutRegardToCaseTheExactOneFirst) {
  WriteFileBytes("Tree.Ged", "0 HEAD\n");
  WriteFileBytes("abc", "lower");
  WriteFileBytes("ABC", "upper");
  struct Case {
    const char* asked;
    const char* found;  // nullptr: none
  };
  const Case cases[] = {
      {"TREE.GED", "Tree.Ged"}, {"tree.ged", "Tree.Ged"}, {"Tree.Ged", "Tree.Ged"},
      {"abc", "abc"},           {"ABC", "ABC"},           {"Abc", "ABC"},   // first in name order
      {"TREE", nullptr},        {"", nullptr},
  };
  for (const Case& c : cases) {
    char out[256] = "";
    bool found = ResolveExisting(c.asked, out);
    EXPECT_EQ(found, c.found != nullptr) << c.asked;
    if (c.found) {
      EXPECT_STREQ(out, c.found) << c.asked;
    }
  }
  TextInput in;
  ASSERT_TRUE(TextOpenRead(in, "TREE.GED"));
  Text line;
  TextReadLine(in, line);
  EXPECT_TRUE(line == "0 HEAD");
  TextClose(in);
}

TEST_F(FileNames, RecordFilesOpenAndCreateThroughTheMatchingName) {
  WriteFileBytes("indv.ped", std::string(380, 'i'));
  RecordFile f;
  ASSERT_TRUE(RecordOpenExisting(f, "INDV.PED", 190));
  EXPECT_EQ(RecordCount(f), 2);
  RecordClose(f);
  // Creation truncates the matching file instead of adding a second one.
  RecordCreate(f, "INDV.PED", 190);
  RecordClose(f);
  EXPECT_EQ(ReadFileBytes("indv.ped").size(), 0u);
  EXPECT_FALSE(FileExists("INDV.PED"));
  // A new name is created as given.
  RecordCreate(f, "Family.Ped", 7);
  RecordClose(f);
  EXPECT_TRUE(FileExists("Family.Ped"));
  EraseFile("FAMILY.PED");
  EXPECT_FALSE(FileExists("Family.Ped"));
}

TEST_F(FileNames, AFolderIsNotAFile) {
  ASSERT_EQ(mkdir("INDV.PED", 0755), 0);
  ASSERT_EQ(mkdir("TREE.GED", 0755), 0);
  RecordFile f;
  EXPECT_FALSE(RecordOpenExisting(f, "INDV.PED", 190));
  EXPECT_FALSE(RecordOpenExisting(f, "indv.ped", 190));
  TextInput in;
  EXPECT_FALSE(TextOpenRead(in, "TREE.GED"));
  char out[256];
  EXPECT_FALSE(ResolveExisting("TREE.GED", out));
  // A file whose name differs only in case is found past the folder.
  WriteFileBytes("tree.ged", "x");
  ASSERT_TRUE(ResolveExisting("TREE.GED", out));
  EXPECT_STREQ(out, "tree.ged");
}
