// The find screen, opened by F3 on the browse screen: every record of the
// individual file held in one table with its father's name, listed by the
// words typed into a field (case and accents ignored); Enter picks the
// person shown on the browse screen, F4 previews, Esc or F10 goes back.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"

constexpr int kFindCapacity = 32768;  // record numbers 0 to 32767

extern int16_t FindMatches[kFindCapacity];  // record numbers of the matches, ascending
extern int FindMatchCount;
extern int FindRealCount;  // records whose number field is not -1

// Code page 437 text folded for matching: lower case, accents removed, æ to
// ae, ß to ss, "?" (a character that had no form) dropped. out holds at
// least 2 * length bytes; returns the folded length. Names and typed
// fields are both in code page 437 by the import's conversion, so that
// other scripts and the letters code page 437 lacks meet as Latin letters.
int FoldText(const char* text, int length, char* out);
// True when every blank-separated word of field is part of name, folded; a
// word that folds to nothing is part of no name.
bool NameMatches(const Text& name, const Text& field);

// Reads the record files into the table: every individual, and its father
// through the parent family's husband. Leaves the current records changed.
void LoadFindTable();
// Fills FindMatches with the real records that match field; their count.
int RefilterFind(const Text& field);

// Runs the find screen over the browse screen and restores that screen.
// True when a person was picked: CurrentRecordNo and the current record
// then hold that person; otherwise both are as they were.
bool FindIndividual();
