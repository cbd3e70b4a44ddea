// A newcomer's first session with the real program in a terminal: the
// sample tree imported, the browse screen tried, the preview opened and
// closed, a chart printed to a file; then a second run that reuses the
// record files without the GEDCOM file.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
// Row 13 of the browse screen, where the individual on show stands.
std::string BrowseLine(TmuxSession& tmux) { return ScreenRow(tmux.Screen(), 13); }

class Journey : public ScratchFolderTest {};

TEST_F(Journey, ImportBrowsePreviewPrintThenReuse) {
  CopySample("alder.ged", "alder.ged");
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.ReachBrowse({.gedcom = "alder", .output = "chart.txt"}));

    EXPECT_NE(BrowseLine(tmux).find("   1 \xE2\x94\x82 Robin ALDER"), std::string::npos) << BrowseLine(tmux);
    tmux.Keys("Down");
    ASSERT_TRUE(tmux.WaitForText("Edward ALDER")) << tmux.Screen();
    tmux.Keys("Up");
    ASSERT_TRUE(tmux.WaitForText("Robin ALDER"));
    tmux.Keys("-l 3");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("Mary BIRCH")) << tmux.Screen();
    tmux.Keys("-l 1");
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitForText("Robin ALDER"));
    std::string browse = tmux.Screen();

    tmux.Keys("F4");
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue")) << tmux.Screen();
    EXPECT_NE(tmux.Screen().find("Edward ALDER"), std::string::npos);  // the father's box
    EXPECT_NE(tmux.Screen().find("Mary BIRCH"), std::string::npos);    // the mother's box
    tmux.Keys("Escape");
    ASSERT_TRUE(tmux.WaitForText("F4-Preview"));
    EXPECT_EQ(tmux.Screen(), browse);  // restored exactly, and Esc did not end the screen

    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  }
  std::string chart = ReadFileBytes("CHART.TXT");
  ASSERT_FALSE(chart.empty());
  // Six generations with the spacing of nine: two strips of 256 lines.
  EXPECT_EQ(std::count(chart.begin(), chart.end(), '\f'), 2);
  EXPECT_EQ(std::count(chart.begin(), chart.end(), '\n'), 512);
  EXPECT_NE(chart.find("Robin ALDER"), std::string::npos);
  const std::string individuals = ReadFileBytes("INDV.PED");
  const std::string families = ReadFileBytes("FAMILY.PED");
  ASSERT_FALSE(individuals.empty());

  // The second run finds the record files: no GEDCOM file is asked for.
  std::remove("alder.ged");
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
    tmux.Keys("Space");
    ASSERT_TRUE(tmux.WaitForText("(Y/N)"));  // the rebuild question, left at N
    tmux.Keys("F1");
    ASSERT_TRUE(tmux.WaitForText("Robin ALDER")) << tmux.Screen();
    tmux.Keys("F10");
    ASSERT_EQ(tmux.WaitForExit(), 0);
  }
  EXPECT_EQ(ReadFileBytes("INDV.PED"), individuals);
  EXPECT_EQ(ReadFileBytes("FAMILY.PED"), families);
}
}  // namespace
