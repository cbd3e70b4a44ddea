// Bad starts with the real program in a terminal: F1 straight away with an
// empty GEDCOM name reads no keyboard as a file, and a person whose
// references name no record still gets a chart.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

class BadStartRun : public ScratchFolderTest {};

TEST_F(BadStartRun, AnEmptyGedcomNameInATerminalEndsWithAHint) {
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.PassTitle());
  tmux.Keys("F1");
  ASSERT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("No GEDCOM file: type its name, or start wallchart < FILE"), std::string::npos)
      << tmux.Screen();
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
}

TEST_F(BadStartRun, APersonWithDanglingReferencesIsCharted) {
  WriteFileBytes("tree.ged",
                 "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Loose/\r\n1 FAMC @F7@\r\n"
                 "0 @I2@ INDI\r\n1 NAME Bo /Loose/\r\n1 FAMC @F1@\r\n"
                 "0 @F1@ FAM\r\n1 HUSB @I9@\r\n1 WIFE @I1@\r\n0 TRLR\r\n");
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.ReachBrowse({.gedcom = "tree", .output = "chart.txt"}));
  tmux.Keys("-l 2");
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitForText("Bo LOOSE")) << tmux.Screen();
  tmux.Keys("F4");
  ASSERT_TRUE(tmux.WaitForText("Ann LOOSE")) << tmux.Screen();  // the mother; no father
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("F4-Preview"));
  tmux.Keys("F1");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  std::string chart = ReadFileBytes("CHART.TXT");
  EXPECT_NE(chart.find("Bo LOOSE"), std::string::npos);
  EXPECT_NE(chart.find("Ann LOOSE"), std::string::npos);
}
