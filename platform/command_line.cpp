// getopt_long over the option table; its own messages are replaced by one
// line of the caller's.
#include "platform/command_line.h"

#include <getopt.h>

#include <cstdio>
#include <cstring>

namespace {
constexpr int kMaxOptions = 32;
}  // namespace

bool ReadCommandLine(int argc, char** argv, const CommandOption* options, int count, CommandHandler word, char* error,
                     size_t capacity) {
  if (count > kMaxOptions) count = kMaxOptions;
  option table[kMaxOptions + 1] = {};
  // ":" first: a missing value is told apart from an unknown option; "-"
  // hands every word that is no option over in its place.
  char shortNames[2 + 2 * kMaxOptions + 1] = "-:";
  size_t used = 2;
  for (int i = 0; i < count; i++) {
    table[i] = {options[i].longName, options[i].valueName ? required_argument : no_argument, nullptr, 256 + i};
    if (options[i].shortName) {
      shortNames[used++] = options[i].shortName;
      if (options[i].valueName) shortNames[used++] = ':';
    }
  }
  shortNames[used] = '\0';
  opterr = 0;
  optind = 0;  // starts getopt afresh, also when it has read a command line before
  for (;;) {
    int at = optind ? optind : 1;
    int c = getopt_long(argc, argv, shortNames, table, nullptr);
    if (c == -1) break;
    if (c == 1) {
      if (!word(optarg, error, capacity)) return false;
      continue;
    }
    const char* seen = at < argc ? argv[at] : "";
    if (c == '?') {
      if (optopt && std::strncmp(seen, "--", 2) != 0)
        std::snprintf(error, capacity, "unknown option -%c", optopt);
      else
        std::snprintf(error, capacity, "unknown option %s", seen);
      return false;
    }
    if (c == ':') {
      std::snprintf(error, capacity, "option %s needs a value", seen);
      return false;
    }
    const CommandOption* o = nullptr;
    for (int i = 0; i < count && !o; i++)
      if (c == 256 + i || (options[i].shortName && c == options[i].shortName)) o = &options[i];
    if (!o) continue;
    if (!o->take(o->valueName ? optarg : nullptr, error, capacity)) return false;
  }
  // After "--" the words are no options.
  for (int i = optind; i < argc; i++)
    if (!word(argv[i], error, capacity)) return false;
  return true;
}

void PrintOptionLines(const CommandOption* options, int count) {
  for (int i = 0; i < count; i++) {
    const CommandOption& o = options[i];
    char names[64];
    if (o.shortName)
      std::snprintf(names, sizeof names, "-%c, --%s%s%s", o.shortName, o.longName, o.valueName ? " " : "",
                    o.valueName ? o.valueName : "");
    else
      std::snprintf(names, sizeof names, "    --%s%s%s", o.longName, o.valueName ? " " : "",
                    o.valueName ? o.valueName : "");
    std::printf("  %-22s %s\n", names, o.help);
  }
}
