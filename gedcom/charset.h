// Character sets of GEDCOM input: the encoding named by a byte-order mark
// or the header's "1 CHAR" value, and the conversion of one line of the
// input into code page 437 (decode, compose, map, fall back to "?").
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/fixed_string.h"

enum GedcomEncoding : uint8_t {
  kEncodingBytes,  // bytes taken unchanged: code page 437 (IBMPC), ASCII, unknown, none
  kEncodingUtf8,
  kEncodingUtf16Le,
  kEncodingUtf16Be,
  kEncodingAnsel,
  kEncodingWindows1252,  // ANSI, WINDOWS, CP1252, ISO-8859-1, LATIN1
  // The other 8-bit sets, read through iconv.
  kEncodingWindows1250,
  kEncodingWindows1251,
  kEncodingWindows1253,
  kEncodingWindows1254,
  kEncodingWindows1255,
  kEncodingWindows1256,
  kEncodingWindows1257,
  kEncodingWindows1258,
  kEncodingMacRoman,  // MACINTOSH
  kEncodingCp850,
  kEncodingIso8859_2,
  kEncodingIso8859_3,
  kEncodingIso8859_4,
  kEncodingIso8859_5,
  kEncodingIso8859_6,
  kEncodingIso8859_7,
  kEncodingIso8859_8,
  kEncodingIso8859_9,
  kEncodingIso8859_10,
  kEncodingIso8859_11,
  kEncodingIso8859_13,
  kEncodingIso8859_14,
  kEncodingIso8859_15,
  kEncodingIso8859_16,
};

// The encoding that a "1 CHAR" value names, with the "2 VERS" value under
// it (nullptr when there is none): ANSI or WINDOWS with version 1250 to
// 1258, IBMPC or IBM WINDOWS with 850; WINDOWS-125x, CP125x, ISO-8859-x,
// MACINTOSH, CP437 and CP850 by name. Blanks and tabs around each value
// are cut off and case does not count. Unknown values give kEncodingBytes.
GedcomEncoding EncodingFromCharValue(const char* value, size_t n, const char* version = nullptr,
                                     size_t versionLength = 0);

// Converts one line into code page 437. raw holds the line's bytes with the
// line end and the leading blanks and tabs removed (for UTF-16, the bytes of
// its code units). The result is cut to 255 characters; no control
// character (below 32, or 127) remains in it. True when some of the line,
// being in another script, was transliterated (or became "?" for want of
// ICU).
bool ConvertLine(GedcomEncoding encoding, const uint8_t* raw, size_t n, Text& out);

// The capital that a surname letter becomes: a to z, and the code page 437
// small letters with accents (into their capital, or the plain capital
// where code page 437 has none). Every other byte is returned unchanged.
uint8_t SurnameCapital(uint8_t c);
