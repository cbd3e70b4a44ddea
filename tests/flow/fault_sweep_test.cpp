// The fault sweep: the real program imports a GEDCOM file over an existing
// pair of record files and prints over an existing chart, once for every
// call that touches a file, with that call killed or failed (EIO; ENOSPC
// where a write can meet a full disk). After each run, and again after the
// next run has started and ended, the folder holds the old pair or the new
// one and the old chart or the new one, a run that reports success has
// left the new ones, a run that ends by itself leaves no temporary, and
// none is left once the next run is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/pty_run.h"
#include "tests/support/test_support.h"

namespace {
const char kF1[] = "\x1bOP";
const char kF10[] = "\x1b[21~";

// Title, form (12 generations, the GEDCOM name, CHART.TXT), the import,
// root 1 on the browse screen, the print.
std::string ImportAndPrintKeys() { return std::string(" 12\r\rTREE.GED\rCHART.TXT") + kF1 + "1\r" + kF1; }
std::string QuitAtTitle() { return kF10; }

// A small tree of our own for the old files.
const char kOldTree[] =
    "0 HEAD\n0 @I1@ INDI\n1 NAME Ada /Old/\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME Bo /Old/\n1 FAMS @F1@\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n0 TRLR\n";

struct State {
  std::string individuals, families, chart;
  bool operator==(const State&) const = default;
};

State StateOf(const std::string& folder) {
  return {ReadFileBytes(folder + "/INDV.PED"), ReadFileBytes(folder + "/FAMILY.PED"),
          ReadFileBytes(folder + "/CHART.TXT")};
}

std::string Leftovers(const std::string& folder) {
  std::string found;
  for (const std::string& e : FolderEntries(folder))
    if (e.compare(0, 10, ".wallchart") == 0 && e != ".wallchart-lock") found += e + " ";
  return found;
}

class FaultSweep : public ScratchFolderTest {
 protected:
  // A folder of its own for each run: the GEDCOM file, and the old files
  // when given.
  std::string Fresh(const std::string& name, const State* old) {
    std::string dir = folder + "/" + name;
    RunCommand("rm -rf '" + dir + "' && mkdir '" + dir + "'");
    WriteFileBytes(dir + "/TREE.GED", gedcom);
    if (old) {
      WriteFileBytes(dir + "/INDV.PED", old->individuals);
      WriteFileBytes(dir + "/FAMILY.PED", old->families);
      WriteFileBytes(dir + "/CHART.TXT", old->chart);
    }
    return dir;
  }
  std::string gedcom;
};
}  // namespace

TEST_F(FaultSweep, AnyFailedOrKilledCallLeavesTheOldFilesOrTheNewAndNoTemporaries) {
  // The old files: a clean run over the small tree.
  gedcom = kOldTree;
  std::string dir = Fresh("old", nullptr);
  ASSERT_EQ(RunInPty(WALLCHART_BINARY, dir, {}, ImportAndPrintKeys()).exitCode, 0);
  State old = StateOf(dir);
  ASSERT_FALSE(old.chart.empty());

  // The new files, and the calls of a clean run over the old ones.
  gedcom = ReadFileBytes(SourcePath("tests/data/bach.ged"));
  dir = Fresh("clean", &old);
  std::string log = folder + "/calls.log";
  std::string shim = std::string("LD_PRELOAD=") + WALLCHART_FAULT_SHIM;
  // Under the sanitizers their run time is loaded after the shim.
  const std::string kLinkOrder = "ASAN_OPTIONS=verify_asan_link_order=0";
  PtyRun clean =
      RunInPty(WALLCHART_BINARY, dir, {shim, kLinkOrder, "WALLCHART_FAULT_LOG=" + log}, ImportAndPrintKeys());
  ASSERT_EQ(clean.exitCode, 0) << clean.out;
  State fresh = StateOf(dir);
  ASSERT_NE(fresh.individuals, old.individuals);
  ASSERT_NE(fresh.chart, old.chart);
  std::vector<std::string> calls = TextLines(ReadFileBytes(log));
  ASSERT_GT(calls.size(), 10u);
  // However many names the run looks up, it lists the folder once.
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "list"), 1);

  int runs = 0, oldSeen = 0, newSeen = 0;
  for (const char* fault : {"kill", "eio", "enospc"}) {
    for (size_t at = 1; at <= calls.size(); at++) {
      const std::string& call = calls[at - 1];
      bool canBeFull = call == "write" || call == "create" || call == "truncate" || call == "rename" || call == "close";
      if (std::string(fault) == "enospc" && !canBeFull) continue;
      std::string what = std::string(fault) + " at call " + std::to_string(at) + " (" + call + ")";
      dir = Fresh("run", &old);
      PtyRun run = RunInPty(
          WALLCHART_BINARY, dir,
          {shim, kLinkOrder, "WALLCHART_FAULT_AT=" + std::to_string(at), std::string("WALLCHART_FAULT=") + fault},
          ImportAndPrintKeys());
      runs++;
      ASSERT_NE(run.signal == SIGKILL && std::string(fault) != "kill", true) << what << ": the run hung";
      State after = StateOf(dir);
      bool success = run.exitCode == 0 && Holds(run.out, "CHART.TXT: 12-generation chart");
      if (success) {
        EXPECT_EQ(after, fresh) << what << ": success reported without the new files";
      }
      // A run that ends by itself removes its temporaries, but for those a
      // commit record names: the next run finishes that commit.
      if (run.signal == 0 && !FileExists(dir + "/.wallchart-journal")) {
        EXPECT_EQ(Leftovers(dir), "") << what << ": left by a run that ended by itself";
      }
      // The next run puts right what this one left, touching nothing else.
      PtyRun next = RunInPty(WALLCHART_BINARY, dir, {}, QuitAtTitle());
      EXPECT_EQ(next.exitCode, 0) << what << ": " << next.out;
      after = StateOf(dir);
      bool oldPair = after.individuals == old.individuals && after.families == old.families;
      bool newPair = after.individuals == fresh.individuals && after.families == fresh.families;
      EXPECT_TRUE(oldPair || newPair) << what << ": the record files are neither the old pair nor the new one ("
                                      << after.individuals.size() << " and " << after.families.size() << " bytes)";
      EXPECT_TRUE(after.chart == old.chart || after.chart == fresh.chart)
          << what << ": the chart is neither the old one nor the new one (" << after.chart.size() << " bytes)";
      EXPECT_EQ(Leftovers(dir), "") << what;
      oldSeen += oldPair;
      newSeen += newPair;
    }
  }
  // The sweep met both outcomes: faults before the commit and after it.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
  std::printf("%zu calls, %d faulted runs\n", calls.size(), runs);
}

// A file that is there and cannot be opened: the message names it and the
// system's reason, and an existing pair that cannot be read is reported,
// not taken for a missing one.
TEST_F(FaultSweep, MessagesNameTheFileAndTheSystemsReason) {
  gedcom = kOldTree;
  State old = {std::string(380, 'i'), std::string(14, 'f'), "old chart"};
  struct Case {
    const char* file;
    const char* fault;
    bool pair;
    int code;
    const char* said;
  };
  const Case cases[] = {
      {"TREE.GED", "eio", false, 1, "TREE.GED: input/output error"},
      {"TREE.GED", "eacces", false, 1, "TREE.GED: permission denied"},
      {"INDV.PED", "eio", true, 5, "wallchart: INDV.PED: input/output error"},
  };
  for (const Case& c : cases) {
    std::string dir = Fresh("run", c.pair ? &old : nullptr);
    PtyRun run = RunInPty(WALLCHART_BINARY, dir,
                          {std::string("LD_PRELOAD=") + WALLCHART_FAULT_SHIM, "ASAN_OPTIONS=verify_asan_link_order=0",
                           std::string("WALLCHART_FAULT_PATH=") + c.file, std::string("WALLCHART_FAULT=") + c.fault},
                          ImportAndPrintKeys());
    EXPECT_EQ(run.exitCode, c.code) << c.said;
    EXPECT_TRUE(Holds(run.out, c.said)) << c.said << " not in:\n" << run.out;
    if (c.pair) {
      EXPECT_EQ(StateOf(dir), old) << c.said;
    }
  }
}
