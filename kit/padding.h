// Text fitted to a width: cut when longer, filled with blanks or
// underscores when shorter.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

Text PadRight(const Text& text, uint8_t width);
Text PadUnderscore(const Text& text, uint8_t width);
