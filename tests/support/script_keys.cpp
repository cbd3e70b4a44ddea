// Key lists for scripted runs.
#include "tests/support/script_keys.h"

std::vector<int> Keys(const char* typed, std::vector<int> after) {
  std::vector<int> keys;
  for (const char* p = typed; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.insert(keys.end(), after.begin(), after.end());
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
