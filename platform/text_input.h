// The GEDCOM input, taken whole: a regular file is mapped, standard input
// (an empty name) is spooled to a file of no name; and what a name names.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/system.h"

// The GEDCOM input, taken whole: a regular file is mapped; standard input
// or a FIFO is spooled into a file of no name, which is mapped.
struct TextInput {
  int fd = -1;
  bool ownsFd = false;
  char name[256] = "";  // for messages: the file's name, or "standard input"
  const uint8_t* data = nullptr;
  size_t size = 0;
  bool mapped = false;
};

enum InputKind { kInputMissing, kInputFile, kInputNotAFile };
// What a GEDCOM name names: nothing, a regular file, or something else (a
// folder, a FIFO, a device), found as ResolveName finds names.
InputKind ProbeInput(const char* name);
bool StandardInputIsTerminal();
bool StandardInputIsFileOrPipe();  // redirected from a file, or a pipe
// Empty name: standard input. False with errno when the file is missing or
// cannot be opened.
bool TextOpenRead(TextInput& f, const char* name);
// Takes the whole input into f.data and f.size. False when standard input
// holds more than limit bytes.
bool TextLoad(TextInput& f, size_t limit);
// The bytes before to are not needed for now, and those before from have
// been given back already: a mapped input gives back the memory of the
// pages from from to to (they are read again from the file when touched).
void TextRelease(TextInput& f, size_t from, size_t to);
void TextClose(TextInput& f);
