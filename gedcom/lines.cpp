// The GEDCOM input and its lines: the encoding, the splitting of 8-bit
// input (sixteen bytes at a time, or byte by byte) and of 16-bit input,
// the tags and texts of lines, and the memory given back behind each sweep.
#include "gedcom/lines.h"

#include <cstring>

#include "gedcom/gedzip.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

TextInput GedcomFile;

namespace {
constexpr uint8_t kCtrlZ = 26;

struct Source {
  const uint8_t* data = nullptr;
  size_t size = 0;  // up to Ctrl-Z
  size_t pos = 0;
  size_t first = 0;  // the first line, after a byte-order mark
  GedcomEncoding encoding = kEncodingBytes;
  bool wide = false;                                  // 16-bit units
  bool fromFile = false;                              // the GEDCOM file, whose memory is given back
  bool keepPages = false;                             // see GiveBackBehindSweeps
  size_t heldHeader = SIZE_MAX, afterHeldHeader = 0;  // the header line a record's lines ended at
};
Source source;
Text converted;  // the last line converted
LineSplitter splitter = kSplitByBlocks;

bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
bool IsPrintable(uint8_t c) { return c >= 32 && c < 127; }
bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// The first six of n characters, blank-filled, as one word (see Tag).
uint64_t TagOf(const char* ch, size_t n) {
  uint64_t word = 0;
  for (int i = 5; i >= 0; i--) word = word << 8 | (static_cast<size_t>(i) < n ? static_cast<uint8_t>(ch[i]) : ' ');
  return word;
}

// The tag of an 8-bit line as its bytes give it: a plain line is its own
// text; so are the first six characters of a line whose first seven bytes
// are printable ASCII (no later byte can change them then). 0 when only
// the conversion can tell.
uint64_t ByteTag(const uint8_t* bytes, size_t n, bool plain) {
  const char* ch = reinterpret_cast<const char*>(bytes);
  if (plain) return TagOf(ch, n);
  if (n < 7) return 0;
  for (int i = 0; i < 7; i++)
    if (!IsPrintable(bytes[i])) return 0;
  return TagOf(ch, 6);
}

// The first CR, LF or Ctrl-Z from p on, or end; and whether every byte
// before it is printable ASCII.
const uint8_t* PlainLineEndByBytes(const uint8_t* p, const uint8_t* end, bool& plain) {
  plain = true;
  for (; p < end && !IsLineEnd(*p); p++)
    if (!IsPrintable(*p)) plain = false;
  return p;
}

#if defined(__SSE2__)
// Sixteen bytes at a time: the line ends, the plain lines and the lines of
// level 0 are found by comparing blocks of sixteen bytes. bench/import,
// 32,000 people: 25 ms against 43 ms byte by byte (best of 41, by-bytes);
// a change here must be measured there, side by side with the byte-by-byte
// way.
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef int8_t Signed16 __attribute__((vector_size(16)));

Bytes16 Load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}
// A bit for each byte of a comparison's result that is set.
unsigned HitBits(Bytes16 hit) { return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hit))); }
// The index of the first byte that is set, 16 when none is.
int FirstHit(Bytes16 hit) {
  unsigned bits = HitBits(hit);
  return bits ? __builtin_ctz(bits) : 16;
}
// The bytes that are no printable ASCII: controls (line ends too), 127 and high bytes.
Bytes16 NotPrintable(Bytes16 v) { return reinterpret_cast<Bytes16>((reinterpret_cast<Signed16>(v) < 32) | (v == 127)); }

const uint8_t* LineEndByBlocks(const uint8_t* p, const uint8_t* end) {
  for (; end - p >= 16; p += 16) {
    Bytes16 v = Load16(p);
    int hit = FirstHit(reinterpret_cast<Bytes16>((v == '\r') | (v == '\n') | (v == kCtrlZ)));
    if (hit < 16) return p + hit;
  }
  while (p < end && !IsLineEnd(*p)) p++;
  return p;
}

const uint8_t* PlainLineEndByBlocks(const uint8_t* p, const uint8_t* end, bool& plain) {
  plain = true;
  for (; end - p >= 16; p += 16) {
    int hit = FirstHit(NotPrintable(Load16(p)));
    if (hit < 16) {
      p += hit;
      if (IsLineEnd(*p)) return p;
      plain = false;
      return LineEndByBlocks(p, end);
    }
  }
  return PlainLineEndByBytes(p, end, plain);
}

// The usual line at once: a level of one digit, printable ASCII and a CR
// or an LF within whole blocks of sixteen bytes that a byte follows before
// the end. False, with nothing changed, for any other line. bench/import,
// 32,000 people, under callgrind: 169.3 M instructions against 175.1 M
// when only lines within 48 bytes were taken so.
bool SplitUsualLine(GedcomLine& line) {
  const size_t pos = source.pos, size = source.size;
  if (pos + 16 >= size) return false;
  const uint8_t* p = source.data + pos;
  const unsigned level = p[0] - '0';
  if (level > 9 || IsDigit(p[1])) return false;
  size_t block = 0;
  unsigned hits;
  while ((hits = HitBits(NotPrintable(Load16(p + block)))) == 0) {
    block += 16;
    if (pos + block + 16 >= size) return false;
  }
  const uint8_t* e = p + block + __builtin_ctz(hits);
  const uint8_t end = *e;
  if (end != '\r' && end != '\n') return false;  // a control, a high byte or Ctrl-Z: the general way
  const size_t n = static_cast<size_t>(e - p);
  uint64_t word;
  std::memcpy(&word, p, 8);
  if (n >= 6) {
    line.tag = word & 0xFFFFFFFFFFFFull;
  } else {
    const uint64_t own = (uint64_t{1} << (8 * n)) - 1;
    line.tag = (word & own) | (0x202020202020ull & ~own);
  }
  line.start = pos;
  line.bytes = p;
  line.n = n;
  line.plain = true;
  line.level = static_cast<int>(level);
  line.text = nullptr;
  source.pos = pos + n + 1 + ((end ^ e[1]) == ('\r' ^ '\n') ? 1 : 0);  // CR LF, LF CR
  return true;
}

// The first place from from on where a line of level 0 may begin: a line
// start (the byte before is a CR or an LF) holding "0", a blank or a tab;
// or Ctrl-Z; else the end. from - 1 is a line end.
size_t NextRecordCandidate(size_t from) {
  const uint8_t* p = source.data + from;
  const uint8_t* end = source.data + source.size;
  auto candidates = [](const uint8_t* at) {
    Bytes16 v = Load16(at), before = Load16(at - 1);
    Bytes16 starts = ((before == '\r') | (before == '\n')) & ((v == '0') | (v == ' ') | (v == '\t'));
    return starts | reinterpret_cast<Bytes16>(v == kCtrlZ);
  };
  for (; end - p >= 32; p += 32) {  // two blocks at a time, one test
    Bytes16 first = candidates(p), second = candidates(p + 16);
    if (FirstHit(first | second) == 16) continue;
    int hit = FirstHit(first);
    return static_cast<size_t>(p - source.data) + (hit < 16 ? hit : 16 + FirstHit(second));
  }
  for (; end - p >= 16; p += 16) {
    int hit = FirstHit(candidates(p));
    if (hit < 16) return static_cast<size_t>(p - source.data) + hit;
  }
  for (; p < end; p++) {
    bool start = p[-1] == '\r' || p[-1] == '\n';
    if (*p == kCtrlZ || (start && (*p == '0' || *p == ' ' || *p == '\t'))) break;
  }
  return static_cast<size_t>(p - source.data);
}

#if defined(__x86_64__)
// The same thirty-two bytes at a time, for a processor with AVX2; the rest
// sixteen at a time. bench/import, 32,000 people, under callgrind: 156.7 M
// instructions against 165.1 M sixteen at a time (by-sixteen).
typedef uint8_t Bytes32 __attribute__((vector_size(32)));
typedef int8_t Signed32 __attribute__((vector_size(32)));

__attribute__((target("avx2"))) size_t NextRecordCandidateBy32(size_t from) {
  const uint8_t* p = source.data + from;
  const uint8_t* end = source.data + source.size;
  for (; end - p >= 32; p += 32) {
    Bytes32 v, before;
    std::memcpy(&v, p, 32);
    std::memcpy(&before, p - 1, 32);
    Signed32 starts = ((before == '\r') | (before == '\n')) & ((v == '0') | (v == ' ') | (v == '\t'));
    unsigned bits = static_cast<unsigned>(_mm256_movemask_epi8(reinterpret_cast<__m256i>(starts | (v == kCtrlZ))));
    if (bits) return static_cast<size_t>(p - source.data) + __builtin_ctz(bits);
  }
  return NextRecordCandidate(static_cast<size_t>(p - source.data));
}
#endif

// The way the lines of level 0 are found; a processor without AVX2 (or a
// build for another one) takes them sixteen bytes at a time.
size_t NextRecordStart(size_t from) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (splitter == kSplitByBlocks && avx2) return NextRecordCandidateBy32(from);
#endif
  return NextRecordCandidate(from);
}
#endif

// The next line of 8-bit input, its end found by blocks or by bytes.
template <bool byBlocks>
bool SplitByteLine(GedcomLine& line) {
  if (source.pos >= source.size) return false;
  const uint8_t* p = source.data + source.pos;
  const uint8_t* end = source.data + source.size;
  if (*p == kCtrlZ) {
    source.size = source.pos;
    return false;
  }
  line.start = source.pos;
  while (p < end && (*p == ' ' || *p == '\t')) p++;
  const uint8_t* text = p;
#if defined(__SSE2__)
  p = byBlocks ? PlainLineEndByBlocks(text, end, line.plain) : PlainLineEndByBytes(text, end, line.plain);
#else
  p = PlainLineEndByBytes(text, end, line.plain);
#endif
  line.bytes = text;
  line.n = static_cast<size_t>(p - text);
  line.tag = ByteTag(text, line.n, line.plain);
  line.text = nullptr;
  int level = -1;
  if (text < p && IsDigit(*text)) {
    level = *text - '0';
    for (const uint8_t* d = text + 1; d < p && IsDigit(*d); d++) level = level > 9999 ? level : level * 10 + (*d - '0');
  }
  line.level = level;
  if (p < end) {
    if (*p == kCtrlZ) {
      source.size = static_cast<size_t>(p - source.data);  // the input ends here
    } else {
      uint8_t other = *p == '\r' ? '\n' : '\r';
      p++;
      if (p < end && *p == other) p++;
    }
  }
  source.pos = static_cast<size_t>(p - source.data);
  return true;
}

int Unit(size_t at) {
  const uint8_t* d = source.data;
  if (!source.wide) return d[at];
  return source.encoding == kEncodingUtf16Be ? (d[at] << 8) | d[at + 1] : d[at] | (d[at + 1] << 8);
}

// The next line of 16-bit input; its tag and text come from its conversion.
bool SplitWideLine(GedcomLine& line) {
  if (source.pos >= source.size) return false;
  line.start = source.pos;
  line.plain = false;
  line.tag = 0;
  line.text = nullptr;
  size_t p = source.pos;
  size_t end = source.size - (source.size - source.pos) % 2;
  while (p < end && (Unit(p) == ' ' || Unit(p) == '\t')) p += 2;
  size_t text = p;
  while (p < end && Unit(p) != '\r' && Unit(p) != '\n') p += 2;
  line.bytes = source.data + text;
  line.n = p - text;
  if (p < end) {
    int other = Unit(p) == '\r' ? '\n' : '\r';
    p += 2;
    if (p < end && Unit(p) == other) p += 2;
  } else {
    line.n = source.size - text;  // an odd last byte stays in the last line, as a decoding error
    p = source.size;
  }
  source.pos = p;
  int level = -1;
  for (size_t d = text; d < text + line.n && Unit(d) >= '0' && Unit(d) <= '9'; d += 2)
    level = level < 0 ? Unit(d) - '0' : (level > 9999 ? level : level * 10 + (Unit(d) - '0'));
  line.level = level;
  return true;
}

// The header's lines, read from 8-bit input: "1 CHAR" with the "2 VERS"
// under it, and "2 VERS" under "1 GEDC": version 7 is always UTF-8.
// The line holds the tag (level included) and then the end, a blank or a tab.
bool HasTag(const GedcomLine& l, const char (&tag)[7]) {
  return l.n >= 6 && std::memcmp(l.bytes, tag, 6) == 0 && (l.n == 6 || l.bytes[6] == ' ' || l.bytes[6] == '\t');
}

// A version 7 of the format: "7" alone or followed by "." (7.0, 7.0.14).
bool IsVersionSeven(const GedcomLine& l) {
  size_t at = 6;
  while (at < l.n && (l.bytes[at] == ' ' || l.bytes[at] == '\t')) at++;
  return at < l.n && l.bytes[at] == '7' && (at + 1 == l.n || l.bytes[at + 1] == '.' || l.bytes[at + 1] == ' ');
}

GedcomEncoding HeaderEncoding() {
  GedcomLine l;
  bool inHead = false, versionSeven = false;
  enum { kOther, kChar, kGedc } under = kOther;  // the level-1 line above
  const char* value = nullptr;
  size_t valueLength = 0;
  const char* version = nullptr;
  size_t versionLength = 0;
  while (NextLine(l)) {
    if (l.level == 0) {
      if (inHead) break;
      inHead = HasTag(l, "0 HEAD");
    } else if (!inHead) {
      continue;
    } else if (l.level == 1) {
      under = HasTag(l, "1 CHAR") ? kChar : HasTag(l, "1 GEDC") ? kGedc : kOther;
      if (under == kChar && !value) {
        value = reinterpret_cast<const char*>(l.bytes) + 6;
        valueLength = l.n - 6;
      }
    } else if (l.level == 2 && HasTag(l, "2 VERS")) {
      if (under == kGedc && IsVersionSeven(l)) versionSeven = true;
      if (under == kChar && !version) {
        version = reinterpret_cast<const char*>(l.bytes) + 6;
        versionLength = l.n - 6;
      }
    }
  }
  if (versionSeven) return kEncodingUtf8;
  return value ? EncodingFromCharValue(value, valueLength, version, versionLength) : kEncodingBytes;
}

void StartSource(const uint8_t* data, size_t size, bool fromFile) {
  source = Source{};
  source.data = data;
  source.size = size;
  source.fromFile = fromFile;
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    source.encoding = kEncodingUtf8;
    source.pos = 3;
  } else if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    source.encoding = kEncodingUtf16Le;
    source.pos = 2;
  } else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF) {
    source.encoding = kEncodingUtf16Be;
    source.pos = 2;
  } else if (size >= 2 && (data[0] == 0 || data[1] == 0)) {
    source.encoding = data[0] == 0 ? kEncodingUtf16Be : kEncodingUtf16Le;
  }
  source.wide = source.encoding == kEncodingUtf16Le || source.encoding == kEncodingUtf16Be;
  // Ctrl-Z ends the input: in bytes the line splitter finds it on its way,
  // so that the input is not read ahead of the lines.
  if (source.wide) {
    size_t at = source.pos;
    while (at + 1 < size && Unit(at) != kCtrlZ) at += 2;
    source.size = at + 1 < size ? at : size;
  }
  if (source.encoding == kEncodingBytes) {
    size_t first = source.pos;
    GedcomEncoding named = HeaderEncoding();
    // An 8-bit file whose header says UNICODE holds UTF-8: UTF-16 would have
    // shown itself by its zero bytes.
    source.encoding = named == kEncodingUtf16Le || named == kEncodingUtf16Be ? kEncodingUtf8 : named;
    source.pos = first;
  }
  source.first = source.pos;
}

// Each sweep over the input gives back the memory of what lies behind it,
// a quarter of a megabyte at a time, so that a large file costs little
// memory. bench/import, 32,000 people: peak memory 4.1 MB against 15.2 MB
// with the pages kept.
constexpr size_t kReleaseStep = size_t{1} << 18;
size_t releasedUpTo = 0;

void Behind(size_t offset) {
  if (!source.fromFile || source.keepPages) return;
  if (offset < releasedUpTo) releasedUpTo = 0;  // a new sweep
  if (offset - releasedUpTo < kReleaseStep) return;
  TextRelease(GedcomFile, releasedUpTo, offset);
  releasedUpTo = offset;
}
}  // namespace

LinesStartResult LinesStart() {
  if (!TextLoad(GedcomFile, kGedcomInputLimit)) return LinesStartResult::kTooLarge;
  releasedUpTo = 0;
  if (!IsZipArchive(GedcomFile.data, GedcomFile.size)) {
    StartSource(GedcomFile.data, GedcomFile.size, true);
    return LinesStartResult::kStarted;
  }
  const uint8_t* text = nullptr;
  size_t length = 0;
  switch (GedzipRead(GedcomFile.data, GedcomFile.size, kGedcomInputLimit, &text, &length)) {
    case kGedzipRead: break;
    case kGedzipNoGedcom: return LinesStartResult::kArchiveWithoutGedcom;
    case kGedzipTooLarge: return LinesStartResult::kArchiveTooLarge;
    case kGedzipUnreadable: return LinesStartResult::kArchiveUnreadable;
  }
  StartSource(length ? text : reinterpret_cast<const uint8_t*>(""), length, false);
  return LinesStartResult::kStarted;
}

void LinesEnd() {
  GedzipRelease();
  source = Source{};
}

void LinesStartBytes(const uint8_t* data, size_t size) { StartSource(data, size, false); }

GedcomEncoding LinesEncoding() { return source.encoding; }

bool NextLine(GedcomLine& line) {
  if (source.wide) return SplitWideLine(line);
#if defined(__SSE2__)
  if (splitter != kSplitByBytes) return SplitUsualLine(line) || SplitByteLine<true>(line);
#endif
  return SplitByteLine<false>(line);
}

bool NextRecordLine(GedcomLine& line) {
  for (;;) {
#if defined(__SSE2__)
    // Right after a line end, the lines up to the next candidate are passed
    // over unsplit (the first line of the input, after a byte-order mark,
    // is always split).
    size_t pos = source.pos;
    if (splitter != kSplitByBytes && !source.wide && pos > 0 && pos < source.size &&
        (source.data[pos - 1] == '\r' || source.data[pos - 1] == '\n'))
      source.pos = NextRecordStart(pos);
#endif
    if (!NextLine(line)) return false;
    if (line.level == 0) {
      Behind(line.start);
      return true;
    }
  }
}

// The next record is mostly the one whose header ended the record before:
// bench/import, 32,000 people, under callgrind: 175.1 M instructions
// against 178.1 M splitting each header again.
void EnterRecord(size_t offset) {
  SeekLine(offset);
  if (offset == source.heldHeader) {
    source.pos = source.afterHeldHeader;
    return;
  }
  GedcomLine header;
  NextLine(header);
}

void HoldHeader(const GedcomLine& header) {
  source.heldHeader = header.start;
  source.afterHeldHeader = source.pos;
}

void GiveBackBehindSweeps(bool on) { source.keepPages = !on; }

void RewindLines() { SeekLine(source.first); }

void SeekLine(size_t offset) {
  Behind(offset);
  source.pos = offset;
}

LineChars TextByConversion(GedcomLine& line) {
  if (!line.text) {
    ConvertLine(source.encoding, line.bytes, line.n, converted);
    line.text = converted.ch;
    line.length = converted.len;
  }
  return {line.text, line.length};
}

uint64_t TagByConversion(GedcomLine& line) {
  LineChars text = LineText(line);
  line.tag = TagOf(text.ch, static_cast<size_t>(text.len));
  return line.tag;
}

void UseLineSplitter(LineSplitter way) { splitter = way; }
