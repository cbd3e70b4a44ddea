// Files as every part of the program and wallchart-pdf sees them: names
// resolved without regard to case from one listing of a folder, what a name
// names, the same-file test, files written whole or not at all (a temporary
// beside the name, renamed over it), and files read whole (mapped). Every
// call returns its failure with errno set; nothing here ends the program.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr size_t kPathCapacity = 4096;

bool Exists(const char* name);
bool IsFolder(const char* name);
bool IsRegularFile(const char* name);
// True when both names name one file on disk (same device and inode).
bool SameFile(const char* a, const char* b);

// Finds name: the exact name, else the first entry of its folder (in name
// order) that matches ignoring case. Folders do not count unless anyKind.
// Writes the name to use into out; false when there is none (errno ENOENT,
// or why the name could not be looked at). The folder is
// listed once and the listing kept while the folder is unchanged; the
// program's own changes (RemoveName, the writer's renames) keep it up to date.
bool ResolveName(const char* name, char* out, size_t capacity, bool anyKind = false);
// Removes the file name names exactly; false with errno.
bool RemoveName(const char* name);
// Opens the file of that exact name for reading and writing, creating it
// (0666 & ~umask) when it is not there; the descriptor, or -1 with errno.
int OpenOrCreate(const char* name);

// A file written whole or not at all: created as a temporary of the one
// pattern ".wallchart-XXXXXX" in the folder of path, with the mode every
// ordinary program gives a new file (0666 & ~umask), and renamed over path
// once complete, so that path only ever holds the old file or the new one,
// and a link at path is replaced, not followed.
struct AtomicFile {
  int fd = -1;
  char path[kPathCapacity] = "";
  char temporary[kPathCapacity] = "";
};

// Creates the temporary beside path; false with errno set.
bool AtomicOpen(AtomicFile& f, const char* path);
// Renames the temporary over path; the file stays open. False with errno,
// the temporary kept.
bool AtomicRename(AtomicFile& f);
// Closes (checked) and renames; false with errno set, the temporary removed.
bool AtomicCommit(AtomicFile& f);
// Closes and removes the temporary; path is left as it was. Keeps errno.
void AtomicAbandon(AtomicFile& f);
// A file with no name in folder, for scratch data read back by this run
// (the spooled standard input, the spooler's report): O_TMPFILE, else a
// temporary of the one pattern removed at once. -1 with errno set.
int OpenUnnamedTemporary(const char* folder);
// Counts, and removes when asked, the temporaries of the one pattern that
// earlier runs left in the folder of path; none of this run's.
int LeftoverTemporaries(const char* path, bool remove);
// The temporary is no longer removed at the end of the run: a commit
// record names it, and the next run finishes the commit.
void KeepTemporary(AtomicFile& f);
// A file of this run that is removed at its end if it is still there (at
// most a few; name is copied).
void RemoveAtEnd(const char* name);
// At the end of the run: every temporary still open is closed and removed,
// and the files given to RemoveAtEnd. ForSignal does only the removals,
// with calls a signal handler may make.
void RemoveTemporaries();
void RemoveTemporariesForSignal();

// A regular file read whole: mapped read-only (an empty file has no bytes).
struct WholeFile {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// Maps the regular file open on fd; false with errno set (EINVAL when it
// is not a regular file).
bool MapWholeFile(int fd, WholeFile& f);
// Opens, maps and closes the file of that exact name; false with errno set.
bool ReadWholeFile(const char* name, WholeFile& f);
void ReleaseWholeFile(WholeFile& f);

// Writes every byte to fd, again after an interrupted or short write:
// 0, or the errno of the failure (ENOSPC for a write that takes nothing).
int WriteAll(int fd, const uint8_t* bytes, size_t size);

// A write beyond the file-size limit fails as a write instead of ending
// the process.
void FileSizeLimitFailsWrites();
