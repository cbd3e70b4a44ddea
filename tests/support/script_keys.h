// Key lists for scripted runs: typed text followed by keys, several lists
// joined into one, and the settings form filled in. Keys are named by the
// key table (KeyEnter, KeyF1).
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/key_table.h"

std::vector<int> Keys(const char* typed, std::vector<int> after = {});
// The keys a terminal gives for UTF-8 text typed: a code page 437 byte, or
// a typed character (kTypedCharacter + code point) for the others.
std::vector<int> TypedUnicode(const char* utf8);
std::vector<int> Join(std::initializer_list<std::vector<int>> parts);
// Keys from the title screen through the form: Enter over the title, the
// count and the page choice, the GEDCOM name and Enter, then the output name
// ("" keeps it) ended by `last`.
std::vector<int> FormKeys(const char* gedcom, const char* output, int last);
