// The scan of the GEDCOM input for its individual and family records, how
// each kind is numbered (by the numbers of the cross-references when every
// one of the kind has one from 0 to 32767, else 1, 2, 3, ... in file
// order), and the record that a reference names.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gedcom/lines.h"

constexpr int kMaxOfAKind = 32767;

// The records of one kind, in file order, and how they are numbered. The
// scan sets every member; all start at zero, so that the tables lie in zero
// pages until they are used.
struct RecordKind {
  int count = 0;                         // every record of the kind, also beyond the limit
  size_t at[kMaxOfAKind] = {};           // where each header line starts
  int16_t xrefNumber[kMaxOfAKind] = {};  // the number its cross-reference reads as, -1 when none
  bool byXref = false;                   // numbered by cross-reference
  int16_t lastRecord = 0;                // the highest record number the kind's file will hold
};
extern RecordKind Individuals, Families;

// Finds every individual and family record of the input, from its start;
// for a kind numbered in file order and within the limit, the map of its
// cross-reference texts.
void ScanRecords();
// The same as if the input held only the records whose header lines start
// at the offsets given, in file order (at most kMaxOfAKind of each).
void ScanOnly(const size_t* individualAt, long individuals, const size_t* familyAt, long families);
// The index of the individual the scan found whose cross-reference is the
// text (without its "@"s), the later of two that share it; -1 when none.
long IndividualWithXref(const char* xref, int n);

// The kind of a header line "0 @XREF@ TYPE", and the length of its
// cross-reference (at least one character), which starts at line.ch[3];
// the type word stands after exactly one blank.
enum HeaderType { kOtherRecord, kIndividualRecord, kFamilyRecord };
HeaderType ReadHeader(LineChars line, int& xrefLength);
// The hash of a cross-reference text, for the tables that look texts up.
uint32_t XrefHash(const char* text, int n);
// The number of the i-th record of a kind (0-based, in file order).
int16_t RecordNumber(const RecordKind& kind, int i);
// The record that the cross-reference in column 8 of a line names ("1 FAMC
// @F3@", "1 HUSB @I1@"), -1 when none: by cross-reference, its number up
// to the kind's last record; in file order, the record of that text.
int16_t ReferencedFamily(GedcomLine& line);
int16_t ReferencedIndividual(GedcomLine& line);
// Gives back the memory of the cross-reference maps.
void EndNumbering();
