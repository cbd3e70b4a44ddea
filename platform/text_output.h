// The chart output: a file written whole under a temporary name, or the
// printer "PRN" fed through the system spooler.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/files.h"
#include "platform/system.h"

// The chart output. "PRN" (any case) goes to the print spooler, `lp -o raw`
// or else `lpr -l`, through a pipe, with the spooler's standard error kept
// in a temporary file; OutputEndWrite hands it what was written so far (the
// print job does so at the end of every strip). A file is written under a
// temporary name in its folder and renamed over the name by OutputClose, so
// a print that fails leaves the old file, and a link at the name is
// replaced, not followed.
struct TextOutput {
  int fd = -1;
  int spoolerPid = -1;
  int spoolerErrors = -1;  // the spooler's standard error
  bool device = false;
  int used = 0;
  AtomicFile file;  // a file: the name it gets when complete, and where it is written until then
  uint8_t buffer[65536];
};

void OutputOpen(TextOutput& f, const char* name);
// Writes through the buffer, which goes out when full.
void OutputWriteThrough(TextOutput& f, const char* bytes, int n);
inline void OutputWrite(TextOutput& f, const char* bytes, int n) {
  if (n <= static_cast<int>(sizeof f.buffer) - f.used) {  // the usual small piece
    std::memcpy(f.buffer + f.used, bytes, n);
    f.used += n;
  } else {
    OutputWriteThrough(f, bytes, n);
  }
}
void OutputEndWrite(TextOutput& f);  // a device receives what was written at once
void OutputClose(TextOutput& f);

// At the program's end (the hook OutputOpen sets), on the output still open:
// on an end before OutputClose, what a device was sent goes to it and the
// spooler is waited for (ended, on a signal); a file's temporary is removed
// and the old file stays. After the last line, what the spooler wrote to
// its standard error is copied onto the program's.
