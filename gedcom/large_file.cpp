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
#include "gedcom/record_lines.h"
#include "platform/system.h"
#include "store/records.h"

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

// The individual or family that a "1 FAMC", "1 HUSB" or "1 WIFE" line
// starting at line names: the text between the "@" in column 8 and the
// next, looked up in kind; -1 when none.
long ReferenceAt(size_t line, const Kind& kind) {
  if (line == kNoLine) return -1;
  SeekLine(line);
  GedcomLine reference;
  NextLine(reference);
  const LineChars text = LineText(reference);
  if (text.len < 8 || text.ch[7] != '@') return -1;
  int close = 9;
  while (close <= text.len && text.ch[close - 1] != '@') close++;
  if (close > text.len) return -1;
  char xref[256];
  const int n = close - 9;
  std::memcpy(xref, text.ch + 8, static_cast<size_t>(n));
  return Lookup(kind, xref, n);
}

// The records are read by the import's own record lines, so that the
// name, the years and the links are those the import takes. The links
// jump about the input: its pages are kept meanwhile (from 108 to 39 ms
// for the ancestors of 500,000 people, bench/large/run.sh).
long ParentFamily(long person) {
  GiveBackBehindSweeps(false);
  ClearIndividual();
  ReadIndividualLines(people.at[person]);
  const long family = ReferenceAt(LinksTaken.parentFamily, families);
  GiveBackBehindSweeps(true);
  return family;
}

void Parents(long family, long& husband, long& wife) {
  GiveBackBehindSweeps(false);
  ClearFamily();
  ReadFamilyLines(families.at[family]);
  const TakenLinks links = LinksTaken;
  husband = ReferenceAt(links.husband, people);
  wife = ReferenceAt(links.wife, people);
  GiveBackBehindSweeps(true);
}

void Name(long person, FixedString<34>& name) {
  ClearIndividual();
  ReadIndividualLines(people.at[person]);
  name = CurrentIndividual.name;
}

void Row(long person, FixedString<34>& name, FixedString<4>& birth, FixedString<4>& death, Text& xref) {
  GiveBackBehindSweeps(false);  // the rows shown lie anywhere in the input
  Name(person, name);
  birth = CurrentIndividual.birthYear;
  death = CurrentIndividual.deathYear;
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
