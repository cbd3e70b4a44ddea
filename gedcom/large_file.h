// A GEDCOM file with more individuals or families than the record files
// can number: every individual and family record found by its offset, the
// cross-references of both kinds looked up by text, and what the choice
// of a root and the ancestors kept read of each record (name, years,
// cross-reference; the parent family, the husband and the wife), read as
// the import reads them, through the current records.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gedcom/ancestry.h"
#include "platform/fixed_string.h"

// The people of the file, by their index in file order: how many, the
// name of one for the matching, and what a row of the find list shows of
// one.
struct FilePeople {
  long count = 0;
  void (*name)(long person, FixedString<34>& name) = nullptr;
  void (*row)(long person, FixedString<34>& name, FixedString<4>& birth, FixedString<4>& death, Text& xref) = nullptr;
};

// Finds every individual and family record of the input (started by the
// lines), which holds individuals and families of them (as the scan
// counted); the tables are sized from those counts, until FreeLargeFile.
void IndexLargeFile(long individuals, long families);
void FreeLargeFile();
FilePeople LargeFilePeople();
AncestryLinks LargeFileLinks();
long LargeFileIndividualCount();
long LargeFileFamilyCount();
// The offset of the header line of an individual or a family, by index.
size_t LargeFileIndividualAt(long person);
size_t LargeFileFamilyAt(long family);
// The individual whose cross-reference is the text (without its "@"s), the
// later one of two that share it; -1 when none.
long LargeFileIndividualOf(const char* xref, int n);
