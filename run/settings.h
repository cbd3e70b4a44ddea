// RunSettings: the user's choices for one run, set to their defaults afresh
// on every run and edited on the settings form; the printer codes keep the
// lengths of their defaults for the whole run.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

using PrinterCode = FixedString<3>;

enum PrinterCodeIndex {
  kCompressedOn = 0,
  kCompressedOff = 1,
  kSpacingOn = 2,
  kSpacingOff = 3,
  kSuperscriptOn = 4,
  kSuperscriptOff = 5,
};

struct RunSettingsRecord {
  int16_t generationCount;
  char pageChoice;
  FixedString<12> gedcomName;
  FixedString<12> outputName;
  bool rebuild;
  PrinterCode codes[6];  // indexed by PrinterCodeIndex
  // Standard input is a file or a pipe: a GEDCOM input given at the start,
  // which a rebuild reads while the GEDCOM name is empty.
  bool gedcomPiped;
};

extern RunSettingsRecord RunSettings;

// Everything but the rebuild flag, which the record-file probe sets.
void SetDefaultSettings();
// "PRN" in place of an empty output name or one that begins with a blank.
void ApplyOutputNameRule();
