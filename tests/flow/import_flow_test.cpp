// Whole runs through the import stages with scripted keys: a GEDCOM file
// read from standard input or by name, the record files a successful import
// leaves, a missing GEDCOM file that keeps old files, and a failed import
// that leaves neither record file. The screen each run ends on is dumped
// at exit so that the parent can read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/run.h"
#include "kit/display.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n2 PLAC Oslo\r\n1 FAMC @F2@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 RESI\r\n2 PLAC Bergen\r\n"
    "0 @I4@ INDI\r\n1 NAME Kari /Berg/\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I4@\r\n1 CHIL @I1@\r\n"
    "0 TRLR\r\n";

const int kEnter = 13;
const char kScreenDump[] = "SCREEN.TXT";
const char kAttributeDump[] = "ATTRS.TXT";

void DumpScreen() {
  WriteFileBytes(kScreenDump, ScriptScreenText());
  WriteFileBytes(kAttributeDump, ScriptAttributes());
}

// Title key, then the form: Enter over the count and the page choice, the
// GEDCOM name, Enter, and the end key on the output name.
std::vector<int> FormKeys(const char* gedcom, int last) {
  std::vector<int> keys = {kEnter, kEnter, kEnter};
  for (const char* p = gedcom; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.push_back(kEnter);
  keys.push_back(last);
  return keys;
}

template <int Cap>
std::string Str(const FixedString<Cap>& s) {
  return std::string(s.ch, s.len);
}

class ImportFlow : public ScratchFolderTest {
 protected:
  // Runs the whole program in a child; stdinFile, when given, becomes its
  // standard input. The parent sees the files and the dumped screen.
  void Run(const std::vector<int>& keys, const std::string& stdinFile = "") {
    ScriptKeys(keys);
    EXPECT_EXIT(
        {
          if (!stdinFile.empty()) {
            int fd = open(stdinFile.c_str(), O_RDONLY);
            if (fd < 0 || dup2(fd, 0) < 0) std::abort();
          }
          std::atexit(DumpScreen);
          RunProgram();
        },
        ::testing::ExitedWithCode(0), "");
    screen = ReadFileBytes(kScreenDump);
    attributes = ReadFileBytes(kAttributeDump);
    std::remove(kScreenDump);
    std::remove(kAttributeDump);
  }
  std::string Row(int row) { return screen.substr((row - 1) * 81, 80); }
  uint8_t AttrAt(int column, int row) {
    return static_cast<uint8_t>(std::stoi(attributes.substr((row - 1) * 161 + (column - 1) * 2, 2), nullptr, 16));
  }
  static uint8_t StyleAttribute(uint8_t style) {
    SetStyle(style);
    uint8_t a = ConsoleAttribute();
    SetStyle(StyleNormal);
    return a;
  }
  void MakeOldRecordFiles() {
    WriteFileBytes("INDV.PED", std::string(380, 'i'));
    WriteFileBytes("FAMILY.PED", std::string(14, 'f'));
  }
  void ExpectOldRecordFiles() {
    EXPECT_EQ(ReadFileBytes("INDV.PED"), std::string(380, 'i'));
    EXPECT_EQ(ReadFileBytes("FAMILY.PED"), std::string(14, 'f'));
  }
  // The records of kTree, decoded from the files on disk.
  void ExpectTreeRecords() {
    std::string ind = ReadFileBytes("INDV.PED"), fam = ReadFileBytes("FAMILY.PED");
    ASSERT_EQ(ind.size(), 5u * kIndividualSize);
    ASSERT_EQ(fam.size(), 3u * kFamilySize);
    IndividualRecord r;
    const char* names[] = {"UNKNOWN", "Ada LIND ", "Per LIND ", "UNKNOWN", "Kari BERG "};
    const int16_t numbers[] = {-1, 1, 2, -1, 4};
    for (int n = 0; n < 5; n++) {
      DecodeIndividual(reinterpret_cast<const uint8_t*>(ind.data()) + n * kIndividualSize, r);
      EXPECT_EQ(r.number, numbers[n]) << n;
      EXPECT_EQ(Str(r.name), names[n]) << n;
    }
    DecodeIndividual(reinterpret_cast<const uint8_t*>(ind.data()) + kIndividualSize, r);
    EXPECT_EQ(Str(r.birthYear), "1950");
    EXPECT_EQ(Str(r.birthPlace), "Oslo");
    EXPECT_EQ(r.parentFamily, 2);
    DecodeIndividual(reinterpret_cast<const uint8_t*>(ind.data()) + 2 * kIndividualSize, r);
    EXPECT_EQ(Str(r.residencePlace), "Bergen");
    FamilyRecord f;
    DecodeFamily(reinterpret_cast<const uint8_t*>(fam.data()), f);
    EXPECT_EQ(f.number, 0);
    DecodeFamily(reinterpret_cast<const uint8_t*>(fam.data()) + kFamilySize, f);
    EXPECT_EQ(f.number, -1);
    DecodeFamily(reinterpret_cast<const uint8_t*>(fam.data()) + 2 * kFamilySize, f);
    EXPECT_EQ(f.number, 2);
    EXPECT_EQ(f.husband, 2);
    EXPECT_EQ(f.wife, 4);
    EXPECT_EQ(f.childCount, 1);
  }
  std::string screen, attributes;
};
}  // namespace

TEST_F(ImportFlow, DefaultsReadTheGedcomFileFromStandardInput) {
  WriteFileBytes("input.ged", kTree);
  Run({kEnter, kScriptF1, kScriptF10}, "input.ged");
  ExpectTreeRecords();
}

TEST_F(ImportFlow, RebuildReplacesOldRecordFiles) {
  MakeOldRecordFiles();
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE.GED", kEnter);
  keys.push_back('Y');
  keys.push_back(kScriptF1);
  keys.push_back(kScriptF10);
  Run(keys);
  ExpectTreeRecords();
}

TEST_F(ImportFlow, MissingGedcomKeepsOldFilesAndSaysSo) {
  MakeOldRecordFiles();
  std::vector<int> keys = FormKeys("NOSUCH.GED", kEnter);
  keys.push_back('Y');
  keys.push_back(kScriptF1);
  Run(keys);
  ExpectOldRecordFiles();
  EXPECT_EQ(Row(13), std::string(26, ' ') + "NOSUCH.GED does not exist" + std::string(29, ' '));
  EXPECT_EQ(AttrAt(27, 13), StyleAttribute(StyleError));
  EXPECT_EQ(AttrAt(51, 13), StyleAttribute(StyleError));
  for (int row = 1; row <= 25; row++) {
    if (row == 13) continue;
    EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  }
}

TEST_F(ImportFlow, MissingGedcomWithoutRecordFilesCreatesNone) {
  Run(FormKeys("NOSUCH.GED", kScriptF1));
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
  EXPECT_NE(Row(13).find("NOSUCH.GED does not exist"), std::string::npos);
}

TEST_F(ImportFlow, FailedImportLeavesNeitherFileAndKeepsItsMessage) {
  struct Case {
    const char* gedcom;
    int row;
    const char* shown;
  };
  const Case cases[] = {
      {"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n0 TRLR\r\n", 15, "*** No family records found ***"},
      {"0 HEAD\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n", 16, "*** No family records found ***"},
      {"0 HEAD\r\n0 @I1@ INDI\r\n0 @F1@ FAM\r\n1 NUMB x\r\n0 TRLR\r\n", 12, "WORKING . . ."},
  };
  for (const Case& c : cases) {
    for (bool old : {false, true}) {
      ResetProgramState();
      if (old) MakeOldRecordFiles();
      WriteFileBytes("BAD.GED", c.gedcom);
      std::vector<int> keys = FormKeys("BAD.GED", old ? kEnter : kScriptF1);
      if (old) {
        keys.push_back('Y');
        keys.push_back(kScriptF1);
      }
      Run(keys);
      EXPECT_FALSE(FileExists("INDV.PED")) << c.shown;
      EXPECT_FALSE(FileExists("FAMILY.PED")) << c.shown;
      EXPECT_TRUE(FileExists("BAD.GED"));
      EXPECT_NE(Row(c.row).find(c.shown), std::string::npos) << c.shown << "\n" << screen;
    }
  }
}
