// Code page 437 bytes as Unicode code points, for drawing the page, and
// their UTF-8 form for terminals, files and drawn text: the one conversion
// of the program's texts out of the code page.
#pragma once
#include <cstddef>
#include <cstdint>

extern const uint16_t kCp437ToUnicode[256];

// Writes the UTF-8 bytes of a code point below 0x10000 into out (3 bytes
// at least) and returns how many there are.
int Utf8Encode(uint32_t code, char* out);

// Code page 437 text of `length` bytes as UTF-8 into out, ended by a NUL;
// a text that does not fit is cut after its last whole character. Returns
// the UTF-8 length. Every byte has its glyph, so every text converts.
size_t Cp437ToUtf8(const char* text, size_t length, char* out, size_t capacity);
