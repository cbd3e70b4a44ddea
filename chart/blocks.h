// The five fixed-height block printers: PrintBlock1, 2, 4, 8 and 16 each
// write every line of one small group of ancestors, one to three
// generation columns wide, to the chart output, as their line tables give
// them.
#pragma once
#include <cstdint>

void PrintBlock1(int16_t a);
void PrintBlock2(int16_t a);
void PrintBlock4(int16_t a);
void PrintBlock8(int16_t a);
void PrintBlock16(int16_t a);
