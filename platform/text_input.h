// The GEDCOM input, taken whole: a regular file is mapped, standard input
// (an empty name) is read into memory; and what a name names.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/system.h"

// The GEDCOM input, taken whole: a regular file is mapped, standard input is
// read into memory.
struct TextInput {
  int fd = -1;
  bool ownsFd = false;
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool mapped = false;
};

enum InputKind { kInputMissing, kInputFile, kInputNotAFile };
// What a GEDCOM name names: nothing, a regular file, or something else (a
// folder, a FIFO, a device), found as ResolveName finds names.
InputKind ProbeInput(const char* name);
bool StandardInputIsTerminal();
bool StandardInputIsFileOrPipe();                   // redirected from a file, or a pipe
bool TextOpenRead(TextInput& f, const char* name);  // empty name: standard input
// Takes the whole input into f.data and f.size. False when standard input
// holds more than limit bytes.
bool TextLoad(TextInput& f, size_t limit);
// The bytes before to are not needed for now, and those before from have
// been given back already: a mapped input gives back the memory of the
// pages from from to to (they are read again from the file when touched).
void TextRelease(TextInput& f, size_t from, size_t to);
void TextClose(TextInput& f);
