// The chart output: a file written whole under a temporary name, or the
// printer "PRN" fed through the system spooler.
#pragma once
#include <cstdint>
#include <cstring>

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
  char path[256];       // the name the file gets when complete
  char temporary[256];  // where it is written until then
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

// For the program's ends, on the output still open (if any). On an end before
// OutputClose: what a device was sent goes to it and the spooler is waited
// for; a file's temporary is removed, the old file stays.
void OutputAbandon();
// From a signal handler: ends the spooler and removes a file's temporary.
void OutputStopForSignal();
// Copies what the spooler wrote to its standard error onto the program's.
void OutputReportSpooler();
