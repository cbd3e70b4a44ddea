// Record files on POSIX: mapped for reading, built in memory, written whole
// under a temporary name and renamed.
#include "platform/record_file.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_names.h"

bool RecordOpenExisting(RecordFile& f, const char* name, int recordSize) {
  char path[256];
  f = RecordFile{};
  if (!ResolveExisting(name, path)) return false;
  int fd = open(path, O_RDWR);
  if (fd < 0) fd = open(path, O_RDONLY);  // a read-only file still serves the reads
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size % recordSize != 0 ||
      st.st_size / recordSize > kMaxRecords) {
    close(fd);
    return false;
  }
  if (st.st_size > 0) {
    void* map = mmap(nullptr, st.st_size, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED) {
      close(fd);
      return false;
    }
    f.bytes = static_cast<uint8_t*>(map);
    f.mapped = true;
  }
  f.fd = fd;
  f.recordSize = recordSize;
  f.count = st.st_size / recordSize;
  std::snprintf(f.name, sizeof f.name, "%s", path);
  return true;
}

namespace {
constexpr char kTempSuffix[] = ".XXXXXX";

// Removes "NAME.xxxxxx" files that an interrupted import left beside name.
void RemoveLeftoverTemps(const char* name) {
  size_t n = std::strlen(name);
  DIR* dir = opendir(".");
  if (!dir) return;
  while (struct dirent* e = readdir(dir)) {
    if (std::strlen(e->d_name) == n + sizeof kTempSuffix - 1 && strncasecmp(e->d_name, name, n) == 0 &&
        e->d_name[n] == '.')
      unlink(e->d_name);
  }
  closedir(dir);
}

// Writes a record file's records in large pieces; a failure names the
// first record not written whole.
void WriteWhole(const RecordFile& f, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(f.fd, f.bytes + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) IoFail(kErrorWriteShort, kSiteRecordWrite, static_cast<long>(done / f.recordSize));
    done += static_cast<size_t>(n);
  }
}
}  // namespace

void RecordCreate(RecordFile& f, const char* name, int recordSize) {
  f = RecordFile{};
  NameForWriting(name, f.name);
  RemoveLeftoverTemps(f.name);
  std::snprintf(f.tempName, sizeof f.tempName, "%s%s", f.name, kTempSuffix);
  int fd = mkstemp(f.tempName);  // a new file: a link planted at the name is never followed
  if (fd < 0) IoFail(OsError(), kSiteRecordCreate, 0);
  fchmod(fd, 0644);
  void* image = mmap(nullptr, static_cast<size_t>(kMaxRecords) * recordSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (image == MAP_FAILED) IoFail(OsError(), kSiteRecordCreate, 0);
  f.fd = fd;
  f.recordSize = recordSize;
  f.bytes = static_cast<uint8_t*>(image);
  f.created = true;
}

void RecordSeek(RecordFile& f, long record) {
  if (record < 0 || f.fd < 0) IoFail(kErrorReadShort, kSiteRecordSeek, record);
  f.position = record;
}

void RecordRead(RecordFile& f, uint8_t* buffer) {
  if (f.position < 0 || f.position >= f.count) IoFail(kErrorReadShort, kSiteRecordRead, f.position);
  std::memcpy(buffer, f.bytes + f.position * f.recordSize, f.recordSize);
  f.position++;
}

void RecordWrite(RecordFile& f, const uint8_t* buffer) {
  if (!f.created || f.position < 0 || f.position >= kMaxRecords) IoFail(kErrorWriteShort, kSiteRecordWrite, f.position);
  std::memcpy(f.bytes + f.position * f.recordSize, buffer, f.recordSize);
  f.position++;
  if (f.position > f.count) f.count = f.position;
  f.dirty = true;
}

void RecordFlush(RecordFile& f) {
  if (!f.created || !f.dirty) return;
  size_t size = static_cast<size_t>(f.count) * f.recordSize;
  WriteWhole(f, size);
  if (ftruncate(f.fd, static_cast<off_t>(size)) != 0) IoFail(OsError(), kSiteRecordWrite, f.count);
  f.dirty = false;
}

void RecordCommit(RecordFile& f) {
  RecordFlush(f);
  if (f.committed) return;
  if (rename(f.tempName, f.name) != 0) IoFail(OsError(), kSiteRecordCreate, 0);
  f.committed = true;
}

void RecordClose(RecordFile& f) {
  if (f.bytes)
    munmap(f.bytes,
           f.mapped ? static_cast<size_t>(f.count) * f.recordSize : static_cast<size_t>(kMaxRecords) * f.recordSize);
  f.bytes = nullptr;
  if (f.created && !f.committed && f.fd >= 0) unlink(f.tempName);
  if (f.fd >= 0 && close(f.fd) != 0) IoFail(OsError(), kSiteRecordClose, 0);
  f.fd = -1;
  f.created = f.committed = f.mapped = f.dirty = false;
}
