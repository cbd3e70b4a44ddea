// Loads the module once; a module that is missing or refuses this build
// is not asked again, and its callers keep their own fallback.
#include "gedcom/icu.h"

#include "gedcom/icu_module.h"
#include "platform/module.h"

namespace {
const IcuServices* Services() {
  return ModuleServicesOnce<IcuServices>(WALLCHART_ICU_MODULE, WALLCHART_ICU_MODULE_PATH, WALLCHART_ICU_ENTRY);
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
