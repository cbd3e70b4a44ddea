// The lines of one individual or family record read into the current
// record: each tag that gives a field has one function, called from the
// one switch of its kind, which hands the line to a field reducer.
#pragma once
#include <cstddef>
#include <cstdint>

// Reads the record whose header line starts at offset into the current
// individual or family, over the fields its lines give. False when a line
// fails the import (a "1 NUMB" value that is not a number).
bool ReadIndividualLines(size_t offset);
bool ReadFamilyLines(size_t offset);

// The lines the last read took a record's links from: the "1 FAMC" of the
// parent family an individual keeps, a family's "1 HUSB" and "1 WIFE";
// where each starts, kNoLine when there is none.
constexpr size_t kNoLine = SIZE_MAX;
struct TakenLinks {
  size_t parentFamily = kNoLine, husband = kNoLine, wife = kNoLine;
};
extern TakenLinks LinksTaken;
