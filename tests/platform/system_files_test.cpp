// The I/O error report and its exit code, the command-line word count, and
// how file names are found in the current folder.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/file_names.h"
#include "platform/record_file.h"
#include "platform/system.h"
#include "platform/text_input.h"
#include "tests/support/test_support.h"

namespace {
// Standard output goes to standard error in the dying child, where the
// death test reads it with the line on standard error after it.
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

// A flush that cannot write the whole file: the file-size limit stands in
// for a full disk.
void WriteBeyondTheFileSizeLimit() {
  StdoutToStderr();
  signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = {1000, 1000};
  setrlimit(RLIMIT_FSIZE, &limit);
  RecordFile f;
  RecordCreate(f, "INDV.PED", 190);
  uint8_t record[190] = {};
  RecordSeek(f, 5);
  RecordWrite(f, record);
  RecordFlush(f);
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

void CommitOverFolder() {
  StdoutToStderr();
  mkdir("INDV.PED", 0755);
  RecordFile f;
  RecordCreate(f, "INDV.PED", 190);
  RecordCommit(f);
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
      // A failure of the system also names the file and the system's reason.
      {WriteBeyondTheFileSizeLimit, 101, "^Runtime error 101 at 0105:0005\\.\nwallchart: INDV.PED: file too large\n$"},
      {CreateInMissingFolder, 2,
       "^Runtime error 002 at 0102:0000\\.\nwallchart: nowhere/INDV.PED: no such file or directory\n$"},
      {EraseMissingFile, 2, "^Runtime error 002 at 0107:0000\\.\nwallchart: FAMILY.PED: no such file or directory\n$"},
      {CommitOverFolder, 21, "^Runtime error 021 at 0102:0000\\.\nwallchart: INDV.PED: is a directory\n$"},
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
      {"TREE.GED", "Tree.Ged"}, {"tree.ged", "Tree.Ged"},
      {"Tree.Ged", "Tree.Ged"}, {"abc", "abc"},
      {"ABC", "ABC"},           {"Abc", "ABC"},  // first in name order
      {"TREE", nullptr},        {"", nullptr},
  };
  for (const Case& c : cases) {
    char out[256] = "";
    bool found = ResolveName(c.asked, out, sizeof out);
    EXPECT_EQ(found, c.found != nullptr) << c.asked;
    if (c.found) {
      EXPECT_STREQ(out, c.found) << c.asked;
    }
  }
  TextInput in;
  ASSERT_TRUE(TextOpenRead(in, "TREE.GED"));
  ASSERT_TRUE(TextLoad(in, 1 << 20));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(in.data), in.size), "0 HEAD\n");
  TextClose(in);
}

TEST_F(FileNames, RecordFilesOpenAndCreateThroughTheMatchingName) {
  WriteFileBytes("indv.ped", std::string(380, 'i'));
  RecordFile f;
  ASSERT_TRUE(RecordOpenExisting(f, "INDV.PED", 190));
  EXPECT_EQ(RecordCount(f), 2);
  RecordClose(f);
  // A created file takes its name at the commit, replacing the matching
  // file instead of adding a second one; closed before, it leaves nothing.
  RecordCreate(f, "INDV.PED", 190);
  RecordClose(f);
  EXPECT_EQ(ReadFileBytes("indv.ped").size(), 380u);
  RecordCreate(f, "INDV.PED", 190);
  RecordCommit(f);
  RecordClose(f);
  EXPECT_EQ(ReadFileBytes("indv.ped").size(), 0u);
  EXPECT_FALSE(FileExists("INDV.PED"));
  // A new name is created as given.
  RecordCreate(f, "Family.Ped", 7);
  RecordCommit(f);
  RecordClose(f);
  EXPECT_TRUE(FileExists("Family.Ped"));
  EraseFile("FAMILY.PED");
  EXPECT_FALSE(FileExists("Family.Ped"));
}

// A record file that is not a whole number of records, or holds more than
// 32,768 of them, is not taken: the run then asks for a rebuild.
TEST_F(FileNames, TheProbeTakesOnlyWholeRecordFilesOfAtMost32768Records) {
  struct Case {
    size_t bytes;
    bool taken;
  };
  const Case cases[] = {{0, true}, {10, false}, {14, true}, {32768u * 7, true}, {32769u * 7, false}};
  for (const Case& c : cases) {
    WriteFileBytes("FAMILY.PED", std::string(c.bytes, 'f'));
    RecordFile f;
    EXPECT_EQ(RecordOpenExisting(f, "FAMILY.PED", 7), c.taken) << c.bytes;
    if (c.taken) {
      EXPECT_EQ(RecordCount(f), static_cast<long>(c.bytes / 7));
    }
    RecordClose(f);
  }
}

// A record file that may only be read still serves every read.
TEST_F(FileNames, AReadOnlyRecordFileIsReadAll) {
  WriteFileBytes("FAMILY.PED", "abcdefghijklmn");
  ASSERT_EQ(chmod("FAMILY.PED", 0444), 0);
  RecordFile f;
  ASSERT_TRUE(RecordOpenExisting(f, "FAMILY.PED", 7));
  uint8_t record[7];
  RecordSeek(f, 1);
  RecordRead(f, record);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record), 7), "hijklmn");
  RecordClose(f);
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
  EXPECT_FALSE(ResolveName("TREE.GED", out, sizeof out));
  // A file whose name differs only in case is found past the folder.
  WriteFileBytes("tree.ged", "x");
  ASSERT_TRUE(ResolveName("TREE.GED", out, sizeof out));
  EXPECT_STREQ(out, "tree.ged");
}
