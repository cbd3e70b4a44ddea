// The print job over a full synthetic ancestry: the strip plan for every
// generation count and page choice, where each person's name line stands,
// the two six-generation charts, the codes around the strips, the
// consistency stop, and the printer reached through the spooler.
#include <sys/stat.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "chart/print_job.h"
#include "flow/command_line.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/script.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "tests/pedigree/record_fixture.h"
#include "tests/support/test_support.h"

namespace {
// The command line "wallchart WORD", which selects the compact chart for
// any word that is not only blanks.
void SetWordCount(const char* line) {
  // The arguments are copied into writable arrays because argv holds non-const pointers, and the
  // list ends with a null pointer as main's does. An empty line still passes a second argument,
  // but a blank one, which leaves the wide chart chosen.
  char program[] = "wallchart";
  char word[64];
  std::snprintf(word, sizeof word, "%s", line);
  char* argv[] = {program, word, nullptr};
  ReadProgramArguments(2, argv);
}

// Gives one part more than there are separators, the last one possibly empty. A strip of 2048
// lines that all end with CR LF therefore splits into 2049 parts, which the line counts below rely
// on.
std::vector<std::string> Split(const std::string& s, const std::string& by) {
  std::vector<std::string> parts;
  size_t at = 0, next;
  while ((next = s.find(by, at)) != std::string::npos) {
    parts.push_back(s.substr(at, next - at));
    at = next + by.size();
  }
  parts.push_back(s.substr(at));
  return parts;
}

// The literal is broken after the first escape because a hex escape takes in all hex digits that
// follow, and "3" would become part of it.
const std::string kSetup = std::string(
    "\x1b"
    "3\x0f"
    "\x1b\x0f",
    5);
// The length is given because the bytes include a NUL, at which a string built from the bare
// literal would end.
const std::string kReset = std::string(
    "\x1b"
    "2"
    "\x12\x00"
    "\x1bT",
    6);

class PrintJob : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    SetDefaultSettings();
    RunSettings.outputName = "chart.txt";
    // The choice of compact or wide chart is global and outlasts a test, so it is set back to wide
    // here.
    SetWordCount("");
    BuildFullTree(12);
    CurrentRecordNo = 1;
  }
  // Reads "chart.txt" whatever output name is set, so a test that changes the name has to end up
  // in that file or read its output itself.
  std::string Print(int generations, char page) {
    RunSettings.generationCount = static_cast<int16_t>(generations);
    RunSettings.pageChoice = page;
    PrintChart();
    return ReadFileBytes("chart.txt");
  }
  // The strips between the setup codes and the reset codes, without their
  // form feeds; checks that the chart is framed by the codes.
  std::vector<std::string> Strips(const std::string& chart) {
    EXPECT_EQ(chart.substr(0, kSetup.size()), kSetup);
    // The min keeps the start inside the string: with a chart shorter than the reset codes the
    // subtraction would wrap around and substr would throw.
    EXPECT_EQ(chart.substr(chart.size() - std::min(chart.size(), kReset.size())), kReset);
    std::string body = chart.substr(kSetup.size(), chart.size() - kSetup.size() - kReset.size());
    // A page choice without a strip leaves nothing between the codes, which is no strip at all
    // rather than one empty strip.
    if (body.empty()) return {};
    EXPECT_EQ(body.back(), '\f');
    // The last form feed is taken off first, as Split would otherwise return an empty strip after
    // it.
    std::vector<std::string> strips = Split(body.substr(0, body.size() - 1), "\f");
    return strips;
  }
};

TEST_F(PrintJob, StripPlanForEveryGenerationCount) {
  SetDefaultSettings();
  // With empty codes an index in a line is its print column, and the chart starts directly with
  // its first strip.
  for (int i = 0; i < 6; i++) RunSettings.codes[i].Clear();  // the bare print columns
  RunSettings.outputName = "chart.txt";
  struct Case {
    int generations;  // as the job prints them
    const char* words;
    int strips;
  } cases[] = {{6, "x", 2}, {6, "", 2}, {9, "", 3}, {10, "", 4}, {11, "", 4}, {12, "", 4}};
  for (const Case& c : cases) {
    SetWordCount(c.words);
    // Six generations without a word are laid out on the line grid of nine: 256 lines a strip
    // instead of 32.
    int g = c.generations == 6 && c.words[0] == '\0' ? 9 : c.generations;
    SCOPED_TRACE("G=" + std::to_string(c.generations) + " spaced as " + std::to_string(g));
    RunSettings.generationCount = static_cast<int16_t>(c.generations);
    RunSettings.pageChoice = 'A';
    PrintChart();
    std::string chart = ReadFileBytes("chart.txt");
    ASSERT_FALSE(chart.empty());
    ASSERT_EQ(chart.back(), '\f');
    std::vector<std::string> strips = Split(chart.substr(0, chart.size() - 1), "\f");
    ASSERT_EQ(static_cast<int>(strips.size()), c.strips);
    for (int s = 1; s <= c.strips; s++) {
      SCOPED_TRACE("strip " + std::to_string(s));
      const std::string& strip = strips[s - 1];
      std::vector<std::string> lines = Split(strip, "\r\n");
      ASSERT_EQ(lines.back(), "");  // every line, the last included, ends with CR LF
      lines.pop_back();
      ASSERT_EQ(lines.size(), size_t(1) << (g - 1));
      // Where every name line of the strip stands: line and first column.
      std::map<int, std::pair<int, int>> found;
      for (size_t l = 0; l < lines.size(); l++) {
        EXPECT_EQ(lines[l].find('\n'), std::string::npos);
        EXPECT_LE(lines[l].size(), 132u);
        // Finds people by the letter P, so the name must be the one text in the tree's cells that
        // contains it. The digits after it give the person, and atoi stops at the underscores that
        // fill the field.
        for (size_t at = lines[l].find('P'); at != std::string::npos; at = lines[l].find('P', at + 1)) {
          int k = std::atoi(lines[l].c_str() + at + 1);
          EXPECT_FALSE(found.count(k)) << "P" << k << " twice";
          found[k] = {static_cast<int>(l) + 1, static_cast<int>(at) + 1};
        }
      }
      std::map<int, std::pair<int, int>> expected;
      // A strip holds three generations, strip s starting with 3s - 2. With 10 generations the
      // fourth strip has just generation 10, in its first column.
      for (int gen = 3 * s - 2; gen <= 3 * s && gen <= c.generations; gen++) {
        // The cells start in columns 2, 46 and 90: column 1 is the connector, and each cell takes
        // 43 columns and a separator.
        int column = 2 + 44 * (gen - (3 * s - 2));
        for (int j = 0; j < (1 << (gen - 1)); j++) {
          int line = gen < g ? (2 * j + 1) << (g - 1 - gen) : j + 1;
          expected[(1 << (gen - 1)) + j] = {line, column};
        }
      }
      // Comparing whole maps catches a person who is missing, out of place or on a strip where
      // they do not belong.
      EXPECT_EQ(found, expected);
    }
  }
}

TEST_F(PrintJob, RootWithoutAncestorsPrintsEveryStripAtFullLength) {
  // The tree has 2^12 - 1 = 4095 people, so the last of them has no parents in it.
  CurrentRecordNo = 4095;  // of the last generation: no parent family
  std::vector<std::string> strips = Strips(Print(12, 'A'));
  ASSERT_EQ(strips.size(), 4u);
  for (const std::string& strip : strips) EXPECT_EQ(Split(strip, "\r\n").size(), 2049u);
  EXPECT_NE(strips[0].find("P4095"), std::string::npos);
  // The second strip may hold nothing but blanks, connectors, underscores, line ends and the
  // superscript codes. The set contains a NUL, so its length of 9 is passed.
  EXPECT_EQ(strips[1].find_first_not_of(" |_\r\n\x1b"
                                        "S\0T",
                                        0, 9),
            std::string::npos);
}

TEST_F(PrintJob, PageChoicePrintsThatStripAloneOrNothing) {
  std::map<int, std::vector<std::string>> all;
  for (int g : {6, 9, 10, 12}) all[g] = Strips(Print(g, 'A'));
  struct Case {
    int generations;
    char page;
    int strip;  // 0: none
  } cases[] = {{10, '2', 2}, {10, '4', 4}, {12, '1', 1}, {12, '3', 3}, {9, '3', 3},
               {6, '3', 0},  {6, '4', 0},  {9, '4', 0},  {6, 'a', 0},  {6, '0', 0}};
  // Without a word six generations use the spacing of nine, yet page 3 still prints nothing. The
  // page letter must be a capital: "a" selects no strip.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.generations) + " generations, page " + c.page);
    std::string chart = Print(c.generations, c.page);
    if (c.strip == 0) {
      EXPECT_EQ(chart, kSetup + kReset);
    } else {
      EXPECT_EQ(chart, kSetup + all[c.generations][c.strip - 1] + "\f" + kReset);
    }
  }
  // Strip 2 of ten generations has 2^9 = 512 lines, and Split adds the empty part after the last
  // CR LF.
  EXPECT_EQ(Split(all[10][1], "\r\n").size(), 513u);
}

TEST_F(PrintJob, SixGenerationsWithoutParametersAreTheFirstTwoStripsOfNine) {
  std::string nine = Print(9, 'A');
  std::string six = Print(6, 'A');
  std::vector<std::string> strips = Strips(nine);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_EQ(six, kSetup + strips[0] + "\f" + strips[1] + "\f" + kReset);
  // Blanks around the word do not matter; the compact chart then has 2^5 = 32 lines a strip.
  SetWordCount(" /x ");
  std::string compact = Print(6, 'A');
  std::vector<std::string> compactStrips = Strips(compact);
  ASSERT_EQ(compactStrips.size(), 2u);
  EXPECT_EQ(Split(compactStrips[0], "\r\n").size(), 33u);
  // The blocks of strip 2 write no codes: superscript is switched on once.
  EXPECT_EQ(compactStrips[1].substr(0, 3), std::string("\x1bS\0", 3));
  EXPECT_EQ(compactStrips[1].find('\x1b', 3), std::string::npos);
}

// The job works out the spacing of a six-generation chart for itself: the
// settings keep the user's choice, so that a second print is the same chart.
TEST_F(PrintJob, ChosenGenerationCountIsLeftAsItWas) {
  for (const char* words : {"", "x"}) {
    SCOPED_TRACE(std::string("words \"") + words + "\"");
    SetWordCount(words);
    std::string first = Print(6, 'A');
    EXPECT_EQ(RunSettings.generationCount, 6);
    EXPECT_EQ(Strips(first).size(), 2u);
    // If the wide layout left its 9 in the settings, this second print would have three strips
    // instead of two.
    EXPECT_EQ(Print(6, 'A'), first);
    EXPECT_EQ(RunSettings.generationCount, 6);
  }
}

TEST_F(PrintJob, CodesAreWrittenWholeAsStored) {
  RunSettings.codes[kSpacingOn] = "AB";
  // Set counts from 1, so this replaces the "B" and the code becomes "A" and a NUL. Code texts may
  // contain NULs, and the job must write them by length.
  RunSettings.codes[kSpacingOn].Set(2, '\0');
  RunSettings.codes[kCompressedOn] = "C";
  RunSettings.codes[kSpacingOff] = "";
  RunSettings.codes[kCompressedOff] = "DEF";
  RunSettings.codes[kSuperscriptOff] = "G";
  RunSettings.codes[kSuperscriptOn] = "H";
  RunSettings.codes[kSuperscriptOn].Append('\0');
  SetWordCount("x");
  std::string chart = Print(6, '2');
  EXPECT_EQ(chart.substr(0, 5), std::string("A\0CH\0", 5));
  // The spacing-off code is empty and writes nothing, so the compressed-off code directly follows
  // the last form feed and superscript-off comes last.
  EXPECT_EQ(chart.substr(chart.size() - 5), std::string("\fDEFG"));
  EXPECT_EQ(Split(chart, "\r\n").size(), 33u);
}

TEST_F(PrintJob, OutputNameIsResolvedInTheFolderAndEmptied) {
  // The old content is far longer than the new chart, so bytes left behind would show. Page 3 of
  // six generations prints no strip, which leaves just the codes to compare.
  WriteFileBytes("chart.txt", std::string(100000, 'x'));
  RunSettings.outputName = "CHART.TXT";
  EXPECT_EQ(Print(6, '3'), kSetup + kReset);
  EXPECT_FALSE(FileExists("CHART.TXT"));
}

// Row 13 and the attribute of its column 35, written when the child ends.
void ReportRow13AtExit() { std::fprintf(stderr, "[%s] %02X\n", ScriptRowText(13).c_str(), ConsoleAttrAt(35, 13)); }

TEST_F(PrintJob, NoticeWhilePrintingFailedOpenAndWriteAndTheScreenClearedAfter) {
  mkdir("SUB", 0755);
  // A folder cannot be opened for writing. EXPECT_EXIT runs the print in a child process, and the
  // exit handler sends row 13 as it then stands to stderr, where the pattern finds the notice
  // still on the screen.
  RunSettings.outputName = "SUB";
  EXPECT_EXIT(
      {
        std::atexit(ReportRow13AtExit);
        PrintChart();
      },
      ::testing::ExitedWithCode(21), "\\[ {34} PRINTING  {36}\\] 0E");  // StyleNotice
  RunSettings.outputName = "/dev/full";                                 // a full disk
  // The device /dev/full opens normally and refuses the data, so this reaches the write error,
  // with an exit code of its own.
  EXPECT_EXIT(Print(12, 'A'), ::testing::ExitedWithCode(101), "");
  RunSettings.outputName = "chart.txt";
  // This print runs in the test's own process and succeeds, so the screen can be looked at
  // afterwards: 25 rows of 80 blanks.
  Print(6, '1');
  std::string blank;
  for (int r = 0; r < 25; r++) blank += std::string(80, ' ') + "\n";
  EXPECT_EQ(ScriptScreenText(), blank);
}

TEST_F(PrintJob, ConsistencyStopEndsBeforeAnyOutput) {
  StartRecordFiles();
  StorePerson(1, {.name = "ROOT", .parentFamily = 1});
  // The family file gets record 0 alone, so the root's parent family 1 lies beyond its end and the
  // job stops.
  StoreCouple(0, -1, -1);
  EXPECT_EXIT(
      {
        std::atexit(ReportRow13AtExit);
        PrintChart();
      },
      ::testing::ExitedWithCode(1), "\\[ {34}WAIT \\. \\. \\.1ROOT1 File=0 {23}\\] 0E");
  // The child process shares the scratch folder, so a chart file it had created before stopping
  // would be found here.
  EXPECT_FALSE(FileExists("chart.txt"));
}

// A stand-in spooler first on PATH for the printer "PRN".
class Printer : public PrintJob {
 protected:
  void SetUp() override {
    PrintJob::SetUp();
    path = getenv("PATH");
    mkdir("bin", 0755);
  }
  void TearDown() override {
    setenv("PATH", path.c_str(), 1);
    PrintJob::TearDown();
  }
  void StandIn(const std::string& name, const std::string& body) {
    WriteFileBytes("bin/" + name, "#!/bin/sh\n" + body + "\n");
    chmod(("bin/" + name).c_str(), 0755);
  }
  std::string path;
};

TEST_F(Printer, PrnGoesToTheSpoolerByteForByte) {
  SetWordCount("x");
  // The same chart goes to a file first, and these bytes are what the spooler has to receive.
  std::string file = Print(6, 'A');
  StandIn("lp", "[ \"$1 $2\" = \"-o raw\" ] || exit 3\n/bin/cat > '" + folder + "/received'");
  setenv("PATH", (folder + "/bin:" + path).c_str(), 1);
  // Lower case selects the printer as well.
  RunSettings.outputName = "prn";
  PrintChart();
  EXPECT_EQ(ReadFileBytes("received"), file);
}

TEST_F(Printer, MissingOrFailingSpoolerEndsWithTheErrorReportAndTheHint) {
  // Both spooler commands fail, so that falling back from one to the other cannot succeed.
  StandIn("lp", "exit 1");
  StandIn("lpr", "exit 1");
  RunSettings.outputName = "PRN";
  EXPECT_EXIT(
      {
        setenv("PATH", (folder + "/nothing").c_str(), 1);
        PrintChart();
      },
      ::testing::ExitedWithCode(2), "write the chart to a file instead");
  EXPECT_EXIT(
      {
        setenv("PATH", (folder + "/bin").c_str(), 1);
        PrintChart();
      },
      ::testing::ExitedWithCode(101), "write the chart to a file instead");
}
}  // namespace
