// Character sets of GEDCOM input: decoding UTF-8, UTF-16, ANSEL,
// Windows-1252 and the other 8-bit sets (their upper halves taken from
// iconv once, at the first line that needs one) into code points, Unicode
// NFC over the generated tables, and the per-character conversion into code
// page 437, with ICU's transliteration for the runs of characters that have
// no form there. Works on fixed buffers; a line with no byte (or UTF-16
// unit) from 0x80 is copied, and a UTF-8 line of Latin letters is converted
// in one pass.
#include "gedcom/charset.h"

#include <iconv.h>

#include <cstring>
#include <initializer_list>

#include "gedcom/icu.h"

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

Cp437Span FormOf(uint32_t c) {
  if (c < kCp437DenseEnd) return kCp437Dense[c - 0x80];
  const Cp437Result* r = Find<Cp437Result, uint32_t>(kCp437Result, sizeof kCp437Result / sizeof *kCp437Result, c,
                                                     [](const Cp437Result& x) { return x.code; });
  return r ? Cp437Span{r->start, r->len} : Cp437Span{0, 255};
}

// A character from 0x80 with no form of its own that the transliteration
// may give one: neither a C1 control nor a decoding error.
bool NeedsLatin(uint32_t c, Cp437Span form) { return form.len == 255 && c >= 0xA0 && c != kBad; }

// Appends a character's form (as "?" when it has none) to buf at len,
// which is below 255; the new length.
size_t AppendForm(Cp437Span form, char* buf, size_t len) {
  if (form.len == 255) {
    buf[len++] = '?';
    return len;
  }
  std::memcpy(buf + len, kCp437Pool + form.start, form.len);
  return len + form.len;
}

size_t AppendCharacter(uint32_t c, char* buf, size_t len) {
  if (c < 0x80) {
    buf[len++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
    return len;
  }
  return AppendForm(FormOf(c), buf, len);
}

// Transliterations met before, by their run: a file names the same people
// and places again and again, and ICU takes microseconds for each run.
// bench/import "scripts": 0.43 s without, 0.17 s with this cache (what is
// left is mostly ICU building its rules for each script once).
constexpr int kCachedRun = 24, kCachedText = 64, kCacheSlots = 4096;
struct CachedRun {
  uint8_t runLength;  // 0: an empty slot
  uint8_t textLength;
  uint32_t run[kCachedRun];
  char text[kCachedText];
};
CachedRun cache[kCacheSlots];

CachedRun* CacheSlot(const uint32_t* run, size_t n) {
  if (n > kCachedRun) return nullptr;
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; i++) h = (h ^ run[i]) * 16777619u;
  return &cache[h & (kCacheSlots - 1)];
}

// The Latin letters ICU gives for run[0..n) appended as code page 437, up
// to the cut; without ICU each character becomes "?" and each mark is
// dropped, as they would without the transliteration.
constexpr int kMaxRun = 1024;
size_t AppendTransliterated(const uint32_t* run, size_t n, char* buf, size_t len) {
  CachedRun* slot = CacheSlot(run, n);
  if (slot && slot->runLength == n && std::memcmp(slot->run, run, n * sizeof *run) == 0) {
    std::memcpy(buf + len, slot->text, slot->textLength);  // within the room past the cut
    return len + slot->textLength;
  }
  static uint32_t latin[4 * kMaxRun];
  int m = IcuTransliterate(run, static_cast<int>(n), latin, 4 * kMaxRun);
  if (m < 0) {
    for (size_t i = 0; i < n && len < 255; i++) len = AppendCharacter(run[i], buf, len);
    return len;
  }
  const size_t start = len;
  int i = 0;
  for (; i < m && len < 255; i++) len = AppendCharacter(latin[i], buf, len);
  if (slot && i == m && len - start <= kCachedText) {
    slot->runLength = static_cast<uint8_t>(n);
    slot->textLength = static_cast<uint8_t>(len - start);
    std::memcpy(slot->run, run, n * sizeof *run);
    std::memcpy(slot->text, buf + start, len - start);
  }
  return len;
}

// Writes the code page 437 form of code[0..m) into out, cut to 255. A run
// of characters without a form, with the marks and format characters
// among them, is transliterated as one text, so that a script's rules see
// the whole word. True when a run was.
bool Convert(const uint32_t* code, size_t m, Text& out) {
  char buf[255 + 255];  // room for the last character's bytes past the cut
  size_t len = 0;
  bool transliterated = false;
  for (size_t i = 0; i < m && len < 255; i++) {
    uint32_t c = code[i];
    if (c < 0x80) {
      buf[len++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
      continue;
    }
    Cp437Span form = FormOf(c);
    if (!NeedsLatin(c, form)) {
      len = AppendForm(form, buf, len);
      continue;
    }
    size_t end = i + 1;
    while (end < m && end - i < kMaxRun && code[end] >= 0x80) {
      Cp437Span next = FormOf(code[end]);
      if (next.len != 0 && !NeedsLatin(code[end], next)) break;
      end++;
    }
    len = AppendTransliterated(code + i, end - i, buf, len);
    transliterated = true;
    i = end - 1;
  }
  out.Assign(buf, static_cast<int>(len > 255 ? 255 : len));
  return transliterated;
}

uint32_t Windows1252(uint8_t b) {
  if (b < 0x80) return b;
  uint32_t c = kWindows1252High[b - 0x80];
  return c ? c : kBad;
}

bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A UTF-8 line of ASCII and two-byte characters below kCp437DenseEnd, none
// of them to be transliterated, only: NFC leaves such a line as it is, so it
// is converted in one pass, as the decoding, the normalization and Convert
// would convert it. False, with out untouched, for any other line.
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
      if (c >= kCp437DenseEnd || NeedsLatin(c, kCp437Dense[c - 0x80])) return false;
      i += 2;
    } else {
      return false;
    }
    if (len >= 255) continue;  // past the cut: only the test of the rest
    if (c < 0x80)
      buf[len++] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
    else
      len = AppendForm(kCp437Dense[c - 0x80], buf, len);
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

// The 8-bit sets other than ANSEL, in the order of their encodings from
// kEncodingWindows1250, with the name iconv knows each by.
struct ByteSet {
  GedcomEncoding encoding;
  const char* iconvName;
  int codePage;  // its Windows or IBM number, 0 for none
  int iso;       // its ISO-8859 part, 0 for none
};
constexpr ByteSet kByteSets[] = {
    {kEncodingWindows1250, "CP1250", 1250, 0},   {kEncodingWindows1251, "CP1251", 1251, 0},
    {kEncodingWindows1253, "CP1253", 1253, 0},   {kEncodingWindows1254, "CP1254", 1254, 0},
    {kEncodingWindows1255, "CP1255", 1255, 0},   {kEncodingWindows1256, "CP1256", 1256, 0},
    {kEncodingWindows1257, "CP1257", 1257, 0},   {kEncodingWindows1258, "CP1258", 1258, 0},
    {kEncodingMacRoman, "MACINTOSH", 0, 0},      {kEncodingCp850, "CP850", 850, 0},
    {kEncodingIso8859_2, "ISO-8859-2", 0, 2},    {kEncodingIso8859_3, "ISO-8859-3", 0, 3},
    {kEncodingIso8859_4, "ISO-8859-4", 0, 4},    {kEncodingIso8859_5, "ISO-8859-5", 0, 5},
    {kEncodingIso8859_6, "ISO-8859-6", 0, 6},    {kEncodingIso8859_7, "ISO-8859-7", 0, 7},
    {kEncodingIso8859_8, "ISO-8859-8", 0, 8},    {kEncodingIso8859_9, "ISO-8859-9", 0, 9},
    {kEncodingIso8859_10, "ISO-8859-10", 0, 10}, {kEncodingIso8859_11, "ISO-8859-11", 0, 11},
    {kEncodingIso8859_13, "ISO-8859-13", 0, 13}, {kEncodingIso8859_14, "ISO-8859-14", 0, 14},
    {kEncodingIso8859_15, "ISO-8859-15", 0, 15}, {kEncodingIso8859_16, "ISO-8859-16", 0, 16},
};
constexpr int kByteSetCount = sizeof kByteSets / sizeof *kByteSets;
constexpr bool InEncodingOrder() {
  for (int k = 0; k < kByteSetCount; k++)
    if (kByteSets[k].encoding != kEncodingWindows1250 + k) return false;
  return true;
}
static_assert(InEncodingOrder() && kByteSets[kByteSetCount - 1].encoding == kEncodingIso8859_16);

bool IsByteSet(GedcomEncoding e) { return e >= kEncodingWindows1250 && e <= kEncodingIso8859_16; }

// Bytes 0x80..0xFF of each 8-bit set as code points (kBad where the set has
// none), filled at the set's first use: Windows-1252 from the generated
// table, the others by asking iconv for each byte. A set iconv cannot open
// is read as Windows-1252.
uint32_t highHalves[kByteSetCount + 1][128];
bool highHalfReady[kByteSetCount + 1];

void FillFromIconv(const char* name, uint32_t* high) {
  iconv_t cd = iconv_open("UTF-32LE", name);
  for (int b = 0x80; b < 0x100; b++) {
    high[b - 0x80] = Windows1252(static_cast<uint8_t>(b));
    if (cd == reinterpret_cast<iconv_t>(-1)) continue;
    char in = static_cast<char>(b);
    char* inAt = &in;
    size_t inLeft = 1;
    unsigned char bytes[16];
    char* outAt = reinterpret_cast<char*>(bytes);
    size_t outLeft = sizeof bytes;
    size_t done = iconv(cd, &inAt, &inLeft, &outAt, &outLeft);
    iconv(cd, nullptr, nullptr, &outAt, &outLeft);  // a set that waits for a combining mark gives the letter now
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    bool converted = done != static_cast<size_t>(-1) && inLeft == 0 && sizeof bytes - outLeft >= 4;
    high[b - 0x80] =
        converted ? uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24
                  : kBad;
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
}

const uint32_t* HighHalf(GedcomEncoding e) {
  int k = IsByteSet(e) ? e - kEncodingWindows1250 : kByteSetCount;  // the last row: Windows-1252
  if (!highHalfReady[k]) {
    if (k == kByteSetCount)
      for (int b = 0x80; b < 0x100; b++) highHalves[k][b - 0x80] = Windows1252(static_cast<uint8_t>(b));
    else
      FillFromIconv(kByteSets[k].iconvName, highHalves[k]);
    highHalfReady[k] = true;
  }
  return highHalves[k];
}

size_t DecodeEightBit(const uint8_t* raw, size_t n, const uint32_t* high) {
  size_t m = 0;
  for (size_t i = 0; i < n && m < kMaxDecoded; i++) decoded[m++] = raw[i] < 0x80 ? raw[i] : high[raw[i] - 0x80];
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

void Trim(const char*& value, size_t& n) {
  while (n > 0 && (value[0] == ' ' || value[0] == '\t')) value++, n--;
  while (n > 0 && (value[n - 1] == ' ' || value[n - 1] == '\t')) n--;
}

// The number after one of the prefixes, case ignored, when only digits
// (one to five) follow it.
bool NumberAfter(const char* value, size_t n, const char* prefix, int& number) {
  size_t p = std::strlen(prefix);
  if (n <= p || n - p > 5) return false;
  for (size_t i = 0; i < p; i++)
    if (Lower(value[i]) != prefix[i]) return false;
  number = 0;
  for (size_t i = p; i < n; i++) {
    if (value[i] < '0' || value[i] > '9') return false;
    number = number * 10 + (value[i] - '0');
  }
  return true;
}

// A code page number: "1250", "CP1250", "WINDOWS-1250", "IBM850", ...
bool CodePage(const char* value, size_t n, int& number) {
  Trim(value, n);
  for (const char* prefix : {"", "cp", "cp-", "windows-", "windows", "ibm", "ibm-"})
    if (NumberAfter(value, n, prefix, number)) return true;
  return false;
}

// The part number of "ISO-8859-2", "ISO8859-2" or "ISO_8859-2".
bool IsoPart(const char* value, size_t n, int& number) {
  for (const char* prefix : {"iso-8859-", "iso8859-", "iso_8859-"})
    if (NumberAfter(value, n, prefix, number)) return true;
  return false;
}

// The set of a code page number; otherwise fallback.
GedcomEncoding ByNumber(int number, GedcomEncoding fallback) {
  if (number == 1252) return kEncodingWindows1252;
  if (number == 437) return kEncodingBytes;
  for (const ByteSet& b : kByteSets)
    if (b.codePage == number) return b.encoding;
  return fallback;
}
}  // namespace

GedcomEncoding EncodingFromCharValue(const char* value, size_t n, const char* version, size_t versionLength) {
  Trim(value, n);
  struct Name {
    const char* name;
    GedcomEncoding encoding;
  };
  static const Name kNames[] = {
      {"utf-8", kEncodingUtf8},        {"utf8", kEncodingUtf8},          {"unicode", kEncodingUtf16Le},
      {"ansel", kEncodingAnsel},       {"latin1", kEncodingWindows1252}, {"macintosh", kEncodingMacRoman},
      {"macroman", kEncodingMacRoman},
  };
  for (const Name& e : kNames)
    if (SameName(value, n, e.name)) return e.encoding;
  int number = 0;
  if (SameName(value, n, "ansi") || SameName(value, n, "windows")) {
    GedcomEncoding set = kEncodingWindows1252;
    if (version && CodePage(version, versionLength, number)) set = ByNumber(number, kEncodingWindows1252);
    return set == kEncodingBytes || set == kEncodingCp850 ? kEncodingWindows1252 : set;
  }
  if (SameName(value, n, "ibmpc") || SameName(value, n, "ibm pc") || SameName(value, n, "ibm windows"))
    return version && CodePage(version, versionLength, number) && number == 850 ? kEncodingCp850 : kEncodingBytes;
  if (IsoPart(value, n, number)) {
    if (number == 1) return kEncodingWindows1252;
    for (const ByteSet& b : kByteSets)
      if (b.iso == number) return b.encoding;
    return kEncodingBytes;
  }
  if (CodePage(value, n, number)) return ByNumber(number, kEncodingBytes);
  return kEncodingBytes;
}

bool ConvertLine(GedcomEncoding encoding, const uint8_t* raw, size_t n, Text& out) {
  out.Clear();
  size_t m;
  if (encoding == kEncodingBytes) {
    CopyBytes(raw, n, out);
    return false;
  }
  if (encoding == kEncodingUtf16Le || encoding == kEncodingUtf16Be) {
    bool big = encoding == kEncodingUtf16Be;
    if (Utf16IsAscii(raw, n, big)) {
      size_t units = n / 2 > 255 ? 255 : n / 2;
      for (size_t u = 0; u < units; u++) {
        uint8_t c = raw[2 * u + (big ? 1 : 0)];
        out.ch[u] = (c < 32 || c == 127) ? '?' : static_cast<char>(c);
      }
      out.len = static_cast<uint8_t>(units);
      return false;
    }
    m = DecodeUtf16(raw, n, big);
  } else {
    if (encoding == kEncodingUtf8 && ConvertPlainUtf8(raw, n, out)) return false;
    if ((CopyBytes(raw, n, out) & 0x80) == 0) return false;
    out.Clear();
    m = encoding == kEncodingUtf8    ? DecodeUtf8(raw, n)
        : encoding == kEncodingAnsel ? DecodeAnsel(raw, n)
                                     : DecodeEightBit(raw, n, HighHalf(encoding));
  }
  const uint32_t* code = Normalize(m, &m);
  return Convert(code, m, out);
}

uint8_t SurnameCapital(uint8_t c) { return kSurnameCapital[c]; }
