// The lock, the journal and its roll forward on POSIX: flock on
// ".wallchart-lock"; the journal ".wallchart-journal", one line a step,
// "R TEMPORARY NAME" (rename) or "D NAME" (remove), written by the atomic
// writer so that it is whole or absent.
#include "platform/folder_state.h"

#include <errno.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr char kLockName[] = ".wallchart-lock";
constexpr char kJournalName[] = ".wallchart-journal";
constexpr int kMaxSteps = 4;

bool Failed(const char* failing, char* name, size_t capacity) {
  int error = errno;
  std::snprintf(name, capacity, "%s", failing);
  errno = error;
  return false;
}

// Writes the journal of the steps; false with errno.
bool WriteJournal(const char* text) {
  AtomicFile journal;
  if (!AtomicOpen(journal, kJournalName)) return false;
  int error = WriteAll(journal.fd, reinterpret_cast<const uint8_t*>(text), std::strlen(text));
  if (error != 0) {
    AtomicAbandon(journal);
    errno = error;
    return false;
  }
  return AtomicCommit(journal);
}

// Does one step again if it is not done: a rename whose temporary is
// still there, a removal of a file still there.
bool RedoStep(char kind, const char* first, const char* second, char* name, size_t capacity) {
  if (kind == 'R') {
    if (!Exists(first)) return true;
    AtomicFile step;
    std::snprintf(step.path, sizeof step.path, "%s", second);
    std::snprintf(step.temporary, sizeof step.temporary, "%s", first);
    if (!AtomicRename(step)) return Failed(second, name, capacity);
    return true;
  }
  if (Exists(first) && !RemoveName(first) && errno != ENOENT) return Failed(first, name, capacity);
  return true;
}
}  // namespace

FolderLock LockFolder() {
  static int fd = -1;
  if (fd >= 0) return kFolderLocked;
  int lock = OpenOrCreate(kLockName);
  if (lock < 0) return kFolderUnlockable;
  if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
    bool busy = errno == EWOULDBLOCK;
    close(lock);
    return busy ? kFolderBusy : kFolderUnlockable;
  }
  fd = lock;  // held until the process ends
  return kFolderLocked;
}

bool FolderNeedsRepair() { return Exists(kJournalName) || LeftoverTemporaries(kJournalName, false) > 0; }

bool RepairFolder(char* name, size_t capacity) {
  WholeFile journal;
  if (ReadWholeFile(kJournalName, journal)) {
    // Each line: a kind, a blank, one or two names separated by a blank.
    char text[2048];
    size_t n = journal.size < sizeof text - 1 ? journal.size : sizeof text - 1;
    std::memcpy(text, journal.data, n);
    text[n] = '\0';
    ReleaseWholeFile(journal);
    for (char* line = text; *line;) {
      char* end = std::strchr(line, '\n');
      if (!end) break;  // a journal is written whole: a line without its end is none
      *end = '\0';
      char* first = line + 2;
      char* second = std::strchr(first, ' ');
      if (second) *second++ = '\0';
      if ((line[0] == 'R' && second) || line[0] == 'D')
        if (!RedoStep(line[0], first, second, name, capacity)) return false;
      line = end + 1;
    }
    if (!RemoveName(kJournalName) && errno != ENOENT) return Failed(kJournalName, name, capacity);
  } else if (errno != ENOENT) {
    return Failed(kJournalName, name, capacity);
  }
  LeftoverTemporaries(kJournalName, true);
  return true;
}

bool CommitTogether(AtomicFile* const files[], int count, char* name, size_t capacity) {
  char text[2048] = "";
  size_t used = 0;
  for (int i = 0; i < count && i < kMaxSteps; i++)
    used += std::snprintf(text + used, sizeof text - used, "R %s %s\n", files[i]->temporary, files[i]->path);
  if (used >= sizeof text) {
    errno = ENAMETOOLONG;
    return Failed(files[0]->path, name, capacity);
  }
  if (!WriteJournal(text)) return Failed(kJournalName, name, capacity);
  for (int i = 0; i < count; i++) KeepTemporary(*files[i]);  // from here on the next run finishes
  for (int i = 0; i < count; i++)
    if (!AtomicRename(*files[i])) return Failed(files[i]->path, name, capacity);
  if (!RemoveName(kJournalName)) return Failed(kJournalName, name, capacity);
  return true;
}

bool RemoveTogether(const char* const names[], int count, char* name, size_t capacity) {
  char text[2048] = "";
  size_t used = 0;
  for (int i = 0; i < count && i < kMaxSteps; i++)
    if (Exists(names[i])) used += std::snprintf(text + used, sizeof text - used, "D %s\n", names[i]);
  if (used == 0) return true;
  if (used >= sizeof text) {
    errno = ENAMETOOLONG;
    return Failed(names[0], name, capacity);
  }
  if (!WriteJournal(text)) return Failed(kJournalName, name, capacity);
  for (int i = 0; i < count; i++)
    if (Exists(names[i]) && !RemoveName(names[i])) return Failed(names[i], name, capacity);
  if (!RemoveName(kJournalName)) return Failed(kJournalName, name, capacity);
  return true;
}
