// RunSettings defaults and the output-name rule.
#include "run/settings.h"

RunSettingsRecord RunSettings;

namespace {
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
