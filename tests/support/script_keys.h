// Key lists for scripted runs: typed text followed by keys, and several
// lists joined into one. Keys are named by the key table (KeyEnter, KeyF1).
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/key_table.h"

std::vector<int> Keys(const char* typed, std::vector<int> after = {});
std::vector<int> Join(std::initializer_list<std::vector<int>> parts);
