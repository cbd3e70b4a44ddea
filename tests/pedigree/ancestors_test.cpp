// The ancestor walk over small record files: missing parents, a person
// reached twice, the 4096 bound, the consistency stop, and Power.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "kit/screen_text.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/script.h"
#include "tests/pedigree/record_fixture.h"
#include "tests/support/test_support.h"

namespace {
class AncestorWalk : public ScratchFolderTest {
 protected:
  // Every position the walk filled, with its record number.
  std::map<int, int> Filled() {
    std::map<int, int> filled;
    for (int k = 1; k <= kAncestorPositions; k++)
      if (AncestorTable[k] != -1) filled[k] = AncestorTable[k];
    return filled;
  }
  void Walk(int16_t root) {
    for (int k = 1; k <= kAncestorPositions; k++) AncestorTable[k] = 77;  // leftovers of a walk before
    ClearAncestorTable();
    FillAncestors(root, 1);
  }
};

PersonFacts Child(int16_t family) {
  PersonFacts p;
  p.parentFamily = family;
  return p;
}

TEST_F(AncestorWalk, RootWithoutParentFamilyFillsOnlyPositionOne) {
  StartRecordFiles();
  StorePerson(1, {});
  StorePerson(2, Child(1));
  StoreCouple(1, 1, 1);
  Walk(1);
  EXPECT_EQ(Filled(), (std::map<int, int>{{1, 1}}));
}

TEST_F(AncestorWalk, MissingHusbandLeavesFatherLineEmptyAndWalksMother) {
  StartRecordFiles();
  StorePerson(1, Child(1));  // root
  StorePerson(2, {});        // never reached: the family names no husband
  StorePerson(3, Child(2));  // mother, whose parents are 4 and 5
  StorePerson(4, {});
  StorePerson(5, {});
  StoreCouple(1, -1, 3);
  StoreCouple(2, 4, 5);
  Walk(1);
  EXPECT_EQ(Filled(), (std::map<int, int>{{1, 1}, {3, 3}, {6, 4}, {7, 5}}));
}

TEST_F(AncestorWalk, AncestorReachedTwiceStandsAtBothPositionsWithHisAncestry) {
  // The parents are cousins: both grandfathers' family line leads to 9.
  StartRecordFiles();
  StorePerson(1, Child(1));
  StorePerson(2, Child(2));
  StorePerson(3, Child(3));
  StorePerson(9, Child(4));  // husband in both families 2 and 3
  StorePerson(10, {});
  StorePerson(11, {});
  StorePerson(12, {});
  StorePerson(13, {});
  StoreCouple(1, 2, 3);
  StoreCouple(2, 9, 10);
  StoreCouple(3, 9, 11);
  StoreCouple(4, 12, 13);
  Walk(1);
  EXPECT_EQ(Filled(),
            (std::map<int, int>{
                {1, 1}, {2, 2}, {3, 3}, {4, 9}, {5, 10}, {6, 9}, {7, 11}, {8, 12}, {9, 13}, {12, 12}, {13, 13}}));
}

TEST_F(AncestorWalk, FatherLineReachesPosition4096AndStopsThere) {
  // Person k is the father of person k - 1, thirteen generations and more;
  // the man at 4096 has a parent family whose husband has no record, so a
  // walk past the table's end would fail its read.
  StartRecordFiles();
  for (int k = 1; k <= 13; k++) StorePerson(static_cast<int16_t>(k), Child(static_cast<int16_t>(k)));
  for (int k = 1; k <= 13; k++) StoreCouple(static_cast<int16_t>(k), static_cast<int16_t>(k == 13 ? 999 : k + 1), -1);
  Walk(1);
  std::map<int, int> expected;
  for (int g = 0; g <= 12; g++) expected[1 << g] = g + 1;
  EXPECT_EQ(Filled(), expected);
}

TEST_F(AncestorWalk, FamilyZeroAndTheLastFamilyAreRead) {
  StartRecordFiles();
  StorePerson(1, Child(0));
  StorePerson(2, Child(3));  // family 3 is the last record of the family file
  StorePerson(3, {});
  StorePerson(4, {});
  StorePerson(5, {});
  StoreCouple(0, 2, 3);
  StoreCouple(3, 4, 5);
  ASSERT_EQ(FamilyCount(), 4);
  Walk(1);
  EXPECT_EQ(Filled(), (std::map<int, int>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
}

// Dumps row 13, the keys left and the colours of the message when the child ends, for the death test.
void ReportScreenAtExit() {
  std::fprintf(stderr, "[%s] keys left %d, style %02X\n", ScriptRowText(13).c_str(), ScriptKeysLeft(),
               ConsoleAttrAt(45, 13));
}

TEST_F(AncestorWalk, FamilyNumberAtTheFileEndTakesTheConsistencyStop) {
  StartRecordFiles();
  for (int k = 1; k <= 11; k++) StorePerson(static_cast<int16_t>(k), {});
  StorePerson(12, {.name = "ANNA BELL", .parentFamily = 250});
  StorePerson(13, Child(1));  // root, daughter of 12
  StoreCouple(1, -1, 12);
  StoreCouple(199, -1, -1);
  ASSERT_EQ(FamilyCount(), 200);
  // As both callers leave it: the notice at column 35 of row 13.
  ShowWaitNotice();
  ScriptType("x");
  EXPECT_EXIT(
      {
        std::atexit(ReportScreenAtExit);
        FillAncestors(13, 1);
      },
      ::testing::ExitedWithCode(1),
      "\\[ {34}WAIT \\. \\. \\.12ANNA BELL250 File=199 {13}\\] keys left 0, style 07");  // StyleNormal
}

TEST_F(AncestorWalk, ConsistencyStopComparesWithTheRecordCountItself) {
  StartRecordFiles();
  StorePerson(1, Child(4));
  StoreCouple(3, -1, -1);
  ASSERT_EQ(FamilyCount(), 4);
  ShowWaitNotice();
  EXPECT_EXIT(
      {
        std::atexit(ReportScreenAtExit);
        FillAncestors(1, 1);
      },
      ::testing::ExitedWithCode(1), "WAIT \\. \\. \\.1UNKNOWN4 File=3 ");
}

TEST(Power, SmallPowersAndNonPositiveExponents) {
  struct Case {
    int16_t base, exponent, result;
  } cases[] = {{2, 0, 1}, {2, -3, 1}, {2, 1, 2}, {2, 5, 32}, {2, 8, 256}, {3, 3, 27}, {2, 16, 0}, {-2, 3, -8}};
  for (const Case& c : cases) EXPECT_EQ(Power(c.base, c.exponent), c.result) << c.base << "^" << c.exponent;
}
}  // namespace
