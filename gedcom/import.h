// The import of the GEDCOM file into the individual file and the family
// file: the scan, then the records stored in number order, then both files
// committed; with its working screen, and why it failed.
#pragma once

// Why the last import failed; count is the number of individuals (or
// families, or the byte limit of standard input) that the message gives.
enum ImportFault {
  kImportNoFault,
  kImportTooLarge,  // standard input beyond its limit
  kImportTooManyIndividuals,
  kImportTooManyFamilies,
  kImportNoIndividuals,
  kImportNoFamilies,
  kImportUnreadableNumber,  // a "1 NUMB" value that is no number
};
struct ImportFaultRecord {
  ImportFault fault = kImportNoFault;
  long count = 0;
};
extern ImportFaultRecord LastImportFault;  // set by ImportGedcom

// Expects the GEDCOM file open at its first line and both record files
// created empty. True when both files are complete.
bool ImportGedcom();
