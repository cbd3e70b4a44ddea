// Imports one GEDCOM file into INDV.PED and FAMILY.PED in the current
// folder, as a rebuild does, on the scripted console; prints the counts.
// With "by-bytes", the lines are split byte by byte instead of sixteen
// bytes at a time, for the figure of that fast path.
#include <cstdio>
#include <cstring>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/script.h"
#include "store/records.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "by-bytes") != 0)) {
    std::fprintf(stderr, "usage: %s FILE.GED [by-bytes]\n", argv[0]);
    return 2;
  }
  if (argc == 3) UseLineSplitter(kSplitByBytes);
  ScriptReset();
  if (!TextOpenRead(GedcomFile, argv[1])) {
    std::fprintf(stderr, "%s does not exist\n", argv[1]);
    return 1;
  }
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  bool ok = ImportGedcom();
  std::printf("import %s: %ld individual records, %ld family records\n", ok ? "succeeded" : "failed", IndividualCount(),
              FamilyCount());
  TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  return ok ? 0 : 1;
}
