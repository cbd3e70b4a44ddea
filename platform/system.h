// Program start and end: the front end started, the end with an exit
// code (terminal restored first), and the I/O error report of a failed
// checked operation, "Runtime error NNN at XXXX:XXXX." with exit code NNN.
#pragma once
#include <cstddef>

// Where a checked operation failed: the first group of the error report.
enum IoSite : int {
  kSiteRecordCreate = 0x0102,
  kSiteRecordSeek = 0x0103,
  kSiteRecordRead = 0x0104,
  kSiteRecordWrite = 0x0105,
  kSiteRecordClose = 0x0106,
  kSiteRecordErase = 0x0107,
  kSiteTextRead = 0x0202,
  kSiteTextClose = 0x0203,
  kSiteOutputOpen = 0x0301,
  kSiteOutputWrite = 0x0302,
  kSiteOutputClose = 0x0303,
  kSitePrinterStart = 0x0304,
  kSiteLargeFileTable = 0x0401,
};

constexpr int kErrorReadShort = 100;
constexpr int kErrorWriteShort = 101;

// Exit codes of the ends the program chooses: done (also F10 and Esc), the
// user's input cannot be used, the machine failed. A failed checked
// operation exits with its error number instead.
constexpr int kExitDone = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitMachine = 2;

// What the module that holds the chart output open does when the program
// ends: before the terminal is restored, after the last line is printed, or
// from a signal handler (async-signal-safe calls only). The chart output
// sets it when it opens.
enum EndStep { kEndBeforeRestore, kEndAfterNote, kEndForSignal };
void SetEndHook(void (*hook)(EndStep step));
void RunEndHook(EndStep step);  // the front end's signal handler calls it

void PlatformStart();  // starts the front end
int ProcessNumber();   // this process's id, for names of its own temporary files
[[noreturn]] void ProgramExit(int code);
// Ends the program with the error report; record is the record number or 0.
[[noreturn]] void IoFail(int error, IoSite site, long record);
// As IoFail, with a line on standard error that names the file and the
// system's reason for cause (an errno): "wallchart: INDV.PED: input/output
// error".
[[noreturn]] void IoFailOn(const char* name, int cause, int error, IoSite site, long record);
// The system's text for an errno as part of a line: "permission denied".
void SystemReason(int error, char* out, size_t capacity);
// The line IoFailOn leaves, for other ends: "wallchart: NAME: reason".
void ProgramHintOn(const char* name, int cause);
// The front end's signal handler: the end hook's signal step and this
// run's temporaries removed.
void ProgramStopForSignal();
// A line on standard error, shown after the terminal is restored.
void ProgramHint(const char* text);
// A line on standard output, left under the last screen when the program ends.
void ProgramNote(const char* text);
