// Hostile GEDCOM files kept under tests/gedcom/data/: the highest record
// numbers, one endless line without a line end, and control and high bytes
// in values. Each must give the import's answer, nothing else.
#include <gtest/gtest.h>

#include <string>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
class Regression : public ScratchFolderTest {
 protected:
  bool Import(const char* name) {
    EXPECT_TRUE(TextOpenRead(GedcomFile, SourcePath(std::string("tests/gedcom/data/") + name).c_str()));
    RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
    RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
    return ImportGedcom();
  }
  void TearDown() override {
    TextClose(GedcomFile);
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    ScratchFolderTest::TearDown();
  }
};
}  // namespace

TEST_F(Regression, HighestRecordNumbersFillEveryGap) {
  ASSERT_TRUE(Import("far_numbers.ged"));
  ASSERT_EQ(IndividualCount(), 32768);
  ASSERT_EQ(FamilyCount(), 32768);
  ReadIndividual(32766);
  EXPECT_EQ(CurrentIndividual.number, -1);
  ReadIndividual(32767);
  EXPECT_EQ(Str(CurrentIndividual.name), "Far AWAY ");
  EXPECT_EQ(CurrentIndividual.parentFamily, 32767);
  ReadFamily(32767);
  EXPECT_EQ(CurrentFamily.number, 32767);
  EXPECT_EQ(CurrentFamily.childCount, 1);
}

TEST_F(Regression, EndlessLineIsOneCutLine) {
  // 96,011 bytes without a line end: one line, cut to 255, whose header
  // names no individual (its type word runs on past "INDI").
  EXPECT_FALSE(Import("endless_line.ged"));
  EXPECT_EQ(IndividualCount(), 0);
  EXPECT_EQ(LastImportFault.fault, kImportNoIndividuals);
}

// High bytes stay as they are; control bytes become "?", so that no GEDCOM
// text can reach the printer as a code.
TEST_F(Regression, HighBytesAreKeptAndControlBytesBecomeQuestionMarks) {
  ASSERT_TRUE(Import("raw_bytes.ged"));
  ReadIndividual(1);
  EXPECT_EQ(Str(CurrentIndividual.name), "?\xff \x9AX ");  // the surname in capitals
  EXPECT_EQ(Str(CurrentIndividual.birthYear), "");         // a date of control bytes holds no digit, so no year
  ReadFamily(1);
  EXPECT_EQ(CurrentFamily.husband, 1);
}
