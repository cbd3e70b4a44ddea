// The chart output on POSIX: temporary file and rename, or a spooler fed
// through a pipe with its standard error kept.
#include "platform/text_output.h"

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

#include "platform/file_names.h"

// Gathers the chart in one buffer and sends it to a file or to a print spooler run as a child
// process. OutputOpen picks the target and records it in openOutput; SendAll empties the buffer,
// and OutputClose finishes the file or waits for the spooler. While openOutput is set, the end
// hook has an output to abandon, so one output at a time is tracked.
extern char** environ;

namespace {
const char kNoSpoolerHint[] =
    "wallchart: the printer could not be reached (no working `lp` or `lpr`); "
    "write the chart to a file instead.";

TextOutput* openOutput = nullptr;  // between OutputOpen and a complete OutputClose
char spoolerReport[4096];          // the spooler's standard error, once it has ended
int spoolerReportLength = 0;

// A file with no name for the spooler's standard error.
int SpoolerErrorFile() {
  const char* folder = getenv("TMPDIR");
  return OpenUnnamedTemporary(folder && folder[0] ? folder : "/tmp");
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
    // The child must not keep the write end, or it would never see the end of its input once the
    // parent closes its own copy.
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
  // Cleared once reaped: the system may give the number to another process, and
  // OutputStopForSignal sends SIGTERM to any positive pid it finds here.
  f.spoolerPid = -1;
  if (f.spoolerErrors >= 0) {
    // Reads from offset 0, although the spooler's writes moved the offset it shares with this
    // descriptor; what lies past 4096 bytes is dropped.
    ssize_t n = pread(f.spoolerErrors, spoolerReport, sizeof spoolerReport, 0);
    spoolerReportLength = n > 0 ? static_cast<int>(n) : 0;
    close(f.spoolerErrors);
    f.spoolerErrors = -1;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void SendAll(TextOutput& f) {
  int error = WriteAll(f.fd, f.buffer, f.used);
  if (error != 0) {
    if (f.device) ProgramHint(kNoSpoolerHint);
    if (!f.device) ProgramHintOn(f.file.path, error);
    IoFail(kErrorWriteShort, kSiteOutputWrite, 0);
  }
  f.used = 0;
}

void OpenFileOutput(TextOutput& f, const char* name) {
  char path[256];
  NameForWriting(name, path);
  std::snprintf(f.file.path, sizeof f.file.path, "%s", path);
  if (IsFolder(path)) IoFailOn(path, EISDIR, EISDIR, kSiteOutputOpen, 0);
  struct stat st;
  // lstat looks at the link itself, so even a link to a device takes the rename route. In place,
  // file.temporary stays empty, which is how OutputClose and OutputAbandon tell the two cases
  // apart.
  if (lstat(path, &st) == 0 && !S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
    // A device or a pipe is written in place: there is no file to replace.
    f.fd = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (f.fd < 0) IoFailOn(path, errno, OsError(), kSiteOutputOpen, 0);
    return;
  }
  if (!AtomicOpen(f.file, path)) IoFailOn(path, errno, OsError(), kSiteOutputOpen, 0);
  f.fd = f.file.fd;
}

void OutputAtEnd(EndStep step);
}  // namespace

void OutputOpen(TextOutput& f, const char* name) {
  f.used = 0;
  f.spoolerPid = -1;
  f.spoolerErrors = -1;
  f.file.temporary[0] = f.file.path[0] = '\0';
  if (strcasecmp(name, "PRN") == 0) {
    // With SIGPIPE ignored, writing to a spooler that has gone returns an error that SendAll can
    // report, instead of killing the program.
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
  // Set only after a successful open, so a failure above leaves the end hook nothing to abandon;
  // that is why the error file is closed by hand there.
  openOutput = &f;
  SetEndHook(OutputAtEnd);
}

// Fills the buffer, sends it, and goes on with the rest: with 65530 bytes used and n of 10, 6
// bytes fit, the full buffer goes out, and the last 4 start the next one.
void OutputWriteThrough(TextOutput& f, const char* bytes, int n) {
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
  if (f.file.temporary[0]) {
    f.fd = -1;
    if (!AtomicCommit(f.file)) {
      openOutput = nullptr;
      IoFailOn(f.file.path, errno, OsError(), kSiteOutputClose, 0);
    }
    openOutput = nullptr;
    return;
  }
  int rc = close(f.fd);
  f.fd = -1;
  if (rc != 0 && !f.device) IoFailOn(f.file.path, errno, OsError(), kSiteOutputClose, 0);
  // openOutput is still set here, so the end hook still waits for the spooler and collects its
  // error text.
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
  openOutput = nullptr;
}

namespace {
void OutputAbandon() {
  TextOutput* f = openOutput;
  if (!f) return;
  openOutput = nullptr;  // a failure from here on must not come back here
  if (f->device) {
    // The pipe is closed before the wait, since the spooler reads until the end of its input and
    // would otherwise keep waitpid waiting.
    if (f->fd >= 0) {
      WriteAll(f->fd, f->buffer, f->used);
      f->used = 0;
      close(f->fd);
      f->fd = -1;
    }
    if (f->spoolerPid > 0) EndSpooler(*f);
    return;
  }
  if (f->file.temporary[0]) {
    AtomicAbandon(f->file);
  } else if (f->fd >= 0) {
    close(f->fd);
  }
  f->fd = -1;
}

// Uses only kill and unlink, which a signal handler may call; the buffer is not sent and the
// spooler is not waited for.
void OutputStopForSignal() {
  TextOutput* f = openOutput;
  if (!f) return;
  openOutput = nullptr;
  if (f->spoolerPid > 0) kill(f->spoolerPid, SIGTERM);
  if (!f->device && f->file.temporary[0]) unlink(f->file.temporary);
}

void OutputReportSpooler() {
  if (spoolerReportLength == 0) return;
  std::fwrite(spoolerReport, 1, spoolerReportLength, stderr);
  if (spoolerReport[spoolerReportLength - 1] != '\n') std::fputc('\n', stderr);
  spoolerReportLength = 0;
}

void OutputAtEnd(EndStep step) {
  if (step == kEndBeforeRestore) OutputAbandon();
  if (step == kEndForSignal) OutputStopForSignal();
  if (step == kEndAfterNote) OutputReportSpooler();
}
}  // namespace
