// For the browse and find screen tests: people given by the fields those
// screens show, written as the record files, and the scripted console's
// screen dump as lines and as the terminal shows them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "store/records.h"

struct ListedPerson {
  int16_t number;  // -1: a gap record
  const char* name;
  const char* birth;
  const char* death;
  int16_t family;
};
struct ListedFamily {
  int16_t number, husband, wife;
};
inline constexpr ListedPerson kGapPerson = {-1, "UNKNOWN", "", "", -1};

IndividualRecord MakeIndividual(const ListedPerson& p);
// Record n of each file is element n of its list; the files are left open.
void WriteListedRecords(const std::vector<ListedPerson>& people, const std::vector<ListedFamily>& families);

// The lines of a screen dump, each ended by a newline.
std::vector<std::string> DumpLines(const std::string& dump);
// A row as the terminal shows it (UTF-8), without its trailing blanks.
std::string AsShown(const std::string& cp437);
// piece n times over.
std::string Repeated(const char* piece, int n);
