// The program's codes of the table's keys back to the values a front end
// hands over.
#include "platform/key_table.h"

namespace {
// The extended keys' scan codes, in table order.
#define WALLCHART_NO_ROW(...)
#define WALLCHART_SCAN(name, scan, ...) scan,
const int kExtendedScans[] = {WALLCHART_KEYS(WALLCHART_NO_ROW, WALLCHART_SCAN)};
#undef WALLCHART_NO_ROW
#undef WALLCHART_SCAN
}  // namespace

int FrontEndKeyValue(KeyCode code) {
  for (int scan : kExtendedScans)
    if (ExtendedKeyCode(scan) == code) return kExtendedKey + scan;
  return code;
}
