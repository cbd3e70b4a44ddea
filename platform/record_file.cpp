// Record files on POSIX: mapped for reading; built through a window of
// records written out in large pieces under a temporary name, then renamed.
#include "platform/record_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_names.h"
#include "platform/folder_state.h"

namespace {
// A stamp no file has had in this run.
uint32_t NewStamp() {
  static uint32_t last = 0;
  return ++last;
}
}  // namespace

bool RecordOpenExisting(RecordFile& f, const char* name, int recordSize) {
  char path[256];
  f = RecordFile{};
  f.stamp = NewStamp();
  if (!ResolveName(name, path, sizeof path)) return false;
  int fd = open(path, O_RDWR | O_NONBLOCK);
  if (fd < 0) fd = open(path, O_RDONLY | O_NONBLOCK);  // a read-only file still serves the reads
  // A file that is there and cannot be read is reported, not taken for a missing one.
  if (fd < 0 && errno != ENOENT) IoFailOn(path, errno, OsError(), kSiteRecordRead, 0);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) IoFailOn(path, errno, OsError(), kSiteRecordRead, 0);
  if (!S_ISREG(st.st_mode) || st.st_size % recordSize != 0 || st.st_size / recordSize > kMaxRecords) {
    close(fd);
    return false;
  }
  if (st.st_size > 0) {
    void* map = mmap(nullptr, st.st_size, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) IoFailOn(path, errno, OsError(), kSiteRecordRead, 0);
    f.bytes = static_cast<uint8_t*>(map);
    f.mappedCount = st.st_size / recordSize;
  }
  f.fd = fd;
  f.recordSize = recordSize;
  f.count = st.st_size / recordSize;
  std::snprintf(f.name, sizeof f.name, "%s", path);
  return true;
}

namespace {
// About a quarter of a megabyte of records is held before it is written.
constexpr long kWindowBytes = 256 * 1024;

// Writes n records from bytes at record first; a failure names the first
// record not written whole.
void WriteRecords(const RecordFile& f, const uint8_t* bytes, long first, long n) {
  size_t size = static_cast<size_t>(n) * f.recordSize, done = 0;
  off_t at = static_cast<off_t>(first) * f.recordSize;
  while (done < size) {
    ssize_t w = pwrite(f.fd, bytes + done, size - done, at + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0)
      IoFailOn(f.name, w < 0 ? errno : ENOSPC, kErrorWriteShort, kSiteRecordWrite,
               first + static_cast<long>(done / f.recordSize));
    done += static_cast<size_t>(w);
  }
}

// Writes out the window's records and empties it.
void Drain(RecordFile& f) {
  long n = f.count - f.windowFirst;
  if (n > 0) WriteRecords(f, f.window, f.windowFirst, n);
  f.windowFirst = f.count;
}

void Unmap(RecordFile& f) {
  if (f.bytes) munmap(f.bytes, static_cast<size_t>(f.mappedCount) * f.recordSize);
  f.bytes = nullptr;
  f.mappedCount = 0;
}
}  // namespace

void RecordCreate(RecordFile& f, const char* name, int recordSize) {
  f = RecordFile{};
  f.stamp = NewStamp();
  NameForWriting(name, f.name);
  LeftoverTemporaries(f.name, true);
  if (!AtomicOpen(f.output, f.name)) IoFailOn(f.name, errno, OsError(), kSiteRecordCreate, 0);
  // bench/import, 32,000 people: peak memory 4.1 MB against 9.9 MB building the whole file in memory.
  long records = kWindowBytes / recordSize;
  records = records < 1 ? 1 : records > kMaxRecords ? kMaxRecords : records;
  void* window = mmap(nullptr, static_cast<size_t>(records) * recordSize, PROT_READ | PROT_WRITE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (window == MAP_FAILED) IoFail(OsError(), kSiteRecordCreate, 0);
  f.fd = f.output.fd;
  f.recordSize = recordSize;
  f.window = static_cast<uint8_t*>(window);
  f.windowRecords = records;
  f.created = true;
}

void RecordSeek(RecordFile& f, long record) {
  if (record < 0 || f.fd < 0) IoFail(kErrorReadShort, kSiteRecordSeek, record);
  f.position = record;
}

void RecordRead(RecordFile& f, uint8_t* buffer) {
  if (f.position < 0 || f.position >= f.count) IoFail(kErrorReadShort, kSiteRecordRead, f.position);
  if (f.window && f.position >= f.windowFirst) {
    std::memcpy(buffer, f.window + (f.position - f.windowFirst) * f.recordSize, f.recordSize);
  } else if (f.position < f.mappedCount) {
    std::memcpy(buffer, f.bytes + f.position * f.recordSize, f.recordSize);
  } else {  // written out and not yet mapped, or passed over by a seek (zero until written)
    ssize_t n = pread(f.fd, buffer, f.recordSize, static_cast<off_t>(f.position) * f.recordSize);
    if (n < 0) IoFailOn(f.name, errno, kErrorReadShort, kSiteRecordRead, f.position);
    std::memset(buffer + n, 0, f.recordSize - n);
  }
  f.position++;
}

void RecordWrite(RecordFile& f, const uint8_t* buffer) {
  if (!f.created || f.position < 0 || f.position >= kMaxRecords) IoFail(kErrorWriteShort, kSiteRecordWrite, f.position);
  f.stamp = NewStamp();
  if (f.position < f.windowFirst) {
    WriteRecords(f, buffer, f.position, 1);  // a record rewritten after it went out
  } else {
    if (f.position >= f.windowFirst + f.windowRecords) {
      Drain(f);
      f.windowFirst = f.position;
    }
    long end = f.count > f.windowFirst ? f.count : f.windowFirst;
    if (f.position > end)  // records a seek passed over are zero
      std::memset(f.window + (end - f.windowFirst) * f.recordSize, 0, (f.position - end) * f.recordSize);
    std::memcpy(f.window + (f.position - f.windowFirst) * f.recordSize, buffer, f.recordSize);
    f.dirty = true;
  }
  f.position++;
  if (f.position > f.count) f.count = f.position;
}

void RecordFlush(RecordFile& f) {
  if (!f.created || !f.dirty) return;
  Drain(f);
  size_t size = static_cast<size_t>(f.count) * f.recordSize;
  if (ftruncate(f.fd, static_cast<off_t>(size)) != 0) IoFailOn(f.name, errno, OsError(), kSiteRecordWrite, f.count);
  f.dirty = false;
  // The reads after the import come from the file's pages in memory.
  Unmap(f);
  if (size > 0) {
    void* map = mmap(nullptr, size, PROT_READ, MAP_SHARED, f.fd, 0);
    if (map == MAP_FAILED) IoFailOn(f.name, errno, OsError(), kSiteRecordRead, 0);
    f.bytes = static_cast<uint8_t*>(map);
    f.mappedCount = f.count;
  }
}

void RecordCommit(RecordFile& f) {
  RecordFlush(f);
  if (f.committed) return;
  if (!AtomicRename(f.output)) IoFailOn(f.name, errno, OsError(), kSiteRecordCreate, 0);
  f.committed = true;
}

void RecordCommitPair(RecordFile& a, RecordFile& b) {
  RecordFlush(a);
  RecordFlush(b);
  AtomicFile* files[2] = {&a.output, &b.output};
  char failing[kPathCapacity];
  if (!CommitTogether(files, 2, failing, sizeof failing)) IoFailOn(failing, errno, OsError(), kSiteRecordCreate, 0);
  a.committed = b.committed = true;
}

void RecordClose(RecordFile& f) {
  f.stamp = NewStamp();
  Unmap(f);
  if (f.window) munmap(f.window, static_cast<size_t>(f.windowRecords) * f.recordSize);
  f.window = nullptr;
  if (f.created && !f.committed && f.fd >= 0) {
    AtomicAbandon(f.output);
  } else if (f.fd >= 0 && close(f.fd) != 0) {
    f.fd = f.output.fd = -1;
    IoFailOn(f.name, errno, OsError(), kSiteRecordClose, 0);
  }
  f.fd = f.output.fd = -1;
  f.created = f.committed = f.dirty = false;
}
