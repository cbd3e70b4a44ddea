// The import over small inline GEDCOM files: the minimal file, the
// look-ahead cases, record kinds, numbering out of order, line ends and
// long lines, the failures with what the screen shows, and the mends
// (individual 0, a later family 0, 16-bit cross-references).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gedcom/import.h"
#include "kit/display.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
template <int Cap>
std::string Str(const FixedString<Cap>& s) {
  return std::string(s.ch, s.len);
}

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
  Imported r = Run(Lines({kHead, "1 SOUR X", "0 @I1@ INDI", "1 NAME John /Smith/", "0 @I2@ INDI",
                          "1 NAME Mary /Jones/", "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", kTrailer}));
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
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NAME Ada /Lind/", "1 SEX F", "1 BIRT", "2 DATE 12 MAR 1900",
                          "2 PLAC Little Rock, Pulaski County, Arkansas", "1 DEAT", "2 DATE ABT 1980",
                          "2 PLAC Bath, The Royal Crescent and Circus Gardens Estate", "1 CHR", "2 DATE 1901",
                          "2 PLAC Oslo", "1 RESI", "2 PLAC Little Rock, Pulaski County, Arkansas", "1 FAMC @F3@",
                          "1 NUMB 77", "0 @F3@ FAM", "1 CHIL @I1@", "1 CHIL @I2@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  const IndividualRecord& a = r.individuals[1];
  EXPECT_EQ(a.number, 77);  // "1 NUMB" replaces the number field, not the position
  EXPECT_EQ(Str(a.name), "Ada LIND ");
  EXPECT_EQ(Str(a.birthYear), "1900");
  EXPECT_EQ(Str(a.birthPlace), "Little Rock, Pulaski C, Arkansas");
  EXPECT_EQ(Str(a.deathYear), "1980");
  EXPECT_EQ(Str(a.deathPlace), ", The Royal Crescent and Circus G");  // cut to 33
  EXPECT_EQ(Str(a.christeningYear), "1901");  // a bare "1 CHR" is a christening
  EXPECT_EQ(Str(a.christeningPlace), "Oslo");
  EXPECT_EQ(Str(a.residencePlace), "Little Rock, Pulaski County, Arka");
  EXPECT_EQ(a.parentFamily, 3);
  ASSERT_EQ(r.families.size(), 4u);
  ExpectFamily(r.families[0], 0, -1, -1, 0);
  ExpectFamily(r.families[1], -1, -1, -1, 0);  // gap records
  ExpectFamily(r.families[2], -1, -1, -1, 0);
  ExpectFamily(r.families[3], 3, -1, -1, 2);
}

// The one-line look-ahead: a line that a handler read but could not use is
// examined again as any other line.
TEST_F(Import, LookAheadCases) {
  Imported r = Run(Lines({
      kHead,
      "0 @I1@ INDI", "1 SEX M", "1 NAME Late /Name/",     // name not right after the header
      "1 BIRT", "2 PLAC Oslo", "2 DATE 1900",             // place taken, date lost
      "0 @I2@ INDI",                                      // header right after a header
      "0 @I3@ INDI", "1 NAME Bo /Berg/", "1 BIRT", "1 DEAT", "2 DATE 1950",  // birth without data
      "1 CHR ", "2 DATE 1901", "1 FAMC @F1@",             // date then no place: FAMC still seen
      "1 RESI", "1 FAMC @F2@",                            // residence without place; second FAMC wins
      "0 @I4@ INDI", "1 NAME Cy /Dahl/", "1 DEAT", "2 DATE 1960", "0 @F1@ FAM",  // family after a date
      kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 5u);
  const IndividualRecord& i1 = r.individuals[1];
  EXPECT_EQ(Str(i1.name), "UNKNOWN");
  EXPECT_EQ(Str(i1.birthPlace), "Oslo");
  EXPECT_EQ(Str(i1.birthYear), "");
  EXPECT_EQ(r.individuals[2].number, 2);
  EXPECT_EQ(Str(r.individuals[2].name), "UNKNOWN");
  const IndividualRecord& i3 = r.individuals[3];
  EXPECT_EQ(Str(i3.name), "Bo BERG ");
  EXPECT_EQ(Str(i3.birthYear), "");
  EXPECT_EQ(Str(i3.deathYear), "1950");
  EXPECT_EQ(Str(i3.christeningYear), "1901");
  EXPECT_EQ(Str(i3.residencePlace), "");
  EXPECT_EQ(i3.parentFamily, 2);
  EXPECT_EQ(Str(r.individuals[4].deathYear), "1960");
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[1], 1, -1, -1, 0);
}

TEST_F(Import, LinesOfOtherRecordsAndTheFamilyPart) {
  Imported r = Run(Lines({
      kHead, "1 BIRT", "2 DATE 1111",                       // before the first individual: skipped
      "0 @I1@ INDI", "1 NAME Al /Ek/",
      "0 @S1@ SOUR", "1 BIRT", "2 DATE 1850", "1 NAME Not /Taken/",  // applied to individual 1
      "0 @I2@ INDI", "1 NAME Bea /Ek/",
      "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@",
      "0 @I3@ INDI", "1 NAME Cid /Ek/", "1 NUMB 9",         // not imported; NUMB goes to family 1
      "0 @F2@ FAM", "1 CHIL @I1@", "2 _X y", "1 CHIL @I2@", "1 CHIL @I3@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 3u);
  EXPECT_EQ(Str(r.individuals[1].birthYear), "1850");
  EXPECT_EQ(Str(r.individuals[1].name), "Al EK ");
  EXPECT_EQ(Str(r.individuals[2].name), "Bea EK ");
  ASSERT_EQ(r.families.size(), 3u);
  ExpectFamily(r.families[1], 9, 1, 2, 1);
  ExpectFamily(r.families[2], 2, -1, -1, 3);
}

TEST_F(Import, RepositoryRecordReplacesIndividualOne) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NAME Al /Ek/", "0 @R1@ REPO", "1 NAME Archive",
                          "0 @F1@ FAM", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  EXPECT_EQ(Str(r.individuals[1].name), "Archive  ");
  EXPECT_EQ(ScriptBeeps(), 1);
  EXPECT_EQ(Row(r.screen, 15).substr(0, 25), "Indv    1 out of sequence");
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
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "0 @F0@ FAM", "1 HUSB @I1@", "0 @F1@ FAM", "1 WIFE @I1@",
                          kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[0], 0, 1, -1, 0);
  ExpectFamily(r.families[1], 1, -1, 1, 0);
  EXPECT_EQ(ScriptBeeps(), 0);
}

// A later "0 @F0@" stores the family before it and then rewrites record 0.
TEST_F(Import, LaterFamilyZeroKeepsTheFamilyBeforeIt) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I1@", "0 @F0@ FAM", "1 WIFE @I1@",
                          "1 CHIL @I1@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  ExpectFamily(r.families[0], 0, -1, 1, 1);
  ExpectFamily(r.families[1], 1, 1, -1, 0);
  EXPECT_EQ(ScriptBeeps(), 1);
  EXPECT_NE(r.screen.find("Family    0 out of sequence"), std::string::npos);
}

// Individual 0 lands in record 0 instead of being lost.
TEST_F(Import, IndividualZeroIsKept) {
  Imported r = Run(Lines({kHead, "0 @I0@ INDI", "1 NAME Zed /Null/", "0 @I1@ INDI", "1 NAME One /Ek/",
                          "0 @I-3@ INDI", "1 NAME Neg /Ek/", "0 @F1@ FAM", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 3u);
  EXPECT_EQ(Str(r.individuals[0].name), "Zed NULL ");
  EXPECT_EQ(r.individuals[0].number, 0);
  EXPECT_EQ(Str(r.individuals[1].name), "One EK ");
  EXPECT_EQ(r.individuals[2].number, -3);  // a negative number is appended, no message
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
  // Ctrl-Z ends the file: the line before it is the last one, not examined,
  // and nothing after it is read.
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I1@"}) + "\x1a" +
                   Lines({"0 @F2@ FAM", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 2u);
  EXPECT_EQ(r.families[1].husband, -1);
}

TEST_F(Import, LongLinesAreCutAndTheirRestSkipped) {
  std::string longName = "1 NAME Al /Ek/ " + std::string(300, 'x');
  std::string longOther = "1 NOTE " + std::string(600, '@') + "0 @F9@ FAM";
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", longName.c_str(), longOther.c_str(), "1 BIRT",
                          "2 DATE 1700", "0 @F1@ FAM", "1 CHIL @I1@", kTrailer}));
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.individuals.size(), 2u);
  // Of the 248 characters after the tag, the 80 from the first "/" on are
  // removed; the rest of the x's becomes the middle part.
  EXPECT_EQ(Str(r.individuals[1].name), "Al " + std::string(26, 'x') + " EK");
  EXPECT_EQ(Str(r.individuals[1].birthYear), "1700");
  ASSERT_EQ(r.families.size(), 2u);
  EXPECT_EQ(r.families[1].childCount, 1);
}

TEST_F(Import, ChildLinesCountModulo256AndTheLastLineIsNotExamined) {
  std::string text = Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM"});
  for (int i = 0; i < 257; i++) text += "1 CHIL @I1@\r\n";
  text += "0 @F2@ FAM\r\n1 CHIL @I1@\r\n";  // no trailer: the last CHIL is not counted
  Imported r = Run(text);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.families.size(), 3u);
  EXPECT_EQ(r.families[1].childCount, 1);
  EXPECT_EQ(r.families[2].childCount, 0);
}

// Every failure: the import returns false and the screen says why.
TEST_F(Import, NoFamilyRecords) {
  struct Case {
    const char* what;
    std::string gedcom;
  };
  const Case cases[] = {
      {"individuals only", Lines({kHead, "0 @I1@ INDI", "1 NAME Al /Ek/", kTrailer})},
      {"no individual", Lines({kHead, "0 @F1@ FAM", "1 HUSB @I1@", kTrailer})},
      {"family header last", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM"})},
      {"empty file", ""},
      {"LF line ends, no family", "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 TRLR\n"},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Imported r = Run(c.gedcom);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.screen.find("*** No family records found ***"), std::string::npos) << c.what;
    EXPECT_EQ(Row(r.screen, 12).substr(32, 13), "WORKING . . .") << c.what;
  }
  // After the last individual number on row 14 the message covers the first
  // 31 columns of row 15.
  ResetProgramState();
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NAME Al /Ek/", kTrailer}));
  EXPECT_EQ(Row(r.screen, 15).substr(0, 31), "*** No family records found ***");
  EXPECT_EQ(Row(r.screen, 15).substr(31, 18), "ocessing Family # ");
}

TEST_F(Import, UnreadableNumbersFail) {
  struct Case {
    const char* what;
    std::string gedcom;
    const char* row1;  // nullptr: no message, the working screen stays
  };
  const Case cases[] = {
      {"individual header", Lines({kHead, "0 @I1@ INDI", "0 @I2x@ INDI", "0 @F1@ FAM", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"FAMC", Lines({kHead, "0 @I4@ INDI", "1 FAMC  @F1@", "0 @F1@ FAM", kTrailer}),
       "Error found in individual # after individual # 4"},
      {"FAMC after NUMB", Lines({kHead, "0 @I4@ INDI", "1 NUMB 12", "1 FAMC @@", "0 @F1@ FAM", kTrailer}),
       "Error found in individual # after individual # 12"},
      {"family header", Lines({kHead, "0 @I1@ INDI", "0 @F@ FAM", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"HUSB", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB I1", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"WIFE", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 WIFE @I1 @", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"individual above 32767", Lines({kHead, "0 @I65537@ INDI", "0 @F1@ FAM", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"FAMC above 32767", Lines({kHead, "0 @I2@ INDI", "1 FAMC @F40000@", "0 @F1@ FAM", kTrailer}),
       "Error found in individual # after individual # 2"},
      {"HUSB above 32767", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 HUSB @I32768@", kTrailer}),
       "Error found in individual # after individual # -1"},
      {"individual NUMB", Lines({kHead, "0 @I1@ INDI", "1 NUMB 12 ", "0 @F1@ FAM", kTrailer}), nullptr},
      {"family NUMB", Lines({kHead, "0 @I1@ INDI", "0 @F1@ FAM", "1 NUMB", kTrailer}), nullptr},
  };
  for (const Case& c : cases) {
    ResetProgramState();
    Imported r = Run(c.gedcom);
    EXPECT_FALSE(r.ok) << c.what;
    if (c.row1) {
      std::string expected = c.row1;
      EXPECT_EQ(Row(r.screen, 1), expected + std::string(80 - expected.size(), ' ')) << c.what;
      EXPECT_EQ(r.screen.find("WORKING"), std::string::npos) << c.what;
    } else {
      EXPECT_EQ(Row(r.screen, 12).substr(32, 13), "WORKING . . .") << c.what;
      EXPECT_EQ(r.screen.find("Error"), std::string::npos) << c.what;
      EXPECT_EQ(r.screen.find("***"), std::string::npos) << c.what;
    }
  }
}

// "1 NUMB" keeps the low 16 bits, unlike cross-references.
TEST_F(Import, NumbValuesWrapToSixteenBits) {
  Imported r = Run(Lines({kHead, "0 @I1@ INDI", "1 NUMB 65538", "0 @F1@ FAM", "1 NUMB -65535", kTrailer}));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.individuals[1].number, 2);
  EXPECT_EQ(r.families[1].number, 1);
}
