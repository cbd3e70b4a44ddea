// The index of a large file: the header offsets of both kinds in file
// order, and for each kind an open-addressed table of indexes by the hash
// of the cross-reference text (twice as many slots as records); a lookup
// reads the header of each candidate again to compare the text, so that
// the table holds no text. Records are read from their offsets.
#include "gedcom/large_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "gedcom/lines.h"
#include "gedcom/numbering.h"
#include "gedcom/reducers.h"
#include "platform/system.h"

namespace {
struct Kind {
  long count = 0;
  size_t* at = nullptr;      // header offsets, file order
  uint32_t* slot = nullptr;  // 1 + index, 0 when free
  uint32_t mask = 0;
};
Kind people, families;

void* Take(size_t bytes) {
  void* p = std::calloc(bytes > 0 ? bytes : 1, 1);
  if (!p) IoFail(ENOMEM, kSiteLargeFileTable, 0);
  return p;
}

void Prepare(Kind& kind, long count) {
  kind.count = 0;
  kind.at = static_cast<size_t*>(Take(static_cast<size_t>(count) * sizeof(size_t)));
  uint32_t slots = 1024;
  while (slots < 2 * static_cast<uint64_t>(count)) slots *= 2;
  kind.slot = static_cast<uint32_t*>(Take(slots * sizeof(uint32_t)));
  kind.mask = slots - 1;
}

void Free(Kind& kind) {
  std::free(kind.at);
  std::free(kind.slot);
  kind = Kind();
}

// The header line of a record, read again.
LineChars HeaderLine(size_t at) {
  SeekLine(at);
  GedcomLine header;
  NextLine(header);
  return LineText(header);
}

long Lookup(const Kind& kind, const char* xref, int n) {
  long found = -1;
  for (uint32_t s = XrefHash(xref, n) & kind.mask; kind.slot[s] != 0; s = (s + 1) & kind.mask) {
    const long index = static_cast<long>(kind.slot[s]) - 1;
    const LineChars line = HeaderLine(kind.at[index]);
    int length = 0;
    ReadHeader(line, length);
    if (length == n && std::memcmp(line.ch + 3, xref, static_cast<size_t>(n)) == 0 && index > found) found = index;
  }
  return found;
}

// The lines of the record at offset after its header, up to the next
// record; each given to take with its characters.
template <typename Take>
void RecordLines(size_t at, Take take) {
  SeekLine(at);
  GedcomLine line;
  NextLine(line);
  while (NextLine(line) && line.level != 0) take(line);
}

bool Tagged(GedcomLine& raw, uint64_t tag, LineChars& line) {
  if (LineTag(raw) != tag) return false;
  line = LineText(raw);
  return true;
}

// The cross-reference of a "1 FAMC", "1 HUSB" or "1 WIFE" line: the text
// between the "@" in column 8 and the next, copied into xref.
int Reference(LineChars line, char* xref) {
  if (line.len < 8 || line.ch[7] != '@') return 0;
  int close = 9;
  while (close <= line.len && line.ch[close - 1] != '@') close++;
  if (close > line.len) return 0;
  const int n = close - 9;
  std::memcpy(xref, line.ch + 8, static_cast<size_t>(n));
  return n;
}

// The last reference of one tag in the record at offset, looked up in kind.
// The links jump about the input: its pages are kept meanwhile (from 108 to
// 39 ms for the ancestors of 500,000 people, bench/large/run.sh).
long LastReference(size_t at, uint64_t tag, const Kind& kind) {
  GiveBackBehindSweeps(false);
  char xref[256];
  int n = 0;
  RecordLines(at, [&](GedcomLine& raw) {
    LineChars line;
    if (raw.level == 1 && Tagged(raw, tag, line)) n = Reference(line, xref);
  });
  const long found = n > 0 ? Lookup(kind, xref, n) : -1;
  GiveBackBehindSweeps(true);
  return found;
}

long ParentFamily(long person) { return LastReference(people.at[person], Tag("1 FAMC"), families); }

void Parents(long family, long& husband, long& wife) {
  husband = LastReference(families.at[family], Tag("1 HUSB"), people);
  wife = LastReference(families.at[family], Tag("1 WIFE"), people);
}

// The first name line of a person: the name as the import stores it.
void Name(long person, FixedString<34>& name) {
  const size_t at = people.at[person];
  name = "UNKNOWN";
  bool named = false;
  RecordLines(at, [&](GedcomLine& raw) {
    LineChars line;
    if (!named && raw.level == 1 && Tagged(raw, Tag("1 NAME"), line)) {
      ReduceName(line.ch, line.len, name);
      named = true;
    }
  });
}

// The name, the birth and death years (the first date of each event; a
// later event of the same kind has the last word) and the cross-reference.
void Row(long person, FixedString<34>& name, FixedString<4>& birth, FixedString<4>& death, Text& xref) {
  GiveBackBehindSweeps(false);  // the rows shown lie anywhere in the input
  Name(person, name);
  birth.Clear();
  death.Clear();
  FixedString<4>* year = nullptr;
  bool dated = false;
  RecordLines(people.at[person], [&](GedcomLine& raw) {
    LineChars line;
    if (raw.level == 1) {
      year = Tagged(raw, Tag("1 BIRT"), line) ? &birth : Tagged(raw, Tag("1 DEAT"), line) ? &death : nullptr;
      dated = false;
    } else if (raw.level == 2 && year && !dated && Tagged(raw, Tag("2 DATE"), line)) {
      ReduceDate(line.ch, line.len, *year);
      dated = true;
    }
  });
  const LineChars header = HeaderLine(people.at[person]);
  int n = 0;
  ReadHeader(header, n);
  xref = Text();
  xref.Append('@');
  for (int i = 0; i < n; i++) xref.Append(header.ch[3 + i]);
  xref.Append('@');
  GiveBackBehindSweeps(true);
}

void Insert(Kind& kind, size_t at, const char* xref, int n) {
  uint32_t s = XrefHash(xref, n) & kind.mask;
  while (kind.slot[s] != 0) s = (s + 1) & kind.mask;
  kind.slot[s] = static_cast<uint32_t>(kind.count + 1);
  kind.at[kind.count++] = at;
}
}  // namespace

void IndexLargeFile(long individuals, long familyCount) {
  Prepare(people, individuals);
  Prepare(families, familyCount);
  RewindLines();
  GedcomLine header;
  while (NextRecordLine(header)) {
    const LineChars line = LineText(header);
    int n = 0;
    const HeaderType type = ReadHeader(line, n);
    if (type == kIndividualRecord && people.count < individuals) Insert(people, header.start, line.ch + 3, n);
    if (type == kFamilyRecord && families.count < familyCount) Insert(families, header.start, line.ch + 3, n);
  }
}

void FreeLargeFile() {
  Free(people);
  Free(families);
}

FilePeople LargeFilePeople() {
  FilePeople p;
  p.count = people.count;
  p.name = Name;
  p.row = Row;
  return p;
}

AncestryLinks LargeFileLinks() {
  AncestryLinks links;
  links.parentFamily = ParentFamily;
  links.parents = Parents;
  return links;
}

long LargeFileIndividualCount() { return people.count; }
long LargeFileFamilyCount() { return families.count; }
size_t LargeFileIndividualAt(long person) { return people.at[person]; }
size_t LargeFileFamilyAt(long family) { return families.at[family]; }
long LargeFileIndividualOf(const char* xref, int n) {
  GiveBackBehindSweeps(false);
  const long found = Lookup(people, xref, n);
  GiveBackBehindSweeps(true);
  return found;
}
