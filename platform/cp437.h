// Code page 437 bytes as Unicode code points, for drawing the page, and
// their UTF-8 form for terminals and files.
#pragma once
#include <cstdint>

extern const uint16_t kCp437ToUnicode[256];

// Writes the UTF-8 bytes of a code point below 0x10000 into out (3 bytes
// at least) and returns how many there are.
int Utf8Encode(uint32_t code, char* out);
