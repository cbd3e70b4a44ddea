// Loads the module once; a module that is missing or refuses this build
// is not asked again, and its callers keep their own fallback.
#include "gedcom/icu.h"

#include <cstddef>

#include "gedcom/icu_module.h"
#include "platform/module.h"

namespace {
const IcuServices* Services() {
  static const IcuServices* services = nullptr;
  static bool tried = false;
  if (tried) return services;
  tried = true;
  void* found = nullptr;
  char reason[120];
  if (LoadModule(WALLCHART_ICU_MODULE, WALLCHART_ICU_MODULE_PATH, WALLCHART_ICU_ENTRY, &found, reason, sizeof reason) ==
      kModuleLoaded)
    services = reinterpret_cast<IcuEntry>(found)(sizeof(IcuServices));
  return services;
}
}  // namespace

int IcuTransliterate(const uint32_t* text, int n, uint32_t* out, int capacity) {
  const IcuServices* s = Services();
  return s ? s->transliterate(text, n, out, capacity) : -1;
}

bool IcuHebrewYear(int year, int month, int day, int& gregorian) {
  const IcuServices* s = Services();
  return s && s->hebrew_year(year, month, day, &gregorian);
}
