// Imports one GEDCOM file into INDV.PED and FAMILY.PED in the current
// folder, as a rebuild does, on the scripted console; prints the counts.
#include <cstdio>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/script.h"
#include "store/records.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE.GED\n", argv[0]);
    return 2;
  }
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
