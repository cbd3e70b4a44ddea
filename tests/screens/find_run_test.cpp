// The find screen in the real program under tmux, on the bundled sample:
// F3 from the browse screen, part of a name typed, a match picked, and the
// chart printed from that person; Alt+3 and Esc on the way.
#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
class FindRun : public ScratchFolderTest {};

TEST_F(FindRun, FindPickAndPrintFromThePick) {
  WriteFileBytes("alder.ged", ReadFileBytes(SourcePath("samples/alder.ged")));
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.FillForm({.gedcom = "alder", .output = "chart.txt"}));
    ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
    const std::string browse = tmux.Screen();

    // Alt+3 opens the list too; Esc brings the browse screen back as it was
    // and does not end the program.
    tmux.Keys("Escape 3");
    ASSERT_TRUE(tmux.WaitForText("Esc-Back")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find(" 101 of 101"), std::string::npos) << tmux.Screen();
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitForText("F3-Find"));
    EXPECT_EQ(tmux.Screen(), browse);

    tmux.Keys("F3");
    ASSERT_TRUE(tmux.WaitForText("Esc-Back")) << tmux.Screen();
    tmux.Keys("-l 'birch jo'");
    ASSERT_TRUE(tmux.WaitForText(" 3 of 101")) << tmux.Screen();
    const std::string list = tmux.Screen();
    EXPECT_EQ(
        ScreenRow(list, 10).find("\xE2\x94\x82     6  John BIRCH                          1939  1986  John BIRCH"), 0u)
        << list;
    EXPECT_NE(ScreenRow(list, 11).find("    12  John BIRCH                          1910  1977  Edward BIRCH"),
              std::string::npos)
        << list;
    tmux.Keys("Down");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
    EXPECT_NE(ScreenRow(tmux.Screen(), 13).find("   12 \xE2\x94\x82 John BIRCH"), std::string::npos) << tmux.Screen();

    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  }
  // The chart's root is the pick: its name opens a line at the root's
  // place, its father is on the chart, the sample's first person is not.
  const std::string chart = ReadFileBytes("CHART.TXT");
  ASSERT_FALSE(chart.empty());
  EXPECT_NE(chart.find("\n John BIRCH ___"), std::string::npos);
  EXPECT_NE(chart.find("Edward BIRCH"), std::string::npos);
  EXPECT_EQ(chart.find("Robin ALDER"), std::string::npos);
}
}  // namespace
