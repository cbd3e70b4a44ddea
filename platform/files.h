// Files as the program sees them: names resolved in the current folder
// without regard to case, files of fixed-size records, text files read line
// by line (an empty name is standard input), and the chart output, a file or
// the printer "PRN" fed through the system spooler. Only the probing opens
// return failure; every other operation is checked and ends the program
// with the I/O error report.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/system.h"

// Finds name in the current folder: the exact name, else the first entry
// (in name order) that matches ignoring case. Folders do not count. Writes
// the name to use into out (at least 256 bytes); false when there is none.
bool ResolveExisting(const char* name, char* out);

struct RecordFile {
  int fd = -1;
  int recordSize = 0;
  long position = 0;  // in records
  long count = 0;     // file size in records
};

bool RecordOpenExisting(RecordFile& f, const char* name, int recordSize);  // read/write; false when missing
void RecordCreate(RecordFile& f, const char* name, int recordSize);        // create or truncate, checked
void RecordSeek(RecordFile& f, long record);
void RecordRead(RecordFile& f, uint8_t* buffer);    // one record at the position; 100 when not whole
void RecordWrite(RecordFile& f, const uint8_t* buffer);  // one record at the position; 101 when not whole
inline long RecordPosition(const RecordFile& f) { return f.position; }
inline long RecordCount(const RecordFile& f) { return f.count; }
void RecordClose(RecordFile& f);
void EraseFile(const char* name);                   // checked

// Text input read through a buffer.
struct TextInput {
  int fd = -1;
  bool ownsFd = false;
  bool atEnd = false;  // physical end or Ctrl-Z seen
  int start = 0, end = 0;
  uint8_t buffer[65536];
};

bool TextOpenRead(TextInput& f, const char* name);  // empty name: standard input
// Reads one line into line: at most 255 characters, the rest skipped. A line
// ends at CR or LF; an LF right after a CR, or a CR right after an LF, is part
// of the same line end. Ctrl-Z (26) or the physical end ends the file; a read
// after the end gives an empty line.
void TextReadLine(TextInput& f, Text& line);
bool TextEof(TextInput& f);
void TextClose(TextInput& f);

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
  char path[256];          // the name the file gets when complete
  char temporary[256];     // where it is written until then
  uint8_t buffer[65536];
};

void OutputOpen(TextOutput& f, const char* name);
void OutputWrite(TextOutput& f, const char* bytes, int n);
void OutputEndWrite(TextOutput& f);   // a device receives what was written at once
void OutputClose(TextOutput& f);

// For the program's ends, on the output still open (if any). On an end before
// OutputClose: what a device was sent goes to it and the spooler is waited
// for; a file's temporary is removed, the old file stays.
void OutputAbandon();
// From a signal handler: ends the spooler and removes a file's temporary.
void OutputStopForSignal();
// Copies what the spooler wrote to its standard error onto the program's.
void OutputReportSpooler();

// True when name (as the program would open it for writing) is the file
// other: the same name ignoring case, or the same file on disk. An empty
// other is standard input: the same file when it is redirected from name.
// The printer "PRN" is no file.
bool OutputIsFile(const char* name, const char* other);
