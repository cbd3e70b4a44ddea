// The import over small inline GEDCOM files: the minimal file, lines in any
// order within a record, records of every kind in any order, numbering by
// cross-reference or in file order, references that name nothing, line
// ends and long lines, and the failures with what the screen shows.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "kit/display.h"
#include "kit/keys.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/golden.h"
#include "tests/support/large_tree.h"
#include "tests/support/test_support.h"

namespace {
struct Imported {
  bool ok = false;
  std::vector<IndividualRecord> individuals;
  std::vector<FamilyRecord> families;
  std::string screen;
};

class Import : public ScratchFolderTest {
 protected:
  // Imports the GEDCOM text through the real files and decodes both record
  // files byte by byte from disk.
  Imported Run(const std::string& gedcom) {
    WriteFileBytes("TREE.GED", gedcom);
    Imported r;
    EXPECT_TRUE(TextOpenRead(GedcomFile, "TREE.GED"));
    RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
    RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
    r.ok = ImportGedcom();
    TextClose(GedcomFile);
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    r.screen = ScriptScreenText();
    std::string bytes = ReadFileBytes(kIndividualFileName);
    EXPECT_EQ(bytes.size() % kIndividualSize, 0u);
    for (size_t at = 0; at + kIndividualSize <= bytes.size(); at += kIndividualSize) {
      IndividualRecord rec;
      DecodeIndividual(reinterpret_cast<const uint8_t*>(bytes.data() + at), rec);
      r.individuals.push_back(rec);
    }
    bytes = ReadFileBytes(kFamilyFileName);
    EXPECT_EQ(bytes.size() % kFamilySize, 0u);
    for (size_t at = 0; at + kFamilySize <= bytes.size(); at += kFamilySize) {
      FamilyRecord rec;
      DecodeFamily(reinterpret_cast<const uint8_t*>(bytes.data() + at), rec);
      r.families.push_back(rec);
    }
    return r;
  }
};

// CR LF line ends for the fixtures below.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

const char kHead[] = "0 HEAD";
const char kTrailer[] = "0 TRLR";

void ExpectBlank(const IndividualRecord& r) {
  EXPECT_EQ(r.number, -1);
  EXPECT_EQ(Str(r.name), "UNKNOWN");
  EXPECT_EQ(r.birthYear.len + r.deathYear.len + r.christeningYear.len, 0);
  EXPECT_EQ(r.birthPlace.len + r.deathPlace.len + r.christeningPlace.len + r.residencePlace.len, 0);
  EXPECT_EQ(r.parentFamily, -1);
}

void ExpectFamily(const FamilyRecord& f, int number, int husband, int wife, int children) {
  EXPECT_EQ(f.number, number);
  EXPECT_EQ(f.husband, husband);
  EXPECT_EQ(f.wife, wife);
  EXPECT_EQ(f.childCount, children);
}

std::string Row(const std::string& screen, int row) { return screen.substr((row - 1) * 81, 80); }
}  // namespace

TEST_F(Import, MinimalFileGivesBlankRecordsZeroAndTheWorkingScreen) {
  Imported r = Run(Lines({kHead, "1 SOUR X", "0 @I1@ INDI", "1 NAME John /Smith/", "0 @I2@ INDI", "1 NAME Mary /Jones/",
                          "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 3u);
  ExpectBlank(r.individuals[0]);
  EXPECT_EQ(r.individuals[1].number, 1);
  EXPECT_EQ(Str(r.individuals[1].name), "John SMITH ");
  EXPECT_EQ(r.individuals[2].number, 2);
  EXPECT_EQ(Str(r.individuals[2].name), "Mary JONES ");
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[0], 0, -1, -1, 0);
  ExpectFamily(r.families[1], 1, 1, 2, 0);

  EXPECT_EQ(Row(r.screen, 12).substr(32, 13), "WORKING . . .");
  EXPECT_EQ(Row(r.screen, 14).substr(25, 28), "Processing Individual #    2");
  EXPECT_EQ(Row(r.screen, 15).substr(25, 28), "    Processing Family #    1");
  EXPECT_EQ(ScriptBeeps(), 0);
  SetStyle(StyleFrame);
  uint8_t frame = ConsoleAttribute();
  SetStyle(StyleNormal);
  EXPECT_EQ(ConsoleAttrAt(33, 12), frame);
  EXPECT_EQ(ConsoleAttrAt(53, 14), ConsoleAttribute());
}

TEST_F(Import, EveryFieldOfAnIndividual) {
  Imported r = Run(Lines({kHead,
                          "0 @I1@ INDI",
                          "1 NAME Ada /Lind/",
                          "1 SEX F",
                          "1 BIRT",
                          "2 DATE 12 MAR 1900",
                          "2 PLAC Little Rock, Pulaski County, Arkansas",
                          "1 DEAT",
                          "2 DATE ABT 1980",
                          "2 PLAC Bath, The Royal Crescent and Circus Gardens Estate",
                          "1 CHR",
                          "2 DATE 1901",
                          "2 PLAC Oslo",
                          "1 RESI",
                          "2 PLAC Little Rock, Pulaski County, Arkansas",
                          "1 FAMC @F3@",
                          "1 NUMB 77",
                          "0 @F3@ FAM",
                          "1 CHIL @I1@",
                          "1 CHIL @I2@",
                          kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  const IndividualRecord& a = r.individuals[1];
  EXPECT_EQ(a.number, 77);  // "1 NUMB" replaces the number field, not the position
  EXPECT_EQ(Str(a.name), "Ada LIND ");
  EXPECT_EQ(Str(a.birthYear), "1900");
  EXPECT_EQ(Str(a.birthPlace), "Little Rock, Pulaski C, Arkansas");
  EXPECT_EQ(Str(a.deathYear), "1980");
  EXPECT_EQ(Str(a.deathPlace), ", The Royal Crescent and Circus G");  // cut to 33
  EXPECT_EQ(Str(a.christeningYear), "1901");                          // a bare "1 CHR" is a christening
  EXPECT_EQ(Str(a.christeningPlace), "Oslo");
  EXPECT_EQ(Str(a.residencePlace), "Little Rock, Pulaski County, Arka");
  EXPECT_EQ(a.parentFamily, 3);
  ASSERT_EQ(r.families.size(), 4u);
  ExpectFamily(r.families[0], 0, -1, -1, 0);
  ExpectFamily(r.families[1], -1, -1, -1, 0);  // gap records
  ExpectFamily(r.families[2], -1, -1, -1, 0);
  ExpectFamily(r.families[3], 3, -1, -1, 2);
}

// A tree whose fields are long and short by turns, with years and places
// reduced every way, for the bytes behind each field's length.
const std::string kCarriedTree = Lines({
    "0 HEAD",
    "1 CHAR ASCII",
    "0 @I1@ INDI",
    "1 NAME Bartholomew Maximilian Alexander /Featherstonehaugh-Worthington/ Junior the Third",
    "1 BIRT",
    "2 DATE 11 FEB 1731/32",
    "2 PLAC Saint Johns Parish Church of the Holy Cross, Little Rock",
    "1 DEAT",
    "2 DATE BET 1790 AND 1795?",
    "2 PLAC Oakdale, Brown County, Kansas, United States of America",
    "1 CHR",
    "2 DATE 12 MAR 119000",
    "2 PLAC Abbey Church of Saint Mary Magdalene of the Hills",
    "1 RESI",
    "2 PLAC Little Rock, Pulaski County, Arkansas, United States",
    "1 FAMC @F1@",
    "0 @I2@ INDI",
    "1 NAME Al /Li/",
    "1 BIRT",
    "2 DATE 79",
    "2 PLAC Bath",
    "1 DEAT",
    "2 DATE ABT 900",
    "2 PLAC Ely",
    "1 CHR",
    "2 DATE 1699/00",
    "1 RESI",
    "2 PLAC Rye",
    "0 @I3@ INDI",
    "1 NAME Elizabeth Anne Catherine Margaret /Smith/ III",
    "1 BIRT",
    "2 DATE (about 1551)",
    "1 DEAT",
    "2 PLAC Springfield, Greene County, Ohio.",
    "0 @I4@ INDI",
    "1 NAME /Surnameonlywithaverylongsurnamethatgoesonandon/",
    "1 BIRT",
    "2 DATE 1900",
    "2 PLAC Ab, Cd, Efghijklmnopqrstuvwxyzabcde",
    "0 @I5@ INDI",
    "1 NAME Mary",
    "1 BIRT",
    "2 DATE 12345/6 X",
    "1 CHR",
    "2 PLAC Bath, The Royal Crescent and Circus Gardens Estate",
    "1 FAMC @F2@",
    "0 @I6@ INDI",
    "1 SEX F",
    "0 @F1@ FAM",
    "1 HUSB @I2@",
    "1 WIFE @I3@",
    "1 CHIL @I1@",
    "0 @F2@ FAM",
    "1 HUSB @I4@",
    "1 CHIL @I5@",
    "0 TRLR",
});

// The record files hold every field's whole capacity, and a field keeps
// behind its length what the one before left there: the current record is
// carried from one individual to the next: the golden files hold the
// bytes the import has always written.
TEST_F(Import, RecordFilesKeepTheBytesBehindEachLength) {
  CurrentIndividual = IndividualRecord{};  // as the program starts, whatever tests ran before
  Imported r = Run(kCarriedTree);
  ASSERT_TRUE(r.ok) << r.screen;
  std::string individuals = ReadFileBytes(kIndividualFileName);
  EXPECT_EQ(individuals.size(), 7u * kIndividualSize);
  ExpectGolden("import_carried_individuals", DescribeIndividualFile(individuals));
  ExpectGolden("import_carried_families", DescribeFamilyFile(ReadFileBytes(kFamilyFileName)));
  // A readable witness: the second person's short birth place, and behind
  // it what the first one's left.
  EXPECT_EQ(Str(r.individuals[2].birthPlace), "Bath");
  EXPECT_EQ(std::string(r.individuals[2].birthPlace.ch, 14), "Batht Johns Pa");
}

// Files that turn unusual only at their end (a cross-reference that is not
// a number, a record out of sequence, a parent family beyond the families):
// record files, screen (text and looks) and tones as the import has always
// written them (tests/data/golden/import_unusual_*.txt).
TEST_F(Import, FilesUnusualOnlyAtTheirEnd) {
  struct Case {
    const char* what;
    const char* name;  // of the golden file
    std::string gedcom;
    int beeps;
  };
  auto before = [](const char* line, const char* insert) {
    std::string g = kCarriedTree;
    return g.insert(g.find(line), insert);
  };
  const Case cases[] = {
      {"all usual", "usual", kCarriedTree, 0},
      {"the last reference not a number", "last_reference_not_a_number",
       before("0 TRLR", "0 @X@ INDI\r\n1 NAME Late /One/\r\n"), 0},
      {"the last individual out of sequence", "last_individual_out_of_sequence",
       before("0 TRLR", "0 @I3@ INDI\r\n1 NAME Again /Three/\r\n"), 1},
      // Numbered in file order after all: nothing is out of sequence, and
      // no tone sounds.
      {"out of sequence, then a reference not a number", "out_of_sequence_then_not_a_number",
       before("0 TRLR", "0 @I3@ INDI\r\n1 NAME Again /Three/\r\n0 @I7@ INDI\r\n0 @X@ INDI\r\n1 NAME Late /One/\r\n"),
       0},
      {"a family reference not a number at the end", "family_reference_not_a_number",
       before("0 TRLR", "0 @FX@ FAM\r\n1 HUSB @I5@\r\n1 CHIL @I6@\r\n"), 0},
      {"a family out of sequence, then a reference not a number", "family_out_of_sequence_then_not_a_number",
       before("0 TRLR", "0 @F1@ FAM\r\n1 WIFE @I4@\r\n0 @F3@ FAM\r\n0 @FX@ FAM\r\n"), 0},
      {"a parent family beyond the families", "parent_family_beyond_the_families",
       before("0 @F1@ FAM", "1 FAMC @F9@\r\n"), 0},
  };
  for (const Case& c : cases) {
    ScriptReset();
    CurrentIndividual = IndividualRecord{};
    Imported r = Run(c.gedcom);
    ASSERT_TRUE(r.ok) << c.what << "\n" << r.screen;
    EXPECT_EQ(ScriptBeeps(), c.beeps) << c.what;
    ExpectGolden(std::string("import_unusual_") + c.name, DescribeIndividualFile(ReadFileBytes(kIndividualFileName)) +
                                                              DescribeFamilyFile(ReadFileBytes(kFamilyFileName)) +
                                                              r.screen + ScriptAttributes() + "beeps " +
                                                              std::to_string(ScriptBeeps()) + "\n");
  }
}

// A file numbered in file order after all (one cross-reference is not a
// number) needs only the room of its records, not that of the gap its
// numbers would leave. The file-size limit stands in for a full disk.
TEST_F(Import, AFileNumberedInFileOrderNeedsNoRoomForAGap) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  WriteFileBytes("TREE.GED", Lines({kHead, "0 @I1@ INDI", "0 @I2000@ INDI", "0 @I2001@ INDI", "0 @X@ INDI",
                                    "0 @F1@ FAM", "1 HUSB @I1@", kTrailer}));
  auto import = [] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {65536, 65536};  // two passes write five records, the gap alone 1999
    setrlimit(RLIMIT_FSIZE, &limit);
    if (!TextOpenRead(GedcomFile, "TREE.GED")) std::exit(2);
    RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
    RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
    std::exit(ImportGedcom() ? 0 : 1);
  };
  EXPECT_EXIT(import(), testing::ExitedWithCode(0), "");
}

// A full disk that stops the import at the first window's write out (1379
// records) leaves the count of the individual then being read on the error
// report's screen. The file-size limit stands in for a full disk.
TEST_F(Import, AFullDiskLeavesTheCountOfTheIndividualItStoppedAt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string gedcom = Lines({kHead});
  for (int i = 1; i <= 1500; i++)
    gedcom += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Person" + std::to_string(i) + " /Name/\r\n";
  WriteFileBytes("TREE.GED", gedcom + Lines({"0 @F1@ FAM", "1 HUSB @I1@", kTrailer}));
  auto import = [] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {100000, 100000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::atexit([] { std::fprintf(stderr, "%s", ScriptScreenText().c_str()); });  // the page at the report
    if (!TextOpenRead(GedcomFile, "TREE.GED")) std::exit(2);
    RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
    RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
    ImportGedcom();
    std::exit(0);
  };
  EXPECT_EXIT(import(), testing::ExitedWithCode(101), "Processing Individual # 1379 ");
}

// Lines within a record in any order: the first "1 NAME" anywhere, each
// event's first "2 DATE" and "2 PLAC" among its own sub-lines, whatever
// stands between them.
TEST_F(Import, LinesWithinARecordInAnyOrder) {
  Imported r = Run(Lines({kHead,
                          "0 @I1@ INDI",
                          "1 RIN 7",
                          "1 SEX M",
                          "1 _UID X",
                          "1 NAME Late /Name/",
                          "1 NAME Second /Name/",
                          "1 BIRT",
                          "2 PLAC Oslo",
                          "2 DATE 1900",  // place before date
                          "0 @I2@ INDI",  // header right after a header
                          "0 @I3@ INDI",
                          "1 NAME Bo /Berg/",
                          "1 BIRT",
                          "1 DEAT",
                          "2 DATE 1950",  // birth without data
                          "1 CHR ",
                          "2 _UID 12",
                          "2 SOUR @S1@",
                          "3 DATE 1800",
                          "2 DATE 1901",
                          "1 FAMC @F1@",
                          "2 PEDI adopted",
                          "1 RESI",
                          "1 FAMC @F2@",  // residence without place; the birth family wins
                          "1 CHAN",
                          "2 DATE 1 JAN 2001",  // a date of another tag is not taken
                          "0 @I4@ INDI",
                          "1 NAME Cy /Dahl/",
                          "1 DEAT",
                          "2 DATE 1960",
                          "2 DATE 1961",
                          "2 PLAC Vik",
                          "CONT stray",
                          "2 PLAC Lom",  // a line without level stays in the event
                          "1 DEAT",
                          "2 DATE 1962",  // a later event replaces only what it has
                          "0 @F1@ FAM",
                          "0 @F2@ FAM",
                          kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 5u);
  const IndividualRecord& i1 = r.individuals[1];
  EXPECT_EQ(Str(i1.name), "Late NAME ");
  EXPECT_EQ(Str(i1.birthPlace), "Oslo");
  EXPECT_EQ(Str(i1.birthYear), "1900");
  EXPECT_EQ(r.individuals[2].number, 2);
  EXPECT_EQ(Str(r.individuals[2].name), "UNKNOWN");
  const IndividualRecord& i3 = r.individuals[3];
  EXPECT_EQ(Str(i3.name), "Bo BERG ");
  EXPECT_EQ(Str(i3.birthYear), "");
  EXPECT_EQ(Str(i3.deathYear), "1950");
  EXPECT_EQ(Str(i3.christeningYear), "1901");
  EXPECT_EQ(Str(i3.residencePlace), "");
  EXPECT_EQ(i3.parentFamily, 2);
  const IndividualRecord& i4 = r.individuals[4];
  EXPECT_EQ(Str(i4.deathYear), "1962");
  EXPECT_EQ(Str(i4.deathPlace), "Vik");
  ASSERT_EQ(r.families.size(), 3u);
  ExpectFamily(r.families[1], 1, -1, -1, 0);
}

// Records of other kinds are passed over whole, and individuals and
// families may come in any order: all individuals are stored first.
TEST_F(Import, OtherRecordsArePassedOverAndRecordsComeInAnyOrder) {
  Imported r = Run(Lines({kHead,
                          "1 BIRT",
                          "2 DATE 1111",
                          "0 @F2@ FAM",
                          "1 CHIL @I1@",
                          "2 _X y",
                          "1 CHIL @I2@",
                          "1 CHIL @I3@",  // a family first
                          "0 @I1@ INDI",
                          "1 NAME Al /Ek/",
                          "0 @S1@ SOUR",
                          "1 BIRT",
                          "2 DATE 1850",
                          "1 NAME Not /Taken/",
                          "1 FAMC @F2@",
                          "0 @N1@ NOTE",
                          "1 NUMB 5",
                          "0 @R1@ REPO",
                          "1 NAME Archive",
                          "0 @I2@ INDI",
                          "1 NAME Bea /Ek/",
                          "0 @F1@ FAM",
                          "1 HUSB @I1@",
                          "1 WIFE @I2@",
                          "1 CHIL @I3@",
                          "0 @I3@ INDI",
                          "1 NAME Cid /Ek/",
                          "1 NUMB 9",
                          "1 FAMC @F1@",
                          "0 @SUB1@ SUBM",
                          "1 NAME Me",
                          kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 4u);
  EXPECT_EQ(Str(r.individuals[1].name), "Al EK ");
  EXPECT_EQ(Str(r.individuals[1].birthYear), "");
  EXPECT_EQ(r.individuals[1].parentFamily, -1);
  EXPECT_EQ(Str(r.individuals[2].name), "Bea EK ");
  EXPECT_EQ(Str(r.individuals[3].name), "Cid EK ");
  EXPECT_EQ(r.individuals[3].number, 9);
  EXPECT_EQ(r.individuals[3].parentFamily, 1);
  ASSERT_EQ(r.families.size(), 3u);
  ExpectFamily(r.families[1], 1, 1, 2, 1);
  ExpectFamily(r.families[2], 2, -1, -1, 3);
  // Individuals 1 to 3, then families 2 and 1: one tone for the family part.
  EXPECT_EQ(ScriptBeeps(), 1);
  EXPECT_EQ(Row(r.screen, 14).substr(25, 28), "Processing Individual #    3");
  EXPECT_EQ(Row(r.screen, 15).substr(25, 28), "    Processing Family #    1");
}

TEST_F(Import, OutOfOrderRecordsLandAtTheirNumbers) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NAME A /A/", "0 @I5@ INDI", "1 NAME E /E/", "0 @I3@ INDI",
                          "1 NAME C /C/", "0 @F2@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 HUSB @I3@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 6u);
  EXPECT_EQ(Str(r.individuals[3].name), "C C ");
  EXPECT_EQ(r.individuals[3].number, 3);
  ExpectBlank(r.individuals[4]);
  EXPECT_EQ(Str(r.individuals[5].name), "E E ");
  ASSERT_EQ(r.families.size(), 3u);
  ExpectFamily(r.families[1], 1, 3, -1, 0);
  ExpectFamily(r.families[2], 2, 1, -1, 0);
  EXPECT_EQ(ScriptBeeps(), 2);
  // Each message goes below the progress line it follows.
  EXPECT_EQ(Row(r.screen, 15).substr(0, 25), "Indv    3 out of sequence");
  EXPECT_EQ(Row(r.screen, 16).substr(0, 27), "Family    1 out of sequence");
}

TEST_F(Import, FamiliesNumberedFromZero) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "0 @F0@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 WIFE @I1@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[0], 0, 1, -1, 0);
  ExpectFamily(r.families[1], 1, -1, 1, 0);
  EXPECT_EQ(ScriptBeeps(), 0);
}

// A later "0 @F0@" stores the family before it and then rewrites record 0.
TEST_F(Import, LaterFamilyZeroKeepsTheFamilyBeforeIt) {
  Imported r = Run(
      Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "0 @F0@ FAM", "1 WIFE @I1@", "1 CHIL @I1@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[0], 0, -1, 1, 1);
  ExpectFamily(r.families[1], 1, 1, -1, 0);
  EXPECT_EQ(ScriptBeeps(), 1);
  EXPECT_NE(r.screen.find("Family    0 out of sequence"), std::string::npos);
}

// Individual 0 lands in record 0 instead of being lost.
TEST_F(Import, IndividualZeroIsKept) {
  Imported r = Run(Lines({kHead, "0 @I0@ INDI", "1 NAME Zed /Null/", "0 @I1@ INDI", "1 NAME One /Ek/", "1 NUMB -3",
                          "0 @F1@ FAM", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  EXPECT_EQ(Str(r.individuals[0].name), "Zed NULL ");
  EXPECT_EQ(r.individuals[0].number, 0);
  EXPECT_EQ(Str(r.individuals[1].name), "One EK ");
  EXPECT_EQ(r.individuals[1].number, -3);
  EXPECT_EQ(ScriptBeeps(), 1);
  EXPECT_NE(r.screen.find("Indv    0 out of sequence"), std::string::npos);
}

TEST_F(Import, LineEndsOfEveryKindAndCtrlZ) {
  const char* body[] = {"0 HEAD", "0 @I1@ INDI", "1 NAME Al /Ek/", "0 @F1@ FAM", "1 HUSB @I1@", "0 TRLR"};
  for (const char* end : {"\r\n", "\n", "\r", "\n\r"}) {
    std::string text;
    for (const char* l : body) text += std::string(l) + end;
    Imported r = Run(text);
    ASSERT_TRUE(r.ok) << int(end[0]);
    ASSERT_EQ(r.individuals.size(), 2u);
    EXPECT_EQ(Str(r.individuals[1].name), "Al EK ");
    ASSERT_EQ(r.families.size(), 2u);
    EXPECT_EQ(r.families[1].husband, 1);
  }
  // Ctrl-Z ends the file: the line before it is the last one, taken like
  // every other, and nothing after it is read.
  Imported r =
      Run(Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I1@"}) + "\x1a" + Lines({"0 @F2@ FAM", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  EXPECT_EQ(r.families[1].husband, 1);
}

TEST_F(Import, LongLinesAreCutAndTheirRestSkipped) {
  std::string longName = "1 NAME Al /Ek/ " + std::string(300, 'x');
  std::string longOther = "1 NOTE " + std::string(600, '@') + "0 @F9@ FAM";
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", longName.c_str(), longOther.c_str(), "1 BIRT", "2 DATE 1700",
                          "0 @F1@ FAM", "1 CHIL @I1@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  // Of the 248 characters after the tag, the 80 from the first "/" on are
  // removed; the rest of the x's becomes the middle part.
  EXPECT_EQ(Str(r.individuals[1].name), "Al " + std::string(26, 'x') + " EK");
  EXPECT_EQ(Str(r.individuals[1].birthYear), "1700");
  ASSERT_EQ(r.families.size(), 2u);
  EXPECT_EQ(r.families[1].childCount, 1);
}

TEST_F(Import, ChildLinesCountModulo256AndTheLastLineCounts) {
  std::string text = Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM"});
  for (int i = 0; i < 257; i++) text += "1 CHIL @I1@\r\n";
  text += "0 @F2@ FAM\r\n1 CHIL @I1@";  // no trailer, no line end: still counted
  Imported r = Run(text);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 3u);
  EXPECT_EQ(r.families[1].childCount, 1);
  EXPECT_EQ(r.families[2].childCount, 1);
}

// Every failure: the import returns false, leaves the working screen as it
// was (the flow says why) and keeps the fault with its count.
TEST_F(Import, FailuresKeepTheirFaultAndCount) {
  struct Case {
    const char* what;
    std::string gedcom;
    ImportFault fault;
    long count;
  };
  const Case cases[] = {
      {"individuals only", Lines({kHead, "0 @I1@ INDI", "1 NAME Al /Ek/", "0 @I2@ INDI", kTrailer}), kImportNoFamilies,
       2},
      {"family records of other forms", Lines({kHead, "0 @I1@ INDI", "0 @F1@  FAM", "0 @F2@ FAMILY", kTrailer}),
       kImportNoFamilies, 1},
      {"no individual", Lines({kHead, "0 @F1@ FAM", "1 HUSB @I1@", kTrailer}), kImportNoIndividuals, 0},
      {"empty file", "", kImportNoIndividuals, 0},
      {"LF line ends, no family", "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n", kImportNoFamilies, 1},
      {"an individual's NUMB", Lines({kHead, "0 @I1@ INDI", "1 NUMB 12 ", "0 @F1@ FAM", kTrailer}),
       kImportUnreadableNumber, 0},
      {"a family's NUMB", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 NUMB", kTrailer}), kImportUnreadableNumber, 0},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Imported r = Run(c.gedcom);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(LastImportFault.fault, c.fault) << c.what;
    EXPECT_EQ(LastImportFault.count, c.count) << c.what;
    EXPECT_EQ(Row(r.screen, 12).substr(32, 13), "WORKING . . .") << c.what;
    EXPECT_EQ(r.screen.find("***"), std::string::npos) << c.what;
  }
  // A later import that succeeds clears the fault.
  ASSERT_TRUE(Run(Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", kTrailer})).ok);
  EXPECT_EQ(LastImportFault.fault, kImportNoFault);
}

// Cross-references of any form: when every one of a kind is a letter and a
// number from 0 to 32767, records land at those numbers; otherwise the kind
// is numbered 1, 2, 3, ... in file order and references follow the texts.
TEST_F(Import, CrossReferencesOfAnyForm) {
  struct Case {
    const char* what;
    std::vector<const char*> xrefs;  // individuals A, B, C; families F, G
    std::vector<int> individuals;    // record of A, B, C
    size_t individualRecords;
    std::vector<int> families;  // record of F, G
    size_t familyRecords;
  };
  const Case cases[] = {
      {"letter and number", {"I1", "I2", "I5", "F1", "F3"}, {1, 2, 5}, 6, {1, 3}, 4},
      {"other letters, leading zeros, a blank", {"P12", "X0011", "I 7", "F2", "Q1"}, {12, 11, 7}, 13, {2, 1}, 3},
      {"names", {"Abraham_Simpson", "Mona", "Homer", "F00-26", "F00-27"}, {1, 2, 3}, 4, {1, 2}, 3},
      {"one above 32767", {"I129359", "I2", "I3", "F1", "F2"}, {1, 2, 3}, 4, {1, 2}, 3},
      {"prefix of more letters", {"IND12", "IND13", "IND14", "FAM1", "FAM2"}, {1, 2, 3}, 4, {1, 2}, 3},
      {"one kind renumbered", {"I4", "I5", "I6", "F-1", "F7"}, {4, 5, 6}, 7, {1, 2}, 3},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    auto x = [&](int i) { return std::string("@") + c.xrefs[i] + "@"; };
    std::string text = Lines({kHead});
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; i++) {
      text += "0 " + x(i) + " INDI\r\n1 NAME " + names[i] + " /X/\r\n";
      if (i == 2) text += "1 FAMC " + x(3) + "\r\n";
    }
    text += "0 " + x(3) + " FAM\r\n1 HUSB " + x(0) + "\r\n1 WIFE " + x(1) + "\r\n";
    text += "0 " + x(4) + " FAM\r\n1 HUSB " + x(2) + "\r\n" + kTrailer + "\r\n";
    Imported r = Run(text);
    ASSERT_TRUE(r.ok) << c.what;
    ASSERT_EQ(r.individuals.size(), c.individualRecords) << c.what;
    ASSERT_EQ(r.families.size(), c.familyRecords) << c.what;
    for (int i = 0; i < 3; i++)
      EXPECT_EQ(Str(r.individuals[c.individuals[i]].name), std::string(names[i]) + " X ") << c.what;
    EXPECT_EQ(r.individuals[c.individuals[2]].parentFamily, c.families[0]) << c.what;
    const FamilyRecord& f = r.families[c.families[0]];
    EXPECT_EQ(f.husband, c.individuals[0]) << c.what;
    EXPECT_EQ(f.wife, c.individuals[1]) << c.what;
    EXPECT_EQ(r.families[c.families[1]].husband, c.individuals[2]) << c.what;
    ExpectFamily(r.families[0], 0, -1, -1, 0);
    EXPECT_EQ(r.screen.find("Error"), std::string::npos) << c.what;
  }
}

// References that name no record are none (-1); the import never fails on
// them and no later read can stop the program.
TEST_F(Import, DanglingReferencesAreNone) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 FAMC @F9@", "0 @I2@ INDI", "1 FAMC  @F1@", "0 @I3@ INDI",
                          "1 FAMC @Fx@", "1 FAMC @F1@", "2 PEDI foster", "0 @F1@ FAM", "1 HUSB @I7@", "1 WIFE @I1 @",
                          "0 @F2@ FAM", "1 HUSB @I-1@", "1 WIFE @I3@", kTrailer}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.individuals[1].parentFamily, -1);  // beyond the family file
  EXPECT_EQ(r.individuals[2].parentFamily, -1);  // not at column 8
  EXPECT_EQ(r.individuals[3].parentFamily, -1);  // the birth family, even when it names none
  ExpectFamily(r.families[1], 1, -1, -1, 0);
  ExpectFamily(r.families[2], 2, -1, 3, 0);

  // Renumbered kinds: a text that no record has.
  ResetProgramState();
  r = Run(Lines({kHead, "0 @Ann@ INDI", "1 FAMC @Fam9@", "0 @Bob@ INDI", "0 @Fam1@ FAM", "1 HUSB @Bob@", "1 WIFE @Cid@",
                 kTrailer}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.individuals[1].parentFamily, -1);
  ExpectFamily(r.families[1], 1, 2, -1, 0);
}

// More than 32,767 of a kind: the root, from ImportRootXref, and its
// ancestors are kept, numbered as a file of only them; without a root, or
// with one that is no individual or has no parents, nothing is kept.
TEST_F(Import, MoreThan32767OfAKindKeepTheRootAndItsAncestors) {
  struct Case {
    const char* kind;
    const char* root;
    ImportFault fault;  // kImportNoFault: imported
  } cases[] = {
      {"INDI", "@I1@", kImportNoFault},
      {"FAM", "I1", kImportNoFault},
      {"INDI", "", kImportNoRootChosen},
      {"FAM", "@I9@", kImportNoSuchRoot},
      {"INDI", "@X7@", kImportRootWithoutParents},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    std::remove(kIndividualFileName);
    std::remove(kFamilyFileName);
    ImportRootXref = c.root;
    std::string text = Lines({kHead, "0 @I1@ INDI", "1 NAME Ann /Ash/", "1 FAMC @F1@", "0 @I2@ INDI",
                              "1 NAME Bob /Ash/", "0 @F1@ FAM", "1 HUSB @I2@", "1 WIFE @X3@", "1 CHIL @I1@"});
    for (int i = 0; i < 32767; i++) text += std::string("0 @X") + std::to_string(i) + "@ " + c.kind + "\n";
    Imported r = Run(text + "0 TRLR\n");
    ImportRootXref.Clear();
    EXPECT_EQ(LastImportFault.fault, c.fault) << c.kind << " " << c.root;
    if (c.fault != kImportNoFault) {
      EXPECT_FALSE(r.ok);
      EXPECT_FALSE(FileExists(kIndividualFileName)) << c.kind << " " << c.root;
      continue;
    }
    ASSERT_TRUE(r.ok) << c.kind;
    // X3 is a person (a wife) only when the X records are individuals; as
    // families they leave the wife unknown.
    const bool wife = c.kind[0] == 'I';
    ASSERT_EQ(r.individuals.size(), wife ? 4u : 3u) << c.kind;
    EXPECT_EQ(Str(r.individuals[1].name), "Ann ASH ");
    EXPECT_EQ(r.individuals[1].parentFamily, 1);
    EXPECT_EQ(Str(r.individuals[2].name), "Bob ASH ");
    ASSERT_EQ(r.families.size(), 2u);
    ExpectFamily(r.families[1], 1, 2, wife ? 3 : -1, 1);
    EXPECT_EQ(ImportedRoot, 1);
  }
  // Families beyond the limit and no individual: nothing to choose from.
  ResetProgramState();
  std::string families = Lines({kHead});
  for (int i = 0; i < 32768; i++) families += "0 @F" + std::to_string(i) + "@ FAM\n";
  EXPECT_FALSE(Run(families).ok);
  EXPECT_EQ(LastImportFault.fault, kImportNoIndividuals);
}

// When not every generation of the root's ancestors fits, the nearest are
// kept whole and the working screen says how many, until a key: P1 of a
// 33,000-person pedigree has everyone as an ancestor, and fifteen
// generations are 32,767 people. F10 on that line leaves with no file.
TEST_F(Import, TheNearestGenerationsAreKeptWhenNotAllFit) {
  const std::string big = MakeLargeTree(33000).Text();
  ImportRootXref = "@P1@";
  ScriptKeys({' '});
  Imported r = Run(big);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.individuals.size(), 32768u);
  EXPECT_EQ(Str(r.individuals[32767].name), "Mary 32767  SMITH ");
  EXPECT_EQ(r.individuals[16384].parentFamily, -1);  // P16384's parents are beyond the fifteenth generation
  EXPECT_EQ(r.individuals[16383].parentFamily, 16383);
  EXPECT_EQ(ImportedRoot, 1);
  EXPECT_NE(r.screen.find("The record files hold the nearest 15 generations: 32,767 people."), std::string::npos)
      << r.screen;
  EXPECT_EQ(ScriptKeysLeft(), 0);

  ResetProgramState();
  std::remove(kIndividualFileName);
  std::remove(kFamilyFileName);
  ScriptKeys({KeyF10});
  r = Run(big);
  ImportRootXref.Clear();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(LastImportFault.fault, kImportNoRootChosen);
  EXPECT_FALSE(FileExists(kIndividualFileName));
}

// "1 NUMB" keeps the low 16 bits, unlike cross-references.
TEST_F(Import, NumbValuesWrapToSixteenBits) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NUMB 65538", "0 @F1@ FAM", "1 NUMB -65535", kTrailer}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.individuals[1].number, 2);
  EXPECT_EQ(r.families[1].number, 1);
}

// The same name in every character set gives the same code page 437 bytes.
TEST_F(Import, EveryEncodingGivesTheSameName) {
  auto file = [](const std::string& head, const std::string& name) {
    return head + "\r\n0 @I1@ INDI\r\n1 NAME " + name + "\r\n0 @F1@ FAM\r\n0 TRLR\r\n";
  };
  auto utf16 = [](const std::string& utf8ascii, const std::u16string& name, bool mark) {
    std::string out = mark ? "\xFF\xFE" : "";
    std::u16string text =
        u"0 HEAD\r\n1 CHAR UNICODE\r\n0 @I1@ INDI\r\n1 NAME " + name + u"\r\n0 @F1@ FAM\r\n0 TRLR\r\n";
    (void)utf8ascii;
    for (char16_t c : text) out += std::string{static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)};
    return out;
  };
  struct Case {
    const char* what;
    std::string gedcom;
  };
  const Case cases[] = {
      {"UTF-8 by CHAR", file("0 HEAD\r\n1 CHAR UTF-8", "Jos\xC3\xA9 /M\xC3\xBCller/")},
      {"UTF-8 by mark", "\xEF\xBB\xBF" + file("0 HEAD", "Jos\xC3\xA9 /M\xC3\xBCller/")},
      {"UTF-8 decomposed", file("0 HEAD\r\n1 CHAR UTF8", "Jose\xCC\x81 /Mu\xCC\x88ller/")},
      {"UTF-16 LE", utf16("", u"Jos\u00E9 /M\u00FCller/", true)},
      {"UTF-16 LE without mark", utf16("", u"Jos\u00E9 /M\u00FCller/", false)},
      {"ANSEL", file("0 HEAD\r\n1 CHAR ANSEL",
                     "Jos\xE2"
                     "e /M\xE8uller/")},
      {"Windows-1252", file("0 HEAD\r\n1 CHAR ANSI", "Jos\xE9 /M\xFCller/")},
      {"IBMPC", file("0 HEAD\r\n1 CHAR IBMPC", "Jos\x82 /M\x81ller/")},
      {"no CHAR", file("0 HEAD", "Jos\x82 /M\x81ller/")},
      {"version 7 without a mark", file("0 HEAD\r\n1 GEDC\r\n2 VERS 7.0", "Jos\xC3\xA9 /M\xC3\xBCller/")},
      {"ANSI, version 1250", file("0 HEAD\r\n1 CHAR ANSI\r\n2 VERS 1250", "Jos\xE9 /M\xFCller/")},
      {"MACINTOSH", file("0 HEAD\r\n1 CHAR MACINTOSH", "Jos\x8E /M\x9Fller/")},
      {"IBMPC, version 850", file("0 HEAD\r\n1 CHAR IBMPC\r\n2 VERS 850", "Jos\x82 /M\x81ller/")},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Imported r = Run(c.gedcom);
    ASSERT_TRUE(r.ok) << c.what;
    ASSERT_EQ(r.individuals.size(), 2u) << c.what;
    EXPECT_EQ(Str(r.individuals[1].name), "Jos\x82 M\x9ALLER ") << c.what;
  }
}

// A public file exported by a desktop program in UTF-8.
TEST_F(Import, PublicUtf8File) {
  Imported r = Run(ReadFileBytes(SourcePath("tests/data/bach.ged")));
  ASSERT_TRUE(r.ok);
  bool found = false;
  for (const IndividualRecord& i : r.individuals)
    if (Str(i.name).find("BACH") != std::string::npos) found = true;
  EXPECT_TRUE(found);
}

// The parts of a name that stand in its sub-lines: the suffix of NSFX, the
// surname and given name of SURN and GIVN, the continuations; "@@", tabs;
// and the Latin transliteration a file offers for a name in another script.
TEST_F(Import, NamePartsInTheSubLines) {
  struct Case {
    std::initializer_list<const char*> lines;
    const char* name;
  } cases[] = {
      {{"1 NAME Henry /Tudor/", "2 NSFX VII"}, "Henry TUDOR  VII"},
      {{"1 NAME Henry /Tudor/ VIII", "2 NSFX VII"}, "Henry TUDOR  VIII"},  // the line's own suffix stands
      {{"1 NAME John /Smith", "2 NSFX Jr."}, "John SMITH  Jr."},
      {{"1 NAME Henry", "2 NSFX VII"}, "Henry VII  "},  // no surname anywhere
      {{"1 NAME Henry", "2 SURN Tudor"}, "Henry TUDOR "},
      {{"1 NAME Henry", "2 GIVN Harry", "2 SURN Tudor", "2 NSFX VIII"}, "Harry TUDOR  VIII"},
      {{"1 NAME", "2 GIVN Anne", "2 SURN Boleyn"}, "Anne BOLEYN "},
      {{"1 NAME Anne /Boleyn/", "2 GIVN Nan", "2 SURN Bullen"}, "Anne BOLEYN "},  // the line's "/" stands
      {{"1 NAME mail@@home /Doe/"}, "mail@home DOE "},
      {{"1 NAME John\t/Smith/"}, "John SMITH "},
      {{"1 NAME Maximilian /Feath", "2 CONC erstone/"}, "Maximilian FEATHERSTONE "},
      {{"1 NAME Anna", "2 CONT Maria /Roth/"}, "Anna Maria  ROTH "},
      {{"1 NAME Bo /Berg/", "1 NOTE x", "2 CONC /y/"}, "Bo BERG "},        // another tag's continuation
      {{"1 NAME Bo /Berg/", "1 NAME Al /Alt/", "2 NSFX Jr"}, "Bo BERG "},  // only the first name counts
      // Иван /Смирнов/ with a transliteration the file offers, in Latin letters.
      {{"1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",
        "2 TRAN Iwan /Smirnow/", "3 LANG de"},
       "Iwan SMIRNOW "},
      {{"1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/",
        "2 TRAN \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2\xD1\x8A/",
        "2 ROMN Ivan /Smirnoff/"},
       "Ivan SMIRNOFF "},  // the first one in Latin letters
      {{"1 NAME \xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD /\xD0\xA1\xD0\xBC\xD0\xB8\xD1\x80\xD0\xBD\xD0\xBE\xD0\xB2/"},
       "Ivan SMIRNOV "},                                                      // none offered: ICU's
      {{"1 NAME Ivan /Smirnov/", "2 TRAN Iwan /Smirnow/"}, "Ivan SMIRNOV "},  // a Latin name needs none
  };
  for (const Case& c : cases) {
    // One individual whose lines follow its header, in a UTF-8 file.
    std::string text = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n";
    for (const char* l : c.lines) text += std::string(l) + "\r\n";
    Imported r = Run(text + "0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n");
    ASSERT_TRUE(r.ok) << *c.lines.begin();
    EXPECT_EQ(Str(r.individuals[1].name), c.name) << *c.lines.begin();
  }
}

// Among several FAMC the first birth family (no PEDI, or PEDI birth) is the
// parent family; only when there is none, the last. "@VOID@" names no
// family, no spouse and no child.
TEST_F(Import, TheBirthFamilyAmongSeveralAndVoidReferences) {
  struct Case {
    std::initializer_list<const char*> lines;
    int16_t parentFamily;
  } cases[] = {
      {{"1 FAMC @F1@", "2 PEDI adopted", "1 FAMC @F2@"}, 2},
      {{"1 FAMC @F1@", "1 FAMC @F2@"}, 1},
      {{"1 FAMC @F1@", "2 PEDI foster", "1 FAMC @F2@", "2 PEDI birth"}, 2},
      {{"1 FAMC @F1@", "2 PEDI adopted", "1 FAMC @F2@", "2 PEDI foster"}, 2},  // none: the last
      {{"1 FAMC @F1@", "2 PEDI BIRTH", "1 FAMC @F2@"}, 1},
      {{"1 FAMC @F2@", "2 _X y", "2 PEDI  Birth "}, 2},
      {{"1 FAMC @VOID@", "1 FAMC @F2@", "2 PEDI adopted"}, 2},
      {{"1 FAMC @F1@", "2 PEDI adopted", "1 FAMC @VOID@"}, 1},
      {{"1 FAMC @VOID@"}, -1},
      {{"1 FAMC @F1@", "1 NOTE x", "2 PEDI adopted"}, 1},  // another tag's PEDI
  };
  for (const Case& c : cases) {
    std::string text = "0 HEAD\r\n0 @I1@ INDI\r\n";
    for (const char* l : c.lines) text += std::string(l) + "\r\n";
    text += "0 @F1@ FAM\r\n1 HUSB @VOID@\r\n1 WIFE @VOID@\r\n1 CHIL @VOID@\r\n1 CHIL @I1@\r\n0 @F2@ FAM\r\n0 TRLR\r\n";
    Imported r = Run(text);
    ASSERT_TRUE(r.ok) << *c.lines.begin();
    EXPECT_EQ(r.individuals[1].parentFamily, c.parentFamily) << *c.lines.begin() << " ...";
    ExpectFamily(r.families[1], 1, -1, -1, 1);
  }
}
