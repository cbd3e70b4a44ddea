// Program start and end and the I/O error report.
#include "platform/system.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/frontend.h"

namespace {
char hint[240];
char note[320];
void (*endHook)(EndStep step) = nullptr;
}  // namespace

void SetEndHook(void (*hook)(EndStep step)) { endHook = hook; }

void RunEndHook(EndStep step) {
  if (endHook) endHook(step);
}

void PlatformStart() { FrontEndStart(); }

int ProcessNumber() { return static_cast<int>(getpid()); }

// The text is copied, cut to fit, and replaces any earlier hint, including one from ProgramHintOn.
void ProgramHint(const char* text) { std::snprintf(hint, sizeof hint, "%s", text); }
void ProgramNote(const char* text) { std::snprintf(note, sizeof note, "%s", text); }

void SystemReason(int error, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", std::strerror(error));
  // The system's text as part of a line: "Permission denied" reads "permission denied".
  if (out[0] && out[1] && std::islower(static_cast<unsigned char>(out[1])))
    out[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(out[0])));
}

void ProgramHintOn(const char* name, int cause) {
  char reason[120];
  SystemReason(cause, reason, sizeof reason);
  std::snprintf(hint, sizeof hint, "wallchart: %s: %s", name, reason);
}

// Unlike ProgramExit, this leaves the front end alone, prints nothing and returns to its caller.
void ProgramStopForSignal() {
  RunEndHook(kEndForSignal);
  RemoveTemporariesForSignal();
}

void ProgramExit(int code) {
  RunEndHook(kEndBeforeRestore);
  RemoveTemporaries();
  // The front end stops before anything is printed, so the note and hint come after its screen is
  // given up.
  FrontEndStop();
  if (note[0]) std::printf("%s\n", note);
  std::fflush(stdout);
  RunEndHook(kEndAfterNote);
  if (hint[0]) std::fprintf(stderr, "%s\n", hint);
  std::exit(code);
}

// Ends the program in ProgramExit's order, but prints the error line in place of the note, which
// is dropped.
void IoFail(int error, IoSite site, long record) {
  RunEndHook(kEndBeforeRestore);  // a device gets what was written; a file's temporary goes
  RemoveTemporaries();
  FrontEndStop();
  // Site and record show their low 16 bits only: record 300 prints as 012C, -1 as FFFF.
  std::printf("Runtime error %03d at %04X:%04X.\n", error % 1000, static_cast<unsigned>(site) & 0xFFFF,
              static_cast<unsigned>(record) & 0xFFFF);
  std::fflush(stdout);
  RunEndHook(kEndAfterNote);
  if (hint[0]) std::fprintf(stderr, "%s\n", hint);
  std::exit(error);
}

void IoFailOn(const char* name, int cause, int error, IoSite site, long record) {
  // A cause of 0 would read as success, so it is reported as a general I/O error.
  ProgramHintOn(name, cause ? cause : EIO);
  IoFail(error, site, record);
}
