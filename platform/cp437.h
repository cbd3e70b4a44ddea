// Code page 437 bytes as Unicode code points, for drawing the page.
#pragma once
#include <cstdint>

extern const uint16_t kCp437ToUnicode[256];
