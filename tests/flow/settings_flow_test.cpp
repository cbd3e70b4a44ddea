// The run settings around the form: defaults set afresh, the output-name
// rule, and whole runs that end on the form (no file written, erased or
// created) or go on with F1 to import the GEDCOM file named there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "flow/run.h"
#include "platform/script.h"
#include "run/settings.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
const char kTree[] =
    "0 HEAD\n"
    "0 @I1@ INDI\n1 NAME Tove /Sand/\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Odd /Sand/\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
    "0 TRLR\n";

// Every file of the current folder with its bytes.
std::map<std::string, std::string> Folder() {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    files[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
  return files;
}

class SettingsFlow : public ScratchFolderTest {
 protected:
  void RunWith(const std::vector<int>& keys) {
    ScriptKeys(keys);
    EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(0), "");
  }
};

TEST_F(SettingsFlow, DefaultsAreSetAfreshAndKeepTheRebuildFlag) {
  for (bool rebuild : {false, true}) {
    RunSettings.generationCount = 12;
    RunSettings.pageChoice = '3';
    RunSettings.gedcomName = "OLD.GED";
    RunSettings.outputName = "OUT";
    RunSettings.rebuild = rebuild;
    for (PrinterCode& code : RunSettings.codes) code = "\x01";
    SetDefaultSettings();
    EXPECT_EQ(RunSettings.generationCount, 6);
    EXPECT_EQ(RunSettings.pageChoice, 'A');
    EXPECT_TRUE(RunSettings.gedcomName.Empty());
    EXPECT_TRUE(RunSettings.outputName.Empty());
    EXPECT_EQ(RunSettings.rebuild, rebuild);
    const std::string expected[6] = {std::string("\x1b\x0f"),        std::string("\x12\x00", 2),
                                     std::string("\x1b\x33\x0f"),    std::string("\x1b\x32"),
                                     std::string("\x1b\x53\x00", 3), std::string("\x1b\x54")};
    for (int i = 0; i < 6; i++) {
      const PrinterCode& code = RunSettings.codes[i];
      EXPECT_EQ(std::string(code.Data(), code.Length()), expected[i]) << "code " << i;
    }
  }
}

TEST_F(SettingsFlow, OutputNameRule) {
  struct Case {
    const char* typed;
    const char* after;
  };
  for (const Case& c : std::vector<Case>{{"", "PRN"},
                                         {" ", "PRN"},
                                         {" CHART.TXT", "PRN"},
                                         {"CHART.TXT", "CHART.TXT"},
                                         {"A B", "A B"},
                                         {"PRN", "PRN"}}) {
    RunSettings.outputName = c.typed;
    ApplyOutputNameRule();
    EXPECT_TRUE(RunSettings.outputName == c.after) << '"' << c.typed << '"';
  }
}

// F10 or Esc on the form ends the run before any file is touched, whether
// the record files exist or not, and also after the rebuild answer Y.
TEST_F(SettingsFlow, F10OrEscOnTheFormTouchesNoFile) {
  struct Case {
    const char* what;
    bool recordFiles;
    std::vector<int> keys;  // after the key at the title
  };
  const std::vector<Case> cases = {
      {"Esc on the count", true, {KeyEsc}},
      {"F10 after answering Y", true, Join({{KeyEnter, KeyEnter}, Keys("tree\r\ry\r"), {KeyF10}})},
      {"Esc in the rebuild answer after typing Y", true, Join({{KeyEnter, KeyEnter}, Keys("tree\r\ry"), {KeyEsc}})},
      {"F10 in a code byte after Y", true, Join({{KeyEnter, KeyEnter}, Keys("tree\rout\ry\r12"), {KeyF10}})},
      {"F10 in the GEDCOM name, no record files", false, Join({{KeyEnter, KeyEnter}, Keys("tree"), {KeyF10}})},
      {"Esc in the output name, no record files", false, Join({{KeyEnter, KeyEnter}, Keys("tree\rchart"), {KeyEsc}})},
      {"F10 on a count of 7, no record files", false, Join({Keys("7"), {KeyF10}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& entry : Folder()) std::filesystem::remove(entry.first);
    ResetProgramState();
    WriteFileBytes("tree.ged", kTree);
    if (c.recordFiles) {
      WriteFileBytes("INDV.PED", std::string(380, 'i'));
      WriteFileBytes("FAMILY.PED", std::string(14, 'f'));
    }
    std::map<std::string, std::string> before = Folder();
    RunWith(Join({{KeyEnter}, c.keys}));
    EXPECT_EQ(Folder(), before);
  }
}

// The GEDCOM name is typed in small letters and becomes TREE.GED, which
// names ./tree.ged; F1 goes on to the import, and F10 on the browse screen
// leaves the record files holding the fixture's records.
TEST_F(SettingsFlow, F1GoesOnToImportTheNamedFile) {
  for (bool recordFiles : {false, true}) {
    SCOPED_TRACE(recordFiles ? "old record files, rebuild answered Y" : "no record files");
    for (const auto& entry : Folder()) std::filesystem::remove(entry.first);
    ResetProgramState();
    WriteFileBytes("tree.ged", kTree);
    std::vector<int> keys = Join({{KeyEnter, KeyEnter, KeyEnter}, Keys("tree\r")});
    if (recordFiles) {
      WriteFileBytes("INDV.PED", std::string(380, 'i'));
      WriteFileBytes("FAMILY.PED", std::string(14, 'f'));
      keys = Join({keys, Keys("\ry")});  // output name left empty, then the rebuild answer
    }
    RunWith(Join({keys, {KeyF1, KeyF10}}));
    std::string individuals = ReadFileBytes("INDV.PED");
    EXPECT_EQ(individuals.size(), 3u * 190u);  // records 0 to 2
    EXPECT_NE(individuals.find("Tove"), std::string::npos);
    EXPECT_NE(individuals.find("Odd"), std::string::npos);
    EXPECT_EQ(individuals.find(std::string(8, 'i')), std::string::npos);  // nothing of the old file left
    EXPECT_EQ(ReadFileBytes("FAMILY.PED").size(), 2u * 7u);
    EXPECT_EQ(ReadFileBytes("tree.ged"), kTree);
    EXPECT_FALSE(FileExists("PRN"));
  }
}
}  // namespace
