// The line splitting of an 8-bit input, inline for the loops over the
// lines of a record: the line end and whether the line is plain ASCII are
// found sixteen bytes at a time.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace byte_lines {
constexpr uint8_t kCtrlZ = 26;
typedef uint8_t Bytes16 __attribute__((vector_size(16)));
typedef int8_t Signed16 __attribute__((vector_size(16)));

inline bool IsLineEnd(uint8_t c) { return c == '\r' || c == '\n' || c == kCtrlZ; }
inline bool IsPrintable(uint8_t c) { return c >= 32 && c < 127; }
inline bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

inline Bytes16 Load16(const uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, 16);
  return v;
}

// A bit for each byte of a comparison's result that is set.
inline unsigned HitBits(Bytes16 hit) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_epi8(reinterpret_cast<__m128i>(hit)));
#else
  unsigned bits = 0;
  for (int i = 0; i < 16; i++) bits |= unsigned{hit[i] != 0} << i;
  return bits;
#endif
}

// The index of the first byte of a comparison's result that is set, 16 when
// none is.
inline int FirstHit(Bytes16 hit) {
  unsigned bits = HitBits(hit);
  return bits ? __builtin_ctz(bits) : 16;
}

// The first CR, LF or Ctrl-Z from p on, or end.
inline const uint8_t* FindLineEnd(const uint8_t* p, const uint8_t* end) {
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
// byte) is looked for.
inline const uint8_t* FindPlainLineEnd(const uint8_t* p, const uint8_t* end, bool& plain) {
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
}  // namespace byte_lines

// The next line of an 8-bit input (see NextLine).
[[gnu::always_inline]] inline bool NextByteLine(GedcomSource& s, RawLine& line) {
  using namespace byte_lines;
  // The usual line first: a level of one digit, printable ASCII and a CR or
  // an LF within the next 48 bytes, and a byte after that before the end.
  if (s.pos < s.size && s.size - s.pos > 48 && IsDigit(s.data[s.pos]) && !IsDigit(s.data[s.pos + 1])) {
    const uint8_t* p = s.data + s.pos;
    for (int block = 0; block < 48; block += 16) {
      Bytes16 v = Load16(p + block);
      unsigned hits = HitBits(reinterpret_cast<Bytes16>((reinterpret_cast<Signed16>(v) < 32) | (v == 127)));
      if (hits == 0) continue;
      const uint8_t* e = p + block + __builtin_ctz(hits);
      if (*e != '\r' && *e != '\n') break;  // a control, a high byte or Ctrl-Z: the general way
      line.start = s.pos;
      line.at = p;
      line.n = static_cast<size_t>(e - p);
      line.plain = true;
      line.level = *p - '0';
      uint64_t word, own = line.n >= 6 ? 0xFFFFFFFFFFFFull : (uint64_t{1} << (8 * line.n)) - 1;
      std::memcpy(&word, p, 8);
      line.key = (word & own) | (0x202020202020ull & ~own);
      s.pos = static_cast<size_t>(e - s.data) + ((e[0] ^ e[1]) == ('\r' ^ '\n') ? 2 : 1);  // CR LF, LF CR
      return true;
    }
  }
  if (s.pos >= s.size) return false;
  const uint8_t* p = s.data + s.pos;
  const uint8_t* end = s.data + s.size;
  if (*p == kCtrlZ) {
    s.size = s.pos;
    return false;
  }
  line.start = s.pos;
  line.key = 0;
  if (*p <= ' ')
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
