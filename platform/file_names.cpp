// Erasing, the writable-folder probe and the same-file test of the
// program's names on POSIX.
#include "platform/file_names.h"

#include "platform/folder_state.h"

#include <errno.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>

// Turns the program's names into paths through ResolveName, then erases, probes or compares the
// files. Failed erasures go to IoFailOn with the error number, while the probe and the comparison
// just answer true or false. A name that is not found is a failure for EraseFile alone.
void NameForWriting(const char* name, char* out) {
  if (!ResolveName(name, out, 256)) std::snprintf(out, 256, "%s", name);
}

int OsError() { return errno ? errno : 1; }

void EraseFile(const char* name) {
  char path[256];
  if (!ResolveName(name, path, sizeof path)) IoFailOn(name, ENOENT, ENOENT, kSiteRecordErase, 0);
  if (!RemoveName(path)) IoFailOn(path, errno, OsError(), kSiteRecordErase, 0);
}

void EraseIfPresent(const char* name) {
  char path[256];
  if (ResolveName(name, path, sizeof path) && !RemoveName(path)) IoFailOn(path, errno, OsError(), kSiteRecordErase, 0);
}

void ErasePairIfPresent(const char* first, const char* second) {
  // ResolveName fills its buffer only on success, so a name not found stays empty.
  char a[256] = "", b[256] = "", failing[kPathCapacity];
  ResolveName(first, a, sizeof a);
  ResolveName(second, b, sizeof b);
  const char* names[2] = {a, b};
  if (!RemoveTogether(names, 2, failing, sizeof failing)) IoFailOn(failing, errno, OsError(), kSiteRecordErase, 0);
}

bool FolderIsWritable() {
  AtomicFile probe;
  // The name only picks the folder: AtomicOpen makes a temporary file there, and AtomicAbandon
  // removes it.
  if (!AtomicOpen(probe, "probe")) return false;
  AtomicAbandon(probe);
  return true;
}

bool OutputIsFile(const char* name, const char* other) {
  if (strcasecmp(name, "PRN") == 0) return false;
  if (other[0] == '\0') {
    struct stat in, out;
    char path[256];
    NameForWriting(name, path);
    // Inode numbers repeat across devices, so both must match; a pipe or terminal as input gives
    // false.
    return fstat(0, &in) == 0 && S_ISREG(in.st_mode) && stat(path, &out) == 0 && in.st_dev == out.st_dev &&
           in.st_ino == out.st_ino;
  }
  if (strcasecmp(name, other) == 0) return true;
  char a[256], b[256];
  NameForWriting(name, a);
  if (!ResolveName(other, b, sizeof b)) return false;
  return SameFile(a, b);
}
