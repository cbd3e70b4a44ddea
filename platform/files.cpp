// Files on POSIX: the folder listing kept for name resolution, the atomic
// writer, the whole-file reader.
#include "platform/files.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool Exists(const char* name) {
  struct stat st;
  return stat(name, &st) == 0;
}

bool IsFolder(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const char* name) {
  struct stat st;
  return stat(name, &st) == 0 && S_ISREG(st.st_mode);
}

bool SameFile(const char* a, const char* b) {
  struct stat sa, sb;
  if (stat(a, &sa) != 0 || stat(b, &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

namespace {
constexpr char kTemporaryPattern[] = ".wallchart-XXXXXX";

// Where a name's folder ends: the length of its folder part with the slash.
size_t FolderPartLength(const char* name) {
  const char* slash = std::strrchr(name, '/');
  return slash ? static_cast<size_t>(slash - name) + 1 : 0;
}

// The folder a name lies in, as a name to list: "." for a bare name.
void FolderOf(const char* name, char* out) {
  size_t n = FolderPartLength(name);
  if (n == 0)
    std::snprintf(out, kPathCapacity, ".");
  else if (n == 1)
    std::snprintf(out, kPathCapacity, "/");
  else
    std::snprintf(out, kPathCapacity, "%.*s", static_cast<int>(n - 1), name);
}

// The entries of one folder, as the last listing found them and the
// program's own changes left them: a byte "still there", a byte of length,
// the name and its zero, one after the other. The listing stands for the
// folder while the folder's device, inode and modification time are those
// it was stamped with (a change after the time was looked at gets a newer
// one), so that a run lists the folder once however many names it looks up.
struct Listing {
  char folder[kPathCapacity];
  bool kept;
  dev_t device;
  ino_t inode;
  struct timespec changed;
  char* entries;
  size_t used, capacity;
};
Listing listing;

bool SameStamp(const struct stat& st) {
  return st.st_dev == listing.device && st.st_ino == listing.inode && st.st_mtim.tv_sec == listing.changed.tv_sec &&
         st.st_mtim.tv_nsec == listing.changed.tv_nsec;
}

void Stamp(const struct stat& st) {
  listing.device = st.st_dev;
  listing.inode = st.st_ino;
  listing.changed = st.st_mtim;
}

// True when the kept listing stands for folder as it is now.
bool ListingIsCurrent(const char* folder) {
  if (!listing.kept || std::strcmp(listing.folder, folder) != 0) return false;
  struct stat st;
  return stat(folder, &st) == 0 && SameStamp(st);
}

void AddEntry(const char* name) {
  size_t n = std::strlen(name);
  if (n > 255) return;
  if (listing.used + n + 3 > listing.capacity) {
    size_t capacity = listing.capacity ? listing.capacity * 2 : 16384;
    while (capacity < listing.used + n + 3) capacity *= 2;
    char* grown = static_cast<char*>(std::realloc(listing.entries, capacity));
    if (!grown) {
      listing.kept = false;  // the listing no longer says what is there
      return;
    }
    listing.entries = grown;
    listing.capacity = capacity;
  }
  char* at = listing.entries + listing.used;
  at[0] = 1;
  at[1] = static_cast<char>(n);
  std::memcpy(at + 2, name, n + 1);
  listing.used += n + 3;
}

// Calls each(entry, at) for every entry still there, until it returns false.
template <typename Each>
void ForEachEntry(Each each) {
  for (size_t at = 0; at < listing.used; at += static_cast<unsigned char>(listing.entries[at + 1]) + 3)
    if (listing.entries[at] && !each(listing.entries + at + 2, at)) return;
}

void DropEntry(const char* name) {
  ForEachEntry([&](const char* entry, size_t at) {
    if (std::strcmp(entry, name) != 0) return true;
    listing.entries[at] = 0;
    return false;
  });
}

// Lists folder afresh; false when it cannot be read.
bool ListFolder(const char* folder) {
  listing.kept = false;
  listing.used = 0;
  std::snprintf(listing.folder, sizeof listing.folder, "%s", folder);
  DIR* dir = opendir(folder);
  if (!dir) return false;
  struct stat before;
  bool stamped = fstat(dirfd(dir), &before) == 0;
  while (struct dirent* e = readdir(dir)) AddEntry(e->d_name);
  struct stat after;
  bool unchanged = stamped && fstat(dirfd(dir), &after) == 0 && after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
                   after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
  closedir(dir);
  if (unchanged) {
    Stamp(before);
    listing.kept = true;
  }
  return true;
}

// Brings the listing up to date after a change the program made to the
// folder of name: it stays kept only when it stood for the folder before.
struct OwnChange {
  char folder[kPathCapacity];
  bool current;
};

void BeginChange(OwnChange& change, const char* name) {
  FolderOf(name, change.folder);
  change.current = ListingIsCurrent(change.folder);
}

void EndChange(const OwnChange& change, const char* removed, const char* added) {
  if (!change.current) return;
  if (removed) DropEntry(removed + FolderPartLength(removed));
  if (added) {
    DropEntry(added + FolderPartLength(added));
    AddEntry(added + FolderPartLength(added));
  }
  struct stat st;
  if (stat(change.folder, &st) == 0)
    Stamp(st);
  else
    listing.kept = false;
}

// The temporaries of this run that are still open, and other files to
// remove at its end.
constexpr int kMaxLive = 8;
AtomicFile* live[kMaxLive];
char endRemovals[4][kPathCapacity];

void Track(AtomicFile* f, bool open) {
  for (AtomicFile*& slot : live) {
    if (open && !slot) {
      slot = f;
      return;
    }
    if (!open && slot == f) slot = nullptr;
  }
}

bool IsLiveTemporary(const char* folder, const char* entry) {
  for (AtomicFile* f : live) {
    if (!f) continue;
    char own[kPathCapacity];
    FolderOf(f->temporary, own);
    if (std::strcmp(own, folder) == 0 && std::strcmp(f->temporary + FolderPartLength(f->temporary), entry) == 0)
      return true;
  }
  return false;
}

mode_t NewFileMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}
}  // namespace

bool ResolveName(const char* name, char* out, size_t capacity, bool anyKind) {
  struct stat st;
  errno = ENOENT;
  if (name[0] == '\0') return false;
  int exactError = ENOENT;
  if (stat(name, &st) == 0) {
    if (anyKind || !S_ISDIR(st.st_mode)) {
      std::snprintf(out, capacity, "%s", name);
      return true;
    }
  } else if (errno != ENOENT) {
    exactError = errno;
  }
  char folder[kPathCapacity];
  FolderOf(name, folder);
  if (!ListingIsCurrent(folder) && !ListFolder(folder)) {
    errno = exactError;
    return false;
  }
  size_t prefix = FolderPartLength(name);
  const char* base = name + prefix;
  size_t length = std::strlen(base);
  const char* best = nullptr;
  ForEachEntry([&](const char* entry, size_t at) {
    if (static_cast<unsigned char>(listing.entries[at + 1]) != length || strcasecmp(entry, base) != 0) return true;
    if (best && std::strcmp(entry, best) >= 0) return true;
    char path[kPathCapacity + 256];
    std::snprintf(path, sizeof path, "%.*s%s", static_cast<int>(prefix), name, entry);
    if (stat(path, &st) != 0 || (!anyKind && S_ISDIR(st.st_mode))) return true;
    best = entry;
    return true;
  });
  if (!best) {
    errno = exactError;
    return false;
  }
  std::snprintf(out, capacity, "%.*s%s", static_cast<int>(prefix), name, best);
  return true;
}

bool RemoveName(const char* name) {
  OwnChange change;
  BeginChange(change, name);
  if (unlink(name) != 0) return false;
  EndChange(change, name, nullptr);
  return true;
}

int OpenOrCreate(const char* name) {
  OwnChange change;
  BeginChange(change, name);
  int fd = open(name, O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd >= 0) EndChange(change, nullptr, name);
  return fd;
}

bool AtomicOpen(AtomicFile& f, const char* path) {
  f.fd = -1;
  f.temporary[0] = '\0';
  size_t folder = FolderPartLength(path);
  if (std::strlen(path) >= sizeof f.path || folder + sizeof kTemporaryPattern > sizeof f.temporary) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::snprintf(f.path, sizeof f.path, "%s", path);
  std::snprintf(f.temporary, sizeof f.temporary, "%.*s%s", static_cast<int>(folder), path, kTemporaryPattern);
  OwnChange change;
  BeginChange(change, path);
  int fd = mkstemp(f.temporary);  // a new file: a link planted at the name is never followed
  if (fd < 0) {
    f.temporary[0] = '\0';
    return false;
  }
  EndChange(change, nullptr, nullptr);  // the listing leaves this run's temporaries out
  fchmod(fd, NewFileMode());
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  f.fd = fd;
  Track(&f, true);
  return true;
}

bool AtomicRename(AtomicFile& f) {
  OwnChange change;
  BeginChange(change, f.path);
  if (rename(f.temporary, f.path) != 0) return false;
  EndChange(change, f.temporary, f.path);
  f.temporary[0] = '\0';
  Track(&f, false);
  return true;
}

bool AtomicCommit(AtomicFile& f) {
  int rc = close(f.fd);
  f.fd = -1;
  if (rc == 0 && AtomicRename(f)) return true;
  AtomicAbandon(f);
  return false;
}

void AtomicAbandon(AtomicFile& f) {
  int error = errno;
  if (f.fd >= 0) close(f.fd);
  f.fd = -1;
  if (f.temporary[0]) {
    OwnChange change;
    BeginChange(change, f.temporary);
    if (unlink(f.temporary) == 0)
      EndChange(change, f.temporary, nullptr);
    else if (errno != ENOENT)
      RemoveAtEnd(f.temporary);  // tried again at the end of the run
  }
  f.temporary[0] = '\0';
  Track(&f, false);
  errno = error;
}

int OpenUnnamedTemporary(const char* folder) {
  int fd = open(folder, O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0) return fd;
  char path[kPathCapacity];
  if (std::snprintf(path, sizeof path, "%s/unnamed", folder) >= static_cast<int>(sizeof path)) {
    errno = ENAMETOOLONG;
    return -1;
  }
  AtomicFile unnamed;
  if (!AtomicOpen(unnamed, path)) return -1;
  fd = unnamed.fd;
  unnamed.fd = -1;
  AtomicAbandon(unnamed);
  return fd;
}

int LeftoverTemporaries(const char* path, bool remove) {
  char folder[kPathCapacity];
  FolderOf(path, folder);
  if (!ListingIsCurrent(folder) && !ListFolder(folder)) return 0;
  size_t prefix = FolderPartLength(path);
  size_t length = sizeof kTemporaryPattern - 1, stem = length - 6;
  int found = 0;
  ForEachEntry([&](const char* entry, size_t at) {
    if (static_cast<unsigned char>(listing.entries[at + 1]) != length ||
        std::strncmp(entry, kTemporaryPattern, stem) != 0 || IsLiveTemporary(folder, entry))
      return true;
    char name[kPathCapacity + 256];
    std::snprintf(name, sizeof name, "%.*s%s", static_cast<int>(prefix), path, entry);
    for (const char* slot : endRemovals)
      if (std::strcmp(slot, name) == 0) return true;  // this run's too
    found++;
    if (remove) RemoveName(name);  // drops the entry; the walk goes on over the bytes it marked
    return true;
  });
  return found;
}

void KeepTemporary(AtomicFile& f) { Track(&f, false); }

void RemoveAtEnd(const char* name) {
  for (char* slot : endRemovals) {
    if (slot[0] && std::strcmp(slot, name) != 0) continue;
    std::snprintf(slot, kPathCapacity, "%s", name);
    return;
  }
}

void RemoveTemporaries() {
  for (AtomicFile* f : live)
    if (f) AtomicAbandon(*f);
  for (char* slot : endRemovals) {
    if (slot[0]) unlink(slot);
    slot[0] = '\0';
  }
}

void RemoveTemporariesForSignal() {
  for (AtomicFile* f : live)
    if (f && f->temporary[0]) unlink(f->temporary);
  for (char* slot : endRemovals)
    if (slot[0]) unlink(slot);
}

bool MapWholeFile(int fd, WholeFile& f) {
  f = WholeFile{};
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  if (!S_ISREG(st.st_mode)) {
    errno = EINVAL;
    return false;
  }
  f.size = static_cast<size_t>(st.st_size);
  if (f.size == 0) return true;
  void* map = mmap(nullptr, f.size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (map == MAP_FAILED) {
    f.size = 0;
    return false;
  }
  madvise(map, f.size, MADV_SEQUENTIAL);
  f.data = static_cast<const uint8_t*>(map);
  return true;
}

bool ReadWholeFile(const char* name, WholeFile& f) {
  f = WholeFile{};
  int fd = open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // a FIFO without a writer never blocks
  if (fd < 0) return false;
  bool ok = MapWholeFile(fd, f);
  int error = errno;
  close(fd);
  errno = error;
  return ok;
}

void ReleaseWholeFile(WholeFile& f) {
  if (f.data) munmap(const_cast<uint8_t*>(f.data), f.size);
  f = WholeFile{};
}

int WriteAll(int fd, const uint8_t* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}

void FileSizeLimitFailsWrites() { signal(SIGXFSZ, SIG_IGN); }
