// A file larger than the record files in the real program under tmux, made
// by the test: the choice of the root shows with why and the count, a typed
// search narrows it, Enter keeps the pick's ancestors and the browse screen
// opens on the pick, whose chart is printed; Esc on the choice ends the run
// with no file written.
#include <string>

#include "tests/support/large_tree.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
class LargeFileRun : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    WriteFileBytes("big.ged", MakeLargeTree(33000).Text());
  }
};

TEST_F(LargeFileRun, TheChosenRootOpensTheBrowseScreenAndGivesItsChart) {
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.FillForm({.gedcom = "big", .output = "chart.txt"}));
    ASSERT_TRUE(tmux.WaitForText("Choose whose ancestors to keep.")) << tmux.Screen();
    const std::string choice = tmux.Screen();
    EXPECT_EQ(ScreenRow(choice, 5), " This file holds 33,000 people; the record files hold 32,767.") << choice;
    EXPECT_NE(choice.find(" 33,000 of 33,000"), std::string::npos) << choice;
    tmux.Keys("-l 'john 20 bront'");
    ASSERT_TRUE(tmux.WaitForText(" 391 of 33,000")) << tmux.Screen();
    const std::string first = ScreenRow(tmux.Screen(), 10);
    EXPECT_NE(first.find("John 120  BRONTE"), std::string::npos) << first;
    EXPECT_NE(first.find("          1900  @P120@"), std::string::npos) << first;  // no birth year
    tmux.Keys("Down");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
    // The ancestors of P204 are all numbered below 32,768: by cross-reference.
    EXPECT_NE(ScreenRow(tmux.Screen(), 13).find("  204 \xE2\x94\x82 John 204  BRONTE"), std::string::npos)
        << tmux.Screen();
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  }
  const std::string chart = ReadFileBytes("CHART.TXT");
  EXPECT_NE(chart.find("John 204  BRONTE"), std::string::npos);
  EXPECT_NE(chart.find("John 408  BRONTE"), std::string::npos);  // the father
  EXPECT_EQ(chart.find("Mary 1  SMITH"), std::string::npos);     // not an ancestor
}

TEST_F(LargeFileRun, EscOnTheChoiceWritesNoFile) {
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.FillForm({.gedcom = "big", .output = "chart.txt"}));
  ASSERT_TRUE(tmux.WaitForText("Choose whose ancestors to keep.")) << tmux.Screen();
  tmux.Keys("Escape");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
  EXPECT_FALSE(FileExists("CHART.TXT"));
}
}  // namespace
