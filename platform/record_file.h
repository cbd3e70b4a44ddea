// Files of fixed-size records: an existing file is mapped for reading; a
// new one is built under a temporary name through a window of records in
// memory, written out in large pieces, mapped for reading once flushed, and
// renamed by the commit. Only the probing open returns failure; every other
// operation is checked and ends the program with the I/O error report.
#pragma once
#include <cstdint>

#include "platform/files.h"
#include "platform/system.h"

// A file of fixed-size records. An existing file is mapped for reading. A
// created one is written by the atomic writer under a temporary name beside
// its own: records from
// windowFirst on are held in the window until it fills or the file is
// flushed, earlier ones are in the file; a flush maps the whole file for
// the reads after it, and the commit renames it.
struct RecordFile {
  int fd = -1;
  int recordSize = 0;
  long position = 0;         // in records
  long count = 0;            // file size in records
  uint8_t* bytes = nullptr;  // the first mappedCount records, mapped
  long mappedCount = 0;
  uint8_t* window = nullptr;  // created file: records windowFirst to windowFirst + windowRecords - 1
  long windowFirst = 0;
  long windowRecords = 0;
  bool created = false;  // made by RecordCreate: under tempName until committed
  bool committed = false;
  bool dirty = false;   // the window holds records not yet written out
  char name[256] = "";  // the name the file has, or gets at the commit
  uint32_t stamp = 0;   // new at each open, create, write and close: what was read holds while it stays
  AtomicFile output;    // a created file: its temporary, and fd
};

constexpr long kMaxRecords = 32768;  // record numbers 0 to 32767

// Opens an existing record file (read and write, else read only) and maps
// it; false when it is missing, not a regular file, not a whole number of
// records, or holds more than kMaxRecords records. One that is there but
// cannot be opened or mapped ends the program with the error report.
bool RecordOpenExisting(RecordFile& f, const char* name, int recordSize);
// Starts a new, empty record file under a temporary name in the same
// folder; temporaries left by an interrupted earlier run are removed.
// Checked.
void RecordCreate(RecordFile& f, const char* name, int recordSize);
void RecordSeek(RecordFile& f, long record);
void RecordRead(RecordFile& f, uint8_t* buffer);         // one record at the position; 100 when not whole
void RecordWrite(RecordFile& f, const uint8_t* buffer);  // one record at the position; 101 when not whole
inline long RecordPosition(const RecordFile& f) { return f.position; }
// Whether a write at the position only puts the record into the window: no
// write to the file, so nothing that can fail.
inline bool RecordWriteStaysInWindow(const RecordFile& f) {
  return f.created && f.position >= f.windowFirst && f.position < f.windowFirst + f.windowRecords &&
         f.position < kMaxRecords;
}
inline long RecordCount(const RecordFile& f) { return f.count; }
// Writes a created file's records out and maps it for reading.
void RecordFlush(RecordFile& f);
// Flushes a created file and gives it its own name (replacing a file or a
// link of that name). Checked.
void RecordCommit(RecordFile& f);
// Flushes two created files and gives both their names as one step: a
// kill or a failure at any point leaves the old pair or, once the next run
// has finished the step, the new one. Checked.
void RecordCommitPair(RecordFile& a, RecordFile& b);
// Closes the file; a created file that was never committed is removed.
void RecordClose(RecordFile& f);
