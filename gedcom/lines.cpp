// Line splitting over bytes or 16-bit units, and the choice of encoding.
#include "gedcom/lines.h"

#include <cstring>

using byte_lines::FirstHit;
using byte_lines::IsPrintable;
using byte_lines::kCtrlZ;
using byte_lines::Load16;

namespace {

int Unit(const GedcomSource& s, size_t at) {
  if (!s.wide) return s.data[at];
  return s.encoding == kEncodingUtf16Be ? (s.data[at] << 8) | s.data[at + 1] : s.data[at] | (s.data[at + 1] << 8);
}

// Byte lines of the input from the start, for the header's "1 CHAR" value.
bool IsHeadLine(const RawLine& l) {
  return l.n >= 6 && std::memcmp(l.at, "0 HEAD", 6) == 0 && (l.n == 6 || l.at[6] == ' ' || l.at[6] == '\t');
}

GedcomEncoding CharValue(GedcomSource& s) {
  RawLine l;
  bool inHead = false;
  while (NextLine(s, l)) {
    if (l.level == 0) {
      if (inHead) break;
      inHead = IsHeadLine(l);
    } else if (inHead && l.n >= 6 && std::memcmp(l.at, "1 CHAR", 6) == 0 &&
               (l.n == 6 || l.at[6] == ' ' || l.at[6] == '\t')) {
      return EncodingFromCharValue(reinterpret_cast<const char*>(l.at) + 6, l.n - 6);
    }
  }
  return kEncodingBytes;
}
}  // namespace

void SourceStart(GedcomSource& s, const uint8_t* data, size_t size) {
  s = GedcomSource{};
  s.data = data;
  s.size = size;
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    s.encoding = kEncodingUtf8;
    s.pos = 3;
  } else if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    s.encoding = kEncodingUtf16Le;
    s.pos = 2;
  } else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
    s.encoding = kEncodingUtf16Be;
    s.pos = 2;
  } else if (size >= 2 && (data[0] == 0 || data[1] == 0)) {
    s.encoding = data[0] == 0 ? kEncodingUtf16Be : kEncodingUtf16Le;
  } else {
    s.encoding = kEncodingBytes;
  }
  s.wide = s.encoding == kEncodingUtf16Le || s.encoding == kEncodingUtf16Be;
  // Ctrl-Z ends the input: in bytes the line splitter finds it on its way,
  // so that the input is not read ahead of the lines.
  if (s.wide) {
    size_t at = s.pos;
    while (at + 1 < size && Unit(s, at) != kCtrlZ) at += 2;
    s.size = at + 1 < size ? at : size;
  }
  if (s.encoding == kEncodingBytes) {
    size_t first = s.pos;
    GedcomEncoding named = CharValue(s);
    // An 8-bit file whose header says UNICODE holds UTF-8: UTF-16 would have
    // shown itself by its zero bytes.
    s.encoding = named == kEncodingUtf16Le || named == kEncodingUtf16Be ? kEncodingUtf8 : named;
    s.pos = first;
  }
}

namespace {
// The first place from from on where a line of level 0 may begin: a line
// start (the byte before is a CR or an LF) holding "0", a blank or a tab;
// or Ctrl-Z; else end. from - 1 is a line end.
size_t NextCandidate(const GedcomSource& s, size_t from) {
  const uint8_t* p = s.data + from;
  const uint8_t* end = s.data + s.size;
  auto candidates = [](const uint8_t* at) {
    byte_lines::Bytes16 v = Load16(at), before = Load16(at - 1);
    byte_lines::Bytes16 starts = ((before == '\r') | (before == '\n')) & ((v == '0') | (v == ' ') | (v == '\t'));
    return starts | reinterpret_cast<byte_lines::Bytes16>(v == kCtrlZ);
  };
  for (; end - p >= 32; p += 32) {  // two blocks at a time, one test
    byte_lines::Bytes16 first = candidates(p), second = candidates(p + 16);
    if (FirstHit(first | second) == 16) continue;
    int hit = FirstHit(first);
    return static_cast<size_t>(p - s.data) + (hit < 16 ? hit : 16 + FirstHit(second));
  }
  for (; end - p >= 16; p += 16) {
    int hit = FirstHit(candidates(p));
    if (hit < 16) return static_cast<size_t>(p - s.data) + hit;
  }
  for (; p < end; p++) {
    bool start = p[-1] == '\r' || p[-1] == '\n';
    if (*p == kCtrlZ || (start && (*p == '0' || *p == ' ' || *p == '\t'))) break;
  }
  return static_cast<size_t>(p - s.data);
}
}  // namespace

bool NextRecordLine(GedcomSource& s, RawLine& line) {
  for (;;) {
    // Right after a line end, the lines up to the next candidate are passed
    // over unsplit (the first line of the input, after a byte-order mark,
    // is always split).
    if (!s.wide && s.pos > 0 && s.pos < s.size && (s.data[s.pos - 1] == '\r' || s.data[s.pos - 1] == '\n'))
      s.pos = NextCandidate(s, s.pos);
    if (!NextLine(s, line)) return false;
    if (line.level == 0) return true;
  }
}

bool NextWideLine(GedcomSource& s, RawLine& line) {
  if (s.pos >= s.size) return false;
  line.start = s.pos;
  line.plain = false;
  line.key = 0;
  size_t p = s.pos;
  size_t end = s.size - (s.size - s.pos) % 2;
  while (p < end && (Unit(s, p) == ' ' || Unit(s, p) == '\t')) p += 2;
  size_t text = p;
  while (p < end && Unit(s, p) != '\r' && Unit(s, p) != '\n') p += 2;
  line.at = s.data + text;
  line.n = p - text;
  if (p < end) {
    int other = Unit(s, p) == '\r' ? '\n' : '\r';
    p += 2;
    if (p < end && Unit(s, p) == other) p += 2;
  } else {
    line.n = s.size - text;  // an odd last byte stays in the last line, as a decoding error
    p = s.size;
  }
  s.pos = p;
  int level = -1;
  for (size_t d = text; d < text + line.n && Unit(s, d) >= '0' && Unit(s, d) <= '9'; d += 2)
    level = level < 0 ? Unit(s, d) - '0' : (level > 9999 ? level : level * 10 + (Unit(s, d) - '0'));
  line.level = level;
  return true;
}

LineChars LineKeyNotPlain(const GedcomSource& s, const RawLine& line, Text& out) {
  if (!s.wide && line.n >= 7) {
    bool printable = true;
    for (int i = 0; i < 7; i++) printable &= IsPrintable(line.at[i]);
    if (printable) return {reinterpret_cast<const char*>(line.at), 7, false};
  }
  LineText(s, line, out);
  return {out.ch, out.len, true};
}
