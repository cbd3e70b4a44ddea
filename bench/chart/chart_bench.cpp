// Prints the 12-generation and the 9-generation chart of a synthetic tree in
// which every one of the 4095 positions holds a distinct person, to a file,
// and the 12-generation one again as PDF pages; reports the time, the
// system calls that read each record file (none, since the records are
// read from memory) and the size.
// Usage: wallchart_chart_bench <scratch folder> [repeats]
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "chart/print_job.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "store/records.h"
#include "tests/support/record_setup.h"

namespace {
long individualReads = 0, familyReads = 0, otherReads = 0;
}

// Every pread of the program comes here (linked with --wrap=pread).
extern "C" ssize_t __real_pread(int fd, void* buffer, size_t n, off_t offset);
extern "C" ssize_t __wrap_pread(int fd, void* buffer, size_t n, off_t offset) {
  if (fd == IndividualFile.fd)
    individualReads++;
  else if (fd == FamilyFile.fd)
    familyReads++;
  else
    otherReads++;
  return __real_pread(fd, buffer, n, offset);
}

namespace {
// The full synthetic tree, stored as an import stores it.
void BuildTree() {
  StartRecordFiles();
  for (int k = 1; k <= kFullTreePeople; k++) {
    MakeFullTreePerson(k);
    StoreIndividual(static_cast<int16_t>(k));
  }
  for (int k = 1; k <= kFullTreeFamilies; k++) {
    CurrentFamily = FullTreeFamily(k);
    StoreFamily(static_cast<int16_t>(k));
  }
  // As the import ends: the records written out and mapped for the reads.
  RecordFlush(IndividualFile);
  RecordFlush(FamilyFile);
}

void Run(int generations, int repeats, const char* output = "CHART.TXT") {
  double best = 1e9;
  long ind = 0, fam = 0;
  for (int i = 0; i < repeats; i++) {
    SetDefaultSettings();
    RunSettings.generationCount = static_cast<int16_t>(generations);
    RunSettings.outputName = output;
    CurrentRecordNo = 1;
    individualReads = familyReads = 0;
    auto start = std::chrono::steady_clock::now();
    PrintChart();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds < best) best = seconds;
    ind = individualReads;
    fam = familyReads;
  }
  struct stat st;
  stat(output, &st);
  std::printf(
      "%2d generations to %s: best of %d %.4f s, %ld pread calls on the individual file, %ld on the family file, "
      "output %lld bytes\n",
      generations, output, repeats, best, ind, fam, static_cast<long long>(st.st_size));
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s <scratch folder> [repeats]\n", argv[0]);
    return 2;
  }
  int repeats = argc > 2 ? std::atoi(argv[2]) : 5;
  StartChoices.compact = false;
  BuildTree();
  Run(12, repeats);
  Run(9, repeats);
  Run(12, repeats, "CHART.PDF");  // the same chart drawn as PDF pages in the same process
  std::fflush(stdout);
  return 0;
}
