// libFuzzer target: the printer reader over arbitrary bytes must end, stay
// within the stream, and keep every run on the print line.
#include <cstdlib>

#include "pdf/printer_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static PrinterReader reader;
  ReaderStart(reader, data, size);
  PrintRun run;
  int32_t lastTop = 0;
  while (ReaderNextRun(reader, run)) {
    if (run.text < data || run.text + run.length > data + size || run.length < 1) abort();
    if (run.x < 0 || run.x + run.length * run.pitch > kLineWidth) abort();
    if (run.top < lastTop || run.stripY < 0) abort();
    lastTop = run.top;
  }
  if (ReaderPageCount(reader) < 1) abort();
  return 0;
}
