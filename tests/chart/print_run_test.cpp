// The real program, run in a terminal from the title screen through the
// form and the browse screen to the printed chart, with and without a
// command-line parameter; the chart file must equal the print job's own.
#include <string>

#include "chart/print_job.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "store/records.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n2 PLAC Oslo\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 BIRT\r\n2 DATE 1920\r\n1 FAMC @F2@\r\n"
    "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n1 DEAT\r\n2 DATE 1999\r\n2 PLAC Bergen\r\n"
    "0 @I4@ INDI\r\n1 NAME Ola /Lind/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I4@\r\n1 CHIL @I2@\r\n"
    "0 TRLR\r\n";

class PrintRun : public ScratchFolderTest {
 protected:
  // Title, form (count and page left alone), browse screen, print.
  void RunToPrint(const std::string& command) {
    TmuxSession tmux(folder, command);
    ASSERT_TRUE(tmux.FillForm({.titleKey = "Enter", .gedcom = "tree", .output = "chart.txt"}));
    ASSERT_TRUE(tmux.WaitForText("GEDCOM#")) << tmux.Screen();
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  }
  // The same chart printed here from the record files that the run left.
  std::string PrintHere(int words) {
    StartChoices.compact = words > 0;
    EXPECT_TRUE(RecordOpenExisting(IndividualFile, kIndividualFileName, kIndividualSize));
    EXPECT_TRUE(RecordOpenExisting(FamilyFile, kFamilyFileName, kFamilySize));
    SetDefaultSettings();
    RunSettings.outputName = "HERE.TXT";
    CurrentRecordNo = 1;
    PrintChart();
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    return ReadFileBytes("HERE.TXT");
  }
};

TEST_F(PrintRun, SixGenerationChartsWithAndWithoutAParameter) {
  WriteFileBytes("TREE.GED", kTree);
  RunToPrint(WallchartBinary());
  ASSERT_TRUE(FileExists("CHART.TXT"));
  std::string spaced = ReadFileBytes("CHART.TXT");
  EXPECT_EQ(spaced, PrintHere(0));
  EXPECT_NE(spaced.find("Ada LIND"), std::string::npos);
  EXPECT_NE(spaced.find("Ola LIND"), std::string::npos);

  // --compact, and any word that names no GEDCOM file, as callers have used.
  for (const char* words : {" --compact", " x", " '6 generations'"}) {
    SCOPED_TRACE(words);
    std::remove("CHART.TXT");
    RunToPrint(WallchartBinary() + words);
    std::string compact = ReadFileBytes("CHART.TXT");
    EXPECT_EQ(compact, PrintHere(1));
    EXPECT_LT(compact.size() * 4, spaced.size());
  }
}
}  // namespace
