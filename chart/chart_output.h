// The chart output: opened and closed by the print job, written by the
// block printers. Lines end with CR LF and collect in the output's buffer,
// which the print job hands on per strip; printer codes are written whole.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/text_output.h"

extern TextOutput ChartOutput;
extern long ChartBytes;  // bytes written to it by the functions below

void ChartPut(const Text& text);
void ChartChar(char c);
void ChartBlanks(int count);  // count blanks, none for 0 or less
void ChartCode(int index);    // a printer code of RunSettings, byte for byte
void ChartEndLine();          // CR LF
void ChartEndWrite();         // hands what was written to a device
