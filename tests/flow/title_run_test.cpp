// Whole-program runs of the title screen in tmux.
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

class TitleRun : public ScratchFolderTest {};

TEST_F(TitleRun, ShowsTheTitleAndLeavesOnF10WithoutTouchingFiles) {
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
  std::string screen = tmux.Screen();
  EXPECT_NE(screen.find("PEDIGREE CHART PRINT PROGRAM"), std::string::npos);
  EXPECT_NE(screen.find("F10-Exit"), std::string::npos);
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0);
  EXPECT_NE(tmux.Screen().find("PEDIGREE CHART PRINT PROGRAM"), std::string::npos);  // stays readable
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
}
