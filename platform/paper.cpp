// The paper size from the environment, the system's setting or the locale.
#include "platform/paper.h"

#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
bool PaperWordIsA4(const char* word) { return strncasecmp(word, "a4", 2) == 0; }
}  // namespace

bool PaperIsA4() {
  static const char* const kVariables[] = {"WALLCHART_PAPER", "PAPERSIZE"};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    if (value && value[0]) return PaperWordIsA4(value);
  }
  if (FILE* f = std::fopen("/etc/papersize", "r")) {
    char line[64];
    bool a4 = false, found = false;
    while (!found && std::fgets(line, sizeof line, f)) {
      const char* p = line;
      while (*p == ' ' || *p == '\t') p++;
      if (*p == '#' || *p == '\n' || *p == '\0') continue;
      found = true;
      a4 = PaperWordIsA4(p);
    }
    std::fclose(f);
    if (found) return a4;
  }
  // The locale's paper height in millimetres; the C locale says nothing.
  const char* locale = setlocale(LC_PAPER, "");
  bool a4 = false;
  if (locale && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0 &&
      std::strncmp(locale, "C.", 2) != 0) {
    a4 = reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)) == 297;
  }
  return a4;
}
