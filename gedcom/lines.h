// The lines of a GEDCOM input held in memory: its encoding (byte-order mark,
// zero bytes of UTF-16, or the header's "1 CHAR" value), the split at CR,
// LF, CR LF and LF CR up to Ctrl-Z or the end, the leading blanks and tabs
// removed, each line's level, and its text in code page 437.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gedcom/charset.h"
#include "platform/fixed_string.h"

struct GedcomSource {
  const uint8_t* data = nullptr;
  size_t size = 0;  // up to Ctrl-Z
  size_t pos = 0;
  GedcomEncoding encoding = kEncodingBytes;
  bool wide = false;  // 16-bit units
};

struct RawLine {
  size_t start = 0;             // offset of the line in the input, for SourceSeek
  const uint8_t* at = nullptr;  // the line without its leading blanks and tabs
  size_t n = 0;                 // bytes
  int level = -1;               // the value of the leading digits; -1 when there are none
};

// Finds the encoding and the start and end of the text.
void SourceStart(GedcomSource& s, const uint8_t* data, size_t size);
// The next line; false at the end of the input.
bool NextLine(GedcomSource& s, RawLine& line);
// The next line of level 0, passing over the others without splitting
// them one by one; false at the end of the input.
bool NextRecordLine(GedcomSource& s, RawLine& line);
inline void SourceSeek(GedcomSource& s, size_t offset) { s.pos = offset; }
inline void LineText(const GedcomSource& s, const RawLine& line, Text& out) {
  ConvertLine(s.encoding, line.at, line.n, out);
}
