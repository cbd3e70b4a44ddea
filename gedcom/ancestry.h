// The ancestors of one person in a file too large for the record files:
// the person, the parents in the parent family, theirs, and so on, nearest
// generations first, each person and family once, as many whole
// generations as the record files can number.
#pragma once
#include <cstdint>

// The links of the file's records, by their indexes in file order: the
// parent family of a person and the husband and wife of a family, -1 for
// none.
struct AncestryLinks {
  long (*parentFamily)(long person) = nullptr;
  void (*parents)(long family, long& husband, long& wife) = nullptr;
};

// What is kept: the people and families in file order, the generations
// kept (the root alone is 1), and whether that is every ancestor the file
// holds.
struct Ancestry {
  int32_t* people = nullptr;
  long peopleCount = 0;
  int32_t* families = nullptr;
  long familyCount = 0;
  int generations = 0;
  bool complete = false;
};

// Fills ancestry from root among people and families records, at most limit
// of each: a generation with the parent families of the one before it is
// kept whole or not at all. The lists take memory sized from limit, the
// marks from the record counts, until FreeAncestry.
void KeepAncestors(long root, const AncestryLinks& links, long people, long families, long limit, Ancestry& ancestry);
void FreeAncestry(Ancestry& ancestry);
