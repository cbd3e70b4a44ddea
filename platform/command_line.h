// The command line read with getopt_long over a table of options: each
// option found, and each word that is no option, goes to its handler; and
// the option lines of the help text.
#pragma once
#include <cstddef>

// A handler takes an option's value (nullptr for an option without one) or
// a word; false with a one-line reason in error when it cannot be used.
using CommandHandler = bool (*)(const char* value, char* error, size_t capacity);

struct CommandOption {
  const char* longName;   // "output" for --output
  char shortName;         // 'o' for -o, 0 for none
  const char* valueName;  // "FILE" for an option that takes a value, nullptr
  const char* help;       // what --help says of it
  CommandHandler take;
};

// Reads argv[1] to argv[argc - 1]: options anywhere, "--" ends them. False
// at the first option that is unknown or lacks its value, or whose handler
// refuses it, with the reason in error.
bool ReadCommandLine(int argc, char** argv, const CommandOption* options, int count, CommandHandler word, char* error,
                     size_t capacity);

// The options as --help lists them, one line each, onto standard output.
void PrintOptionLines(const CommandOption* options, int count);
