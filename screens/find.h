// The find screens: the find list that the find screen of the record files
// and the choice of a large file's root share (the words typed into a field
// and the rule that matches them against names, case and accents ignored;
// the rows, the count and the keys), and the find screen opened by F3 on
// the browse screen: every record of the individual file held in one table
// with its father's name; Enter picks the person shown on the browse
// screen, F4 previews, Esc or F10 goes back.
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
// The words of a field, folded, each a run in text; a word that folds to
// nothing has length 0.
struct Words {
  int count = 0;
  uint8_t start[128], length[128];
  char text[2 * 255];
};
void PrepareWords(const Text& field, Words& w);
// Every word is in the folded name of length characters; a word that folds
// to nothing is in none.
bool WordsMatch(const Words& w, const char* folded, int length);

// What one row of the find list shows; each is cut or filled to its column.
struct FindRow {
  Text number;  // 5 columns
  Text name, birth, death;
  Text last;  // 21 columns
};
// A find list: its two column headers that differ, a note on row 5 and a
// prompt right of the field (both may be empty), the count of everyone it
// can list, the refilter after every key (the count of matches), the row of
// a match by its index, and the preview of a match on F4 (none: F4 does
// nothing).
struct FindList {
  const char* numberHeader = "";
  const char* lastHeader = "";
  Text note, prompt;
  long total = 0;
  long (*refilter)(const Text& field) = nullptr;
  void (*row)(long match, FindRow& row) = nullptr;
  void (*preview)(long match) = nullptr;
};
// Draws the find screen of the list and runs its keys: the index of the
// match picked with Enter, or -1 after Esc or F10 (LastKey and EscPressed
// tell which). Without a preview the legend's last key is F10-Exit, else
// Esc-Back.
long RunFindList(const FindList& list);

// Reads the record files into the table: every individual, and its father
// through the parent family's husband. Leaves the current records changed.
void LoadFindTable();
// Fills FindMatches with the real records that match field; their count.
int RefilterFind(const Text& field);

// Runs the find screen over the browse screen and restores that screen.
// True when a person was picked: CurrentRecordNo and the current record
// then hold that person; otherwise both are as they were.
bool FindIndividual();
