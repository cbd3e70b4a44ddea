// The lines of one individual or family record read into the current
// record: each tag that gives a field has one function, called from the
// one switch of its kind, which hands the line to a field reducer.
#pragma once
#include <cstddef>

// Reads the record whose header line starts at offset into the current
// individual or family, over the fields its lines give. False when a line
// fails the import (a "1 NUMB" value that is not a number).
bool ReadIndividualLines(size_t offset);
bool ReadFamilyLines(size_t offset);
