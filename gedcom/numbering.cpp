// The record scan, the numbering of each kind and the cross-reference maps.
#include "gedcom/numbering.h"

#include <cstdlib>
#include <cstring>

#include "gedcom/reducers.h"
#include "platform/numbers.h"

RecordKind Individuals, Families;

namespace {
// Cross-reference texts of a kind numbered in file order, for the
// references to it.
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

}  // namespace

namespace {
// The type of a header line from its type word, which starts at type and
// runs up to the next blank or the end (rest characters on).
HeaderType TypeOfWord(const char* type, int rest) {
  auto is = [&](const char* word, int n) {
    return rest >= n && std::memcmp(type, word, n) == 0 && (rest == n || type[n] == ' ');
  };
  return is("INDI", 4) ? kIndividualRecord : is("FAM", 3) ? kFamilyRecord : kOtherRecord;
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

HeaderType ReadHeader(LineChars line, int& xrefLength) {
  if (line.len < 5 || std::memcmp(line.ch, "0 @", 3) != 0) return kOtherRecord;
  int close = 3;
  while (close < line.len && line.ch[close] != '@') close++;
  if (close == 3 || close + 1 >= line.len || line.ch[close + 1] != ' ') return kOtherRecord;
  xrefLength = close - 3;
  return TypeOfWord(line.ch + close + 2, line.len - close - 2);
}

namespace {
// The number of a cross-reference of one ASCII letter and a number from 0
// to 32767; -1 for any other form.
int16_t XrefNumber(const char* xref, int n) {
  if (!IsAsciiLetter(xref[0])) return -1;
  int32_t value = 0;
  if (!ConvertInteger(xref + 1, n - 1, value) || value < 0 || value > 32767) return -1;
  return static_cast<int16_t>(value);
}

// A record of the kind at offset at, whose cross-reference reads as number
// (-1 when it reads as none).
void NoteNumbered(RecordKind& kind, size_t at, int16_t number) {
  if (kind.count < kMaxOfAKind) {
    if (number < 0)
      kind.byXref = false;
    else if (number > kind.lastRecord)
      kind.lastRecord = number;
    kind.at[kind.count] = at;
    kind.xrefNumber[kind.count] = number;
  }
  kind.count++;
}

void NoteRecord(RecordKind& kind, size_t at, const char* xref, int n) { NoteNumbered(kind, at, XrefNumber(xref, n)); }

}  // namespace

uint32_t XrefHash(const char* text, int n) {
  uint32_t h = 2166136261u;
  for (int i = 0; i < n; i++) h = (h ^ static_cast<uint8_t>(text[i])) * 16777619u;
  return h;
}

namespace {

// Entry 1-based index of text in the map, 0 when absent; slot gets its place.
int Find(const XrefMap& map, const char* text, int n, uint32_t& slot) {
  slot = XrefHash(text, n) & (XrefMap::kSlots - 1);
  for (;; slot = (slot + 1) & (XrefMap::kSlots - 1)) {
    int e = map.slot[slot];
    if (e == 0) return 0;
    const XrefMap::Entry& entry = map.entries[e - 1];
    if (entry.length == n && std::memcmp(map.pool + entry.text, text, n) == 0) return e;
  }
}

// Maps the cross-reference texts of a kind numbered in file order to 1, 2,
// 3, ...; a text that two records share names the later one.
void BuildXrefMap(const RecordKind& kind, XrefMap& map) {
  std::memset(map.slot, 0, sizeof map.slot);
  map.used = 0;
  map.poolUsed = 0;
  map.pool = static_cast<char*>(std::malloc(static_cast<size_t>(kind.count) * 255 + 1));
  GedcomLine header;
  for (int i = 0; i < kind.count; i++) {
    SeekLine(kind.at[i]);
    NextLine(header);
    LineChars line = LineText(header);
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

void StartKind(RecordKind& kind) {
  kind.count = 0;
  kind.byXref = true;
  kind.lastRecord = 0;
}

// A kind that is not numbered by cross-reference is numbered 1, 2, 3, ...
void NumberInFileOrder(RecordKind& kind, XrefMap& map) {
  if (kind.byXref) return;
  kind.lastRecord = static_cast<int16_t>(kind.count);
  BuildXrefMap(kind, map);
}

// Gives back the map's text; what it held names nothing more, so that a
// reference read before the next map (by a file beyond the limit, which
// has none) finds no text of an earlier import.
void FreeXrefMap(XrefMap& map) {
  std::free(map.pool);
  map.pool = nullptr;
  if (map.used > 0) std::memset(map.slot, 0, sizeof map.slot);  // a map never built is not touched
  map.used = 0;
}

int16_t Reference(GedcomLine& from, const RecordKind& kind, const XrefMap& map) {
  LineChars line = LineText(from);
  if (kind.byXref) {
    int32_t value = 0;
    return ReadXrefValue(line.ch, line.len, value) && value >= 0 && value <= kind.lastRecord
               ? static_cast<int16_t>(value)
               : -1;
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
}  // namespace

namespace {
// The usual header line at once: at least eleven characters, "0 @", a
// letter and one to five digits that read as at most 32767, "@ ", then
// INDI or FAM alone or before a blank; false, with nothing noted, for any
// other line. bench/import, 32,000 people, under callgrind: 142.3 M
// instructions against 146.1 M through ReadHeader and XrefNumber.
bool NoteUsualHeader(const GedcomLine& at, LineChars line) {
  const char* c = line.ch;
  const int n = line.len;
  if (n < 11 || c[0] != '0' || c[1] != ' ' || c[2] != '@' || !IsAsciiLetter(c[3])) return false;
  int close = 4;
  int32_t number = 0;
  for (; close < 9 && c[close] >= '0' && c[close] <= '9'; close++) number = number * 10 + (c[close] - '0');
  if (close == 4 || c[close] != '@' || c[close + 1] != ' ' || number > 32767) return false;
  const HeaderType type = TypeOfWord(c + close + 2, n - close - 2);
  if (type == kOtherRecord) return false;
  NoteNumbered(type == kIndividualRecord ? Individuals : Families, at.start, static_cast<int16_t>(number));
  return true;
}

void NoteHeader(const GedcomLine& at, LineChars line) {
  if (NoteUsualHeader(at, line)) return;
  int n = 0;
  HeaderType type = ReadHeader(line, n);
  if (type == kIndividualRecord)
    NoteRecord(Individuals, at.start, line.ch + 3, n);
  else if (type == kFamilyRecord)
    NoteRecord(Families, at.start, line.ch + 3, n);
}

void StartScan() {
  StartKind(Individuals);
  StartKind(Families);
}

void EndScan() {
  if (Individuals.count > kMaxOfAKind || Families.count > kMaxOfAKind) return;
  NumberInFileOrder(Individuals, individualXrefs);
  NumberInFileOrder(Families, familyXrefs);
}

// The record whose header line starts at offset.
void NoteRecordAt(size_t offset) {
  SeekLine(offset);
  GedcomLine header;
  NextLine(header);
  NoteHeader(header, LineText(header));
}
}  // namespace

void ScanRecords() {
  StartScan();
  RewindLines();
  GedcomLine header;
  while (NextRecordLine(header)) NoteHeader(header, LineText(header));
  EndScan();
}

void ScanOnly(const size_t* individualAt, long individuals, const size_t* familyAt, long families) {
  StartScan();
  for (long i = 0; i < individuals; i++) NoteRecordAt(individualAt[i]);
  for (long j = 0; j < families; j++) NoteRecordAt(familyAt[j]);
  EndScan();
}

long IndividualWithXref(const char* xref, int n) {
  long found = -1;
  GedcomLine header;
  for (int i = 0; i < Individuals.count && i < kMaxOfAKind; i++) {
    SeekLine(Individuals.at[i]);
    NextLine(header);
    const LineChars line = LineText(header);
    int length = 0;
    ReadHeader(line, length);
    if (length == n && std::memcmp(line.ch + 3, xref, static_cast<size_t>(n)) == 0) found = i;
  }
  return found;
}

int16_t RecordNumber(const RecordKind& kind, int i) {
  return kind.byXref ? kind.xrefNumber[i] : static_cast<int16_t>(i + 1);
}

int16_t ReferencedFamily(GedcomLine& line) { return Reference(line, Families, familyXrefs); }
int16_t ReferencedIndividual(GedcomLine& line) { return Reference(line, Individuals, individualXrefs); }

void EndNumbering() {
  FreeXrefMap(individualXrefs);
  FreeXrefMap(familyXrefs);
}
