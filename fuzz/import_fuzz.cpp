// libFuzzer target: any byte sequence as a GEDCOM file, imported into fresh
// record files in a scratch folder. The import must end in success or one
// of its failures; sanitizers catch anything outside its buffers.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/script.h"
#include "store/records.h"

namespace {
// The scratch folder is entered for each input and left again, so that
// libFuzzer's own relative paths keep working.
char scratchFolder[] = "/tmp/wallchart-fuzz-XXXXXX";
bool MakeScratchFolder() { return mkdtemp(scratchFolder) != nullptr; }

// The record files decode to fields within their capacities.
void CheckRecords() {
  for (long n = 0; n < IndividualCount(); n++) {
    ReadIndividual(static_cast<int16_t>(n));
    if (CurrentIndividual.name.len > 34 || CurrentIndividual.birthPlace.len > 33) abort();
  }
  for (long n = 0; n < FamilyCount(); n++) ReadFamily(static_cast<int16_t>(n));
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = MakeScratchFolder();
  int back = open(".", O_RDONLY | O_DIRECTORY);
  if (!ready || back < 0 || chdir(scratchFolder) != 0) abort();
  FILE* f = std::fopen("FUZZ.GED", "wb");
  if (!f) abort();
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);

  ScriptReset();
  if (!TextOpenRead(GedcomFile, "FUZZ.GED")) abort();
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  if (ImportGedcom() && IndividualCount() + FamilyCount() < 4096) CheckRecords();
  TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  if (fchdir(back) != 0) abort();
  close(back);
  return 0;
}
