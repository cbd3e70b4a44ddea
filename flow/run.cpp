// Stages of a run, in order, and the clean-ups after printing and after a
// failed import.
#include "flow/run.h"

#include "chart/print_job.h"
#include "flow/title.h"
#include "gedcom/import.h"
#include "kit/keys.h"
#include "kit/screen_text.h"
#include "platform/file_names.h"
#include "platform/system.h"
#include "platform/text_input.h"
#include "run/settings.h"
#include "screens/browse.h"
#include "screens/settings_form.h"
#include "store/records.h"

namespace {
bool GedcomOpened = false;

void CreateRecordFiles() {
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
  char output[13], gedcom[13];
  RunSettings.outputName.CopyTo(output);
  RunSettings.gedcomName.CopyTo(gedcom);
  return OutputIsFile(output, gedcom) || OutputIsFile(output, kIndividualFileName) ||
         OutputIsFile(output, kFamilyFileName);
}

// The import built its files under temporary names, which closing removes;
// the record files of an earlier import are erased too.
[[noreturn]] void FailedImportCleanup() {
  CloseFiles();
  EraseIfPresent(kIndividualFileName);
  EraseIfPresent(kFamilyFileName);
  ProgramExit(0);
}

// Ends the run on a screen that holds only this line, in the error style.
[[noreturn]] void EndWithMessage(const Text& message, int column) {
  ConsoleClear();
  WriteAt(message, StyleError, column, 13);
  ProgramExit(0);
}

// A rebuild needs a GEDCOM input that is a file (or standard input that is
// not the keyboard) and a folder in which the record files can be written.
void CheckRebuildInputs(const char* gedcomName) {
  if (gedcomName[0] == '\0') {
    if (StandardInputIsTerminal()) EndWithMessage("No GEDCOM file: type its name, or start wallchart < FILE", 13);
  } else {
    InputKind kind = ProbeInput(gedcomName);
    Text message = RunSettings.gedcomName;
    if (kind == kInputMissing) message.Append(" does not exist");
    if (kind == kInputNotAFile) message.Append(" is not a file");
    if (kind != kInputFile) EndWithMessage(message, 27);
  }
  if (!FolderIsWritable()) EndWithMessage("The record files cannot be written in this folder", 16);
}
}  // namespace

void RunProgram() {
  ConsoleClear();
  DisplayKind = DetectDisplay();
  DrawTitleScreen();
  WaitAnyKey();
  if (EndKeyPressed()) ProgramExit(0);

  bool individualsOpen = RecordOpenExisting(IndividualFile, kIndividualFileName, kIndividualSize);
  bool familiesOpen = RecordOpenExisting(FamilyFile, kFamilyFileName, kFamilySize);
  RunSettings.rebuild = !(individualsOpen && familiesOpen);

  SetDefaultSettings();
  DrawSettingsForm();
  ShowSettings();
  EditSettings();
  ApplyOutputNameRule();
  if (EndKeyPressed()) ProgramExit(0);
  if (OutputNamesInput()) EndWithMessage("The output file cannot be the GEDCOM file or a record file", 12);

  char gedcomName[13];
  RunSettings.gedcomName.CopyTo(gedcomName);
  if (RunSettings.rebuild) CheckRebuildInputs(gedcomName);
  GedcomOpened =
      (gedcomName[0] == '\0' || ProbeInput(gedcomName) == kInputFile) && TextOpenRead(GedcomFile, gedcomName);

  if (RunSettings.rebuild) {
    if (!GedcomOpened) {
      Text message = RunSettings.gedcomName;
      message.Append(" does not exist");
      EndWithMessage(message, 27);
    }
    CreateRecordFiles();
    if (!ImportGedcom()) FailedImportCleanup();
  }

  BrowseIndividuals();
  if (EndKeyPressed()) ProgramExit(0);

  PrintChart();
  CloseFiles();
  ProgramExit(0);
}
