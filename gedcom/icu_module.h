// What the import takes from ICU (transliteration, the Hebrew calendar), as
// a loadable module of its own
// (wallchart-icu.so), so that wallchart loads ICU only when a file holds
// text or a date that needs it. One C entry point, found by name, gives a table of
// functions; the size lets the module refuse a caller built otherwise.
#pragma once
#include <cstddef>
#include <cstdint>

#define WALLCHART_ICU_MODULE "wallchart-icu.so"
#define WALLCHART_ICU_ENTRY "wallchart_icu"

struct IcuServices {
  size_t size;
  // Latin letters for text[0..n), code points in and out: Greek by the
  // UN (UNGEGN) table, Russian Cyrillic by BGN/PCGN, every other script by
  // ICU's own Latin rules, and the result reduced to ASCII where it can be.
  // The length written into out (at most capacity), or -1.
  int (*transliterate)(const uint32_t* text, int n, uint32_t* out, int capacity);
  // The year in the Gregorian calendar (from 1582 on; the Julian before,
  // as ICU reckons; before year 1 negative, 1 BC being -1) of a day of the
  // Hebrew calendar: year, month from 0 (Tishri) to 12 (Elul, 6 being
  // Adar), day from 1. False when ICU cannot reckon it.
  bool (*hebrew_year)(int year, int month, int day, int* gregorian);
};

extern "C" {
typedef const IcuServices* (*IcuEntry)(size_t size);
// nullptr when size is not sizeof(IcuServices).
const IcuServices* wallchart_icu(size_t size);
}
