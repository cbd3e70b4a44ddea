// Placeholder conversion: bytes unchanged with control characters turned
// into "?", until the decoders and tables land.
#include "gedcom/charset.h"

GedcomEncoding EncodingFromCharValue(const char*, size_t) { return kEncodingBytes; }

void ConvertLine(GedcomEncoding, const uint8_t* raw, size_t n, Text& out) {
  out.Clear();
  for (size_t i = 0; i < n && out.len < 255; i++) {
    uint8_t c = raw[i];
    out.Append(c < 32 || c == 127 ? '?' : static_cast<char>(c));
  }
}

uint8_t SurnameCapital(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }
