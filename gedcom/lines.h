// The lines of a GEDCOM input held in memory: its encoding (byte-order mark,
// zero bytes of UTF-16, or the header's "1 CHAR" value), the split at CR,
// LF, CR LF and LF CR up to Ctrl-Z or the end, the leading blanks and tabs
// removed, each line's level, and its text in code page 437: a line's own
// bytes where they are that text already, else its conversion.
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
  bool plain = false;           // 8-bit input and every byte printable ASCII: the line is its own text
  uint64_t key = 0;             // when split the usual way: the first six characters, blank-filled, as a word
};

// Finds the encoding and the start and end of the text.
void SourceStart(GedcomSource& s, const uint8_t* data, size_t size);
#include "gedcom/byte_lines.h"  // NextByteLine, over the types above

// The next line of a 16-bit input (see NextLine).
bool NextWideLine(GedcomSource& s, RawLine& line);
// The next line; false at the end of the input.
[[gnu::always_inline]] inline bool NextLine(GedcomSource& s, RawLine& line) {
  return s.wide ? NextWideLine(s, line) : NextByteLine(s, line);
}
// The next line of level 0, passing over the others without splitting
// them one by one; false at the end of the input.
bool NextRecordLine(GedcomSource& s, RawLine& line);
inline void SourceSeek(GedcomSource& s, size_t offset) { s.pos = offset; }
inline void LineText(const GedcomSource& s, const RawLine& line, Text& out) {
  ConvertLine(s.encoding, line.at, line.n, out);
}

// A line's characters in code page 437, or at least its first six: for the
// tag tests and the field reducers, which thereby leave most lines
// unconverted.
struct LineChars {
  const char* ch = nullptr;
  int len = 0;
  bool whole = false;  // ch holds the whole line (cut to 255); else only ch[0..6] are sure
};
// The line's own bytes when it is plain, or when its first seven bytes are
// printable ASCII in an 8-bit encoding (no later byte can change the first
// six characters then); else the whole line converted into out.
LineChars LineKeyNotPlain(const GedcomSource& s, const RawLine& line, Text& out);
inline LineChars LineKey(const GedcomSource& s, const RawLine& line, Text& out) {
  if (line.plain) return {reinterpret_cast<const char*>(line.at), line.n > 255 ? 255 : static_cast<int>(line.n), true};
  return LineKeyNotPlain(s, line, out);
}
// The whole line: key itself when it is whole, else the line converted into out.
inline LineChars LineWhole(const GedcomSource& s, const RawLine& line, LineChars key, Text& out) {
  if (key.whole) return key;
  LineText(s, line, out);
  return {out.ch, out.len, true};
}
