// Record files held in memory, the GEDCOM input taken whole, the chart
// output and name resolution on POSIX.
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {
bool IsFolder(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const char* name) {
  struct stat st;
  return stat(name, &st) == 0;
}

// The name to create or open for writing: an existing entry that matches,
// else the name as given.
void NameForWriting(const char* name, char* out) {
  if (!ResolveExisting(name, out)) std::snprintf(out, 256, "%s", name);
}

int OsError() { return errno ? errno : 1; }
}  // namespace

bool ResolveExisting(const char* name, char* out) {
  if (name[0] == '\0' || std::strchr(name, '/')) {
    if (name[0] && Exists(name) && !IsFolder(name)) {
      std::snprintf(out, 256, "%s", name);
      return true;
    }
    return false;
  }
  if (Exists(name) && !IsFolder(name)) {
    std::snprintf(out, 256, "%s", name);
    return true;
  }
  DIR* dir = opendir(".");
  if (!dir) return false;
  bool found = false;
  while (struct dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, name) != 0 || IsFolder(e->d_name)) continue;
    if (!found || std::strcmp(e->d_name, out) < 0) std::snprintf(out, 256, "%s", e->d_name);
    found = true;
  }
  closedir(dir);
  return found;
}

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
  if (!f.created || f.position < 0 || f.position >= kMaxRecords)
    IoFail(kErrorWriteShort, kSiteRecordWrite, f.position);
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
  if (f.bytes) munmap(f.bytes, f.mapped ? static_cast<size_t>(f.count) * f.recordSize
                                        : static_cast<size_t>(kMaxRecords) * f.recordSize);
  f.bytes = nullptr;
  if (f.created && !f.committed && f.fd >= 0) unlink(f.tempName);
  if (f.fd >= 0 && close(f.fd) != 0) IoFail(OsError(), kSiteRecordClose, 0);
  f.fd = -1;
  f.created = f.committed = f.mapped = f.dirty = false;
}

void EraseFile(const char* name) {
  char path[256];
  if (!ResolveExisting(name, path)) IoFail(ENOENT, kSiteRecordErase, 0);
  if (unlink(path) != 0) IoFail(OsError(), kSiteRecordErase, 0);
}

void EraseIfPresent(const char* name) {
  char path[256];
  if (ResolveExisting(name, path) && unlink(path) != 0) IoFail(OsError(), kSiteRecordErase, 0);
}

InputKind ProbeInput(const char* name) {
  char path[256];
  struct stat st;
  if (ResolveExisting(name, path)) return stat(path, &st) == 0 && S_ISREG(st.st_mode) ? kInputFile : kInputNotAFile;
  // Only a folder (or something that cannot be looked at) may match now.
  if (Exists(name)) return kInputNotAFile;
  DIR* dir = opendir(".");
  if (!dir) return kInputMissing;
  InputKind kind = kInputMissing;
  while (struct dirent* e = readdir(dir))
    if (strcasecmp(e->d_name, name) == 0) kind = kInputNotAFile;
  closedir(dir);
  return kind;
}

bool StandardInputIsTerminal() { return isatty(0) == 1; }

bool FolderIsWritable() {
  char probe[] = "wallchart-probe.XXXXXX";
  int fd = mkstemp(probe);
  if (fd < 0) return false;
  close(fd);
  unlink(probe);
  return true;
}

bool TextOpenRead(TextInput& f, const char* name) {
  f = TextInput{};
  if (name[0] == '\0') {
    f.fd = 0;
    return true;
  }
  char path[256];
  if (!ResolveExisting(name, path)) return false;
  // Never blocks: a FIFO without a writer opens at once.
  int fd = open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  f.fd = fd;
  f.ownsFd = true;
  return true;
}

bool TextLoad(TextInput& f, size_t limit) {
  struct stat st;
  if (fstat(f.fd, &st) != 0) IoFail(OsError(), kSiteTextRead, 0);
  if (S_ISREG(st.st_mode) && f.ownsFd) {
    f.size = static_cast<size_t>(st.st_size);
    if (f.size == 0) return true;
    void* map = mmap(nullptr, f.size, PROT_READ, MAP_PRIVATE, f.fd, 0);
    if (map == MAP_FAILED) IoFail(OsError(), kSiteTextRead, 0);
    madvise(map, f.size, MADV_SEQUENTIAL);
    f.data = static_cast<const uint8_t*>(map);
    f.mapped = true;
    return true;
  }
  // Standard input: read into one buffer that doubles as it fills.
  size_t capacity = 0;
  uint8_t* buffer = nullptr;
  for (;;) {
    if (f.size == capacity) {
      if (capacity > limit) break;  // one byte beyond the limit is enough to know
      capacity = capacity ? capacity * 2 : (1 << 20);
      if (capacity > limit) capacity = limit + 1;
      uint8_t* grown = static_cast<uint8_t*>(std::realloc(buffer, capacity));
      if (!grown) IoFail(ENOMEM, kSiteTextRead, 0);
      buffer = grown;
    }
    ssize_t n = read(f.fd, buffer + f.size, capacity - f.size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) IoFail(OsError(), kSiteTextRead, 0);
    if (n == 0) break;
    f.size += static_cast<size_t>(n);
  }
  f.data = buffer;
  return f.size <= limit;
}

void TextRelease(TextInput& f, size_t offset) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t whole = offset / page * page;
  if (f.mapped && whole > 0) madvise(const_cast<uint8_t*>(f.data), whole, MADV_DONTNEED);
}

void TextClose(TextInput& f) {
  if (f.mapped) munmap(const_cast<uint8_t*>(f.data), f.size);
  else std::free(const_cast<uint8_t*>(f.data));
  f.data = nullptr;
  f.mapped = false;
  if (f.ownsFd && f.fd >= 0 && close(f.fd) != 0) IoFail(OsError(), kSiteTextClose, 0);
  f.fd = -1;
}

namespace {
const char kNoSpoolerHint[] =
    "wallchart: the printer could not be reached (no working `lp` or `lpr`); "
    "write the chart to a file instead.";

TextOutput* openOutput = nullptr;  // between OutputOpen and a complete OutputClose
char spoolerReport[4096];           // the spooler's standard error, once it has ended
int spoolerReportLength = 0;

// An unnamed temporary file for the spooler's standard error.
int SpoolerErrorFile() {
  const char* folder = getenv("TMPDIR");
  char name[256];
  std::snprintf(name, sizeof name, "%s/wallchart-spooler-XXXXXX", folder && folder[0] ? folder : "/tmp");
  int fd = mkstemp(name);
  if (fd < 0) return -1;
  unlink(name);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  return fd;
}

bool StartSpooler(TextOutput& f) {
  static const char* const kSpoolers[2][4] = {{"lp", "-o", "raw", nullptr}, {"lpr", "-l", nullptr, nullptr}};
  f.spoolerErrors = SpoolerErrorFile();
  for (const auto& argv : kSpoolers) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) IoFail(OsError(), kSitePrinterStart, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (f.spoolerErrors >= 0) posix_spawn_file_actions_adddup2(&actions, f.spoolerErrors, 2);
    pid_t pid;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[0]);
    if (rc == 0) {
      fcntl(pipeFds[1], F_SETFD, FD_CLOEXEC);
      f.fd = pipeFds[1];
      f.spoolerPid = pid;
      return true;
    }
    close(pipeFds[1]);
  }
  return false;
}

// Waits for the spooler and keeps what it wrote to its standard error;
// true when it succeeded.
bool EndSpooler(TextOutput& f) {
  int status = 0;
  while (waitpid(f.spoolerPid, &status, 0) < 0 && errno == EINTR) {
  }
  f.spoolerPid = -1;
  if (f.spoolerErrors >= 0) {
    ssize_t n = pread(f.spoolerErrors, spoolerReport, sizeof spoolerReport, 0);
    spoolerReportLength = n > 0 ? static_cast<int>(n) : 0;
    close(f.spoolerErrors);
    f.spoolerErrors = -1;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SendAll(TextOutput& f) {
  int done = 0;
  while (done < f.used) {
    ssize_t n = write(f.fd, f.buffer + done, f.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (f.device) ProgramHint(kNoSpoolerHint);
      IoFail(kErrorWriteShort, kSiteOutputWrite, 0);
    }
    done += static_cast<int>(n);
  }
  f.used = 0;
}

void OpenFileOutput(TextOutput& f, const char* name) {
  NameForWriting(name, f.path);
  if (IsFolder(f.path)) IoFail(EISDIR, kSiteOutputOpen, 0);
  struct stat st;
  if (lstat(f.path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    // A device or a pipe is written in place: there is no file to replace.
    f.fd = open(f.path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (f.fd < 0) IoFail(OsError(), kSiteOutputOpen, 0);
    return;
  }
  const char* slash = std::strrchr(f.path, '/');
  int folderLength = slash ? static_cast<int>(slash - f.path) + 1 : 0;
  std::snprintf(f.temporary, sizeof f.temporary, "%.*s.wallchart-chart-XXXXXX", folderLength, f.path);
  int fd = mkstemp(f.temporary);
  if (fd < 0) IoFail(OsError(), kSiteOutputOpen, 0);
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0644 & ~mask);
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  f.fd = fd;
}
}  // namespace

void OutputOpen(TextOutput& f, const char* name) {
  f.used = 0;
  f.spoolerPid = -1;
  f.spoolerErrors = -1;
  f.path[0] = f.temporary[0] = '\0';
  if (strcasecmp(name, "PRN") == 0) {
    signal(SIGPIPE, SIG_IGN);
    f.device = true;
    if (!StartSpooler(f)) {
      if (f.spoolerErrors >= 0) close(f.spoolerErrors);
      f.spoolerErrors = -1;
      ProgramHint(kNoSpoolerHint);
      IoFail(ENOENT, kSitePrinterStart, 0);
    }
  } else {
    f.device = false;
    OpenFileOutput(f, name);
  }
  openOutput = &f;
}

void OutputWrite(TextOutput& f, const char* bytes, int n) {
  while (n > 0) {
    if (f.used == static_cast<int>(sizeof f.buffer)) SendAll(f);
    int room = static_cast<int>(sizeof f.buffer) - f.used;
    int part = n < room ? n : room;
    std::memcpy(f.buffer + f.used, bytes, part);
    f.used += part;
    bytes += part;
    n -= part;
  }
}

void OutputEndWrite(TextOutput& f) {
  if (f.device) SendAll(f);
}

void OutputClose(TextOutput& f) {
  SendAll(f);
  int rc = close(f.fd);
  f.fd = -1;
  if (rc != 0) IoFail(OsError(), kSiteOutputClose, 0);
  if (f.device) {
    bool done = EndSpooler(f);
    openOutput = nullptr;
    if (!done) {
      ProgramHint(kNoSpoolerHint);
      IoFail(kErrorWriteShort, kSiteOutputClose, 0);
    }
    return;
  }
  if (f.temporary[0] && rename(f.temporary, f.path) != 0) IoFail(OsError(), kSiteOutputClose, 0);
  f.temporary[0] = '\0';
  openOutput = nullptr;
}

void OutputAbandon() {
  TextOutput* f = openOutput;
  if (!f) return;
  openOutput = nullptr;  // a failure from here on must not come back here
  if (f->device) {
    if (f->fd >= 0) {
      for (int done = 0; done < f->used;) {
        ssize_t n = write(f->fd, f->buffer + done, f->used - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<int>(n);
      }
      f->used = 0;
      close(f->fd);
      f->fd = -1;
    }
    if (f->spoolerPid > 0) EndSpooler(*f);
    return;
  }
  if (f->fd >= 0) close(f->fd);
  f->fd = -1;
  if (f->temporary[0]) unlink(f->temporary);
  f->temporary[0] = '\0';
}

void OutputStopForSignal() {
  TextOutput* f = openOutput;
  if (!f) return;
  openOutput = nullptr;
  if (f->spoolerPid > 0) kill(f->spoolerPid, SIGTERM);
  if (!f->device && f->temporary[0]) unlink(f->temporary);
}

void OutputReportSpooler() {
  if (spoolerReportLength == 0) return;
  std::fwrite(spoolerReport, 1, spoolerReportLength, stderr);
  if (spoolerReport[spoolerReportLength - 1] != '\n') std::fputc('\n', stderr);
  spoolerReportLength = 0;
}

bool OutputIsFile(const char* name, const char* other) {
  if (strcasecmp(name, "PRN") == 0) return false;
  if (other[0] == '\0') {
    struct stat in, out;
    char path[256];
    NameForWriting(name, path);
    return fstat(0, &in) == 0 && S_ISREG(in.st_mode) && stat(path, &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
  }
  if (strcasecmp(name, other) == 0) return true;
  char a[256], b[256];
  NameForWriting(name, a);
  if (!ResolveExisting(other, b)) return false;
  struct stat sa, sb;
  return stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
