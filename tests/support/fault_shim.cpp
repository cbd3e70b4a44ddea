// A fault injector loaded with LD_PRELOAD into the real program: it counts
// the calls that touch files (opens, creates, writes, truncations, renames,
// removals, closes, mappings, locks, folder listings) and makes call number
// WALLCHART_FAULT_AT fail as WALLCHART_FAULT says: "kill" (the process is
// killed before the call), "eio" or "enospc" (the call fails with that
// error; ENOSPC only where a write can meet a full disk). With
// WALLCHART_FAULT_LOG set, each counted call appends its kind to that file,
// one a line, so that a first run lists the positions to sweep. Calls on
// terminals, pipes and sockets are not counted. With WALLCHART_FAULT_PATH
// set instead, every open of a file of that name fails ("eacces", else EIO).
#include <dirent.h>
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {
long position = 0;

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool OnFile(int fd) {
  struct stat st;
  return fd >= 0 && syscall(SYS_fstat, fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
}

void Log(const char* kind) {
  const char* log = getenv("WALLCHART_FAULT_LOG");
  if (!log) return;
  int fd = static_cast<int>(syscall(SYS_openat, AT_FDCWD, log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
  if (fd < 0) return;
  syscall(SYS_write, fd, kind, std::strlen(kind));
  syscall(SYS_write, fd, "\n", 1);
  syscall(SYS_close, fd);
}

// Counts one call; the error it must fail with, or 0 to make it.
int Fault(const char* kind, bool canBeFull) {
  position++;
  Log(kind);
  const char* at = getenv("WALLCHART_FAULT_AT");
  const char* what = getenv("WALLCHART_FAULT");
  if (!at || !what || std::atol(at) != position) return 0;
  if (std::strcmp(what, "kill") == 0) raise(SIGKILL);
  if (std::strcmp(what, "eio") == 0) return EIO;
  if (std::strcmp(what, "enospc") == 0 && canBeFull) return ENOSPC;
  return 0;
}

// Counts a call and fails it, or makes it through the next definition.
template <typename Result, typename... Args>
Result Call(const char* name, const char* kind, bool canBeFull, bool counted, Result failed, Args... args) {
  static_assert(sizeof...(Args) > 0);
  auto real = Next<Result (*)(Args...)>(name);
  if (counted) {
    if (int e = Fault(kind, canBeFull)) {
      errno = e;
      return failed;
    }
  }
  return real(args...);
}

bool Counted(const char* path) {
  return std::strncmp(path, "/dev/", 5) != 0 && std::strncmp(path, "/proc/", 6) != 0 &&
         std::strncmp(path, "/usr/", 5) != 0 && std::strncmp(path, "/etc/", 5) != 0 &&
         std::strncmp(path, "/lib", 4) != 0;
}

int OpenAt(const char* kind, int dirfd, const char* path, int flags, mode_t mode) {
  static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
  const char* named = getenv("WALLCHART_FAULT_PATH");
  const char* base = std::strrchr(path, '/') ? std::strrchr(path, '/') + 1 : path;
  if (named && std::strcmp(base, named) == 0) {
    const char* what = getenv("WALLCHART_FAULT");
    errno = what && std::strcmp(what, "eacces") == 0 ? EACCES : EIO;
    return -1;
  }
  if (Counted(path)) {
    if (int e = Fault(kind, (flags & O_CREAT) != 0)) {
      errno = e;
      return -1;
    }
  }
  return real(dirfd, path, flags, mode);
}
int OpenVa(int dirfd, const char* path, int flags, va_list ap) {
  mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(ap, mode_t) : 0;
  return OpenAt(flags & O_CREAT ? "create" : "open", dirfd, path, flags, mode);
}
}  // namespace

extern "C" {
int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  int fd = OpenVa(AT_FDCWD, path, flags, ap);
  va_end(ap);
  return fd;
}
int open64(const char* path, int flags, ...) __attribute__((alias("open")));
int openat(int dirfd, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  int fd = OpenVa(dirfd, path, flags, ap);
  va_end(ap);
  return fd;
}

DIR* opendir(const char* name) { return Call("opendir", "list", false, true, static_cast<DIR*>(nullptr), name); }

int mkstemp(char* name) { return Call("mkstemp", "create", true, true, -1, name); }
int mkstemp64(char* name) { return mkstemp(name); }

int rename(const char* from, const char* to) { return Call("rename", "rename", true, true, -1, from, to); }

int unlink(const char* name) { return Call("unlink", "unlink", false, true, -1, name); }

ssize_t write(int fd, const void* bytes, size_t n) {
  return Call("write", "write", true, OnFile(fd), ssize_t{-1}, fd, bytes, n);
}

ssize_t pwrite(int fd, const void* bytes, size_t n, off_t at) {
  return Call("pwrite", "write", true, OnFile(fd), ssize_t{-1}, fd, bytes, n, at);
}
ssize_t pwrite64(int fd, const void* bytes, size_t n, off_t at) { return pwrite(fd, bytes, n, at); }

int ftruncate(int fd, off_t length) { return Call("ftruncate", "truncate", true, true, -1, fd, length); }
int ftruncate64(int fd, off_t length) { return ftruncate(fd, length); }

int close(int fd) {
  static auto real = Next<int (*)(int)>("close");
  if (OnFile(fd)) {
    if (int e = Fault("close", true)) {
      real(fd);  // a failed close still closes
      errno = e;
      return -1;
    }
  }
  return real(fd);
}

int fchmod(int fd, mode_t mode) { return Call("fchmod", "chmod", false, true, -1, fd, mode); }

int flock(int fd, int operation) { return Call("flock", "lock", false, true, -1, fd, operation); }

void* mmap(void* at, size_t n, int protection, int flags, int fd, off_t offset) {
  static auto real = Next<void* (*)(void*, size_t, int, int, int, off_t)>("mmap");
  if (fd >= 0 && OnFile(fd)) {
    if (int e = Fault("map", false)) {
      errno = e;
      return MAP_FAILED;
    }
  }
  return real(at, n, protection, flags, fd, offset);
}
void* mmap64(void* at, size_t n, int protection, int flags, int fd, off_t offset) {
  return mmap(at, n, protection, flags, fd, offset);
}
}
