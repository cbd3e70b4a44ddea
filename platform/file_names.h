// Names of files as the program sees them: resolved in the current folder
// without regard to case (platform/files), erased with a check, compared as
// files on disk; and the probe of the folder.
#pragma once

#include "platform/files.h"
#include "platform/system.h"

void EraseFile(const char* name);       // checked
void EraseIfPresent(const char* name);  // checked when the file exists
// Erases both files (those present) as one step. Checked.
void ErasePairIfPresent(const char* first, const char* second);

bool FolderIsWritable();  // new files can be made in the current folder

// True when name (as the program would open it for writing) is the file
// other: the same name ignoring case, or the same file on disk. An empty
// other is standard input: the same file when it is redirected from name.
// The printer "PRN" is no file.
bool OutputIsFile(const char* name, const char* other);

// For the platform's file modules: the name to create or open for writing
// (an existing entry that matches, else the name as given; out holds at
// least 256 bytes), and errno or 1.
void NameForWriting(const char* name, char* out);
int OsError();
