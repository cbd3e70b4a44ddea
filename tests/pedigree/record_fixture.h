// Record files built for a test: fresh INDV.PED and FAMILY.PED in the
// current folder, filled through the import's own stores (gaps included).
#pragma once
#include <cstdint>
#include <string>

#include "store/records.h"
#include "tests/support/test_support.h"

// Every field has an initializer, so that a designated list names only
// the fields a test sets.
struct PersonFacts {
  std::string name = "UNKNOWN";
  std::string birthYear{}, deathYear{}, christeningYear{};
  std::string birthPlace{}, deathPlace{}, christeningPlace{}, residencePlace{};
  int16_t parentFamily = -1;
  int number = -2;  // the number field; -2 takes the record number
};

inline void StorePerson(int16_t n, const PersonFacts& p) {
  ClearIndividual();
  IndividualRecord& r = CurrentIndividual;
  r.number = static_cast<int16_t>(p.number == -2 ? n : p.number);
  r.name = p.name.c_str();
  r.birthYear = p.birthYear.c_str();
  r.deathYear = p.deathYear.c_str();
  r.christeningYear = p.christeningYear.c_str();
  r.birthPlace = p.birthPlace.c_str();
  r.deathPlace = p.deathPlace.c_str();
  r.christeningPlace = p.christeningPlace.c_str();
  r.residencePlace = p.residencePlace.c_str();
  r.parentFamily = p.parentFamily;
  StoreIndividual(n);
}

inline void StoreCouple(int16_t n, int16_t husband, int16_t wife, uint8_t children = 1, int number = -2) {
  ClearFamily();
  CurrentFamily.number = static_cast<int16_t>(number == -2 ? n : number);
  CurrentFamily.husband = husband;
  CurrentFamily.wife = wife;
  CurrentFamily.childCount = children;
  StoreFamily(n);
}

// A complete ancestry of the given depth: the person at ahnentafel number k
// is record k, named "P" and k, born in "1900"; the parents of k are the
// couple of family k, whose husband is 2k and wife 2k + 1.
inline void BuildFullTree(int generations) {
  StartRecordFiles();
  int last = (1 << generations) - 1;
  for (int k = 1; k <= last; k++) {
    PersonFacts p;
    p.name = "P" + std::to_string(k);
    p.birthYear = "1900";
    if (2 * k <= last) p.parentFamily = static_cast<int16_t>(k);
    StorePerson(static_cast<int16_t>(k), p);
  }
  for (int k = 1; 2 * k <= last; k++)
    StoreCouple(static_cast<int16_t>(k), static_cast<int16_t>(2 * k), static_cast<int16_t>(2 * k + 1));
}
