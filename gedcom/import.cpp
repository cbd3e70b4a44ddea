// The GEDCOM import: the input taken whole, a scan that finds every
// individual and family record and decides how each kind is numbered,
// then the individuals stored in file order and the families after them,
// with the working screen counting both, and the commit. Other records
// (header, sources, notes, repositories, ...) are passed over whole.
#include "gedcom/import.h"

#include "gedcom/lines.h"
#include "gedcom/numbering.h"
#include "gedcom/record_lines.h"
#include "kit/working_screen.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "store/records.h"

ImportFaultRecord LastImportFault;

namespace {
// The import writes no message of its own: the flow says why on a cleared
// screen, from what is kept here.
bool Fail(ImportFault fault, long count = 0) {
  LastImportFault = {fault, count};
  return false;
}

// Stores each individual at its number, the blank record 0 first.
bool StoreIndividuals() {
  int16_t running = 0;
  StartIndividualPart();
  for (int i = 0; i < Individuals.count; i++) {
    StoreIndividual(running);
    ClearIndividual();
    running = RecordNumber(Individuals, i);
    CurrentIndividual.number = running;
    ShowWorkingCount(kWorkingIndividuals, running);
    if (!ReadIndividualLines(Individuals.at[i])) return false;
  }
  StoreIndividual(running);
  ClearIndividual();
  return true;
}

// By cross-reference, a family part that opens with "0 @F0@" has no blank
// record 0 of its own; a later "0 @F0@" stores the family before it.
bool OpensWithFamilyZero() {
  if (!Families.byXref) return false;
  SeekLine(Families.at[0]);
  GedcomLine header;
  NextLine(header);
  return LineTag(header) == Tag("0 @F0@");
}

bool StoreFamilies() {
  int16_t running = 0;
  StartFamilyPart();
  bool openedByZero = OpensWithFamilyZero();
  if (!openedByZero) CurrentFamily.number = 0;
  for (int j = 0; j < Families.count; j++) {
    if (!(j == 0 && openedByZero)) StoreFamily(running);
    ClearFamily();
    running = RecordNumber(Families, j);
    CurrentFamily.number = running;
    ShowWorkingCount(kWorkingFamilies, running);
    if (!ReadFamilyLines(Families.at[j])) return false;
  }
  StoreFamily(running);
  return true;
}

// Both files are written whole before either takes its name; the old
// family file goes first, so that no mixed pair is ever left behind.
void Commit() {
  RecordFlush(IndividualFile);
  RecordFlush(FamilyFile);
  EraseIfPresent(kFamilyFileName);
  RecordCommit(IndividualFile);
  RecordCommit(FamilyFile);
  ConsoleProgress();
}

bool ImportRecords() {
  ScanRecords();
  if (Individuals.count > kMaxOfAKind) return Fail(kImportTooManyIndividuals, Individuals.count);
  if (Families.count > kMaxOfAKind) return Fail(kImportTooManyFamilies, Families.count);
  if (Individuals.count == 0) return Fail(kImportNoIndividuals);
  if (!StoreIndividuals()) return Fail(kImportUnreadableNumber);
  if (Families.count == 0) return Fail(kImportNoFamilies, Individuals.count);
  if (!StoreFamilies()) return Fail(kImportUnreadableNumber);
  Commit();
  return true;
}
}  // namespace

bool ImportGedcom() {
  DrawWorkingScreen();
  LastImportFault = {kImportNoFault, 0};
  if (!LinesStart()) return Fail(kImportTooLarge, kGedcomInputLimit);
  bool ok = ImportRecords();
  EndNumbering();
  return ok;
}
