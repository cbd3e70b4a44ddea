// The GEDCOM import: the input taken whole, a scan that finds every
// individual and family record and decides how each kind is numbered,
// then the individuals stored in file order and the families after them,
// with the working screen counting both, and the commit. Other records
// (header, sources, notes, repositories, ...) are passed over whole.
#include "gedcom/import.h"

#include <cstdio>
#include <cstring>

#include "gedcom/ancestry.h"
#include "gedcom/lines.h"
#include "gedcom/numbering.h"
#include "gedcom/record_lines.h"
#include "kit/keys.h"
#include "kit/padding.h"
#include "kit/screen_text.h"
#include "kit/working_screen.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "platform/record_file.h"
#include "store/records.h"

ImportFaultRecord LastImportFault;
Text ImportRootXref;
long (*ImportChooseRoot)(const FilePeople& people, long limit) = nullptr;
int16_t ImportedRoot = -1;

namespace {
// The import writes no message of its own: the flow says why on a cleared
// screen, from what is kept here.
bool Fail(ImportFault fault, long count = 0) {
  LastImportFault = {fault, count};
  return false;
}

// The number of the i-th record of a kind, put into the current record's
// number field and shown on the working screen.
int16_t NumberRecord(const RecordKind& kind, int i, int16_t& field, WorkingRow row) {
  field = RecordNumber(kind, i);
  ShowWorkingCount(row, field);
  return field;
}

// A store that may write on the screen (a record out of sequence) or end
// the program (a write to the file) has the working screen's count put on
// the page before it; one into the window shows nothing.
void StoreShown(RecordFile& file, int16_t n, bool (*store)(int16_t)) {
  if (n != RecordPosition(file) || !RecordWriteStaysInWindow(file)) PutWorkingCount();
  store(n);
}

// Stores each individual at its number, the blank record 0 first.
bool StoreIndividuals() {
  int16_t running = 0;
  StartIndividualPart();
  for (int i = 0; i < Individuals.count; i++) {
    StoreShown(IndividualFile, running, StoreIndividual);
    ClearIndividual();
    running = NumberRecord(Individuals, i, CurrentIndividual.number, kWorkingIndividuals);
    if (!ReadIndividualLines(Individuals.at[i])) return false;
  }
  StoreShown(IndividualFile, running, StoreIndividual);
  ClearIndividual();
  PutWorkingCount();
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
    if (!(j == 0 && openedByZero)) StoreShown(FamilyFile, running, StoreFamily);
    ClearFamily();
    running = NumberRecord(Families, j, CurrentFamily.number, kWorkingFamilies);
    if (!ReadFamilyLines(Families.at[j])) return false;
  }
  StoreShown(FamilyFile, running, StoreFamily);
  PutWorkingCount();
  return true;
}

// Both files are written whole, then take their names as one step.
void Commit() {
  RecordCommitPair(IndividualFile, FamilyFile);
  ConsoleProgress();
}

// The index of the individual ImportRootXref names (with or without its
// "@"s), the later of two that share it; -1 when none.
long RootIndex(bool large) {
  const char* xref = ImportRootXref.Data();
  int n = ImportRootXref.Length();
  if (n >= 2 && xref[0] == '@' && xref[n - 1] == '@') {
    xref++;
    n -= 2;
  }
  return large ? LargeFileIndividualOf(xref, n) : IndividualWithXref(xref, n);
}

// Below the working screen, when not every generation fits; false when the
// user leaves with F10 or Esc.
bool ShowKeptGenerations(const Ancestry& kept) {
  char people[32], line[120];
  GroupedNumber(kept.peopleCount, people, sizeof people);
  std::snprintf(line, sizeof line, "The record files hold the nearest %d generations: %s people.", kept.generations,
                people);
  WriteAt(line, StyleNormal, static_cast<uint8_t>((80 - std::strlen(line)) / 2 + 1), 18);
  WaitAnyKey();
  if (EndKeyPressed()) return false;
  WriteAt(PadRight("", 25), StyleNormal, 1, 25);  // the prompt
  return true;
}

// The root of a file with more individuals or families than the record
// files number: from ImportRootXref, else the user's choice; -1 with the
// fault set when there is none.
long LargeFileRoot() {
  if (!ImportRootXref.Empty()) {
    const long root = RootIndex(true);
    if (root < 0) Fail(kImportNoSuchRoot);
    return root;
  }
  const long root = ImportChooseRoot ? ImportChooseRoot(LargeFilePeople(), kMaxOfAKind) : -1;
  if (root < 0) {
    Fail(kImportNoRootChosen);
    return -1;
  }
  DrawWorkingScreen();
  return root;
}

// The scan again, as if the file held only the root and the ancestors
// kept; then the import goes on as for any file.
bool KeepAncestorsOf(long root) {
  Ancestry kept;
  KeepAncestors(root, LargeFileLinks(), LargeFileIndividualCount(), LargeFileFamilyCount(), kMaxOfAKind, kept);
  bool ok = kept.familyCount > 0;
  if (!ok) Fail(kImportRootWithoutParents);
  // Not every generation fits: the user reads how many do, and may leave.
  if (ok && !kept.complete && !ShowKeptGenerations(kept)) ok = Fail(kImportNoRootChosen);
  if (ok) {
    static size_t individualAt[kMaxOfAKind], familyAt[kMaxOfAKind];
    for (long i = 0; i < kept.peopleCount; i++) individualAt[i] = LargeFileIndividualAt(kept.people[i]);
    for (long j = 0; j < kept.familyCount; j++) familyAt[j] = LargeFileFamilyAt(kept.families[j]);
    ScanOnly(individualAt, kept.peopleCount, familyAt, kept.familyCount);
    for (long i = 0; i < kept.peopleCount; i++)
      if (kept.people[i] == root) ImportedRoot = RecordNumber(Individuals, static_cast<int>(i));
  }
  FreeAncestry(kept);
  return ok;
}

bool ImportRecords() {
  ScanRecords();
  ImportedRoot = -1;
  if (Individuals.count == 0) return Fail(kImportNoIndividuals);
  if (Individuals.count > kMaxOfAKind || Families.count > kMaxOfAKind) {
    // The large file's records are read through the current records: they
    // are put back, so that the stores carry on from them as ever.
    const IndividualRecord individual = CurrentIndividual;
    const FamilyRecord family = CurrentFamily;
    IndexLargeFile(Individuals.count, Families.count);
    const long root = LargeFileRoot();
    const bool kept = root >= 0 && KeepAncestorsOf(root);
    FreeLargeFile();
    CurrentIndividual = individual;
    CurrentFamily = family;
    if (!kept) return false;
  } else if (!ImportRootXref.Empty()) {
    const long root = RootIndex(false);
    if (root < 0) return Fail(kImportNoSuchRoot);
    ImportedRoot = RecordNumber(Individuals, static_cast<int>(root));
  }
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
  switch (LinesStart()) {
    case LinesStartResult::kStarted: break;
    case LinesStartResult::kTooLarge: return Fail(kImportTooLarge, kGedcomInputLimit);
    case LinesStartResult::kArchiveWithoutGedcom: return Fail(kImportArchiveWithoutGedcom);
    case LinesStartResult::kArchiveTooLarge: return Fail(kImportArchiveTooLarge, kGedcomInputLimit);
    case LinesStartResult::kArchiveUnreadable: return Fail(kImportArchiveUnreadable);
  }
  bool ok = ImportRecords();
  PutWorkingCount();
  EndNumbering();
  LinesEnd();
  return ok;
}
