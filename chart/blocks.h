// The chart output and the fixed-height block printers: PrintBlock1, 2, 4, 8
// and 16 each write every line of one small group of ancestors (one to three
// generation columns of 44 characters: a connector column and a 43-character
// cell). Lines end with CR LF and collect in the output buffer, which the
// print job hands on per strip; superscript codes are written whole where
// the line tables put them.
#pragma once
#include <cstdint>

#include "platform/files.h"
#include "platform/fixed_string.h"

// Opened and closed by the print job; the block printers write to it.
extern TextOutput ChartOutput;
extern long ChartBytes;  // bytes written to it by the functions below

// Shared by the block printers and the print job.
void ChartPut(const Text& text);
void ChartChar(char c);
void ChartLead(char c, uint8_t width);  // c and blanks up to width characters
void ChartCode(int index);              // a printer code of RunSettings, byte for byte
void ChartEndLine();                    // CR LF
void ChartEndWrite();                   // hands what was written to a device
// The first connector column of a block with the given base: c1 stands down
// to the base person's name line, c2 after it; a mother's block (odd base)
// carries the line above, a father's block below.
char ConnectorAbove(int16_t base);
char ConnectorBelow(int16_t base);

void PrintBlock1(int16_t a);
void PrintBlock2(int16_t a);
void PrintBlock4(int16_t a);
void PrintBlock8(int16_t a);
void PrintBlock16(int16_t a);
