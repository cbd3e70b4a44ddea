// Styled writes at screen positions, the row-25 exit legend, and
// single-line boxes.
#pragma once
#include <cstdint>

#include "kit/display.h"
#include "platform/fixed_string.h"

void WriteStyled(const Text& text, uint8_t style);  // then back to StyleNormal
void WriteAt(const Text& text, uint8_t style, uint8_t column, uint8_t row);
void ShowExitKey();
void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t style);
