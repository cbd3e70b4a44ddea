// Imports a GEDCOM file larger than the record files on the scripted
// console, as a rebuild does, and times what the user waits for: from the
// start until the choice of the root shows (the scan, the index of every
// record, every name read and folded, the screen drawn), each key typed on
// it (the refilter over every name and the list drawn again), and from the
// pick until both record files are committed (the ancestors found, the
// records kept stored). The search typed is the one given; the root kept
// is the person of ROOT, whatever the search shows.
// Usage: wallchart_large_bench FILE.GED ROOT [SEARCH]
#include <cstdio>
#include <cstring>
#include <ctime>

#include "gedcom/import.h"
#include "gedcom/large_file.h"
#include "gedcom/lines.h"
#include "kit/keys.h"
#include "platform/script.h"
#include "screens/root_choice.h"
#include "store/records.h"

namespace {
double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double start = 0, lastKey = 0, shown = 0, slowest = 0, keysTotal = 0;
int keys = 0;
const char* root = "";

// Called before each key is handed to the screen: the first time, the
// screen has just been drawn; after that, the key before has been handled.
void OnKey() {
  const double now = Now();
  if (keys == 0) {
    shown = now - start;
  } else {
    const double took = now - lastKey;
    keysTotal += took;
    if (took > slowest) slowest = took;
  }
  keys++;
  lastKey = now;
}

long ChooseThenKeepRoot(const FilePeople& people, long limit) {
  ChooseRoot(people, limit);
  lastKey = Now();  // the pick: from here the ancestors are kept
  const char* xref = root[0] == '@' ? root + 1 : root;
  const int n = static_cast<int>(std::strlen(xref)) - (root[0] == '@' ? 1 : 0);
  return LargeFileIndividualOf(xref, n);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FILE.GED ROOT [SEARCH]\n", argv[0]);
    return 2;
  }
  root = argv[2];
  ScriptReset();
  ScriptOnKey(OnKey);
  ScriptType(argc > 3 ? argv[3] : "smith jo");
  ScriptKeys({KeyEnter});
  start = Now();
  if (!TextOpenRead(GedcomFile, argv[1])) {
    std::fprintf(stderr, "%s does not exist\n", argv[1]);
    return 1;
  }
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  ImportChooseRoot = ChooseThenKeepRoot;
  const bool ok = ImportGedcom();
  const double stored = Now() - lastKey;
  const int typed = keys - 1;
  std::printf("choice shown  %8.1f ms\n", shown * 1000);
  std::printf("a key         %8.1f ms on average, %.1f ms at most (%d keys)\n",
              typed > 0 ? keysTotal / typed * 1000 : 0.0, slowest * 1000, typed);
  std::printf("ancestors     %8.1f ms from the pick to both files committed\n", stored * 1000);
  std::printf("import %s: %ld individual records, %ld family records, root record %d\n", ok ? "succeeded" : "failed",
              IndividualCount(), FamilyCount(), ImportedRoot);
  TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  return ok ? 0 : 1;
}
