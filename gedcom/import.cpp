// The GEDCOM import: the input taken whole and grouped into records, a scan
// that finds every individual and family record and decides how each kind
// is numbered, then the individuals stored in file order and the families
// after them, with the working screen counting both. Other records (header, sources,
// notes, repositories, ...) are passed over whole.
#include "gedcom/import.h"

#include <cstdlib>
#include <cstring>

#include "gedcom/lines.h"
#include "gedcom/reducers.h"
#include "kit/display.h"
#include "kit/screen_text.h"
#include "platform/console.h"
#include "platform/file_names.h"
#include "platform/numbers.h"
#include "store/records.h"

TextInput GedcomFile;
ImportFaultRecord LastImportFault;

namespace {
constexpr int kProgressColumn = 50;
constexpr int kIndividualRow = 14;
constexpr int kFamilyRow = 15;
constexpr int kMaxOfAKind = 32767;
constexpr size_t kStandardInputLimit = size_t{1} << 30;

GedcomSource source;
Text converted;  // the current line in code page 437 when its bytes are not already

// The records of one kind, in file order, and how they are numbered. The
// scan sets every member; all start at zero, so that the tables lie in zero
// pages until they are used.
struct RecordKind {
  int count = 0;                         // every record of the kind, also beyond the limit
  size_t at[kMaxOfAKind] = {};           // offset of each header line
  int16_t xrefNumber[kMaxOfAKind] = {};  // the number its cross-reference reads as
  bool byXref = false;                   // every cross-reference reads as 0 to 32767
  int16_t lastRecord = 0;                // the highest record number the kind's file will hold
};
RecordKind individuals, families;

// Cross-reference texts of a renumbered kind, for the references to it.
struct XrefMap {
  static constexpr int kSlots = 65536;
  int32_t slot[kSlots] = {};  // 1 + index of the entry, 0 when free
  struct Entry {
    uint32_t text;
    uint8_t length;
    int16_t number;
  } entries[kMaxOfAKind] = {};
  int used = 0;
  char* pool = nullptr;
  size_t poolUsed = 0;
};
XrefMap individualXrefs, familyXrefs;

// Each sweep over the input gives back the memory of what lies behind it,
// a quarter of a megabyte at a time, so that a large file costs little
// memory.
constexpr size_t kReleaseStep = size_t{1} << 18;
size_t releasedUpTo = 0;

void Behind(size_t offset) {
  if (offset < releasedUpTo) releasedUpTo = 0;  // a new sweep
  if (offset - releasedUpTo < kReleaseStep) return;
  TextRelease(GedcomFile, releasedUpTo, offset);
  releasedUpTo = offset;
}

LineChars Key(const RawLine& raw) { return LineKey(source, raw, converted); }
LineChars Whole(const RawLine& raw, LineChars key) { return LineWhole(source, raw, key, converted); }
LineChars Whole(const RawLine& raw) { return Whole(raw, Key(raw)); }

// The first six characters of a line as one number, filled with blanks
// when the line is shorter, so that a line that is exactly "1 CHR" reads
// as "1 CHR "; and a tag in the same form.
uint64_t KeyWord(LineChars line) {
  uint64_t word;
  if (line.len >= 8) {
    std::memcpy(&word, line.ch, 8);
    return word & 0xFFFFFFFFFFFFull;
  }
  char key[8] = {' ', ' ', ' ', ' ', ' ', ' ', 0, 0};
  for (int i = 0; i < line.len && i < 6; i++) key[i] = line.ch[i];
  std::memcpy(&word, key, 8);
  return word;
}
constexpr uint64_t Tag(const char (&tag)[7]) {
  uint64_t word = 0;
  for (int i = 5; i >= 0; i--) word = word << 8 | static_cast<uint8_t>(tag[i]);
  return word;
}
// The line starts with the tag and is at least six characters long.
bool KeyIs(LineChars line, uint64_t tag) { return line.len >= 6 && KeyWord(line) == tag; }

// KeyWord of the line, and its characters in key; the splitter has the
// word of a usual line ready.
[[gnu::always_inline]] inline uint64_t KeyOf(const RawLine& raw, LineChars& key) {
  if (raw.key) {
    key = {reinterpret_cast<const char*>(raw.at), static_cast<int>(raw.n), true};  // under 48 bytes
    return raw.key;
  }
  key = Key(raw);
  return KeyWord(key);
}

enum HeaderType { kOtherRecord, kIndividualRecord, kFamilyRecord };

// "0 @XREF@ TYPE": the cross-reference (at least one character) at
// line.ch[3], its length, and the type word after exactly one blank.
HeaderType ReadHeader(LineChars line, int& xrefLength) {
  if (line.len < 5 || std::memcmp(line.ch, "0 @", 3) != 0) return kOtherRecord;
  int close = 3;
  while (close < line.len && line.ch[close] != '@') close++;
  if (close == 3 || close + 1 >= line.len || line.ch[close + 1] != ' ') return kOtherRecord;
  xrefLength = close - 3;
  // The type word: the characters up to the next blank or the end.
  int type = close + 2, rest = line.len - type;
  auto is = [&](const char* word, int n) {
    return rest >= n && std::memcmp(line.ch + type, word, n) == 0 && (rest == n || line.ch[type + n] == ' ');
  };
  if (is("INDI", 4)) return kIndividualRecord;
  if (is("FAM", 3)) return kFamilyRecord;
  return kOtherRecord;
}

// The number of a cross-reference of one ASCII letter and a number from 0
// to 32767; -1 for any other form.
int16_t XrefNumber(const char* xref, int n) {
  char c = xref[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return -1;
  int32_t value = 0;
  if (!ConvertInteger(xref + 1, n - 1, value) || value < 0 || value > 32767) return -1;
  return static_cast<int16_t>(value);
}

void NoteRecord(RecordKind& kind, size_t at, const char* xref, int n) {
  if (kind.count < kMaxOfAKind) {
    int16_t number = XrefNumber(xref, n);
    if (number < 0)
      kind.byXref = false;
    else if (number > kind.lastRecord)
      kind.lastRecord = number;
    kind.at[kind.count] = at;
    kind.xrefNumber[kind.count] = number;
  }
  kind.count++;
}

void StartScan() {
  individuals.count = families.count = 0;
  individuals.byXref = families.byXref = true;
  individuals.lastRecord = families.lastRecord = 0;
}

// Notes the record whose header line is raw when it is an individual or a
// family; its type.
HeaderType NoteHeader(const RawLine& raw) {
  Behind(raw.start);
  LineChars line = Whole(raw);
  int n = 0;
  HeaderType type = ReadHeader(line, n);
  if (type == kIndividualRecord)
    NoteRecord(individuals, raw.start, line.ch + 3, n);
  else if (type == kFamilyRecord)
    NoteRecord(families, raw.start, line.ch + 3, n);
  return type;
}

// Finds every individual and family record.
void ScanRecords() {
  StartScan();
  RawLine raw;
  while (NextRecordLine(source, raw)) NoteHeader(raw);
  if (!individuals.byXref) individuals.lastRecord = static_cast<int16_t>(individuals.count);
  if (!families.byXref) families.lastRecord = static_cast<int16_t>(families.count);
}

uint32_t Hash(const char* text, int n) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < n; i++) h = (h ^ static_cast<uint8_t>(text[i])) * 16777619u;
  return h;
}

// Entry 1-based index of text in the map, 0 when absent; slot gets its place.
int Find(const XrefMap& map, const char* text, int n, uint32_t& slot) {
  slot = Hash(text, n) & (XrefMap::kSlots - 1);
  for (;; slot = (slot + 1) & (XrefMap::kSlots - 1)) {
    int e = map.slot[slot];
    if (e == 0) return 0;
    const XrefMap::Entry& entry = map.entries[e - 1];
    if (entry.length == n && std::memcmp(map.pool + entry.text, text, n) == 0) return e;
  }
}

// Maps the cross-reference texts of a renumbered kind to 1, 2, 3, ...; a
// text that two records share names the later one.
void BuildXrefMap(const RecordKind& kind, XrefMap& map) {
  std::memset(map.slot, 0, sizeof map.slot);
  map.used = 0;
  map.poolUsed = 0;
  map.pool = static_cast<char*>(std::malloc(static_cast<size_t>(kind.count) * 255 + 1));
  RawLine raw;
  for (int i = 0; i < kind.count; i++) {
    SourceSeek(source, kind.at[i]);
    NextLine(source, raw);
    LineChars line = Whole(raw);
    int n = 0;
    ReadHeader(line, n);
    uint32_t slot;
    int e = Find(map, line.ch + 3, n, slot);
    if (e == 0) {
      map.entries[map.used] = {static_cast<uint32_t>(map.poolUsed), static_cast<uint8_t>(n), 0};
      std::memcpy(map.pool + map.poolUsed, line.ch + 3, n);
      map.poolUsed += n;
      e = ++map.used;
      map.slot[slot] = e;
    }
    map.entries[e - 1].number = static_cast<int16_t>(i + 1);
  }
}

void FreeXrefMap(XrefMap& map) {
  std::free(map.pool);
  map.pool = nullptr;
}

// The record a "1 FAMC", "1 HUSB" or "1 WIFE" line names, -1 when none;
// by cross-reference, a number up to last.
int16_t Reference(LineChars line, const RecordKind& kind, const XrefMap& map, int16_t last) {
  if (kind.byXref) {
    int32_t value = 0;
    return ReadXrefValue(line.ch, line.len, value) && value >= 0 && value <= last ? static_cast<int16_t>(value) : -1;
  }
  // The text between the "@" in column 8 and the next.
  if (line.len < 8 || line.ch[7] != '@') return -1;
  int close = 9;
  while (close <= line.len && line.ch[close - 1] != '@') close++;
  if (close > line.len || close == 9) return -1;
  uint32_t slot;
  int e = Find(map, line.ch + 8, close - 9, slot);
  return e ? map.entries[e - 1].number : -1;
}

// The terminal is drawn at most every 50 ms; the clock is asked for that at
// every 64th record only, as asking costs more than most records.
void ShowProgress(int row, int16_t n) {
  static unsigned shown = 0;
  WriteNumberAt(n, 4, StyleNormal, kProgressColumn, static_cast<uint8_t>(row));
  if (++shown % 64 == 0) ConsoleProgress();
}

void DrawWorkingScreen() {
  ConsoleClear();
  WriteAt("WORKING . . .", StyleFrame, 33, 12);
  WriteAt("Processing Individual # ", StyleNormal, 26, kIndividualRow);
  WriteAt("    Processing Family # ", StyleNormal, 26, kFamilyRow);
}

// The import writes no message of its own: the flow says why on a cleared
// screen, from what is kept here.
bool Fail(ImportFault fault, long count = 0) {
  LastImportFault = {fault, count};
  return false;
}

// Calls apply for each line of a record from the input's position (after
// its header) up to the next line of level 0, which is left in next with
// more true; more is false at the end of the input. False when apply fails.
template <typename Apply>
bool RecordLines(Apply apply, RawLine& next, bool& more) {
  while ((more = NextLine(source, next))) {
    if (next.level == 0) return true;
    if (!apply(next)) return false;
  }
  return true;
}

// Goes to the record whose header line is at offset, past its header.
void SeekRecord(size_t offset) {
  Behind(offset);
  SourceSeek(source, offset);
  RawLine header;
  NextLine(source, header);
}

enum Event { kNoEvent, kBirth, kDeath, kChristening, kResidence };

// The lines of one individual record (see RecordLines): the first
// "1 NAME", every event's first "2 DATE" and "2 PLAC" among its own
// sub-lines, "1 FAMC" (a family number up to lastFamily), "1 NUMB".
bool IndividualLines(int16_t lastFamily, RawLine& next, bool& more) {
  IndividualRecord& r = CurrentIndividual;
  bool named = false;
  Event event = kNoEvent;
  bool dated = false, placed = false;
  return RecordLines(
      [&](const RawLine& raw) {
        if (raw.level == 1) {
          event = kNoEvent;
          dated = placed = false;
          LineChars key;
          uint64_t word = KeyOf(raw, key);
          if (word == Tag("1 NAME")) {
            if (!named) {
              LineChars line = Whole(raw, key);
              ReduceName(line.ch, line.len, r.name);
            }
            named = true;
          } else if (word == Tag("1 NUMB")) {
            LineChars line = Whole(raw, key);
            if (!ParseNumbValue(line.ch, line.len, r.number)) return false;
          } else if (word == Tag("1 BIRT")) {
            event = kBirth;
          } else if (word == Tag("1 DEAT")) {
            event = kDeath;
          } else if (word == Tag("1 CHR ")) {
            event = kChristening;
          } else if (word == Tag("1 RESI")) {
            event = kResidence;
          } else if (word == Tag("1 FAMC")) {
            r.parentFamily = Reference(Whole(raw, key), families, familyXrefs, lastFamily);
          }
        } else if (raw.level == 2 && event != kNoEvent) {
          FixedString<4>* year = event == kBirth ? &r.birthYear : event == kDeath ? &r.deathYear : &r.christeningYear;
          FixedString<33>* place = event == kBirth   ? &r.birthPlace
                                   : event == kDeath ? &r.deathPlace
                                                     : &r.christeningPlace;
          LineChars key;
          uint64_t word = KeyOf(raw, key);
          if (key.len < 6) return true;  // no tag
          if (word == Tag("2 DATE") && !dated && event != kResidence) {
            LineChars line = Whole(raw, key);
            ReduceDate(line.ch, line.len, *year);
            dated = true;
          } else if (word == Tag("2 PLAC") && !placed) {
            LineChars line = Whole(raw, key);
            if (event == kResidence)
              ReduceResidence(line.ch, line.len, r.residencePlace);
            else
              ReducePlace(line.ch, line.len, *place);
            placed = true;
          }
        }
        return true;
      },
      next, more);
}

bool FamilyLines(size_t offset) {
  FamilyRecord& f = CurrentFamily;
  SeekRecord(offset);
  RawLine next;
  bool more;
  return RecordLines(
      [&](const RawLine& raw) {
        LineChars key;
        uint64_t word = KeyOf(raw, key);
        if (key.len < 6) return true;  // no tag
        if (word == Tag("1 NUMB")) {
          LineChars line = Whole(raw, key);
          if (!ParseNumbValue(line.ch, line.len, f.number)) return false;
        } else if (word == Tag("1 HUSB")) {
          f.husband = Reference(Whole(raw, key), individuals, individualXrefs, individuals.lastRecord);
        } else if (word == Tag("1 WIFE")) {
          f.wife = Reference(Whole(raw, key), individuals, individualXrefs, individuals.lastRecord);
        } else if (word == Tag("1 CHIL")) {
          f.childCount = static_cast<uint8_t>(f.childCount + 1);
        }
        return true;
      },
      next, more);
}

// Stores each individual at its number, the blank record 0 first.
bool StoreIndividuals() {
  int16_t running = 0;
  StartIndividualPart();
  for (int i = 0; i < individuals.count; i++) {
    StoreIndividual(running);
    ClearIndividual();
    running = individuals.byXref ? individuals.xrefNumber[i] : static_cast<int16_t>(i + 1);
    CurrentIndividual.number = running;
    ShowProgress(kIndividualRow, running);
    SeekRecord(individuals.at[i]);
    RawLine next;
    bool more;
    if (!IndividualLines(families.lastRecord, next, more)) return false;
  }
  StoreIndividual(running);
  ClearIndividual();
  return true;
}

bool StoreFamilies() {
  int16_t running = 0;
  StartFamilyPart();
  // By cross-reference, a family part that opens with family 0 has no blank
  // record 0 of its own; a later "0 @F0@" stores the family before it.
  SourceSeek(source, families.at[0]);
  RawLine raw;
  NextLine(source, raw);
  bool openedByZero = families.byXref && KeyIs(Key(raw), Tag("0 @F0@"));
  if (!openedByZero) CurrentFamily.number = 0;
  for (int j = 0; j < families.count; j++) {
    if (!(j == 0 && openedByZero)) StoreFamily(running);
    ClearFamily();
    running = families.byXref ? families.xrefNumber[j] : static_cast<int16_t>(j + 1);
    CurrentFamily.number = running;
    ShowProgress(kFamilyRow, running);
    if (!FamilyLines(families.at[j])) return false;
  }
  StoreFamily(running);
  return true;
}

bool StoreFamiliesAndCommit() {
  if (!StoreFamilies()) return Fail(kImportUnreadableNumber);
  // Both files are written whole before either takes its name; the old
  // family file goes first, so that no mixed pair is ever left behind.
  RecordFlush(IndividualFile);
  RecordFlush(FamilyFile);
  EraseIfPresent(kFamilyFileName);
  RecordCommit(IndividualFile);
  RecordCommit(FamilyFile);
  ConsoleProgress();
  return true;
}

bool ImportRecords() {
  ScanRecords();
  if (individuals.count > kMaxOfAKind) return Fail(kImportTooManyIndividuals, individuals.count);
  if (families.count > kMaxOfAKind) return Fail(kImportTooManyFamilies, families.count);
  if (!individuals.byXref) BuildXrefMap(individuals, individualXrefs);
  if (!families.byXref) BuildXrefMap(families, familyXrefs);
  if (individuals.count == 0) return Fail(kImportNoIndividuals);
  if (!StoreIndividuals()) return Fail(kImportUnreadableNumber);
  if (families.count == 0) return Fail(kImportNoFamilies, individuals.count);
  return StoreFamiliesAndCommit();
}
}  // namespace

bool ImportGedcom() {
  DrawWorkingScreen();
  ConsoleShowNow();
  LastImportFault = {kImportNoFault, 0};
  if (!TextLoad(GedcomFile, kStandardInputLimit)) return Fail(kImportTooLarge, kStandardInputLimit);
  SourceStart(source, GedcomFile.data, GedcomFile.size);
  bool ok = ImportRecords();
  FreeXrefMap(individualXrefs);
  FreeXrefMap(familyXrefs);
  return ok;
}
