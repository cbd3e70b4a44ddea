// Every byte of the chart goes through Put, which counts it.
#include "chart/chart_output.h"

#include "chart/grid.h"
#include "run/settings.h"

// Sends chart text, blanks and printer codes through one counting writer, so ChartBytes matches
// what was passed to ChartOutput, line ends included.
TextOutput ChartOutput;
long ChartBytes = 0;

namespace {
void Put(const char* bytes, int n) {
  OutputWrite(ChartOutput, bytes, n);
  ChartBytes += n;
}

struct BlankLine {
  char bytes[kLineWidth];
  constexpr BlankLine() : bytes() {
    for (char& c : bytes) c = ' ';
  }
};
constexpr BlankLine kBlankLine;
}  // namespace

void ChartPut(const Text& text) { Put(text.Data(), text.Length()); }
void ChartChar(char c) { Put(&c, 1); }

void ChartBlanks(int count) {
  // Long runs go out in full lines first: 300 blanks become 132, 132 and 36. Exactly 132 skips
  // this loop and is written once below.
  for (; count > kLineWidth; count -= kLineWidth) Put(kBlankLine.bytes, kLineWidth);
  if (count > 0) Put(kBlankLine.bytes, count);
}

void ChartCode(int index) {
  const PrinterCode& code = RunSettings.codes[index];
  Put(code.Data(), code.Length());
}

void ChartEndLine() { Put("\r\n", 2); }

void ChartEndWrite() { OutputEndWrite(ChartOutput); }
