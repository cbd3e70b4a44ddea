// Names of files as the program sees them: resolved in the current folder
// without regard to case, erased with a check, compared as files on disk;
// and the few helpers that the platform's file modules share.
#pragma once

#include "platform/system.h"

// Finds name in the current folder: the exact name, else the first entry
// (in name order) that matches ignoring case. Folders do not count. Writes
// the name to use into out (at least 256 bytes); false when there is none.
bool ResolveExisting(const char* name, char* out);

void EraseFile(const char* name);       // checked
void EraseIfPresent(const char* name);  // checked when the file exists

bool FolderIsWritable();  // new files can be made in the current folder

// True when name (as the program would open it for writing) is the file
// other: the same name ignoring case, or the same file on disk. An empty
// other is standard input: the same file when it is redirected from name.
// The printer "PRN" is no file.
bool OutputIsFile(const char* name, const char* other);

// For the platform's file modules: a folder test, an existence test, the
// name to create or open for writing (an existing entry that matches, else
// the name as given), and errno or 1.
bool IsFolder(const char* name);
bool Exists(const char* name);
void NameForWriting(const char* name, char* out);
int OsError();
