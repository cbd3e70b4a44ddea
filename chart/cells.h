// The cell texts of one chart position: the name line, the life-span line
// and the birth and death lines, 43 characters each (a birth line with a
// child count of 100 or more is 44), read afresh from the record files on
// every call. An empty position gives underscores or blanks.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

using NumberText = FixedString<34>;

// value right-aligned in width columns, the blanks in front of it (all but
// the last column) made underscores; a negative value gives width underscores.
NumberText NumberField(int16_t value, uint8_t width);
Text NameLine(int16_t position);
Text LifeSpanLine(int16_t position);
// kind 'B' gives the birth line, any other kind the death line.
Text EventLine(int16_t position, char kind);
