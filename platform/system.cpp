// Command line, program end and the I/O error report.
#include "platform/system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/frontend.h"

namespace {
int wordCount = 0;
char hint[240];
char note[320];
void (*endHook)(EndStep step) = nullptr;

int CountWords(const char* s) {
  int words = 0;
  bool inWord = false;
  for (; *s; s++) {
    bool above = static_cast<unsigned char>(*s) > 32;
    if (above && !inWord) words++;
    inWord = above;
  }
  return words;
}
}  // namespace

void SetEndHook(void (*hook)(EndStep step)) { endHook = hook; }

void RunEndHook(EndStep step) {
  if (endHook) endHook(step);
}

void PlatformStart(int argc, char** argv) {
  wordCount = 0;
  for (int i = 1; i < argc; i++) wordCount += CountWords(argv[i]);
  FrontEndStart();
}

int CommandWordCount() { return wordCount; }

int ProcessNumber() { return static_cast<int>(getpid()); }

void ProgramHint(const char* text) { std::snprintf(hint, sizeof hint, "%s", text); }
void ProgramNote(const char* text) { std::snprintf(note, sizeof note, "%s", text); }

void ProgramExit(int code) {
  RunEndHook(kEndBeforeRestore);
  FrontEndStop();
  if (note[0]) std::printf("%s\n", note);
  std::fflush(stdout);
  RunEndHook(kEndAfterNote);
  if (hint[0]) std::fprintf(stderr, "%s\n", hint);
  std::exit(code);
}

void IoFail(int error, IoSite site, long record) {
  RunEndHook(kEndBeforeRestore);  // a device gets what was written; a file's temporary goes
  FrontEndStop();
  std::printf("Runtime error %03d at %04X:%04X.\n", error % 1000, static_cast<unsigned>(site) & 0xFFFF,
              static_cast<unsigned>(record) & 0xFFFF);
  std::fflush(stdout);
  RunEndHook(kEndAfterNote);
  if (hint[0]) std::fprintf(stderr, "%s\n", hint);
  std::exit(error);
}
