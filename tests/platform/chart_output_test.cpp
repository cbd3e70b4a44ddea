// The chart output's ends: what a spooler is sent before the error report,
// its error messages kept for after the report, a failed print that keeps
// the old file, and a link at the output name replaced, not followed.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "platform/system.h"
#include "platform/text_output.h"
#include "tests/support/test_support.h"

namespace {
TextOutput output;

class ChartOutput : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    path = getenv("PATH") ? getenv("PATH") : "";
    mkdir("bin", 0755);
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    ScratchFolderTest::TearDown();
  }
  // A stand-in `lp` first on PATH.
  void StandIn(const std::string& body) {
    WriteFileBytes("bin/lp", "#!/bin/sh\n" + body + "\n");
    chmod("bin/lp", 0755);
    setenv("PATH", (folder + "/bin:" + path).c_str(), 1);
  }
  std::string path;
};

TEST_F(ChartOutput, ASpoolerGetsWhatWasWrittenBeforeTheErrorReport) {
  StandIn("cat > received");
  EXPECT_EXIT(
      {
        OutputOpen(output, "PRN");
        OutputWrite(output, "first strip\f", 12);
        OutputEndWrite(output);
        OutputWrite(output, "half of the second", 18);  // not yet handed on
        IoFail(kErrorReadShort, kSiteRecordRead, 7);
      },
      ::testing::ExitedWithCode(100), "");
  EXPECT_EQ(ReadFileBytes("received"), "first strip\fhalf of the second");
}

TEST_F(ChartOutput, ASpoolersOwnMessageFollowsTheReportWithTheHint) {
  StandIn("cat > /dev/null\necho 'lp: printer \"desk\" is out of paper' >&2\nexit 1");
  EXPECT_EXIT(
      {
        OutputOpen(output, "PRN");
        OutputWrite(output, "chart", 5);
        OutputClose(output);
      },
      ::testing::ExitedWithCode(101), "^lp: printer \"desk\" is out of paper\nwallchart: .*file instead\\.\n$");
}

TEST_F(ChartOutput, AFailedPrintKeepsTheOldFileAndLeavesNoTemporary) {
  WriteFileBytes("CHART.TXT", "the old chart");
  std::set<std::string> before = FolderEntries(".");
  EXPECT_EXIT(
      {
        OutputOpen(output, "chart.txt");
        OutputWrite(output, "new", 3);
        OutputEndWrite(output);
        IoFail(kErrorReadShort, kSiteRecordRead, 3);
      },
      ::testing::ExitedWithCode(100), "");
  EXPECT_EQ(ReadFileBytes("CHART.TXT"), "the old chart");
  EXPECT_EQ(FolderEntries("."), before);

  // A whole print replaces it, under the name that was found.
  OutputOpen(output, "chart.txt");
  OutputWrite(output, "the new chart", 13);
  OutputClose(output);
  EXPECT_EQ(ReadFileBytes("CHART.TXT"), "the new chart");
  EXPECT_EQ(FolderEntries("."), before);
}

TEST_F(ChartOutput, ALinkAtTheOutputNameIsReplacedAndItsTargetKept) {
  mkdir("elsewhere", 0755);
  WriteFileBytes("elsewhere/precious.txt", "precious");
  ASSERT_EQ(symlink("elsewhere/precious.txt", "CHART.TXT"), 0);
  OutputOpen(output, "CHART.TXT");
  OutputWrite(output, "chart", 5);
  OutputClose(output);
  EXPECT_EQ(ReadFileBytes("elsewhere/precious.txt"), "precious");
  struct stat st;
  ASSERT_EQ(lstat("CHART.TXT", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFileBytes("CHART.TXT"), "chart");
}
}  // namespace
