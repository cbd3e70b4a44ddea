// The one-pass GEDCOM import: working screen and progress numbers, the skip
// to the first individual, the individual loop with its one-line look-ahead,
// and the family part; every failure returns false with the screen as the
// user should see it.
#include "gedcom/import.h"

#include <cstring>

#include "gedcom/reducers.h"
#include "kit/keys_text.h"
#include "platform/console.h"
#include "store/records.h"

TextInput GedcomFile;

namespace {
constexpr int kProgressColumn = 50;
constexpr int kIndividualRow = 14;
constexpr int kFamilyRow = 15;

Text& line = GedcomLine;
int16_t runningNumber = 0;

void ReadLine() { TextReadLine(GedcomFile, line); }
bool AtEnd() { return TextEof(GedcomFile); }

bool Starts(const char* tag) { return line.StartsWith(tag); }
// The line's first six characters equal tag (a six-character tag).
bool KeyIs(const char* tag) { return line.len >= 6 && std::memcmp(line.ch, tag, 6) == 0; }
// The same with the line filled with blanks to six characters, as at the
// head of the individual loop: a line that is exactly "1 CHR" matches "1 CHR ".
bool PaddedKeyIs(const char* tag) {
  for (int i = 0; i < 6; i++)
    if ((i < line.len ? line.ch[i] : ' ') != tag[i]) return false;
  return true;
}
bool IndividualHeader() { return Starts("0 @I") || Starts("0 @R"); }
bool FamilyHeader() { return Starts("0 @F"); }

void ShowProgress(int row, int16_t n) {
  ConsoleGotoXY(kProgressColumn, row);
  SetStyle(StyleNormal);
  ConsoleWriteNumber(n, 4);
  ConsoleProgress();
}

void DrawWorkingScreen() {
  ConsoleClear();
  WriteAt("WORKING . . .", StyleFrame, 33, 12);
  WriteAt("Processing Individual # ", StyleNormal, 26, kIndividualRow);
  WriteAt("    Processing Family # ", StyleNormal, 26, kFamilyRow);
}

// An event line's "2 DATE" and "2 PLAC" lines. Returns the read-next flag.
bool ReadEvent(FixedString<4>& year, FixedString<33>& place) {
  bool readNext = true;
  ReadLine();
  if (KeyIs("2 DATE")) year = ReduceDate();
  else readNext = false;
  if (readNext) ReadLine();
  else readNext = true;
  if (KeyIs("2 PLAC")) place = ReducePlace();
  else readNext = false;
  return readNext;
}

// One pass of the individual loop over the current line. False when the
// import fails; readNext tells whether a new line is due.
bool IndividualLine(bool& readNext) {
  IndividualRecord& r = CurrentIndividual;
  readNext = true;
  if (IndividualHeader()) {
    StoreIndividual(runningNumber);
    ClearIndividual();
    if (!ParseXrefNumber(3, runningNumber)) return false;
    r.number = runningNumber;
    ShowProgress(kIndividualRow, runningNumber);
    ReadLine();
    if (KeyIs("1 NAME")) r.name = ReduceName();
    else readNext = false;
  } else if (PaddedKeyIs("1 NUMB")) {
    if (!ParseNumbValue(r.number)) return false;
  } else if (PaddedKeyIs("1 BIRT")) {
    readNext = ReadEvent(r.birthYear, r.birthPlace);
  } else if (PaddedKeyIs("1 DEAT")) {
    readNext = ReadEvent(r.deathYear, r.deathPlace);
  } else if (PaddedKeyIs("1 CHR ")) {
    readNext = ReadEvent(r.christeningYear, r.christeningPlace);
  } else if (PaddedKeyIs("1 RESI")) {
    ReadLine();
    if (KeyIs("2 PLAC")) r.residencePlace = ReduceResidence();
    else readNext = false;
  } else if (PaddedKeyIs("1 FAMC")) {
    if (!ParseXrefNumber(8, r.parentFamily)) return false;
  } else if (FamilyHeader()) {
    readNext = false;
  }
  return true;
}

// One line of the family part. False when the import fails.
bool FamilyLine(bool& firstHeader) {
  FamilyRecord& f = CurrentFamily;
  if (FamilyHeader()) {
    // Only a family part that opens with family 0 skips the store: there
    // is no record before it. A later "0 @F0@" stores its predecessor.
    if (!(firstHeader && KeyIs("0 @F0@"))) StoreFamily(runningNumber);
    firstHeader = false;
    ClearFamily();
    if (!ParseXrefNumber(3, runningNumber)) return false;
    f.number = runningNumber;
    ShowProgress(kFamilyRow, runningNumber);
  } else if (KeyIs("1 NUMB")) {
    if (!ParseNumbValue(f.number)) return false;
  } else if (KeyIs("1 HUSB")) {
    if (!ParseXrefNumber(8, f.husband)) return false;
  } else if (KeyIs("1 WIFE")) {
    if (!ParseXrefNumber(8, f.wife)) return false;
  } else if (KeyIs("1 CHIL")) {
    f.childCount = static_cast<uint8_t>(f.childCount + 1);
  }
  return true;
}
}  // namespace

bool ImportGedcom() {
  DrawWorkingScreen();
  ClearIndividual();
  BlankIndividual = CurrentIndividual;
  runningNumber = 0;

  do ReadLine();
  while (!AtEnd() && !IndividualHeader());

  bool readNext = true;
  do {
    if (!IndividualLine(readNext)) return false;
    if (readNext) ReadLine();
  } while (!AtEnd() && !FamilyHeader());

  StoreIndividual(runningNumber);
  ClearIndividual();
  if (AtEnd()) {
    ConsoleWrite("\n\r*** No family records found ***");
    ConsoleNewLine();
    ConsoleProgress();
    return false;
  }

  ClearFamily();
  BlankFamily = CurrentFamily;
  if (!KeyIs("0 @F0@")) {
    CurrentFamily.number = 0;
    runningNumber = 0;
  }
  bool firstHeader = true;
  for (;;) {
    if (!FamilyLine(firstHeader)) return false;
    ReadLine();
    if (AtEnd()) {
      StoreFamily(runningNumber);
      ConsoleProgress();
      return true;
    }
  }
}
