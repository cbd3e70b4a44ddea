// Record files made by anything: codes in a stored name or place (bytes
// below 32, and 127) reach neither the terminal nor the printer as codes,
// on the screen, in the line after printing or in the chart; they are
// shown as "?". The real program in a terminal, printing to a file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records.h"
#include "tests/support/pty_run.h"
#include "tests/support/test_support.h"

class CraftedRecords : public ScratchFolderTest {};

TEST_F(CraftedRecords, CodesInStoredTextsAreShownAsQuestionMarks) {
  ClearIndividual();
  IndividualRecord gap = CurrentIndividual;
  IndividualRecord root = CurrentIndividual;
  root.number = 1;
  root.name = "EVE \x1b[31mRED\x7f /X/";
  root.birthYear = "1900";
  root.birthPlace = "BELL\x07TOWN, \x1b]0;TITLE\x07";
  FamilyRecord none = {0, 0, 0, 0};
  WriteRecordFiles({gap, root}, {none});
  std::string storedIndividuals = ReadFileBytes("INDV.PED");
  // Title, form (12 generations, the output CHART.TXT), root 1, the print.
  std::string keys = std::string(" 12\r\r\rCHART.TXT") + "\x1bOP" + "1\r" + "\x1bOP";
  PtyRun run = RunInPty(WALLCHART_BINARY, folder, {}, keys);
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_TRUE(Holds(run.out, "12-generation chart of EVE ?[31mRED? /X/")) << run.out;
  std::string chart = ReadFileBytes("CHART.TXT");
  EXPECT_TRUE(Holds(chart, "EVE ?[31mRED? /X/"));
  EXPECT_TRUE(Holds(chart, "BELL?TOWN, ?]0;TITLE?"));
  for (const std::string& code : {std::string("\x1b[31mRED"), std::string("\x1b]0;"), std::string("\x07")}) {
    EXPECT_FALSE(Holds(run.out, code)) << "the terminal got a code of the stored texts";
    EXPECT_FALSE(Holds(chart, code)) << "the chart got a code of the stored texts";
  }
  EXPECT_EQ(ReadFileBytes("INDV.PED"), storedIndividuals);  // shown masked, kept as stored
}
