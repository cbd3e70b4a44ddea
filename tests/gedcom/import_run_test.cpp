// The real program in tmux imports a public GEDCOM file from standard input
// in a fresh folder, and leaves the record files a rebuild should.
#include <gtest/gtest.h>

#include <string>

#include "store/records.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {
IndividualRecord Individual(const std::string& bytes, int n) {
  IndividualRecord r;
  DecodeIndividual(reinterpret_cast<const uint8_t*>(bytes.data()) + n * kIndividualSize, r);
  return r;
}
}  // namespace

class ImportRun : public ScratchFolderTest {};

TEST_F(ImportRun, WashingtonFromStandardInput) {
  std::string gedcom = SourcePath("tests/data/washington.ged");
  TmuxSession tmux(folder, WallchartBinary() + " < '" + gedcom + "'");
  ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
  tmux.Keys("Enter");
  tmux.Keys("F1");  // the form's defaults: empty GEDCOM name, standard input
  // The browse screen follows the import; F10 leaves it (and is harmless
  // when the run has already ended).
  tmux.WaitForText("GEDCOM#", 10000);
  tmux.Keys("F10");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();

  std::string individuals = ReadFileBytes("INDV.PED"), families = ReadFileBytes("FAMILY.PED");
  ASSERT_EQ(individuals.size(), 531u * kIndividualSize);  // records 0 to 530
  ASSERT_EQ(families.size(), 396u * kFamilySize);         // records 0 to 395

  IndividualRecord george = Individual(individuals, 1);
  EXPECT_EQ(george.number, 1);
  EXPECT_EQ(Str(george.name), "George WASHINGTON  [FIRST U.S. +");  // 2 NSFX: the suffix the NAME line lacks
  EXPECT_EQ(Str(george.birthYear), "1732");
  EXPECT_EQ(Str(george.birthPlace), "Wakefield, Popes Creek, Virginia");
  EXPECT_EQ(Str(george.deathYear), "1799");
  EXPECT_EQ(Str(george.deathPlace), "Mount Vernon, Fairfax, Virginia");
  EXPECT_EQ(george.parentFamily, 11);

  IndividualRecord gap = Individual(individuals, 2);  // no @I2@ in the file
  EXPECT_EQ(gap.number, -1);
  EXPECT_EQ(Str(gap.name), "UNKNOWN");

  IndividualRecord augustine = Individual(individuals, 3);
  EXPECT_EQ(Str(augustine.name), "Augustine WASHINGTON  [CAPTAIN]/");
  EXPECT_EQ(Str(augustine.birthYear), "1694");  // 1693/94: the year as counted today
  EXPECT_EQ(augustine.parentFamily, 14);

  FamilyRecord f;
  DecodeFamily(reinterpret_cast<const uint8_t*>(families.data()) + 11 * kFamilySize, f);
  EXPECT_EQ(f.number, 11);
  EXPECT_EQ(f.husband, 3);
  EXPECT_EQ(f.wife, 4);
  EXPECT_EQ(f.childCount, 6);
  DecodeFamily(reinterpret_cast<const uint8_t*>(families.data()), f);
  EXPECT_EQ(f.number, 0);
  EXPECT_EQ(f.husband, -1);
}
