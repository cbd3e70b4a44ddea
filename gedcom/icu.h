// The import's use of ICU through the module wallchart-icu.so, loaded at
// the first call that needs it (beside the program, else the build's); a
// run whose files need no ICU never loads it.
#pragma once
#include <cstdint>

// Latin (mostly ASCII) letters for the code points text[0..n), written
// into out; their count (at most capacity), or -1 when the module cannot
// be loaded or gives no result.
int IcuTransliterate(const uint32_t* text, int n, uint32_t* out, int capacity);
// The Gregorian year (negative before year 1) of a day of the Hebrew
// calendar: month 0 is Tishri, 6 Adar, 12 Elul. False when the module
// cannot be loaded or cannot reckon the day.
bool IcuHebrewYear(int year, int month, int day, int& gregorian);
