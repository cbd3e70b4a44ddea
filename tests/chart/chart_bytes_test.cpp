// The chart bytes of the sample tree and of a full synthetic tree, to a
// file and through the spooler, against readable golden files of the bytes
// the program has always written (tests/data/golden/chart_*.txt).
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "chart/print_job.h"
#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "store/records.h"
#include "tests/support/golden.h"
#include "tests/support/test_support.h"

namespace {
void ImportSample() {
  ASSERT_TRUE(TextOpenRead(GedcomFile, SourcePath("samples/alder.ged").c_str()));
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  ASSERT_TRUE(ImportGedcom());
  TextClose(GedcomFile);
}

// Every one of the 4095 positions of a 12-generation chart holds a distinct
// person with every field filled; the couple of family k is 2k and 2k + 1.
void WriteFullTree() {
  std::vector<IndividualRecord> people(kFullTreePeople + 1);
  std::vector<FamilyRecord> families(kFullTreeFamilies + 1);
  ClearIndividual();
  people[0] = CurrentIndividual;
  people[0].number = -1;
  families[0] = FamilyRecord{-1, -1, -1, 0};
  for (int k = 1; k <= kFullTreePeople; k++) {
    MakeFullTreePerson(k);
    people[k] = CurrentIndividual;
  }
  for (int k = 1; k <= kFullTreeFamilies; k++) families[k] = FullTreeFamily(k);
  WriteRecordFiles(people, families);
}

struct ChartCase {
  bool sample;  // the sample tree, else the full synthetic tree
  int16_t generations;
  int words;  // command-line words
  char page;
  size_t size;
};

const ChartCase kCases[] = {
    {true, 6, 0, 'A', 38547},   {true, 6, 1, 'A', 7142},     {true, 9, 0, 'A', 72855},  {true, 10, 0, '3', 69132},
    {true, 11, 0, 'A', 339480}, {true, 12, 0, 'A', 702488},  {false, 9, 0, 'A', 72855}, {false, 10, 0, 'A', 160920},
    {false, 11, 0, '4', 92175}, {false, 12, 0, 'A', 702488},
};

// tests/data/golden/chart_sample_12_A.txt, chart_full_11_4.txt, ...; a
// command-line word adds "_word".
std::string GoldenName(const ChartCase& c) {
  return std::string("chart_") + (c.sample ? "sample_" : "full_") + std::to_string(c.generations) + "_" + c.page +
         (c.words ? "_word" : "");
}

class ChartBytes : public ScratchFolderTest {
 protected:
  std::string Print(const ChartCase& c, const char* output) {
    StartChoices.compact = c.words > 0;
    if (c.sample)
      ImportSample();
    else
      WriteFullTree();
    SetDefaultSettings();
    RunSettings.generationCount = c.generations;
    RunSettings.pageChoice = c.page;
    RunSettings.outputName = output;
    CurrentRecordNo = 1;
    PrintChart();
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    return ReadFileBytes(std::string(output) == "PRN" ? "spooled.bin" : output);
  }
};

TEST_F(ChartBytes, FileOutputUnchanged) {
  for (const ChartCase& c : kCases) {
    std::string bytes = Print(c, "CHART.TXT");
    EXPECT_EQ(bytes.size(), c.size) << c.sample << " " << c.generations << " " << c.page;
    ExpectGolden(GoldenName(c), ReadableBytes(bytes));
  }
}

// A stand-in spooler on PATH keeps what it is sent; it must get the same bytes.
TEST_F(ChartBytes, SpoolerGetsEveryStrip) {
  WriteFileBytes("lp", "#!/bin/sh\ncat > spooled.bin\n");
  chmod("lp", 0755);
  std::string path = std::string(getenv("PATH") ? getenv("PATH") : "");
  setenv("PATH", (folder + ":" + path).c_str(), 1);
  for (const ChartCase& c : {kCases[5], kCases[9]}) {
    std::string bytes = Print(c, "PRN");
    EXPECT_EQ(bytes.size(), c.size) << c.sample << " " << c.generations;
    ExpectGolden(GoldenName(c), ReadableBytes(bytes));
  }
  setenv("PATH", path.c_str(), 1);
}
}  // namespace
