// The field reducers of the GEDCOM import: numbers out of cross-references
// and "1 NUMB" lines, the stored name, the year of a date, and the two
// place forms. Each works on the import's current line, GedcomLine, and may
// change it; the import reads a new line afterwards.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

extern Text GedcomLine;  // the line last read from the GEDCOM file

// The number of the cross-reference whose opening "@" is in column 8 of a
// "1 FAMC", "1 HUSB" or "1 WIFE" line: the text between the record-type
// letter and the closing "@" (at most 80 characters), converted in full.
// Reads the line without changing it; false when the text does not convert.
bool ReadXrefValue(uint8_t column, int32_t& value);
// The value of a "1 NUMB" line, kept to its low 16 bits; fails silently.
bool ParseNumbValue(int16_t& number);
FixedString<34> ReduceName();
FixedString<4> ReduceDate();
FixedString<34> ReducePlace();
FixedString<33> ReduceResidence();
