// Padding to a width.
#include "kit/padding.h"

namespace {
Text Pad(const Text& text, uint8_t width, char fill) {
  Text r = text;
  while (r.Length() < width) r.Append(fill);
  r.Cut(width);
  return r;
}
}  // namespace

Text PadRight(const Text& text, uint8_t width) { return Pad(text, width, ' '); }
Text PadUnderscore(const Text& text, uint8_t width) { return Pad(text, width, '_'); }
