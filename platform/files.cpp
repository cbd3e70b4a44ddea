// Record files, text input, chart output and name resolution on POSIX.
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <strings.h>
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
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return false;
  }
  f.fd = fd;
  f.recordSize = recordSize;
  f.count = st.st_size / recordSize;
  f.position = 0;
  return true;
}

void RecordCreate(RecordFile& f, const char* name, int recordSize) {
  char path[256];
  NameForWriting(name, path);
  int fd = open(path, O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) IoFail(OsError(), kSiteRecordCreate, 0);
  f.fd = fd;
  f.recordSize = recordSize;
  f.count = 0;
  f.position = 0;
}

void RecordSeek(RecordFile& f, long record) {
  if (record < 0 || f.fd < 0) IoFail(kErrorReadShort, kSiteRecordSeek, record);
  f.position = record;
}

void RecordRead(RecordFile& f, uint8_t* buffer) {
  if (f.position < 0 || f.position >= f.count) IoFail(kErrorReadShort, kSiteRecordRead, f.position);
  ssize_t n = pread(f.fd, buffer, f.recordSize, static_cast<off_t>(f.position) * f.recordSize);
  if (n < 0) IoFail(OsError(), kSiteRecordRead, f.position);
  if (n != f.recordSize) IoFail(kErrorReadShort, kSiteRecordRead, f.position);
  f.position++;
}

void RecordWrite(RecordFile& f, const uint8_t* buffer) {
  ssize_t n = pwrite(f.fd, buffer, f.recordSize, static_cast<off_t>(f.position) * f.recordSize);
  if (n != f.recordSize) IoFail(kErrorWriteShort, kSiteRecordWrite, f.position);
  f.position++;
  if (f.position > f.count) f.count = f.position;
}

void RecordClose(RecordFile& f) {
  if (f.fd >= 0 && close(f.fd) != 0) IoFail(OsError(), kSiteRecordClose, 0);
  f.fd = -1;
}

void EraseFile(const char* name) {
  char path[256];
  if (!ResolveExisting(name, path)) IoFail(ENOENT, kSiteRecordErase, 0);
  if (unlink(path) != 0) IoFail(OsError(), kSiteRecordErase, 0);
}

bool TextOpenRead(TextInput& f, const char* name) {
  f.start = f.end = 0;
  f.atEnd = false;
  if (name[0] == '\0') {
    f.fd = 0;
    f.ownsFd = false;
    return true;
  }
  char path[256];
  if (!ResolveExisting(name, path)) return false;
  int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  f.fd = fd;
  f.ownsFd = true;
  return true;
}

namespace {
// The next byte without taking it; -1 at the end of the file.
int Peek(TextInput& f) {
  if (f.atEnd) return -1;
  if (f.start == f.end) {
    ssize_t n;
    do n = read(f.fd, f.buffer, sizeof f.buffer);
    while (n < 0 && errno == EINTR);
    if (n < 0) IoFail(OsError(), kSiteTextRead, 0);
    if (n == 0) {
      f.atEnd = true;
      return -1;
    }
    f.start = 0;
    f.end = static_cast<int>(n);
  }
  int c = f.buffer[f.start];
  if (c == 26) {
    f.atEnd = true;
    return -1;
  }
  return c;
}
}  // namespace

void TextReadLine(TextInput& f, Text& line) {
  line.Clear();
  for (;;) {
    int c = Peek(f);
    if (c < 0) return;
    // The run of plain characters in the buffer in one go; past 255 they
    // are skipped.
    int i = f.start;
    while (i < f.end && f.buffer[i] != 13 && f.buffer[i] != 10 && f.buffer[i] != 26) i++;
    if (i > f.start) {
      int room = line.Capacity() - line.Length();
      int n = i - f.start;
      line.Append(reinterpret_cast<const char*>(f.buffer + f.start), n < room ? n : room);
      f.start = i;
      continue;
    }
    f.start++;
    if (c == 13 || c == 10) {
      int other = c == 13 ? 10 : 13;
      if (Peek(f) == other) f.start++;
      return;
    }
    line.Append(static_cast<char>(c));
  }
}

bool TextEof(TextInput& f) { return Peek(f) < 0; }

void TextClose(TextInput& f) {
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
