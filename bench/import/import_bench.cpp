// Imports one GEDCOM file into INDV.PED and FAMILY.PED in the current
// folder, as a rebuild does, on the scripted console; prints the counts.
// With "by-bytes", the lines are split byte by byte instead of sixteen
// bytes at a time, and with "by-sixteen" the lines of level 0 are found
// sixteen bytes at a time where the processor could take thirty-two: for
// the figures of those fast paths.
#include <cstdio>
#include <cstring>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/script.h"
#include "store/records.h"

int main(int argc, char** argv) {
  const bool byBytes = argc == 3 && std::strcmp(argv[2], "by-bytes") == 0;
  const bool bySixteen = argc == 3 && std::strcmp(argv[2], "by-sixteen") == 0;
  if (argc < 2 || argc > 3 || (argc == 3 && !byBytes && !bySixteen)) {
    std::fprintf(stderr, "usage: %s FILE.GED [by-bytes | by-sixteen]\n", argv[0]);
    return 2;
  }
  if (byBytes) UseLineSplitter(kSplitByBytes);
  if (bySixteen) UseLineSplitter(kSplitBySixteen);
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
