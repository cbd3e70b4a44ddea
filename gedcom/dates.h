// The year of a GEDCOM date as the record files keep it: the first date of
// a range or period, the calendar the date is written in (a Hebrew or
// French Republican date gives its Gregorian year, a Julian one its own),
// and the era before year 1, which is stored with a minus sign.
#pragma once
#include "platform/fixed_string.h"

// The year of the date value[0..n) in code page 437, at most 4 characters,
// built anew (the bytes behind its length are zero). Only digits make a
// year: a value without one gives an empty year. A year before year 1
// ("753 BC", "753 BCE", "753 B.C.") is "-753"; one of four digits or more
// before year 1 does not fit and gives an empty year, as does a Hebrew
// date when ICU cannot be loaded.
FixedString<4> DateYear(const char* value, int n);
