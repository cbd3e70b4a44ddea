// Padding to a width.
#include "kit/padding.h"

#include <cstring>

namespace {
Text Pad(const Text& text, uint8_t width, char fill) {
  Text r = text;
  if (r.len < width) {  // width is at most 255, a Text's capacity
    std::memset(r.ch + r.len, fill, width - r.len);
    r.len = width;
  }
  r.Cut(width);
  return r;
}
}  // namespace

Text PadRight(const Text& text, uint8_t width) { return Pad(text, width, ' '); }
Text PadUnderscore(const Text& text, uint8_t width) { return Pad(text, width, '_'); }
