// Character sets of GEDCOM input: decoding UTF-8, UTF-16, ANSEL and
// Windows-1252 lines into code points, Unicode NFC over the generated
// tables, and the per-character conversion into code page 437. Works on
// fixed buffers; a line with no byte (or UTF-16 unit) from 0x80 is copied,
// and a UTF-8 line of Latin letters is converted in one pass.
#include "gedcom/charset.h"

#include <cstring>

namespace {

struct AnselChar {
  uint16_t code;  // 0: undefined
  uint8_t mark;   // a combining mark, written before its base
};
struct CombiningClass {
  uint32_t code;
  uint8_t cls;
};
struct Decomposition {
  uint32_t code;
  uint16_t start;
  uint8_t len;
};
struct CompositionPair {
  uint64_t key;  // (first << 21) | second
  uint32_t composite;
};
struct Cp437Result {
  uint32_t code;
  uint16_t start;
  uint8_t len;
};
struct Cp437Span {
  uint16_t start;
  uint8_t len;  // 255: "?"
};

#include "gedcom/charset_tables.inc"

constexpr uint32_t kBad = 0xFFFD;                   // a decoding error; becomes "?"
constexpr size_t kMaxDecoded = 1024;                // only 255 characters survive
constexpr size_t kMaxDecomposed = kMaxDecoded * 4;  // canonical decompositions are at most 4 long

constexpr uint32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
constexpr uint32_t kLCount = 19, kVCount = 21, kTCount = 28, kNCount = kVCount * kTCount, kSCount = kLCount * kNCount;

uint32_t decoded[kMaxDecoded];
uint32_t decomposed[kMaxDecomposed];
uint8_t classes[kMaxDecomposed];

template <typename T, typename Key>
const T* Find(const T* table, size_t n, Key key, Key (*key_of)(const T&)) {
  size_t lo = 0, hi = n;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    Key k = key_of(table[mid]);
    if (k == key) return &table[mid];
    if (k < key)
      lo = mid + 1;
    else
      hi = mid;
  }
  return nullptr;
}

uint8_t ClassOf(uint32_t c) {
  if (c < 0x300) return 0;
  const CombiningClass* e =
      Find<CombiningClass, uint32_t>(kCombiningClass, sizeof kCombiningClass / sizeof *kCombiningClass, c,
                                     [](const CombiningClass& x) { return x.code; });
  return e ? e->cls : 0;
}

uint32_t Compose(uint32_t a, uint32_t b) {
  if (a >= kLBase && a < kLBase + kLCount && b >= kVBase && b < kVBase + kVCount)
    return kSBase + ((a - kLBase) * kVCount + (b - kVBase)) * kTCount;
  if (a >= kSBase && a < kSBase + kSCount && (a - kSBase) % kTCount == 0 && b > kTBase && b < kTBase + kTCount)
    return a + (b - kTBase);
  const CompositionPair* e =
      Find<CompositionPair, uint64_t>(kComposition, sizeof kComposition / sizeof *kComposition, (uint64_t{a} << 21) | b,
                                      [](const CompositionPair& x) { return x.key; });
  return e ? e->composite : 0;
}

// Canonical decomposition of decoded[0..n) into decomposed[]; returns its length.
size_t Decompose(size_t n) {
  size_t m = 0;
  for (size_t i = 0; i < n; i++) {
    uint32_t c = decoded[i];
    if (c >= kSBase && c < kSBase + kSCount) {
      uint32_t s = c - kSBase;
      decomposed[m++] = kLBase + s / kNCount;
      decomposed[m++] = kVBase + (s % kNCount) / kTCount;
      if (s % kTCount != 0) decomposed[m++] = kTBase + s % kTCount;
      continue;
    }
    const Decomposition* d =
        c < 0xC0 ? nullptr
                 : Find<Decomposition, uint32_t>(kDecomposition, sizeof kDecomposition / sizeof *kDecomposition, c,
                                                 [](const Decomposition& x) { return x.code; });
    if (!d) {
      decomposed[m++] = c;
      continue;
    }
    for (int k = 0; k < d->len; k++) decomposed[m++] = kDecompPool[d->start + k];
  }
  return m;
}

// NFC of decoded[0..n): returns where it is (decoded[] itself when nothing
// changes, else decomposed[]: the result can be longer than the input) and
// sets *length to it.
const uint32_t* Normalize(size_t n, size_t* length) {
  bool quick = true;
  for (size_t i = 0; i < n && quick; i++) quick = decoded[i] < kNfcQuickBound;
  *length = n;
  if (quick) return decoded;

  size_t m = Decompose(n);
  for (size_t i = 0; i < m; i++) classes[i] = ClassOf(decomposed[i]);
  // Canonical ordering: a stable sort of each run of non-starters by class.
  for (size_t i = 1; i < m; i++) {
    uint8_t cls = classes[i];
    if (cls == 0) continue;
    uint32_t c = decomposed[i];
    size_t j = i;
    while (j > 0 && classes[j - 1] > cls) {
      decomposed[j] = decomposed[j - 1];
      classes[j] = classes[j - 1];
      j--;
    }
    decomposed[j] = c;
    classes[j] = cls;
  }
  // Canonical composition.
  size_t starter = 0, out = 1;
  int last = classes[0] == 0 ? 0 : 256;  // a leading non-starter blocks composition
  for (size_t i = 1; i < m; i++) {
    uint32_t c = decomposed[i];
    int cls = classes[i];
    // Nothing below the quick bound is the second of a composition pair.
    uint32_t composite = c < kNfcQuickBound ? 0 : Compose(decomposed[starter], c);
    if (composite != 0 && (last < cls || last == 0)) {
      decomposed[starter] = composite;
      continue;
    }
    if (cls == 0) starter = out;
    last = cls;
    decomposed[out] = c;
    classes[out] = static_cast<uint8_t>(cls);
    out++;
  }
  *length = out;
  return decomposed;
}

// Writes the code page 437 form of code[0..m) into out, cut to 255.
void Convert(const uint32_t* code, size_t m, Text& out) {
  char buf[255 + 255];  // room for the last character's bytes past the cut
  size_t len = 0;
  for (size_t i = 0; i < m && len < 255; i++) {
    uint32_t c = code[i];
    if (c < 0x80) {
      buf[len++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
      continue;
    }
    uint16_t start;
    uint8_t n;
    if (c < kCp437DenseEnd) {
      start = kCp437Dense[c - 0x80].start;
      n = kCp437Dense[c - 0x80].len;
    } else {
      const Cp437Result* r = Find<Cp437Result, uint32_t>(kCp437Result, sizeof kCp437Result / sizeof *kCp437Result, c,
                                                         [](const Cp437Result& x) { return x.code; });
      start = r ? r->start : 0;
      n = r ? r->len : 255;
    }
    if (n == 255) {
      buf[len++] = '?';
      continue;
    }
    std::memcpy(buf + len, kCp437Pool + start, n);
    len += n;
  }
  out.Assign(buf, static_cast<int>(len > 255 ? 255 : len));
}

uint32_t Windows1252(uint8_t b) {
  if (b < 0x80) return b;
  uint32_t c = kWindows1252High[b - 0x80];
  return c ? c : kBad;
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A UTF-8 line of ASCII and two-byte characters below kCp437DenseEnd only:
// NFC leaves such a line as it is, so it is converted in one pass, as the
// decoding, the normalization and Convert would convert it. False, with out
// untouched, for any other line.
bool ConvertPlainUtf8(const uint8_t* raw, size_t n, Text& out) {
  static_assert(kCp437DenseEnd <= kNfcQuickBound, "no character of the pass takes part in a composition");
  if (n > kMaxDecoded) return false;
  char buf[255 + 255];
  size_t len = 0;
  for (size_t i = 0; i < n;) {
    uint8_t b = raw[i];
    uint32_t c = b;
    if (b < 0x80) {
      i++;
    } else if (b >= 0xC2 && b <= 0xDF && i + 1 < n && IsContinuation(raw[i + 1])) {
      c = (uint32_t{b & 0x1Fu} << 6) | (raw[i + 1] & 0x3Fu);
      if (c >= kCp437DenseEnd) return false;
      i += 2;
    } else {
      return false;
    }
    if (len >= 255) continue;  // past the cut: only the test of the rest
    if (c < 0x80) {
      buf[len++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
    } else if (kCp437Dense[c - 0x80].len == 255) {
      buf[len++] = '?';
    } else {
      std::memcpy(buf + len, kCp437Pool + kCp437Dense[c - 0x80].start, kCp437Dense[c - 0x80].len);
      len += kCp437Dense[c - 0x80].len;
    }
  }
  out.Assign(buf, static_cast<int>(len > 255 ? 255 : len));
  return true;
}

// UTF-8 with the bytes of each maximal invalid subpart read as Windows-1252.
size_t DecodeUtf8(const uint8_t* raw, size_t n) {
  size_t m = 0;
  size_t i = 0;
  while (i < n && m < kMaxDecoded) {
    uint8_t b = raw[i];
    if (b < 0x80) {
      decoded[m++] = b;
      i++;
      continue;
    }
    int need;                      // continuation bytes after the lead
    uint8_t lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    uint32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      need = 1;
      c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2;
      c = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3;
      c = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      decoded[m++] = Windows1252(b);
      i++;
      continue;
    }
    size_t k = 1;
    for (; k <= static_cast<size_t>(need); k++) {
      if (i + k >= n) break;
      uint8_t t = raw[i + k];
      if (k == 1 ? (t < lo || t > hi) : !IsContinuation(t)) break;
      c = (c << 6) | (t & 0x3F);
    }
    if (k > static_cast<size_t>(need)) {
      decoded[m++] = c;
    } else {
      for (size_t j = 0; j < k && m < kMaxDecoded; j++) decoded[m++] = Windows1252(raw[i + j]);
    }
    i += k;
  }
  return m;
}

size_t DecodeUtf16(const uint8_t* raw, size_t n, bool big_endian) {
  size_t units = n / 2;
  size_t m = 0;
  auto unit = [&](size_t u) -> uint32_t {
    const uint8_t* p = raw + 2 * u;
    return big_endian ? (uint32_t{p[0]} << 8) | p[1] : (uint32_t{p[1]} << 8) | p[0];
  };
  size_t u = 0;
  while (u < units && m < kMaxDecoded) {
    uint32_t c = unit(u++);
    if (c >= 0xD800 && c <= 0xDBFF && u < units) {
      uint32_t low = unit(u);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        decoded[m++] = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        u++;
        continue;
      }
    }
    decoded[m++] = (c >= 0xD800 && c <= 0xDFFF) ? kBad : c;
  }
  if ((n & 1) != 0 && u == units && m < kMaxDecoded) decoded[m++] = kBad;
  return m;
}

// ANSEL, with each combining mark moved after the base that follows it.
size_t DecodeAnsel(const uint8_t* raw, size_t n) {
  static uint32_t marks[kMaxDecoded];
  size_t pending = 0;
  size_t m = 0;
  for (size_t i = 0; i < n && m < kMaxDecoded; i++) {
    const AnselChar& a = kAnsel[raw[i]];
    if (a.mark) {
      if (pending < kMaxDecoded) marks[pending++] = a.code;
      continue;
    }
    decoded[m++] = (a.code != 0 || raw[i] == 0) ? a.code : kBad;
    for (size_t k = 0; k < pending && m < kMaxDecoded; k++) decoded[m++] = marks[k];
    pending = 0;
  }
  return m;  // marks left without a base are dropped
}

size_t DecodeWindows1252(const uint8_t* raw, size_t n) {
  size_t m = 0;
  for (size_t i = 0; i < n && m < kMaxDecoded; i++) decoded[m++] = Windows1252(raw[i]);
  return m;
}

// Copies at most 255 bytes with control characters turned into "?"; returns
// the OR of all n bytes, so that a byte from 0x80 anywhere shows in bit 7.
// Eight bytes at a time: a word has a byte below 32 or equal to 127 when
// the word tests below say so (they may say so of a high byte too, which
// only sends the line through the exact byte loop).
constexpr uint64_t kOnes = 0x0101010101010101ull, kHighBits = 0x8080808080808080ull;
uint64_t MayHoldControl(uint64_t w) {
  uint64_t below32 = (w - kOnes * 32) & ~w & kHighBits;
  uint64_t del = w ^ (kOnes * 127);
  return below32 | ((del - kOnes) & ~del & kHighBits);
}

uint8_t CopyBytes(const uint8_t* raw, size_t n, Text& out) {
  size_t cut = n > 255 ? 255 : n;
  std::memcpy(out.ch, raw, cut);
  out.len = static_cast<uint8_t>(cut);
  uint64_t any = 0, control = 0;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, raw + i, 8);
    any |= w;
    control |= MayHoldControl(w);
  }
  for (; i < n; i++) {
    any |= raw[i];
    control |= raw[i] < 32 || raw[i] == 127;
  }
  if (control)
    for (size_t k = 0; k < cut; k++)
      if (static_cast<uint8_t>(out.ch[k]) < 32 || out.ch[k] == 127) out.ch[k] = '?';
  any |= any >> 32;
  any |= any >> 16;
  any |= any >> 8;
  return static_cast<uint8_t>(any);
}

// Whether every UTF-16 unit is below 0x80 (the odd trailing byte counts as not).
bool Utf16IsAscii(const uint8_t* raw, size_t n, bool big_endian) {
  if (n & 1) return false;
  for (size_t i = 0; i < n; i += 2) {
    uint8_t high = big_endian ? raw[i] : raw[i + 1];
    uint8_t low = big_endian ? raw[i + 1] : raw[i];
    if (high != 0 || low >= 0x80) return false;
  }
  return true;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool SameName(const char* value, size_t n, const char* name) {
  size_t len = std::strlen(name);
  if (len != n) return false;
  for (size_t i = 0; i < n; i++)
    if (Lower(value[i]) != name[i]) return false;
  return true;
}

}  // namespace

GedcomEncoding EncodingFromCharValue(const char* value, size_t n) {
  while (n > 0 && (value[0] == ' ' || value[0] == '\t')) value++, n--;
  while (n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t')) n--;
  struct Name {
    const char* name;
    GedcomEncoding encoding;
  };
  static const Name kNames[] = {
      {"utf-8", kEncodingUtf8},         {"utf8", kEncodingUtf8},
      {"unicode", kEncodingUtf16Le},    {"ansel", kEncodingAnsel},
      {"ansi", kEncodingWindows1252},   {"windows", kEncodingWindows1252},
      {"cp1252", kEncodingWindows1252}, {"iso-8859-1", kEncodingWindows1252},
      {"latin1", kEncodingWindows1252},
  };
  for (const Name& e : kNames)
    if (SameName(value, n, e.name)) return e.encoding;
  return kEncodingBytes;
}

void ConvertLine(GedcomEncoding encoding, const uint8_t* raw, size_t n, Text& out) {
  out.Clear();
  size_t m;
  switch (encoding) {
    case kEncodingUtf16Le:
    case kEncodingUtf16Be: {
      bool big = encoding == kEncodingUtf16Be;
      if (Utf16IsAscii(raw, n, big)) {
        size_t units = n / 2 > 255 ? 255 : n / 2;
        for (size_t u = 0; u < units; u++) {
          uint8_t c = raw[2 * u + (big ? 1 : 0)];
          out.ch[u] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
        }
        out.len = static_cast<uint8_t>(units);
        return;
      }
      m = DecodeUtf16(raw, n, big);
      break;
    }
    case kEncodingUtf8:
      if (ConvertPlainUtf8(raw, n, out)) return;
      [[fallthrough]];
    case kEncodingAnsel:
    case kEncodingWindows1252:
      if ((CopyBytes(raw, n, out) & 0x80) == 0) return;
      out.Clear();
      m = encoding == kEncodingUtf8    ? DecodeUtf8(raw, n)
          : encoding == kEncodingAnsel ? DecodeAnsel(raw, n)
                                       : DecodeWindows1252(raw, n);
      break;
    default: CopyBytes(raw, n, out); return;
  }
  const uint32_t* code = Normalize(m, &m);
  Convert(code, m, out);
}

uint8_t SurnameCapital(uint8_t c) { return kSurnameCapital[c]; }
