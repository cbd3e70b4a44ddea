// The option table and its handlers, the words that are no option, and the
// help text.
#include "flow/command_line.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "platform/command_line.h"
#include "platform/system.h"
#include "platform/text_input.h"
#include "run/settings.h"

namespace {
// A name as the program opens it: a bare name is made "./name", which no
// name resolution folds to another case. False when it does not fit.
bool TakeName(const char* given, Text& name, char* error, size_t capacity) {
  Text exact;
  // A bare name gets the two characters of "./" before the length test, so they count toward the
  // capacity: "tree.ged" becomes "./tree.ged", while "docs/tree.ged" stays as given.
  if (!std::strchr(given, '/')) exact = "./";
  int length = static_cast<int>(std::strlen(given));
  // The empty name needs its own test, since "./" alone would pass the length check. The name is
  // assigned only after both tests, so a refusal leaves the old value in place.
  if (given[0] == '\0' || exact.Length() + length > Text::Capacity()) {
    std::snprintf(error, capacity, "%s: the name is %s", given[0] ? given : "\"\"",
                  given[0] ? "too long (at most 253 bytes)" : "empty");
    return false;
  }
  exact.Append(given, length);
  name = exact;
  return true;
}

// Nothing is opened or looked up here; RunProgram compares the name with the input and record
// files after the settings form.
bool TakeOutput(const char* value, char* error, size_t capacity) {
  return TakeName(value, StartChoices.outputPath, error, capacity);
}

bool TakeCompact(const char*, char*, size_t) {
  StartChoices.compact = true;
  return true;
}

// Checks the length only. Whether the file holds such a person shows during the import, which gets
// this value through ImportRootXref.
bool TakeRoot(const char* value, char* error, size_t capacity) {
  const int length = static_cast<int>(std::strlen(value));
  if (length == 0 || length > Text::Capacity()) {
    std::snprintf(error, capacity, "--root: %s", length ? "the cross-reference is too long" : "no cross-reference");
    return false;
  }
  StartChoices.root = value;
  return true;
}

// Declared ahead because the table names this handler and the handler prints the table.
bool TakeHelp(const char*, char*, size_t);

bool TakeVersion(const char*, char*, size_t) {
  std::printf("wallchart %s\n", WALLCHART_VERSION);
  ProgramExit(kExitDone);
}

// Each row holds the long name, the short letter or 0, the name of the value or nullptr when the
// option takes none, the help text and the handler.
const CommandOption kOptions[] = {
    {"output", 'o', "FILE", "write the chart to FILE; .pdf .png .html draw it", TakeOutput},
    {"compact", 0, nullptr, "the compact 6-generation chart, 32 lines a strip", TakeCompact},
    {"root", 0, "XREF", "open on the person XREF (@I12@) of the file imported", TakeRoot},
    {"help", 'h', nullptr, "show this help and leave", TakeHelp},
    {"version", 'V', nullptr, "show the version and leave", TakeVersion},
};
// Taken from the table, so a new row reaches both the parsing and the help without a second edit.
constexpr int kOptionCount = sizeof kOptions / sizeof kOptions[0];

bool TakeHelp(const char*, char*, size_t) {
  std::printf(
      "Usage: wallchart [OPTION]... [GEDCOM-FILE]\n"
      "Imports GEDCOM-FILE into the record files INDV.PED and FAMILY.PED of the\n"
      "current folder, lets you pick a person and prints their ancestor wall chart.\n"
      "Without GEDCOM-FILE the settings form asks for a name (12 characters at\n"
      "most), or standard input is read: wallchart < \"My Family Tree.ged\".\n"
      "\n");
  PrintOptionLines(kOptions, kOptionCount);
  std::printf(
      "\n"
      "A word ending in .ged or .gdz (any case) is the GEDCOM file; any other word\n"
      "selects the compact 6-generation chart, as --compact does. A file of more\n"
      "than 32,767 people asks whose ancestors to keep; --root keeps XREF's.\n"
      "Keys: F1 goes on, F10 or Esc leaves (Alt+1 and Alt+0 where the terminal\n"
      "keeps them).\n"
      "Exit codes: 0 done, 1 input that cannot be used, 2 the machine failed, and\n"
      "the error number of a failed file operation (\"Runtime error NNN\").\n");
  ProgramExit(kExitDone);
}

// The length test must come first, or word + n - e would point before the word. For "Tree.GED" n
// is 8 and e is 4, so ".GED" is compared without regard to case.
bool EndsWith(const char* word, const char* ending) {
  size_t n = std::strlen(word), e = std::strlen(ending);
  return n >= e && strcasecmp(word + n - e, ending) == 0;
}

// A GEDCOM file by its ending; any other word (not only blanks) selects
// the compact chart, as any word on the command line always has.
bool TakeWord(const char* word, char* error, size_t capacity) {
  if (!EndsWith(word, ".ged") && !EndsWith(word, ".gdz")) {
    // The cast keeps bytes above 127 from turning negative where char is signed, so a word in
    // accented letters counts as not blank. An empty or blank word is accepted and changes
    // nothing.
    for (const char* c = word; *c; c++)
      if (static_cast<unsigned char>(*c) > 32) StartChoices.compact = true;
    return true;
  }
  // The choices start out fresh for each reading, so a path already present came from an earlier
  // word.
  if (!StartChoices.gedcomPath.Empty()) {
    std::snprintf(error, capacity, "%s: one GEDCOM file at a time", word);
    return false;
  }
  if (!TakeName(word, StartChoices.gedcomPath, error, capacity)) return false;
  char path[256];
  StartChoices.gedcomPath.CopyTo(path);
  // Probes the stored path rather than the word, so the test applies to the name the run will
  // open.
  InputKind kind = ProbeInput(path);
  if (kind == kInputFile) return true;
  std::snprintf(error, capacity, "%s: %s", word, kind == kInputMissing ? "no such file" : "not a file");
  return false;
}
}  // namespace

void ReadProgramArguments(int argc, char** argv) {
  // Must precede the reading, because the handlers write their results straight into this record.
  StartChoices = StartChoicesRecord{};
  char error[400];
  if (ReadCommandLine(argc, argv, kOptions, kOptionCount, TakeWord, error, sizeof error)) return;
  std::fprintf(stderr, "wallchart: %s (see wallchart --help)\n", error);
  ProgramExit(kExitBadInput);
}
