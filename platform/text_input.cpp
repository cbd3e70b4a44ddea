// The GEDCOM input on POSIX: probe, open, whole-file load and release.
#include "platform/text_input.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/file_names.h"

InputKind ProbeInput(const char* name) {
  char path[256];
  if (ResolveName(name, path, sizeof path)) return IsRegularFile(path) ? kInputFile : kInputNotAFile;
  // Only a folder (or something that cannot be looked at) may match now.
  return ResolveName(name, path, sizeof path, true) ? kInputNotAFile : kInputMissing;
}

bool StandardInputIsTerminal() { return isatty(0) == 1; }

bool StandardInputIsFileOrPipe() {
  struct stat st;
  return fstat(0, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode));
}

bool TextOpenRead(TextInput& f, const char* name) {
  f = TextInput{};
  if (name[0] == '\0') {
    std::snprintf(f.name, sizeof f.name, "standard input");
    f.fd = 0;
    return true;
  }
  char path[256];
  if (!ResolveName(name, path, sizeof path)) return false;
  std::snprintf(f.name, sizeof f.name, "%s", path);
  // Never blocks: a FIFO without a writer opens at once.
  int fd = open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  f.fd = fd;
  f.ownsFd = true;
  return true;
}

bool TextLoad(TextInput& f, size_t limit) {
  struct stat st;
  if (fstat(f.fd, &st) != 0) IoFailOn(f.name, errno, OsError(), kSiteTextRead, 0);
  if (S_ISREG(st.st_mode) && f.ownsFd) {
    WholeFile whole;
    if (!MapWholeFile(f.fd, whole)) IoFailOn(f.name, errno, OsError(), kSiteTextRead, 0);
    f.data = whole.data;
    f.size = whole.size;
    f.mapped = whole.data != nullptr;
    return true;
  }
  // Standard input or a FIFO: spooled through a fixed buffer into a file
  // with no name in the current folder, then mapped as a named file is, so
  // that memory stays that of a named file whatever the input's size.
  int spool = OpenUnnamedTemporary(".");
  if (spool < 0) IoFailOn(".", errno, OsError(), kSiteTextRead, 0);
  static uint8_t piece[1 << 16];
  size_t total = 0;
  for (;;) {
    ssize_t n = read(f.fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) IoFailOn(f.name, errno, OsError(), kSiteTextRead, 0);
    if (n == 0) break;
    total += static_cast<size_t>(n);
    if (total > limit) break;  // one byte beyond the limit is enough to know
    int error = WriteAll(spool, piece, static_cast<size_t>(n));
    if (error != 0) IoFailOn(f.name, error, OsError(), kSiteTextRead, 0);
  }
  if (total > limit) {
    close(spool);
    return false;
  }
  WholeFile whole;
  if (!MapWholeFile(spool, whole)) IoFailOn(f.name, errno, OsError(), kSiteTextRead, 0);
  close(spool);
  f.data = whole.data;
  f.size = whole.size;
  f.mapped = whole.data != nullptr;
  return true;
}

void TextRelease(TextInput& f, size_t from, size_t to) {
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  size_t first = from / page * page, end = to / page * page;
  if (f.mapped && end > first) madvise(const_cast<uint8_t*>(f.data) + first, end - first, MADV_DONTNEED);
}

void TextClose(TextInput& f) {
  WholeFile whole;
  whole.data = f.data;
  whole.size = f.size;
  ReleaseWholeFile(whole);
  f.data = nullptr;
  f.mapped = false;
  if (f.ownsFd && f.fd >= 0 && close(f.fd) != 0) IoFailOn(f.name, errno, OsError(), kSiteTextClose, 0);
  f.fd = -1;
}
