// Loads the find table from record files of 32,767 individuals (record 0 a
// gap) and times the refilter that follows each key of typed searches,
// against the floor of one memchr pass over the same names.
// Usage: wallchart_find_bench <scratch folder> [repeats]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "screens/find.h"
#include "store/records.h"
#include "tests/support/record_setup.h"

namespace {
constexpr int kPeople = 32767;

const char* const kGiven[] = {"John",      "Mary",    "Anna",     "Robert", "Zo\x89",      "Jos\x82",
                              "Elizabeth", "William", "Margaret", "Thomas", "Ren\x82\x65", "Sarah",
                              "Charles",   "Ellen",   "Peter",    "Grace"};
const char* const kSurname[] = {
    "SMITH",     "BRONT\x89", "ALDER", "M\x9ALLER", "NU\xA4\x45Z", "BIRCH", "CEDAR",        "FITZWILLIAM-HARGREAVES",
    "DUNMORE",   "HOLT",      "GALE",  "FENN",      "ASH",         "ELM",   "VAN DER BERG", "O'BRIEN",
    "MACDONALD", "STONE",     "BELL",  "KLEIN"};

char names[kPeople + 1][35];

void BuildFiles() {
  StartRecordFiles();
  for (int k = 1; k <= kPeople; k++) {
    ClearIndividual();
    IndividualRecord& r = CurrentIndividual;
    r.number = static_cast<int16_t>(k);
    std::snprintf(names[k], sizeof names[k], "%s %s %d", kGiven[k % 16], kSurname[(k / 16) % 20], k);
    r.name = names[k];
    r.birthYear = "1900";
    r.parentFamily = static_cast<int16_t>(k / 2);  // family k: husband 2k
    StoreIndividual(static_cast<int16_t>(k));
  }
  for (int f = 1; f <= kPeople / 2; f++) {
    ClearFamily();
    CurrentFamily.number = static_cast<int16_t>(f);
    CurrentFamily.husband = static_cast<int16_t>(2 * f <= kPeople ? 2 * f : -1);
    CurrentFamily.wife = -1;
    StoreFamily(static_cast<int16_t>(f));
  }
}

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The fields after each key of a search typed key by key, Backspace
// included; the first is the field as the screen opens.
struct Search {
  const char* what;
  const char* typed;  // '<' stands for Backspace
};
const Search kSearches[] = {
    {"one name", "elizabeth"},
    {"two words", "bronte zo"},
    {"no match", "qqqq"},
    {"typo and backspace", "smitx<h john"},
};
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: wallchart_find_bench <scratch folder> [repeats]\n");
    return 2;
  }
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 200;
  BuildFiles();

  double start = Now();
  LoadFindTable();
  std::printf("load of %d records: %.1f ms (%d real)\n", kPeople + 1, (Now() - start) * 1e3, FindRealCount);

  // Floor: one memchr pass over the 32,767 names for a byte none holds.
  long sink = 0;
  start = Now();
  for (int r = 0; r < repeats; r++) {
    for (int k = 1; k <= kPeople; k++) sink += std::memchr(names[k], '#', 34) != nullptr;
    asm volatile("" ::: "memory");  // each pass reads the names again
  }
  const double floorUs = (Now() - start) / repeats * 1e6;
  std::printf("floor, one memchr pass over the names: %.0f us (%ld hits)\n", floorUs, sink);

  double worstUs = 0;
  for (const Search& s : kSearches) {
    Text field;
    int keys = 0;
    double total = 0;
    int matches = 0;
    for (const char* p = s.typed;; p++) {
      start = Now();
      for (int r = 0; r < repeats; r++) matches = RefilterFind(field);
      const double us = (Now() - start) / repeats * 1e6;
      total += us;
      keys++;
      if (us > worstUs) worstUs = us;
      if (*p == '\0') break;
      if (*p == '<')
        field.Cut(field.Length() - 1);
      else
        field.Append(*p);
    }
    std::printf("%-20s %2d refilters, mean %6.0f us, last %5d matches\n", s.what, keys, total / keys, matches);
  }
  std::printf("slowest refilter: %.0f us (target under 5000 us)\n", worstUs);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  return worstUs < 5000 ? 0 : 1;
}
