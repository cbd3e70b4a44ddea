// Line splitting over bytes or 16-bit units, and the choice of encoding.
#include "gedcom/lines.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr uint8_t kCtrlZ = 26;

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
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef int8_t Signed16 __attribute__((vector_size(16)));

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
bool IsPrintable(uint8_t c) { return c >= 32 && c < 127; }

Bytes16 Load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}

// The index of the first byte of a comparison's result that is set, 16 when
// none is.
int FirstHit(Bytes16 hit) {
#if defined(__SSE2__)
  int mask = _mm_movemask_epi8(reinterpret_cast<__m128i>(hit));
  return mask ? __builtin_ctz(static_cast<unsigned>(mask)) : 16;
#else
  uint64_t half[2];
  std::memcpy(half, &hit, 16);
  if (half[0]) return __builtin_ctzll(half[0]) / 8;
  if (half[1]) return 8 + __builtin_ctzll(half[1]) / 8;
  return 16;
#endif
}

// The first CR, LF or Ctrl-Z from p on, or end; sixteen bytes at a time.
const uint8_t* FindLineEnd(const uint8_t* p, const uint8_t* end) {
  for (; end - p >= 16; p += 16) {
    Bytes16 v = Load16(p);
    int hit = FirstHit(reinterpret_cast<Bytes16>((v == '\r') | (v == '\n') | (v == kCtrlZ)));
    if (hit < 16) return p + hit;
  }
  while (p < end && !IsLineEnd(*p)) p++;
  return p;
}

// The same, telling also whether every byte before the end is printable
// ASCII: the first byte that is not (a control, a line end, 127 or a high
// byte) is found sixteen bytes at a time.
const uint8_t* FindPlainLineEnd(const uint8_t* p, const uint8_t* end, bool& plain) {
  plain = true;
  for (; end - p >= 16; p += 16) {
    Bytes16 v = Load16(p);
    int hit = FirstHit(reinterpret_cast<Bytes16>((reinterpret_cast<Signed16>(v) < 32) | (v == 127)));
    if (hit < 16) {
      p += hit;
      if (IsLineEnd(*p)) return p;
      plain = false;
      return FindLineEnd(p, end);
    }
  }
  for (; p < end && !IsLineEnd(*p); p++)
    if (!IsPrintable(*p)) plain = false;
  return p;
}

// The first place from from on where a line of level 0 may begin: a line
// start (the byte before is a CR or an LF) holding "0", a blank or a tab;
// or Ctrl-Z; else end. from - 1 is a line end.
size_t NextCandidate(const GedcomSource& s, size_t from) {
  const uint8_t* p = s.data + from;
  const uint8_t* end = s.data + s.size;
  for (; end - p >= 16; p += 16) {
    Bytes16 v = Load16(p), before = Load16(p - 1);
    Bytes16 starts = ((before == '\r') | (before == '\n')) & ((v == '0') | (v == ' ') | (v == '\t'));
    int hit = FirstHit(starts | reinterpret_cast<Bytes16>(v == kCtrlZ));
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
  while (NextLine(s, line)) {
    if (line.level == 0) return true;
    if (!s.wide && s.pos > 0 && s.pos < s.size) s.pos = NextCandidate(s, s.pos);
  }
  return false;
}

namespace {
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

bool NextByteLine(GedcomSource& s, RawLine& line) {
  if (s.pos >= s.size) return false;
  const uint8_t* p = s.data + s.pos;
  const uint8_t* end = s.data + s.size;
  if (*p == kCtrlZ) {
    s.size = s.pos;
    return false;
  }
  line.start = s.pos;
  while (p < end && (*p == ' ' || *p == '\t')) p++;
  const uint8_t* text = p;
  p = FindPlainLineEnd(text, end, line.plain);
  line.at = text;
  line.n = static_cast<size_t>(p - text);
  int level = -1;
  if (text < p && IsDigit(*text)) {
    level = *text - '0';
    for (const uint8_t* d = text + 1; d < p && IsDigit(*d); d++) level = level > 9999 ? level : level * 10 + (*d - '0');
  }
  line.level = level;
  if (p < end) {
    if (*p == kCtrlZ) {
      s.size = static_cast<size_t>(p - s.data);  // the input ends here
    } else {
      uint8_t other = *p == '\r' ? '\n' : '\r';
      p++;
      if (p < end && *p == other) p++;
    }
  }
  s.pos = static_cast<size_t>(p - s.data);
  return true;
}

bool NextWideLine(GedcomSource& s, RawLine& line) {
  if (s.pos >= s.size) return false;
  line.start = s.pos;
  line.plain = false;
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
  for (size_t d = text; d < text + line.n && IsDigit(Unit(s, d)); d += 2)
    level = level < 0 ? Unit(s, d) - '0' : (level > 9999 ? level : level * 10 + (Unit(s, d) - '0'));
  line.level = level;
  return true;
}
}  // namespace

bool NextLine(GedcomSource& s, RawLine& line) { return s.wide ? NextWideLine(s, line) : NextByteLine(s, line); }

LineChars LineKey(const GedcomSource& s, const RawLine& line, Text& out) {
  if (line.plain) return {reinterpret_cast<const char*>(line.at), line.n > 255 ? 255 : static_cast<int>(line.n), true};
  if (!s.wide && line.n >= 7) {
    bool printable = true;
    for (int i = 0; i < 7; i++) printable &= IsPrintable(line.at[i]);
    if (printable) return {reinterpret_cast<const char*>(line.at), 7, false};
  }
  LineText(s, line, out);
  return {out.ch, out.len, true};
}

LineChars LineWhole(const GedcomSource& s, const RawLine& line, LineChars key, Text& out) {
  if (key.whole) return key;
  LineText(s, line, out);
  return {out.ch, out.len, true};
}
