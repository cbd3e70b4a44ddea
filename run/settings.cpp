// RunSettings defaults, the output-name rule, and the command line's names
// on the form.
#include "run/settings.h"

// Holds the run's settings and the command line's choices, and works out which names the run
// opens. SetDefaultSettings clears both names, so ApplyStartChoices has to come after it. The
// form's fields hold only short names, and NameInUse leads back to the full path.
RunSettingsRecord RunSettings;
StartChoicesRecord StartChoices;

namespace {
// The last part of a path, cut to the form's field.
FixedString<12> FieldName(const Text& path) {
  // For "out/chart.prn" the walk stops at 4 and "chart.prn" is copied; a path ending in a slash
  // gives an empty name.
  int from = path.Length();
  while (from > 0 && path.Data()[from - 1] != '/') from--;
  FixedString<12> name;
  name.Assign(path.Data() + from, path.Length() - from);
  return name;
}

// With path "data/family.ged", a field still holding "family.ged" gives the whole path; a field
// changed to "other.ged" is used as it stands.
Text NameInUse(const Text& path, const FixedString<12>& field) {
  Text name = field;
  if (!path.Empty() && field == FieldName(path)) name = path;
  return name;
}

// The count is passed because a code may contain a zero byte, which would end a C string early.
void SetCode(PrinterCode& code, const uint8_t* bytes, int n) {
  code.Clear();
  for (int i = 0; i < n; i++) code.Append(static_cast<char>(bytes[i]));
}
}  // namespace

void SetDefaultSettings() {
  static const uint8_t kCompressedOnBytes[] = {27, 15};
  static const uint8_t kCompressedOffBytes[] = {18, 0};
  static const uint8_t kSpacingOnBytes[] = {27, 51, 15};
  static const uint8_t kSpacingOffBytes[] = {27, 50};
  static const uint8_t kSuperscriptOnBytes[] = {27, 83, 0};
  static const uint8_t kSuperscriptOffBytes[] = {27, 84};
  RunSettings.generationCount = 6;
  RunSettings.pageChoice = 'A';
  RunSettings.gedcomName.Clear();
  RunSettings.outputName.Clear();
  RunSettings.gedcomPiped = false;
  SetCode(RunSettings.codes[kCompressedOn], kCompressedOnBytes, 2);
  SetCode(RunSettings.codes[kCompressedOff], kCompressedOffBytes, 2);
  SetCode(RunSettings.codes[kSpacingOn], kSpacingOnBytes, 3);
  SetCode(RunSettings.codes[kSpacingOff], kSpacingOffBytes, 2);
  SetCode(RunSettings.codes[kSuperscriptOn], kSuperscriptOnBytes, 3);
  SetCode(RunSettings.codes[kSuperscriptOff], kSuperscriptOffBytes, 2);
}

void ApplyOutputNameRule() {
  if (RunSettings.outputName.Empty() || RunSettings.outputName.At(1) == ' ') RunSettings.outputName = "PRN";
}

void ApplyStartChoices() {
  RunSettings.gedcomName = FieldName(StartChoices.gedcomPath);
  RunSettings.outputName = FieldName(StartChoices.outputPath);
}

Text GedcomInputName() { return NameInUse(StartChoices.gedcomPath, RunSettings.gedcomName); }
Text OutputFileName() { return NameInUse(StartChoices.outputPath, RunSettings.outputName); }
