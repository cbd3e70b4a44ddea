// Name resolution, erasing, the writable-folder probe and the same-file test
// on POSIX.
#include "platform/file_names.h"

#include <dirent.h>
#include <errno.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

void EraseFile(const char* name) {
  char path[256];
  if (!ResolveExisting(name, path)) IoFail(ENOENT, kSiteRecordErase, 0);
  if (unlink(path) != 0) IoFail(OsError(), kSiteRecordErase, 0);
}

void EraseIfPresent(const char* name) {
  char path[256];
  if (ResolveExisting(name, path) && unlink(path) != 0) IoFail(OsError(), kSiteRecordErase, 0);
}

bool FolderIsWritable() {
  char probe[] = "wallchart-probe.XXXXXX";
  int fd = mkstemp(probe);
  if (fd < 0) return false;
  close(fd);
  unlink(probe);
  return true;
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
