// The find screen in the real program under tmux, on the bundled sample:
// F3 from the browse screen, part of a name typed, a match picked, and the
// chart printed from that person; Alt+3 and Esc on the way. And a file of
// names in other scripts, found by words typed in those scripts.
#include <string>

#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
class FindRun : public ScratchFolderTest {};

TEST_F(FindRun, FindPickAndPrintFromThePick) {
  CopySample("alder.ged", "alder.ged");
  {
    TmuxSession tmux(folder, WallchartBinary());
    ASSERT_TRUE(tmux.ReachBrowse({.gedcom = "alder", .output = "chart.txt"}));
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

// A file of names in other scripts: the browse screen shows them in Latin
// letters, and words typed in those scripts find them.
TEST_F(FindRun, NamesInOtherScriptsAreShownAndFoundInLatinLetters) {
  WriteFileBytes("tree.ged",
                 "0 HEAD\r\n1 CHAR UTF-8\r\n"
                 "0 @I1@ INDI\r\n1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD "
                 "/\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/\r\n1 FAMC @F1@\r\n"  // Иван /Смирнов/
                 "0 @I2@ INDI\r\n1 NAME \xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7 "
                 "/\xCE\x9A\xCE\xBF\xCF\x8D\xCF\x83\xCE\xB7/\r\n"  // Ελένη /Κούση/
                 "0 @I3@ INDI\r\n1 NAME Torf-Einar /M\xC3\xB8rejarl/\r\n"
                 "0 @F1@ FAM\r\n1 HUSB @I3@\r\n1 WIFE @I2@\r\n1 CHIL @I1@\r\n0 TRLR\r\n");
  TmuxSession tmux(folder, WallchartBinary());
  ASSERT_TRUE(tmux.ReachBrowse({.gedcom = "tree", .output = "chart.txt"}));
  EXPECT_NE(tmux.Screen().find("Ivan SMIRNOV"), std::string::npos) << tmux.Screen();
  tmux.Keys("F3");
  ASSERT_TRUE(tmux.WaitForText("Esc-Back")) << tmux.Screen();
  tmux.Keys("-l '\xD1\x81\xD0\xBC\xD0\xB8\xD1\x80'");  // смир
  ASSERT_TRUE(tmux.WaitForText(" 1 of 3")) << tmux.Screen();
  EXPECT_EQ(ScreenRow(tmux.Screen(), 6), " Find => smir");
  EXPECT_NE(ScreenRow(tmux.Screen(), 10).find("     1  Ivan SMIRNOV                        "), std::string::npos)
      << tmux.Screen();
  EXPECT_NE(ScreenRow(tmux.Screen(), 10).find("Torf-Einar MOREJARL"), std::string::npos) << tmux.Screen();
  tmux.Keys("BSpace BSpace BSpace BSpace");
  tmux.Keys("-l '\xCE\xB5\xCE\xBB\xCE\xAD'");  // ελέ: ε is a code page 437 letter, and Greek all the same
  ASSERT_TRUE(tmux.WaitForText(" 1 of 3")) << tmux.Screen();
  EXPECT_EQ(ScreenRow(tmux.Screen(), 6), " Find => ele");
  EXPECT_NE(ScreenRow(tmux.Screen(), 10).find("     2  Eleni KOUSI"), std::string::npos) << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("F3-Find")) << tmux.Screen();
  tmux.Keys("F10");
  EXPECT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
}
}  // namespace
