// The index of a file over the record files' limit, made by the test: every
// record found, cross-references looked up, the rows of the find list as
// the import would store them, and the links that the ancestors follow.
#include "gedcom/large_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>

#include "gedcom/lines.h"
#include "tests/support/large_tree.h"
#include "tests/support/test_support.h"

namespace {
constexpr int kPeople = 33000;

class LargeFile : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    WriteFileBytes("BIG.GED", MakeLargeTree(kPeople).Text());
    ASSERT_TRUE(TextOpenRead(GedcomFile, "BIG.GED"));
    ASSERT_EQ(LinesStart(), LinesStartResult::kStarted);
    IndexLargeFile(kPeople, kPeople / 2);
  }
  void TearDown() override {
    FreeLargeFile();
    TextClose(GedcomFile);
    ScratchFolderTest::TearDown();
  }
};

long PersonOf(const char* xref) { return LargeFileIndividualOf(xref, static_cast<int>(std::strlen(xref))); }
}  // namespace

TEST_F(LargeFile, FindsEveryRecordAndLooksUpCrossReferences) {
  EXPECT_EQ(LargeFileIndividualCount(), kPeople);
  EXPECT_EQ(LargeFileFamilyCount(), kPeople / 2);
  EXPECT_EQ(PersonOf("P1"), 0);
  EXPECT_EQ(PersonOf("P32768"), 32767);
  EXPECT_EQ(PersonOf("P33000"), kPeople - 1);
  EXPECT_EQ(PersonOf("P33001"), -1);
  EXPECT_EQ(PersonOf("F12"), -1);  // a family's cross-reference is no person's
  EXPECT_EQ(PersonOf("S1"), -1);
  EXPECT_EQ(PersonOf("P"), -1);
}

TEST_F(LargeFile, RowsShowWhatTheImportStores) {
  const FilePeople people = LargeFilePeople();
  ASSERT_EQ(people.count, kPeople);
  struct Case {
    const char* xref;
    const char* name;
    const char* birth;
    const char* death;
  } cases[] = {
      {"@P1@", "Mary 1  SMITH ", "2000", ""},
      {"@P12@", "John 12  BRONTE ", "1925", "1900"},  // capital E with diaeresis: no such letter in code page 437
      {"@P10@", "John 10  SMITH ", "", ""},           // no birth
      {"@P32999@", "Mary 32999  SMITH ", "1625", ""},
  };
  for (const Case& c : cases) {
    const std::string bare(c.xref + 1, std::strlen(c.xref) - 2);
    const long person = PersonOf(bare.c_str());
    ASSERT_GE(person, 0) << c.xref;
    FixedString<34> name;
    FixedString<4> birth, death;
    Text xref;
    people.row(person, name, birth, death, xref);
    EXPECT_EQ(Str(xref), c.xref);
    EXPECT_EQ(Str(name), c.name) << c.xref;
    EXPECT_EQ(Str(birth), c.birth) << c.xref;
    EXPECT_EQ(Str(death), c.death) << c.xref;
    people.name(person, name);
    EXPECT_EQ(Str(name), c.name) << c.xref;
  }
}

TEST_F(LargeFile, LinksLeadToTheParents) {
  const AncestryLinks links = LargeFileLinks();
  // The individuals come first in the file, then the families: Fk is family k - 1.
  EXPECT_EQ(links.parentFamily(PersonOf("P9")), 8);
  EXPECT_EQ(links.parentFamily(PersonOf("P16500")), 16499);
  EXPECT_EQ(links.parentFamily(PersonOf("P16501")), -1);  // no FAMC line
  EXPECT_EQ(links.parentFamily(PersonOf("P14")), 13);     // the birth family, an adoptive one after it
  EXPECT_EQ(links.parentFamily(PersonOf("P22")), 21);     // and before it
  long husband = 0, wife = 0;
  links.parents(8, husband, wife);
  EXPECT_EQ(husband, PersonOf("P18"));
  EXPECT_EQ(wife, PersonOf("P19"));
  links.parents(16499, husband, wife);  // F16500: no wife in a file of an even count
  EXPECT_EQ(husband, PersonOf("P33000"));
  EXPECT_EQ(wife, -1);

  // P9's ancestors: the heap below it, twelve generations down to P18432..P20479.
  Ancestry a;
  KeepAncestors(PersonOf("P9"), links, kPeople, kPeople / 2, 32767, a);
  EXPECT_EQ(a.peopleCount, 4095);
  EXPECT_EQ(a.familyCount, 2047);
  EXPECT_EQ(a.generations, 12);
  EXPECT_TRUE(a.complete);
  FreeAncestry(a);
}
