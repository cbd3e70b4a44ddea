// Record files set up for the tests and the benchmarks (header only, with
// no test framework, so that the benchmarks can use it): both files started
// empty as an import starts them, and the full synthetic tree.
#pragma once
#include <cstdint>
#include <cstdio>

#include "store/records.h"

// Creates both record files empty and sets the blank gap fillers, as an
// import does before its first store.
inline void StartRecordFiles() {
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  StartIndividualPart();
  StartFamilyPart();
}

// The full tree: every one of the 4095 positions of a 12-generation chart
// holds a distinct person with every field filled. Person k (ahnentafel
// number k) is record k; the couple of family k is 2k and 2k + 1.
constexpr int kFullTreePeople = 4095;
constexpr int kFullTreeFamilies = 2047;

// Sets CurrentIndividual to person k of the full tree.
inline void MakeFullTreePerson(int k) {
  char text[40];
  ClearIndividual();
  IndividualRecord& r = CurrentIndividual;
  r.number = static_cast<int16_t>(k);
  std::snprintf(text, sizeof text, "PERSON NUMBER %d OF THE TREE", k);
  r.name = text;
  std::snprintf(text, sizeof text, "%d", 1000 + k % 900);
  r.birthYear = text;
  r.deathYear = text;
  std::snprintf(text, sizeof text, "BIRTHPLACE %d, SOME COUNTY", k);
  r.birthPlace = text;
  std::snprintf(text, sizeof text, "DEATHPLACE %d, SOME COUNTY", k);
  r.deathPlace = text;
  r.parentFamily = static_cast<int16_t>(k <= kFullTreeFamilies ? k : -1);
}

// Family k of the full tree.
inline FamilyRecord FullTreeFamily(int k) {
  return FamilyRecord{static_cast<int16_t>(k), static_cast<int16_t>(2 * k), static_cast<int16_t>(2 * k + 1), 3};
}
