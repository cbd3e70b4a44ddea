// The field reducers of the GEDCOM import: numbers out of cross-references
// and "1 NUMB" lines, the stored name, the year of a date, and the two
// place forms. Each reads one recognised line in code page 437, given as
// its characters and their count, and leaves it unchanged; the value of
// such a line starts in column 8.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

// The number of the cross-reference whose opening "@" is in column 8 of a
// "1 FAMC", "1 HUSB" or "1 WIFE" line: the text between the record-type
// letter and the closing "@" (at most 80 characters), converted in full.
// False when the text does not convert.
bool ReadXrefValue(const char* line, int n, int32_t& value);
// The value of a "1 NUMB" line, kept to its low 16 bits; fails silently.
bool ParseNumbValue(const char* line, int n, int16_t& number);
// The reducers below put their result into a record's field. The name,
// the year and the residence fill the whole field: what lies behind the
// length is part of the record file, and is as a new value of the field
// leaves it. The place (34 characters at most, cut to the field) sets only
// the characters it has, and leaves the ones behind them.
void ReduceName(const char* line, int n, FixedString<34>& name);
void ReduceDate(const char* line, int n, FixedString<4>& year);
template <int Cap>
void ReducePlace(const char* line, int n, FixedString<Cap>& place);  // Cap 33 or 34
void ReduceResidence(const char* line, int n, FixedString<33>& place);
