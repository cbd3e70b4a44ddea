// The entry point of wallchart-icu.so, over ICU's C interface: the one
// transliterator opened at the first call and kept for the run.
#include "gedcom/icu_module.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

namespace {
// The rules in order: Greek and Russian by the tables that give the usual
// spellings of names (Eleni, Shchukin), the rest by script, then ASCII.
constexpr char kRules[] = "Greek-Latin/UNGEGN; Russian-Latin/BGN; Any-Latin; Latin-ASCII";
constexpr int kMaxUnits = 4096;

UTransliterator* Transliterator() {
  static UTransliterator* opened = nullptr;
  static bool tried = false;
  if (tried) return opened;
  tried = true;
  UChar id[sizeof kRules];
  u_uastrcpy(id, kRules);
  UErrorCode status = U_ZERO_ERROR;
  opened = utrans_openU(id, -1, UTRANS_FORWARD, nullptr, 0, nullptr, &status);
  if (U_FAILURE(status)) opened = nullptr;
  return opened;
}

int Transliterate(const uint32_t* text, int n, uint32_t* out, int capacity) {
  UTransliterator* t = Transliterator();
  if (!t || n < 0 || n > kMaxUnits / 4) return -1;
  static UChar units[kMaxUnits];
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = 0;
  u_strFromUTF32(units, kMaxUnits, &length, reinterpret_cast<const UChar32*>(text), n, &status);
  if (U_FAILURE(status)) return -1;
  int32_t limit = length;
  utrans_transUChars(t, units, &length, kMaxUnits, 0, &limit, &status);
  if (U_FAILURE(status)) return -1;
  static UChar32 code[kMaxUnits];  // never more code points than units
  int32_t written = 0;
  u_strToUTF32(code, kMaxUnits, &written, units, length, &status);
  if (U_FAILURE(status)) return -1;
  int kept = written < capacity ? written : capacity;
  for (int i = 0; i < kept; i++) out[i] = static_cast<uint32_t>(code[i]);
  return kept;
}

// The day's moment through a Hebrew calendar, read back by a Gregorian
// one; both in UTC, so that no zone moves the day.
bool HebrewYear(int year, int month, int day, int* gregorian) {
  static UCalendar* hebrew = nullptr;
  static UCalendar* civil = nullptr;
  UErrorCode status = U_ZERO_ERROR;
  static const UChar kUtc[] = {'U', 'T', 'C', 0};
  if (!hebrew) hebrew = ucal_open(kUtc, -1, "@calendar=hebrew", UCAL_TRADITIONAL, &status);
  if (!civil) civil = ucal_open(kUtc, -1, "@calendar=gregorian", UCAL_GREGORIAN, &status);
  if (U_FAILURE(status) || !hebrew || !civil) return false;
  ucal_clear(hebrew);
  ucal_set(hebrew, UCAL_YEAR, year);
  ucal_set(hebrew, UCAL_MONTH, month);
  ucal_set(hebrew, UCAL_DATE, day);
  UDate moment = ucal_getMillis(hebrew, &status);
  ucal_setMillis(civil, moment, &status);
  int32_t civilYear = ucal_get(civil, UCAL_YEAR, &status);
  int32_t era = ucal_get(civil, UCAL_ERA, &status);
  if (U_FAILURE(status)) return false;
  *gregorian = era == 0 ? -civilYear : civilYear;
  return true;
}

const IcuServices kServices = {sizeof(IcuServices), Transliterate, HebrewYear};
}  // namespace

extern "C" __attribute__((visibility("default"))) const IcuServices* wallchart_icu(size_t size) {
  return size == sizeof(IcuServices) ? &kServices : nullptr;
}
