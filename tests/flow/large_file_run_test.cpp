// A file larger than the record files in the real program under tmux, made
// by the test: the choice of the root shows with why and the count, a typed
// search narrows it, Enter keeps the pick's ancestors and the browse screen
// opens on the pick, whose chart is printed; Esc on the choice ends the run
// with no file written. --root skips the choice, opens any file's browse
// screen on the person it names, and ends the run when it names no one.
#include <cstdio>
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
  // The browse screen on P204, whose ancestors are all numbered below
  // 32,768 (by cross-reference); F1 prints its chart, and the run ends.
  void PrintFromP204(TmuxSession& tmux) {
    ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
    EXPECT_NE(ScreenRow(tmux.Screen(), 13).find("  204 \xE2\x94\x82 John 204  BRONTE"), std::string::npos)
        << tmux.Screen();
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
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
    PrintFromP204(tmux);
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

TEST_F(LargeFileRun, RootFromTheCommandLineSkipsTheChoice) {
  {
    TmuxSession tmux(folder, WallchartBinary() + " --root @P204@ -o chart.txt big.ged");
    ASSERT_TRUE(tmux.PassTitle());
    tmux.Keys("F1");
    PrintFromP204(tmux);
  }
  EXPECT_NE(ReadFileBytes("chart.txt").find("John 408  BRONTE"), std::string::npos);  // as -o names it
}

TEST_F(LargeFileRun, RootFromTheCommandLineOpensAnyFileOnThatPerson) {
  // A small file numbered in file order: @Ann@ 1, @Bob@ 2, @Cid@ 3.
  WriteFileBytes("small.ged",
                 "0 HEAD\r\n0 @Ann@ INDI\r\n1 NAME Ann /Ash/\r\n1 FAMC @F1@\r\n0 @Bob@ INDI\r\n1 NAME Bob /Ash/\r\n"
                 "0 @Cid@ INDI\r\n1 NAME Cid /Oak/\r\n0 @F1@ FAM\r\n1 HUSB @Bob@\r\n1 WIFE @Cid@\r\n0 TRLR\r\n");
  struct Case {
    const char* root;
    const char* line;  // on row 13
  } cases[] = {{"@Cid@", "   3 \xE2\x94\x82 Cid OAK"}, {"Bob", "   2 \xE2\x94\x82 Bob ASH"}};
  for (const Case& c : cases) {
    TmuxSession tmux(folder, WallchartBinary() + " --root " + c.root + " small.ged");
    ASSERT_TRUE(tmux.PassTitle());
    tmux.Keys("F1");
    ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
    EXPECT_NE(ScreenRow(tmux.Screen(), 13).find(c.line), std::string::npos) << c.root << "\n" << tmux.Screen();
    tmux.Keys("F10");
    EXPECT_EQ(tmux.WaitForExit(), 0);
    std::remove("INDV.PED");
    std::remove("FAMILY.PED");
  }
}

TEST_F(LargeFileRun, ARootThatNamesNoOneEndsTheRun) {
  for (const char* file : {"big.ged", "small.ged"}) {
    WriteFileBytes("small.ged", "0 HEAD\r\n0 @I1@ INDI\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n");
    TmuxSession tmux(folder, WallchartBinary() + " --root @P99999@ " + file);
    ASSERT_TRUE(tmux.PassTitle());
    tmux.Keys("F1");
    EXPECT_TRUE(tmux.WaitForText("holds no individual @P99999@")) << tmux.Screen();
    EXPECT_EQ(tmux.WaitForExit(), 1) << file;
    EXPECT_FALSE(FileExists("INDV.PED")) << file;
  }
}
}  // namespace
