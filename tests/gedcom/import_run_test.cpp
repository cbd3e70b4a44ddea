// The real program in tmux imports a public GEDCOM file from standard input
// in a fresh folder, and leaves the record files a rebuild should; and a
// GEDZIP archive of a file, on standard input and by name, as that file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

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

namespace {
// Imports in a folder of its own: the archive on standard input (gedcom
// empty), or the file named; the record files, or the screen when the
// import fails.
std::string RecordFilesOf(const std::string& folder, const std::string& gedcom, const std::string& input) {
  TmuxSession tmux(folder, WallchartBinary() + (gedcom.empty() ? " < " + input : ""));
  if (gedcom.empty()) {
    if (!tmux.WaitForText("Press any key to continue")) return "no title: " + tmux.Screen();
    tmux.Keys("Enter");
    tmux.Keys("F1");  // the form's defaults: standard input
  } else if (!tmux.FillForm({.gedcom = gedcom.c_str(), .output = "chart.txt"})) {
    return "no form: " + tmux.Screen();
  }
  if (!tmux.WaitForText("F3-Find")) return "no browse screen: " + tmux.Screen();
  tmux.Keys("F10");
  if (tmux.WaitForExit() != 0) return "no exit: " + tmux.Screen();
  return ReadFileBytes(folder + "/INDV.PED") + ReadFileBytes(folder + "/FAMILY.PED");
}
}  // namespace

TEST_F(ImportRun, AGedzipArchiveOnStandardInputAndByName) {
  const std::string bach = ReadFileBytes(SourcePath("tests/data/bach.ged"));
  int error = 0;
  zip_t* z = zip_open("bach.gdz", ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  zip_file_add(z, "gedcom.ged", zip_source_buffer(z, bach.data(), bach.size(), 0), 0);
  zip_file_add(z, "photos/bach.jpg", zip_source_buffer(z, "jpeg", 4, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  z = zip_open("empty.gdz", ZIP_CREATE | ZIP_TRUNCATE, &error);
  zip_file_add(z, "tree.ged", zip_source_buffer(z, bach.data(), bach.size(), 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  for (const char* sub : {"/plain", "/piped", "/named"}) ASSERT_EQ(mkdir((folder + sub).c_str(), 0755), 0);
  WriteFileBytes(folder + "/plain/bach.ged", bach);
  WriteFileBytes(folder + "/named/bach.gdz", ReadFileBytes("bach.gdz"));

  const std::string plain = RecordFilesOf(folder + "/plain", "bach", "");
  ASSERT_GT(plain.size(), 1000u) << plain;
  EXPECT_TRUE(RecordFilesOf(folder + "/piped", "", folder + "/bach.gdz") == plain);
  EXPECT_TRUE(RecordFilesOf(folder + "/named", "bach.gdz", "") == plain);

  // An archive without gedcom.ged says so and leaves no record files.
  TmuxSession tmux(folder, WallchartBinary() + " < empty.gdz");
  ASSERT_TRUE(tmux.WaitForText("Press any key to continue"));
  tmux.Keys("Enter");
  tmux.Keys("F1");
  EXPECT_TRUE(tmux.WaitForText("Standard input is a GEDZIP archive without gedcom.ged: nothing to import"))
      << tmux.Screen();
  EXPECT_EQ(tmux.WaitForExit(), 1) << tmux.Screen();
  EXPECT_EQ(ReadFileBytes("INDV.PED"), "");
}
