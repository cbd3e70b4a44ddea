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

// What the command line gave, read once before the screens and kept apart
// from RunSettings, which takes its defaults afresh before the form. The
// names are as the program opens them (a bare name as "./name", so that
// it is taken as given), empty when none was given.
struct StartChoicesRecord {
  Text gedcomPath;
  Text outputPath;
  bool compact = false;  // the compact 6-generation chart
  Text root;             // --root: the cross-reference of the person the browse screen opens on
};
extern StartChoicesRecord StartChoices;

// Everything but the rebuild flag, which the record-file probe sets.
void SetDefaultSettings();
// "PRN" in place of an empty output name or one that begins with a blank.
void ApplyOutputNameRule();

// The form's two names from the command line's: each path's last part,
// cut to the field.
void ApplyStartChoices();
// The names the run uses: the command line's whole path while the form's
// field still holds what ApplyStartChoices put there, else the field's.
Text GedcomInputName();
Text OutputFileName();
