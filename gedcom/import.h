// The import of the GEDCOM file into the individual file and the family
// file: the scan, then the records stored in number order, then both files
// committed; with its working screen, and why it failed.
#pragma once
#include <cstdint>

#include "gedcom/large_file.h"
#include "platform/fixed_string.h"

// Why the last import failed; count is the number of individuals (or
// families, or the byte limit of standard input) that the message gives.
enum ImportFault {
  kImportNoFault,
  kImportTooLarge,            // standard input beyond its limit
  kImportNoRootChosen,        // a file larger than the record files, left on the choice of its root
  kImportNoSuchRoot,          // ImportRootXref names no individual
  kImportRootWithoutParents,  // the root of a large file has no parent family in it
  kImportNoIndividuals,
  kImportNoFamilies,
  kImportUnreadableNumber,      // a "1 NUMB" value that is no number
  kImportArchiveWithoutGedcom,  // a GEDZIP archive without its gedcom.ged
  kImportArchiveTooLarge,       // its gedcom.ged beyond the limit of standard input
  kImportArchiveUnreadable,     // begins as a zip archive, and is none that can be read
};
struct ImportFaultRecord {
  ImportFault fault = kImportNoFault;
  long count = 0;
};
extern ImportFaultRecord LastImportFault;  // set by ImportGedcom

// The root's cross-reference (with or without its "@"s), given by the
// flow; empty when none is given.
extern Text ImportRootXref;
// For a file with more individuals or families than the record files can
// number and no ImportRootXref: asks for the root among the file's people,
// its index or -1 when the user leaves (the flow sets it; none: no root).
extern long (*ImportChooseRoot)(const FilePeople& people, long limit);
// After an import with a root (given or chosen), its record number; else -1.
extern int16_t ImportedRoot;

// Expects the GEDCOM file open at its first line and both record files
// created empty. True when both files are complete. A file with more
// individuals or families than the record files can number keeps the
// root and as many whole generations of the root's ancestors as they hold,
// numbered as a file of only those records would be.
bool ImportGedcom();
