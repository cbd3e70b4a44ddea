// Stages of a run, in order, and the clean-ups after printing and after a
// failed import.
#include "flow/run.h"

#include "chart/print_job.h"
#include "flow/settings.h"
#include "flow/title.h"
#include "gedcom/import.h"
#include "kit/keys_text.h"
#include "platform/system.h"
#include "screens/browse.h"
#include "screens/settings_form.h"
#include "store/records.h"

bool GedcomOpened = false;

namespace {
bool EndKeyPressed() { return LastKey == KeyF10 || EscPressed; }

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

[[noreturn]] void FailedImportCleanup() {
  CloseFiles();
  EraseFile(kIndividualFileName);
  EraseFile(kFamilyFileName);
  ProgramExit(0);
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
  if (OutputNamesInput()) {
    ConsoleClear();
    WriteAt("The output file cannot be the GEDCOM file or a record file", StyleError, 12, 13);
    ProgramExit(0);
  }

  char gedcomName[13];
  RunSettings.gedcomName.CopyTo(gedcomName);
  GedcomOpened = TextOpenRead(GedcomFile, gedcomName);

  if (RunSettings.rebuild) {
    if (!GedcomOpened) {
      ConsoleClear();
      Text message = RunSettings.gedcomName;
      message.Append(" does not exist");
      WriteAt(message, StyleError, 27, 13);
      ProgramExit(0);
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
