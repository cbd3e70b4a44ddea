// Stages of a run, in order, and the clean-ups after printing and after a
// failed import.
#include "flow/run.h"

#include <cerrno>
#include <cstdio>

#include "chart/print_job.h"
#include "flow/title.h"
#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "kit/keys.h"
#include "kit/screen_text.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/folder_state.h"
#include "platform/numbers.h"
#include "platform/system.h"
#include "platform/text_input.h"
#include "run/settings.h"
#include "screens/browse.h"
#include "screens/root_choice.h"
#include "screens/settings_form.h"
#include "store/records.h"

namespace {
bool GedcomOpened = false;

// One run at a time changes the folder's files: the lock is taken before
// a rebuild, a print or a repair, and held to the end of the run.
void LockFolderOrEnd();

void CreateRecordFiles() {
  LockFolderOrEnd();
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
}

void CloseFiles() {
  if (GedcomOpened) TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
}

// True when the chart output would overwrite the GEDCOM file or a record file.
bool OutputNamesInput() {
  char output[256], gedcom[256];
  OutputFileName().CopyTo(output);
  GedcomInputName().CopyTo(gedcom);
  return OutputIsFile(output, gedcom) || OutputIsFile(output, kIndividualFileName) ||
         OutputIsFile(output, kFamilyFileName);
}

// Ends the run on a screen that holds only this line, in the error style,
// from column (0: centred; the line is cut to the screen's width).
[[noreturn]] void EndWithMessage(const Text& message, int code, int column = 0) {
  Text line = message;
  line.Cut(kScreenColumns);
  if (column == 0) column = (kScreenColumns - line.Length()) / 2 + 1;
  ConsoleClear();
  WriteAt(line, StyleError, static_cast<uint8_t>(column), 13);
  ProgramExit(code);
}

void LockFolderOrEnd() {
  if (LockFolder() == kFolderBusy) EndWithMessage("Another wallchart is working in this folder", kExitBadInput);
}

// What the messages call the GEDCOM input.
Text GedcomShownName() {
  Text name = GedcomInputName();
  if (name.Empty()) return "Standard input";
  if (name.StartsWith("./")) name.Delete(1, 2);
  return name;
}

// Why the import failed, in the user's terms.
Text ImportFaultMessage() {
  char name[256], count[32], line[400];
  GedcomShownName().CopyTo(name);
  GroupedNumber(LastImportFault.count, count, sizeof count);
  const char* people = LastImportFault.count == 1 ? "person" : "people";
  switch (LastImportFault.fault) {
    case kImportTooLarge:
      std::snprintf(line, sizeof line, "%s holds more than 1 GiB: give the file by name", name);
      break;
    case kImportNoSuchRoot: {
      char root[100];
      ImportRootXref.CopyTo(root);
      std::snprintf(line, sizeof line, "%s holds no individual %s", name, root);
      break;
    }
    case kImportNoFamilies:
      std::snprintf(line, sizeof line, "%s: %s %s but no families, so no one has ancestors to chart", name, count,
                    people);
      break;
    case kImportUnreadableNumber:
      std::snprintf(line, sizeof line, "%s: a NUMB line holds no number, so nothing was imported", name);
      break;
    case kImportArchiveWithoutGedcom:
      std::snprintf(line, sizeof line, "%s is a GEDZIP archive without gedcom.ged: nothing to import", name);
      break;
    case kImportArchiveTooLarge:
      std::snprintf(line, sizeof line, "%s: the gedcom.ged in it holds more than 1 GiB", name);
      break;
    case kImportArchiveUnreadable:
      std::snprintf(line, sizeof line, "%s begins as a zip archive but cannot be read as one", name);
      break;
    case kImportRootWithoutParents:
      std::snprintf(line, sizeof line, "The person chosen has no parents in %s, so no ancestors to chart", name);
      break;
    case kImportNoRootChosen:  // left as F10 leaves, without a message
    case kImportNoIndividuals:
    case kImportNoFault: std::snprintf(line, sizeof line, "%s holds no individuals: is it a GEDCOM file?", name); break;
  }
  return line;
}

// The import built its files under temporary names, which closing removes;
// the record files of an earlier import are erased too. Then the reason.
[[noreturn]] void FailedImportCleanup() {
  CloseFiles();
  ErasePairIfPresent(kIndividualFileName, kFamilyFileName);
  EndWithMessage(ImportFaultMessage(), kExitBadInput);
}

// "NAME: reason" with the system's reason for why it could not be opened.
Text CannotOpen(const char* name, int error) {
  char reason[120];
  SystemReason(error, reason, sizeof reason);
  Text line = name;
  line.Append(": ");
  line.Append(reason);
  return line;
}

// A rebuild needs a GEDCOM input that is a file (or standard input that is
// not the keyboard), record file names that are files or free, and a folder
// in which the record files can be written.
void CheckRebuildInputs(const char* gedcomName) {
  const char* const recordNames[] = {kIndividualFileName, kFamilyFileName};
  for (const char* name : recordNames) {
    char path[256];
    if (ResolveName(name, path, sizeof path, true) && !IsRegularFile(path)) {
      Text message = path;
      message.Append(" is not a file");
      EndWithMessage(message, kExitBadInput);
    }
  }
  if (gedcomName[0] == '\0') {
    if (StandardInputIsTerminal())
      EndWithMessage("No GEDCOM file: type its name, or start wallchart < FILE", kExitBadInput, 13);
  } else {
    InputKind kind = ProbeInput(gedcomName);
    Text message = GedcomShownName();
    if (kind == kInputMissing) message.Append(" does not exist");
    if (kind == kInputNotAFile) message.Append(" is not a file");
    if (kind != kInputFile) EndWithMessage(message, kExitBadInput, 27);
  }
  if (!FolderIsWritable()) EndWithMessage("The record files cannot be written in this folder", kExitMachine, 16);
}
}  // namespace

void RunProgram() {
  ConsoleClear();
  // What a stopped run left is put right first, under the folder's lock.
  if (FolderNeedsRepair()) {
    LockFolderOrEnd();
    char failing[kPathCapacity];
    if (!RepairFolder(failing, sizeof failing)) IoFailOn(failing, errno, OsError(), kSiteRecordCreate, 0);
  }
  DisplayKind = DetectDisplay();
  DrawTitleScreen();
  WaitAnyKey();
  if (EndKeyPressed()) ProgramExit(kExitDone);

  bool individualsOpen = RecordOpenExisting(IndividualFile, kIndividualFileName, kIndividualSize);
  bool familiesOpen = RecordOpenExisting(FamilyFile, kFamilyFileName, kFamilySize);
  RunSettings.rebuild = !(individualsOpen && familiesOpen);

  SetDefaultSettings();
  ApplyStartChoices();
  RunSettings.gedcomPiped = StandardInputIsFileOrPipe();
  DrawSettingsForm();
  ShowSettings();
  EditSettings();
  ApplyOutputNameRule();
  if (EndKeyPressed()) ProgramExit(kExitDone);
  if (OutputNamesInput())
    EndWithMessage("The output file cannot be the GEDCOM file or a record file", kExitBadInput, 12);

  char gedcomName[256];
  GedcomInputName().CopyTo(gedcomName);
  if (RunSettings.rebuild) CheckRebuildInputs(gedcomName);
  errno = ENOENT;
  GedcomOpened =
      (gedcomName[0] == '\0' || ProbeInput(gedcomName) == kInputFile) && TextOpenRead(GedcomFile, gedcomName);

  if (RunSettings.rebuild) {
    if (!GedcomOpened && errno != ENOENT) EndWithMessage(CannotOpen(gedcomName, errno), kExitBadInput);
    if (!GedcomOpened) {
      Text message = GedcomShownName();
      message.Append(" does not exist");
      EndWithMessage(message, kExitBadInput, 27);
    }
    CreateRecordFiles();
    ImportChooseRoot = ChooseRoot;
    ImportRootXref = StartChoices.root;
    if (!ImportGedcom()) {
      // Esc or F10 on the choice of a large file's root leaves as F10 does
      // everywhere: the new files are not kept, the old ones stay.
      if (LastImportFault.fault == kImportNoRootChosen) {
        CloseFiles();
        ProgramExit(kExitDone);
      }
      FailedImportCleanup();
    }
  }

  BrowseIndividuals(ImportedRoot);
  if (EndKeyPressed()) ProgramExit(kExitDone);

  LockFolderOrEnd();
  PrintChart();
  CloseFiles();
  ProgramExit(kExitDone);
}
