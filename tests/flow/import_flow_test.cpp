// Whole runs through the import stages with scripted keys: a GEDCOM file
// read from standard input or by name, the record files a successful import
// leaves, a missing GEDCOM file that keeps old files, and a failed import
// that leaves neither record file. The screen each run ends on is dumped
// at exit so that the parent can read it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "flow/run.h"
#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "kit/display.h"
#include "platform/console.h"
#include "platform/folder_state.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/large_tree.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
const char kTree[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n2 PLAC Oslo\r\n1 FAMC @F2@\r\n"
    "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 RESI\r\n2 PLAC Bergen\r\n"
    "0 @I4@ INDI\r\n1 NAME Kari /Berg/\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I4@\r\n1 CHIL @I1@\r\n"
    "0 TRLR\r\n";

const char kScreenDump[] = "SCREEN.TXT";
const char kAttributeDump[] = "ATTRS.TXT";

void DumpScreen() {
  WriteFileBytes(kScreenDump, ScriptScreenText());
  WriteFileBytes(kAttributeDump, ScriptAttributes());
}

class ImportFlow : public ScratchFolderTest {
 protected:
  // Runs the whole program in a child, which must end with code; stdinFile,
  // when given, becomes its standard input. The parent sees the files and
  // the dumped screen.
  void Run(const std::vector<int>& keys, const std::string& stdinFile = "", int code = 0) {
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
        ::testing::ExitedWithCode(code), "");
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
  Run({KeyEnter, KeyF1, KeyF10}, "input.ged");
  ExpectTreeRecords();
}

TEST_F(ImportFlow, RebuildReplacesOldRecordFiles) {
  MakeOldRecordFiles();
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE.GED", "", KeyEnter);
  keys.push_back('Y');
  keys.push_back(KeyF1);
  keys.push_back(KeyF10);
  Run(keys);
  ExpectTreeRecords();
}

TEST_F(ImportFlow, MissingGedcomKeepsOldFilesAndSaysSo) {
  MakeOldRecordFiles();
  std::vector<int> keys = FormKeys("NOSUCH.GED", "", KeyEnter);
  keys.push_back('Y');
  keys.push_back(KeyF1);
  Run(keys, "", 1);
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
  Run(FormKeys("NOSUCH.GED", "", KeyF1), "", 1);
  EXPECT_FALSE(FileExists("INDV.PED"));
  EXPECT_FALSE(FileExists("FAMILY.PED"));
  EXPECT_NE(Row(13).find("NOSUCH.GED does not exist"), std::string::npos);
}

TEST_F(ImportFlow, FailedImportLeavesNeitherFileAndSaysWhyOnAClearedScreen) {
  struct Case {
    const char* gedcom;
    const char* shown;  // the only line of the screen, row 13
  };
  const Case cases[] = {
      {"0 HEAD\r\n0 @I1@ INDI\r\n1 NAME A /B/\r\n0 @I2@ INDI\r\n0 TRLR\r\n",
       "BAD.GED: 2 people but no families, so no one has ancestors to chart"},
      {"0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n", "BAD.GED: 1 person but no families, so no one has ancestors to chart"},
      {"0 HEAD\r\n0 @F1@ FAM\r\n1 HUSB @I1@\r\n0 TRLR\r\n", "BAD.GED holds no individuals: is it a GEDCOM file?"},
      {"<html><body>Not found</body></html>\n", "BAD.GED holds no individuals: is it a GEDCOM file?"},
      {"0 HEAD\r\n0 @I1@ INDI\r\n0 @F1@ FAM\r\n1 NUMB x\r\n0 TRLR\r\n",
       "BAD.GED: a NUMB line holds no number, so nothing was imported"},
  };
  for (const Case& c : cases) {
    for (bool old : {false, true}) {
      ResetProgramState();
      if (old) MakeOldRecordFiles();
      WriteFileBytes("BAD.GED", c.gedcom);
      std::vector<int> keys = FormKeys("BAD.GED", "", old ? KeyEnter : KeyF1);
      if (old) {
        keys.push_back('Y');
        keys.push_back(KeyF1);
      }
      Run(keys, "", 1);
      EXPECT_FALSE(FileExists("INDV.PED")) << c.shown;
      EXPECT_FALSE(FileExists("FAMILY.PED")) << c.shown;
      EXPECT_TRUE(FileExists("BAD.GED"));
      std::string shown = c.shown;
      std::string line = std::string((80 - shown.size()) / 2, ' ') + shown;
      line += std::string(80 - line.size(), ' ');
      EXPECT_EQ(Row(13), line) << screen;
      EXPECT_EQ(AttrAt(static_cast<int>(80 - shown.size()) / 2 + 1, 13), StyleAttribute(StyleError));
      std::string rest = screen.substr(0, 12 * 81) + screen.substr(13 * 81);
      EXPECT_EQ(rest.find_first_not_of(" \n"), std::string::npos) << "more than the message:\n" << screen;
    }
  }
}

// A file beyond what the record files hold, made here: 33,000 people in one
// pedigree, Pk's parents P2k and P2k+1 through Fk. The root is chosen on
// the find list; its ancestors are stored, and the record files and the
// chart are those of a small file that holds only the records kept, read
// in full. P18's ancestors are all numbered 32,767 or less, so both files
// are numbered by cross-reference; P8's reach beyond, so both are
// renumbered in file order.
TEST_F(ImportFlow, ALargeFileKeepsTheChosenRootAndItsAncestorsAsASmallFileWould) {
  constexpr int kPeople = 33000;
  const LargeTree tree = MakeLargeTree(kPeople);
  WriteFileBytes("BIG.GED", tree.Text());
  struct Case {
    const char* typed;  // on the find list; Enter picks the first match
    int root;
    const char* smallRoot;  // the number typed on the small file's browse screen ("": record 1)
  } cases[] = {{"john 18 bronte", 18, "18"}, {"john 8 smith", 8, ""}};
  for (const Case& c : cases) {
    ResetProgramState();
    std::remove("INDV.PED");
    std::remove("FAMILY.PED");
    std::remove("CHART.TXT");
    Run(Join({FormKeys("big", "chart.txt", KeyF1), Keys(c.typed, {KeyEnter, KeyF1})}));
    ASSERT_TRUE(FileExists("CHART.TXT")) << c.typed << "\n" << screen;
    // The root and its ancestors: the heap below it.
    std::vector<int> people, families;
    for (int level = 1; c.root * level <= kPeople; level *= 2)
      for (int k = c.root * level; k < (c.root + 1) * level && k <= kPeople; k++) {
        people.push_back(k);
        if (2 * k <= kPeople) families.push_back(k);
      }
    ASSERT_TRUE(mkdir("small", 0755) == 0 || errno == EEXIST);
    WriteFileBytes("small/SMALL.GED", tree.Only(people, families));
    ASSERT_EQ(chdir("small"), 0);
    std::remove("INDV.PED");
    std::remove("FAMILY.PED");
    ResetProgramState();
    std::vector<int> browse = c.smallRoot[0] ? Keys(c.smallRoot, {KeyEnter, KeyF1}) : std::vector<int>{KeyF1};
    Run(Join({FormKeys("small", "chart.txt", KeyF1), browse}));
    ASSERT_EQ(chdir(".."), 0);
    const std::string large = ReadFileBytes("INDV.PED"), small = ReadFileBytes("small/INDV.PED");
    ASSERT_EQ(large.size(), small.size()) << c.typed;
    for (size_t record = 0; record * kIndividualSize < large.size(); record++)
      ASSERT_EQ(large.substr(record * kIndividualSize, kIndividualSize),
                small.substr(record * kIndividualSize, kIndividualSize))
          << c.typed << ": individual record " << record;
    EXPECT_EQ(ReadFileBytes("FAMILY.PED"), ReadFileBytes("small/FAMILY.PED")) << c.typed;
    const std::string chart = ReadFileBytes("CHART.TXT"), expected = ReadFileBytes("small/CHART.TXT");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(chart, expected) << c.typed << ": the charts differ from byte "
                               << std::mismatch(chart.begin(), chart.end(), expected.begin(), expected.end()).first -
                                      chart.begin();
  }
}

// Esc or F10 on the choice of the root leaves as F10 does: exit code 0, no
// record file written, the old ones kept.
TEST_F(ImportFlow, LeavingTheChoiceOfTheRootWritesNoFile) {
  WriteFileBytes("BIG.GED", MakeLargeTree(33000).Text());
  for (int key : {KeyEsc, KeyF10}) {
    ResetProgramState();
    MakeOldRecordFiles();
    std::vector<int> keys = FormKeys("big", "chart.txt", KeyEnter);
    keys.push_back('Y');
    keys.push_back(KeyF1);
    keys.push_back(key);
    Run(Join({keys, {KeyEnter}}));  // Enter would pick, were the screen still up
    ExpectOldRecordFiles();
    EXPECT_FALSE(FileExists("CHART.TXT"));
    EXPECT_TRUE(Holds(screen, "Choose whose ancestors to keep.")) << screen;
  }
}

// A GEDCOM name that names a FIFO, a device or a folder is no file: the run
// ends with the name and " is not a file", and no file is created or erased.
TEST_F(ImportFlow, AGedcomNameThatIsNoFileIsRefused) {
  ASSERT_EQ(mkfifo("PIPE.GED", 0644), 0);
  ASSERT_EQ(symlink("/dev/zero", "ZERO.GED"), 0);
  ASSERT_EQ(mkdir("TREE.GED", 0755), 0);
  for (const char* name : {"PIPE.GED", "ZERO.GED", "TREE.GED", "tree.ged"}) {
    for (bool old : {false, true}) {
      ResetProgramState();
      std::remove("INDV.PED");
      std::remove("FAMILY.PED");
      if (old) MakeOldRecordFiles();
      std::vector<int> keys = FormKeys(name, "", old ? KeyEnter : KeyF1);
      if (old) {
        keys.push_back('Y');
        keys.push_back(KeyF1);
      }
      Run(keys, "", 1);
      std::string expected = name;  // the form shows names in capitals
      for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      expected += " is not a file";
      EXPECT_EQ(Row(13).substr(26, expected.size()), expected) << name;
      EXPECT_EQ(AttrAt(27, 13), StyleAttribute(StyleError)) << name;
      if (old) {
        ExpectOldRecordFiles();
      } else {
        EXPECT_FALSE(FileExists("INDV.PED")) << name;
        EXPECT_FALSE(FileExists("FAMILY.PED")) << name;
      }
    }
  }
}

// Killed at any moment of a large import, the folder holds the record files
// of the last finished import or none that the probe takes: never a pair
// of which one is half written or from another import.
TEST_F(ImportFlow, AnImportKilledAtAnyMomentLeavesOldFilesOrNone) {
  std::string big = "0 HEAD\r\n";
  for (int i = 1; i <= 30000; i++)
    big += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Pat" + std::to_string(i) +
           " /Long/\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Somewhere, Some County\r\n1 FAMC @F" +
           std::to_string(i / 2 + 1) + "@\r\n";
  for (int f = 1; f <= 15000; f++)
    big += "0 @F" + std::to_string(f) + "@ FAM\r\n1 HUSB @I" + std::to_string(2 * f) + "@\r\n";
  big += "0 TRLR\r\n";
  WriteFileBytes("BIG.GED", big);
  const size_t newIndividuals = 30001u * kIndividualSize, newFamilies = 15001u * kFamilySize;
  int oldSeen = 0, finishedSeen = 0;
  for (int delayUs : {0, 2000, 8000, 20000, 40000, 80000, 160000, 400000, 2000000}) {
    MakeOldRecordFiles();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ResetProgramState();
      if (!TextOpenRead(GedcomFile, "BIG.GED")) _exit(3);
      RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
      RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
      _exit(ImportGedcom() ? 0 : 1);
    }
    usleep(delayUs);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // As the next run's probe sees the folder: after it has finished a
    // commit the killed run began.
    char failing[kPathCapacity];
    ASSERT_TRUE(RepairFolder(failing, sizeof failing)) << failing;
    RecordFile individuals, families;
    bool pair = RecordOpenExisting(individuals, kIndividualFileName, kIndividualSize) &&
                RecordOpenExisting(families, kFamilyFileName, kFamilySize);
    RecordClose(individuals);
    RecordClose(families);
    size_t i = ReadFileBytes("INDV.PED").size(), f = ReadFileBytes("FAMILY.PED").size();
    bool old = FileExists("INDV.PED") && FileExists("FAMILY.PED") && i == 380 && f == 14;
    bool finished = i == newIndividuals && f == newFamilies;
    if (pair) {
      EXPECT_TRUE(old || finished) << delayUs << ": " << i << " and " << f << " bytes";
    }
    oldSeen += old;
    finishedSeen += finished;
    if (old) ExpectOldRecordFiles();
    // The next import removes what the killed one left behind.
    StartRecordFiles();
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    for (const char* name : {"INDV.PED", "FAMILY.PED"}) std::remove(name);
    EXPECT_EQ(std::system("ls -a | grep -v wallchart-lock | grep -q wallchart"), 256) << delayUs;  // grep found nothing
  }
  // The kill came before the end, and after it.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(finishedSeen, 0);
}

// A link planted at a record file's name is replaced by the new file, never
// followed: what it points to stays as it was.
TEST_F(ImportFlow, ALinkAtARecordFileIsReplacedNotFollowed) {
  WriteFileBytes("outside.dat", "precious");
  MakeOldRecordFiles();
  std::remove("INDV.PED");
  ASSERT_EQ(symlink("outside.dat", "INDV.PED"), 0);
  WriteFileBytes("TREE.GED", kTree);
  std::vector<int> keys = FormKeys("TREE.GED", "", KeyF1);  // INDV.PED is no record file: a rebuild
  keys.push_back(KeyF10);
  Run(keys);
  EXPECT_EQ(ReadFileBytes("outside.dat"), "precious");
  struct stat st;
  ASSERT_EQ(lstat("INDV.PED", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  ExpectTreeRecords();
}

// In a folder where nothing can be written, record files that are there are
// read (browse, preview, print to the printer), and a rebuild ends with a
// clear line instead of an error report. Run as an unprivileged user, since
// permissions do not hold back the superuser.
TEST_F(ImportFlow, AReadOnlyFolderIsReadAndRefusesARebuild) {
  WriteFileBytes("TREE.GED", kTree);
  ASSERT_EQ(mkdir("ro", 0755), 0);
  ASSERT_EQ(chmod(folder.c_str(), 0755), 0);
  std::vector<int> rebuild = FormKeys("TREE.GED", "", KeyF1);
  rebuild.push_back(KeyF10);
  Run(rebuild);  // makes the record files
  ExpectTreeRecords();
  for (const char* name : {"INDV.PED", "FAMILY.PED", "TREE.GED"})
    ASSERT_EQ(std::rename(name, (std::string("ro/") + name).c_str()), 0);
  ASSERT_EQ(chmod("ro", 0555), 0);

  struct Case {
    std::vector<int> keys;
    const char* shown;  // on row 13
    int code;
  };
  std::vector<int> answerYes = FormKeys("TREE.GED", "", KeyEnter);
  answerYes.push_back('Y');
  answerYes.push_back(KeyF1);
  std::vector<int> browse = FormKeys("TREE.GED", "", KeyEnter);
  browse.push_back('N');  // the name turned the answer to Y: set back
  browse.push_back(KeyF1);
  browse.push_back(KeyF10);
  const Case cases[] = {{answerYes, "The record files cannot be written in this folder", 2}, {browse, "Ada LIND", 0}};
  for (const Case& c : cases) {
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(out[0]);
      if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
      if (chdir("ro") != 0) _exit(4);
      ResetProgramState();
      ScriptKeys(c.keys);
      static int screenFd = out[1];
      std::atexit([] {
        std::string text = ScriptScreenText();
        if (write(screenFd, text.data(), text.size()) < 0) _exit(5);
      });
      RunProgram();
      _exit(6);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.code) << c.shown << " " << status;
    ASSERT_GE(text.size(), 13u * 81);
    EXPECT_NE(text.substr(12 * 81, 80).find(c.shown), std::string::npos) << text;
  }
  EXPECT_EQ(ReadFileBytes("ro/INDV.PED").size(), 5u * kIndividualSize);
  chmod("ro", 0755);
}

// Another run holding the folder's lock: this one says so before it would
// repair, rebuild or print, and touches nothing.
TEST_F(ImportFlow, AnotherRunAtWorkInTheFolderEndsThisOneTouchingNothing) {
  int lock = open(".wallchart-lock", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(lock, 0);
  ASSERT_EQ(flock(lock, LOCK_EX | LOCK_NB), 0);
  struct Case {
    const char* what;
    bool leftover;  // a temporary the other run may be writing
    std::vector<int> keys;
  };
  std::vector<int> rebuild = FormKeys("TREE", "", KeyEnter);
  rebuild.push_back('Y');
  rebuild.push_back(KeyF1);
  const Case cases[] = {{"at the start, with a temporary in the folder", true, {KeyEnter}},
                        {"before the rebuild", false, rebuild}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetProgramState();
    MakeOldRecordFiles();
    WriteFileBytes("TREE.GED", kTree);
    if (c.leftover) WriteFileBytes(".wallchart-Ab12Cd", "being written");
    std::set<std::string> before = FolderEntries();
    Run(c.keys, "", 1);
    EXPECT_NE(Row(13).find("Another wallchart is working in this folder"), std::string::npos) << Row(13);
    EXPECT_EQ(FolderEntries(), before);
    ExpectOldRecordFiles();
    std::remove(".wallchart-Ab12Cd");
  }
  close(lock);
}

// A record file name that names a folder or a FIFO: refused before the
// import with its name, and the other file kept.
TEST_F(ImportFlow, ARecordFileNameThatIsNotAFileIsRefusedBeforeTheImport) {
  for (const char* name : {"INDV.PED", "FAMILY.PED"}) {
    for (bool folder : {true, false}) {
      SCOPED_TRACE(std::string(name) + (folder ? " is a folder" : " is a FIFO"));
      ResetProgramState();
      MakeOldRecordFiles();
      std::remove(name);
      ASSERT_EQ(folder ? mkdir(name, 0755) : mkfifo(name, 0644), 0);
      WriteFileBytes("TREE.GED", kTree);
      std::set<std::string> before = FolderEntries();
      Run(FormKeys("TREE", "", KeyF1), "", 1);  // the pair cannot be taken: a rebuild without asking
      EXPECT_NE(Row(13).find(std::string(name) + " is not a file"), std::string::npos) << Row(13);
      EXPECT_EQ(FolderEntries(), before);
      std::string other = std::string(name) == "INDV.PED" ? "FAMILY.PED" : "INDV.PED";
      EXPECT_EQ(ReadFileBytes(other).size(), other == "INDV.PED" ? 380u : 14u);
      if (folder) rmdir(name);
      std::remove(name);
    }
  }
}
