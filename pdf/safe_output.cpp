// Temporary file, checked close, rename: the output name only ever holds
// the old file or the whole new one.
#include "pdf/safe_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool SafeOutputOpen(SafeOutput& out, const char* path) {
  out.fd = -1;
  // The name pattern adds 17 characters and a closing zero, 18 bytes in all, so a path that passes
  // fits both buffers uncut.
  if (std::strlen(path) + 20 > sizeof out.temp) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::snprintf(out.path, sizeof out.path, "%s", path);
  const char* slash = std::strrchr(path, '/');
  int folder = slash ? static_cast<int>(slash - path + 1) : 0;
  std::snprintf(out.temp, sizeof out.temp, "%.*s.wallchart-XXXXXX", folder, path);
  out.fd = mkstemp(out.temp);
  if (out.fd < 0) return false;
  // The mask can only be read by setting it, hence the two calls. mkstemp makes the file private
  // to its owner; a mask of 022 turns that into the usual 0644.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(out.fd, 0666 & ~mask);
  return true;
}

bool SafeOutputCommit(SafeOutput& out) {
  int fd = out.fd;
  out.fd = -1;
  bool ok = true;
  int error = 0;
  // The first error is kept aside, because unlink may overwrite errno before the caller reads it.
  if (close(fd) != 0) ok = false, error = errno;
  if (ok && rename(out.temp, out.path) != 0) ok = false, error = errno;
  if (!ok) {
    unlink(out.temp);
    errno = error;
  }
  return ok;
}

void SafeOutputAbandon(SafeOutput& out) {
  // Cleaning up must not hide the errno of the failure that led here.
  int error = errno;
  if (out.fd >= 0) close(out.fd);
  out.fd = -1;
  unlink(out.temp);
  errno = error;
}

bool SameFile(const char* a, const char* b) {
  struct stat sa, sb;
  if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}
