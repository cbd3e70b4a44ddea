// The one atomic writer as the record files, the chart output and the
// renderer use it (the temporary's name and mode, the old file kept until
// the commit), the removal of a killed run's temporaries, and names looked
// up from the kept folder listing while the folder changes.
#include <errno.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>

#include "platform/files.h"
#include "platform/record_file.h"
#include "platform/text_input.h"
#include "platform/text_output.h"
#include "tests/support/test_support.h"

namespace {
bool IsTemporaryName(const std::string& name) { return name.size() == 17 && name.compare(0, 11, ".wallchart-") == 0; }

int ModeOf(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// The three writers, each opened on a name, given a few bytes, then
// committed or abandoned.
AtomicFile atomic;
RecordFile record;
TextOutput chart;

enum Writer { kAtomic, kRecord, kChart };
const char* const kWriterNames[] = {"atomic writer", "record file", "chart output"};

void Open(Writer w, const char* name) {
  if (w == kAtomic) {
    ASSERT_TRUE(AtomicOpen(atomic, name));
    ASSERT_EQ(write(atomic.fd, "new", 3), 3);
  } else if (w == kRecord) {
    RecordCreate(record, name, 3);
    RecordWrite(record, reinterpret_cast<const uint8_t*>("new"));
  } else {
    OutputOpen(chart, name);
    OutputWrite(chart, "new", 3);
  }
}

void Commit(Writer w) {
  if (w == kAtomic) {
    ASSERT_TRUE(AtomicCommit(atomic));
  } else if (w == kRecord) {
    RecordCommit(record);
    RecordClose(record);
  } else {
    OutputClose(chart);
  }
}

class Files : public ScratchFolderTest {};
}  // namespace

TEST_F(Files, EveryWriterKeepsTheOldFileBesideOneTemporaryUntilTheCommit) {
  for (Writer w : {kAtomic, kRecord, kChart}) {
    WriteFileBytes("OUT.DAT", "old");
    Open(w, "OUT.DAT");
    std::set<std::string> during = FolderEntries();
    ASSERT_EQ(during.size(), 2u) << kWriterNames[w];
    during.erase("OUT.DAT");
    EXPECT_TRUE(IsTemporaryName(*during.begin())) << kWriterNames[w] << ": " << *during.begin();
    EXPECT_EQ(ReadFileBytes("OUT.DAT"), "old") << kWriterNames[w];
    Commit(w);
    EXPECT_EQ(ReadFileBytes("OUT.DAT"), "new") << kWriterNames[w];
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"OUT.DAT"}) << kWriterNames[w];
  }
}

TEST_F(Files, EveryWriterMakesFilesOfTheModeTheUmaskLeaves) {
  for (mode_t mask : {022, 077, 002, 027}) {
    mode_t before = umask(mask);
    for (Writer w : {kAtomic, kRecord, kChart}) {
      unlink("OUT.DAT");
      Open(w, "OUT.DAT");
      Commit(w);
      EXPECT_EQ(ModeOf("OUT.DAT"), static_cast<int>(0666 & ~mask))
          << kWriterNames[w] << ", umask 0" << std::oct << mask;
    }
    umask(before);
  }
}

TEST_F(Files, AnAbandonedFileLeavesTheOldOneAndALinkAtTheNameIsReplacedNotFollowed) {
  WriteFileBytes("target", "kept");
  ASSERT_EQ(symlink("target", "OUT.DAT"), 0);
  ASSERT_TRUE(AtomicOpen(atomic, "OUT.DAT"));
  AtomicAbandon(atomic);
  EXPECT_EQ(FolderEntries(), (std::set<std::string>{"OUT.DAT", "target"}));
  ASSERT_TRUE(AtomicOpen(atomic, "OUT.DAT"));
  ASSERT_EQ(write(atomic.fd, "new", 3), 3);
  ASSERT_TRUE(AtomicCommit(atomic));
  EXPECT_EQ(ReadFileBytes("target"), "kept");
  struct stat st;
  ASSERT_EQ(lstat("OUT.DAT", &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadFileBytes("OUT.DAT"), "new");
}

TEST_F(Files, AFailedCommitRemovesTheTemporaryAndSaysWhy) {
  ASSERT_EQ(mkdir("OUT.DAT", 0755), 0);
  WriteFileBytes("OUT.DAT/inside", "x");  // a folder that is not empty cannot be replaced
  ASSERT_TRUE(AtomicOpen(atomic, "OUT.DAT"));
  errno = 0;
  EXPECT_FALSE(AtomicCommit(atomic));
  EXPECT_TRUE(errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) << errno;
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"OUT.DAT"});
  errno = 0;
  EXPECT_FALSE(AtomicOpen(atomic, "missing/OUT.DAT"));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(Files, OnlyTheTemporariesOfEarlierRunsAreRemoved) {
  ASSERT_EQ(mkdir("sub", 0755), 0);
  const char* const stay[] = {".wallchart-abc12", ".wallchart-abc1234", "x.wallchart-abc123", "wallchart-abc123",
                              "sub/.wallchart-abc123"};
  for (const char* name : stay) WriteFileBytes(name, "keep");
  WriteFileBytes(".wallchart-abc123", "left by a killed run");
  WriteFileBytes(".wallchart-ZZ9zz9", "left by a killed run");
  ASSERT_TRUE(AtomicOpen(atomic, "OUT.DAT"));  // this run's, still being written
  std::string live = atomic.temporary;
  EXPECT_EQ(LeftoverTemporaries("INDV.PED", false), 2);
  EXPECT_EQ(FolderEntries().size(), 8u);  // counted, not removed
  EXPECT_EQ(LeftoverTemporaries("INDV.PED", true), 2);
  std::set<std::string> expected = {
      ".wallchart-abc12", ".wallchart-abc1234", "x.wallchart-abc123", "wallchart-abc123", "sub", live};
  EXPECT_EQ(FolderEntries(), expected);
  EXPECT_EQ(FolderEntries("sub"), std::set<std::string>{".wallchart-abc123"});
  AtomicAbandon(atomic);
}

// The folder is listed once and the listing kept: names made, renamed and
// removed afterwards, by the program or by anyone else, are still found as
// they are now.
TEST_F(Files, NamesAreFoundAsTheFolderIsNowWhoeverChangedIt) {
  char out[kPathCapacity];
  auto found = [&](const char* name) { return ResolveName(name, out, sizeof out) ? std::string(out) : "(none)"; };
  EXPECT_EQ(found("TREE.GED"), "(none)");
  EXPECT_EQ(errno, ENOENT);
  WriteFileBytes("Tree.Ged", "x");
  EXPECT_EQ(found("TREE.GED"), "Tree.Ged");
  ASSERT_EQ(rename("Tree.Ged", "tree.ged"), 0);
  EXPECT_EQ(found("TREE.GED"), "tree.ged");
  ASSERT_TRUE(RemoveName("tree.ged"));
  EXPECT_EQ(found("TREE.GED"), "(none)");
  ASSERT_TRUE(AtomicOpen(atomic, "Tree.Ged"));
  ASSERT_TRUE(AtomicCommit(atomic));
  EXPECT_EQ(found("TREE.GED"), "Tree.Ged");
  ASSERT_EQ(unlink("Tree.Ged"), 0);
  EXPECT_EQ(found("TREE.GED"), "(none)");
  // In a named folder the last part is matched the same way.
  ASSERT_EQ(mkdir("sub", 0755), 0);
  WriteFileBytes("sub/TREE.GED", "x");
  EXPECT_EQ(found("sub/tree.ged"), "sub/TREE.GED");
  EXPECT_EQ(found("Sub/tree.ged"), "(none)");
  // A folder is found only when any kind of entry is asked for.
  EXPECT_EQ(found("SUB"), "(none)");
  EXPECT_TRUE(ResolveName("SUB", out, sizeof out, true));
  EXPECT_STREQ(out, "sub");
}

TEST_F(Files, AWholeFileIsMappedAndAnythingElseRefusedWithItsReason) {
  WriteFileBytes("CHART.TXT", "strip\f");
  WholeFile f;
  ASSERT_TRUE(ReadWholeFile("CHART.TXT", f));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data), f.size), "strip\f");
  ReleaseWholeFile(f);
  WriteFileBytes("EMPTY.TXT", "");
  ASSERT_TRUE(ReadWholeFile("EMPTY.TXT", f));
  EXPECT_EQ(f.size, 0u);
  ASSERT_EQ(mkdir("FOLDER", 0755), 0);
  ASSERT_EQ(mkfifo("PIPE", 0644), 0);
  struct Case {
    const char* name;
    int error;
  };
  const Case cases[] = {{"MISSING.TXT", ENOENT}, {"FOLDER", EINVAL}, {"PIPE", EINVAL}};
  for (const Case& c : cases) {
    errno = 0;
    EXPECT_FALSE(ReadWholeFile(c.name, f)) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
  }
}

// Standard input is spooled into a file of no name and mapped: taking it
// whole, as the import does (each piece given back once read), costs the
// memory of the same file opened by name, not its size.
TEST_F(Files, StandardInputCostsTheMemoryOfANamedFile) {
  std::string text;
  for (int i = 0; text.size() < (96u << 20); i++)
    text += "1 NOTE a long note of a GEDCOM file " + std::to_string(i) + "\n";
  WriteFileBytes("BIG.GED", text);
  // The peak memory, in KiB, of a child that takes the input whole.
  auto peak = [&](bool byName) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    pid_t child = fork();
    if (child == 0) {
      if (!byName) {
        int feed[2];
        if (pipe(feed) != 0) _exit(3);
        if (fork() == 0) {
          close(feed[0]);
          for (size_t at = 0; at < text.size();) {
            ssize_t n = write(feed[1], text.data() + at, text.size() - at);
            if (n <= 0) _exit(4);
            at += static_cast<size_t>(n);
          }
          _exit(0);
        }
        close(feed[1]);
        dup2(feed[0], 0);
      }
      TextInput in;
      if (!TextOpenRead(in, byName ? "BIG.GED" : "") || !TextLoad(in, size_t{1} << 30)) _exit(5);
      unsigned sum = 0;
      for (size_t at = 0; at < in.size; at += 4096) {
        sum += in.data[at];
        if (at % (1 << 20) == 0) TextRelease(in, 0, at);
      }
      TextClose(in);
      struct rusage usage;
      getrusage(RUSAGE_SELF, &usage);
      long kib = usage.ru_maxrss + (sum == 0xFFFFFFFF);
      if (write(report[1], &kib, sizeof kib) != sizeof kib) _exit(6);
      _exit(0);
    }
    long kib = -1;
    close(report[1]);
    EXPECT_EQ(read(report[0], &kib, sizeof kib), static_cast<ssize_t>(sizeof kib));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    return kib;
  };
  long named = peak(true), piped = peak(false);
  EXPECT_LT(piped - named, 16 * 1024) << "named " << named << " KiB, standard input " << piped << " KiB";
  EXPECT_TRUE(FolderEntries().count("BIG.GED") && FolderEntries().size() == 1) << "the spool has no name";
}

// At the end of a run: every temporary still open and every file given to
// RemoveAtEnd goes; until then the next run's clean-up takes none of them.
TEST_F(Files, TheEndOfARunRemovesItsTemporariesAndTheFilesGivenToRemove) {
  WriteFileBytes("KEEP.TXT", "kept");
  ASSERT_TRUE(AtomicOpen(atomic, "OUT.DAT"));
  WriteFileBytes(".wallchart-000123", "the printer stream");
  RemoveAtEnd(".wallchart-000123");
  EXPECT_EQ(LeftoverTemporaries("OUT.DAT", false), 0);
  EXPECT_EQ(FolderEntries().size(), 3u);
  RemoveTemporaries();
  EXPECT_EQ(FolderEntries(), std::set<std::string>{"KEEP.TXT"});
  EXPECT_EQ(atomic.fd, -1);
}
