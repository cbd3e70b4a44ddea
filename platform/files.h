// Files as the program sees them: names resolved in the current folder
// without regard to case, files of fixed-size records held in memory, the
// GEDCOM input taken whole (an empty name is standard input), and the chart output, a file or
// the printer "PRN" fed through the system spooler. Only the probing opens
// return failure; every other operation is checked and ends the program
// with the I/O error report.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/system.h"

// Finds name in the current folder: the exact name, else the first entry
// (in name order) that matches ignoring case. Folders do not count. Writes
// the name to use into out (at least 256 bytes); false when there is none.
bool ResolveExisting(const char* name, char* out);

// A file of fixed-size records, held whole in memory: an existing file is
// mapped for reading; a created one is built in memory under a temporary
// name beside its own and written out whole, then renamed, by the commit.
struct RecordFile {
  int fd = -1;
  int recordSize = 0;
  long position = 0;  // in records
  long count = 0;     // file size in records
  uint8_t* bytes = nullptr;  // count records: mapped, or the image being built
  bool mapped = false;
  bool created = false;      // made by RecordCreate: under tempName until committed
  bool committed = false;
  bool dirty = false;        // the image holds records not yet written out
  char name[256] = "";       // the name the file has, or gets at the commit
  char tempName[264] = "";   // name and a suffix of seven characters
};

constexpr long kMaxRecords = 32768;  // record numbers 0 to 32767

// Opens an existing record file (read and write, else read only) and maps
// it; false when it is missing, not a whole number of records, or holds
// more than kMaxRecords records.
bool RecordOpenExisting(RecordFile& f, const char* name, int recordSize);
// Starts a new, empty record file under a temporary name in the same
// folder; temporary files left by an interrupted earlier import are
// removed. Checked.
void RecordCreate(RecordFile& f, const char* name, int recordSize);
void RecordSeek(RecordFile& f, long record);
void RecordRead(RecordFile& f, uint8_t* buffer);    // one record at the position; 100 when not whole
void RecordWrite(RecordFile& f, const uint8_t* buffer);  // one record at the position; 101 when not whole
inline long RecordPosition(const RecordFile& f) { return f.position; }
inline long RecordCount(const RecordFile& f) { return f.count; }
// Writes a created file's records out whole, in large writes.
void RecordFlush(RecordFile& f);
// Flushes a created file and gives it its own name (replacing a file or a
// link of that name). Checked.
void RecordCommit(RecordFile& f);
// Closes the file; a created file that was never committed is removed.
void RecordClose(RecordFile& f);
void EraseFile(const char* name);                   // checked
void EraseIfPresent(const char* name);              // checked when the file exists

// The GEDCOM input, taken whole: a regular file is mapped, standard input is
// read into memory.
struct TextInput {
  int fd = -1;
  bool ownsFd = false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool mapped = false;
};

enum InputKind { kInputMissing, kInputFile, kInputNotAFile };
// What a GEDCOM name names: nothing, a regular file, or something else (a
// folder, a FIFO, a device), found as ResolveExisting finds names.
InputKind ProbeInput(const char* name);
bool StandardInputIsTerminal();
bool FolderIsWritable();  // new files can be made in the current folder
bool TextOpenRead(TextInput& f, const char* name);  // empty name: standard input
// Takes the whole input into f.data and f.size. False when standard input
// holds more than limit bytes.
bool TextLoad(TextInput& f, size_t limit);
// The bytes before offset are not needed for now: a mapped input gives
// their memory back (they are read again from the file when touched).
void TextRelease(TextInput& f, size_t offset);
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
