// Key lists for scripted runs.
#include "tests/support/script_keys.h"

#include "platform/terminal_keys.h"

// Builds the key lists for scripted runs as vectors of ints. Keys takes the typed bytes as they
// are, TypedUnicode decodes UTF-8 and asks TerminalKey for each key, and FormKeys joins such lists
// in the order the form takes them.
std::vector<int> Keys(const char* typed, std::vector<int> after) {
  std::vector<int> keys;
  for (const char* p = typed; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.insert(keys.end(), after.begin(), after.end());
  return keys;
}

std::vector<int> TypedUnicode(const char* utf8) {
  std::vector<int> keys;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p;) {
    const int extra = *p >= 0xF0 ? 3 : *p >= 0xE0 ? 2 : *p >= 0xC0 ? 1 : 0;
    // The mask strips the length bits of the lead byte: C3 AB gives 3, then (3 << 6) | 0x2B =
    // 0xEB.
    int c = extra == 0 ? *p : *p & (0x3F >> extra);
    for (int k = 1; k <= extra && p[k]; k++) c = (c << 6) | (p[k] & 0x3F);
    p += 1 + extra;
    keys.push_back(TerminalKey(false, c));
  }
  return keys;
}

std::vector<int> Join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> keys;
  for (const auto& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}

std::vector<int> FormKeys(const char* gedcom, const char* output, int last) {
  return Join({{KeyEnter, KeyEnter, KeyEnter}, Keys(gedcom, {KeyEnter}), Keys(output, {last})});
}
