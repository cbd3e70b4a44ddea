// The entry point of wallchart-icu.so, over ICU's C interface: the one
// transliterator opened at the first call and kept for the run.
#include "gedcom/icu_module.h"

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

const IcuServices kServices = {sizeof(IcuServices), Transliterate};
}  // namespace

extern "C" __attribute__((visibility("default"))) const IcuServices* wallchart_icu(size_t size) {
  return size == sizeof(IcuServices) ? &kServices : nullptr;
}
