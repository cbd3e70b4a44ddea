// The working folder across runs: one run at a time (a lock on a lock
// file), several files replaced or removed as one step (a commit record,
// the journal, written before the first change and removed after the
// last), and the start of a run that finishes a stopped step and removes
// a killed run's temporaries. Nothing is synced to disk: every file the
// program writes is derived from a GEDCOM file it never writes.
#pragma once

#include "platform/files.h"

enum FolderLock { kFolderLocked, kFolderBusy, kFolderUnlockable };
// Takes the lock of the current folder for the rest of the run; kFolderBusy
// when another run holds it, kFolderUnlockable when no lock file can be
// opened there (a folder nobody can write in).
FolderLock LockFolder();

// True when a stopped run left a journal or temporaries in the current folder.
bool FolderNeedsRepair();
// Finishes the step a stopped run recorded in the current folder's journal
// and removes the temporaries earlier runs left. False with errno (name
// says which file) when a step cannot be finished: the journal then stays.
bool RepairFolder(char* name, size_t capacity);

// Renames each temporary over its name as one step. False with errno and
// the failing name when it cannot: before the journal is whole nothing has
// changed; after, the journal and the temporaries stay for the next run.
bool CommitTogether(AtomicFile* const files[], int count, char* name, size_t capacity);
// Removes the files named (those that exist) as one step, the same way.
bool RemoveTogether(const char* const names[], int count, char* name, size_t capacity);
