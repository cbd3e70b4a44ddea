// Output files written whole or not at all: a temporary file in the
// output's folder, renamed over the output name only once every write and
// the close have succeeded; and the test for an output that is the input.
#pragma once

struct SafeOutput {
  int fd;
  char temp[4096];
  char path[4096];
};

// Creates the temporary file beside path; false with errno set on failure.
bool SafeOutputOpen(SafeOutput& out, const char* path);
// Closes and renames; false with errno set, the temporary removed.
bool SafeOutputCommit(SafeOutput& out);
// Closes and removes the temporary file; the output name is left as it was.
void SafeOutputAbandon(SafeOutput& out);
// True when both names name one file on disk (same device and inode).
bool SameFile(const char* a, const char* b);
