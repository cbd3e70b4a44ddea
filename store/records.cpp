// Record layouts, stores with gap filling and out-of-sequence messages, reads.
#include "store/records.h"

#include <bit>
#include <cstddef>
#include <cstring>

#include "kit/keys.h"
#include "platform/console.h"

const char kIndividualFileName[] = "INDV.PED";
const char kFamilyFileName[] = "FAMILY.PED";

IndividualRecord CurrentIndividual;
FamilyRecord CurrentFamily;
IndividualRecord BlankIndividual;
FamilyRecord BlankFamily;
RecordFile IndividualFile;
RecordFile FamilyFile;

namespace {
// A record in memory is laid out as in its file: numbers little-endian,
// each text its length byte and then every character byte of the field,
// nothing between. So a record is written and read as one copy, and a
// length read from a file is then cut to its field. bench/e2e, 3,000
// people, under callgrind: 25.9 M instructions against 27.0 M field by field.
static_assert(std::endian::native == std::endian::little, "records are copied as they lie in memory");
static_assert(offsetof(IndividualRecord, name) == 2 && offsetof(IndividualRecord, birthYear) == 37 &&
              offsetof(IndividualRecord, deathYear) == 42 && offsetof(IndividualRecord, christeningYear) == 47 &&
              offsetof(IndividualRecord, birthPlace) == 52 && offsetof(IndividualRecord, deathPlace) == 86 &&
              offsetof(IndividualRecord, christeningPlace) == 120 &&
              offsetof(IndividualRecord, residencePlace) == 154 && offsetof(IndividualRecord, parentFamily) == 188 &&
              sizeof(IndividualRecord) == kIndividualSize);
static_assert(offsetof(FamilyRecord, husband) == 2 && offsetof(FamilyRecord, wife) == 4 &&
              offsetof(FamilyRecord, childCount) == 6 && sizeof(FamilyRecord) >= kFamilySize);

// The texts of an individual record.
template <typename Visit>
void IndividualTexts(IndividualRecord& r, Visit visit) {
  visit(r.name);
  visit(r.birthYear);
  visit(r.deathYear);
  visit(r.christeningYear);
  visit(r.birthPlace);
  visit(r.deathPlace);
  visit(r.christeningPlace);
  visit(r.residencePlace);
}

// The tone sounds for the first out-of-sequence record of each part only:
// a file in another order would otherwise beep for every record.
bool individualToneDue = true, familyToneDue = true;

void OutOfSequence(const char* what, int16_t n, bool& toneDue) {
  if (toneDue) Beep();
  toneDue = false;
  ConsoleNewLine();
  ConsoleWrite(what);
  ConsoleWriteNumber(n, 4);
  ConsoleWrite(" out of sequence");
  ConsoleNewLine();
}
}  // namespace

void EncodeIndividual(const IndividualRecord& r, uint8_t* bytes) { std::memcpy(bytes, &r, kIndividualSize); }

void DecodeIndividual(const uint8_t* bytes, IndividualRecord& r) {
  std::memcpy(&r, bytes, kIndividualSize);
  IndividualTexts(r, [](auto& text) {
    if (text.len > text.Capacity()) text.len = static_cast<uint8_t>(text.Capacity());
  });
}

void EncodeFamily(const FamilyRecord& r, uint8_t* bytes) { std::memcpy(bytes, &r, kFamilySize); }

void DecodeFamily(const uint8_t* bytes, FamilyRecord& r) { std::memcpy(&r, bytes, kFamilySize); }

void ClearIndividual() {
  IndividualRecord& r = CurrentIndividual;
  r.number = -1;
  r.name = "UNKNOWN";
  r.birthYear.Clear();
  r.deathYear.Clear();
  r.christeningYear.Clear();
  r.birthPlace.Clear();
  r.deathPlace.Clear();
  r.christeningPlace.Clear();
  r.residencePlace.Clear();
  r.parentFamily = -1;
}

void ClearFamily() { CurrentFamily = FamilyRecord{-1, -1, -1, 0}; }

void StartIndividualPart() {
  ClearIndividual();
  BlankIndividual = CurrentIndividual;
  individualToneDue = true;
}

void StartFamilyPart() {
  ClearFamily();
  BlankFamily = CurrentFamily;
  familyToneDue = true;
}

namespace {
// Writes current at record n of f, the file position being its end: a gap
// before n is filled with blank records, a number below the end rewrites
// that record after the out-of-sequence message. A negative n appends.
template <typename Record, int Size>
void Store(RecordFile& f, int16_t n, const Record& current, const Record& blank,
           void (*encode)(const Record&, uint8_t*), const char* what, bool& toneDue) {
  uint8_t bytes[Size];
  if (n >= 0 && n != RecordPosition(f)) {
    if (n > RecordPosition(f)) {
      encode(blank, bytes);
      while (RecordPosition(f) < n) RecordWrite(f, bytes);
    } else {
      OutOfSequence(what, n, toneDue);
      RecordSeek(f, n);
    }
  }
  encode(current, bytes);
  RecordWrite(f, bytes);
  RecordSeek(f, RecordCount(f));
}
}  // namespace

// Individual 0 goes through the sequence test as family 0 does, so that it
// lands in record 0 instead of being appended and then overwritten.
bool StoreIndividual(int16_t n) {
  Store<IndividualRecord, kIndividualSize>(IndividualFile, n, CurrentIndividual, BlankIndividual, EncodeIndividual,
                                           "Indv ", individualToneDue);
  return true;
}

bool StoreFamily(int16_t n) {
  Store<FamilyRecord, kFamilySize>(FamilyFile, n, CurrentFamily, BlankFamily, EncodeFamily, "Family ", familyToneDue);
  return true;
}

namespace {
// A byte a terminal or a printer would take as a code (below 32, and 127)
// is shown as "?": a record file may have been made by anything.
bool IsCode(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }

// Whether any of n bytes is a code, eight at a time: a byte below 32 or
// equal to 127 sets its top bit in the differences (in no byte below the
// first such one). bench/e2e, 3,000 people, under callgrind: the whole
// run 39.3 M instructions against 47.1 M byte by byte.
bool HasCodes(const char* p, int n) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kTops = kOnes * 0x80;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    std::memcpy(&w, p + i, 8);
    uint64_t del = w ^ (kOnes * 127);
    if ((((w - kOnes * 32) & ~w) | ((del - kOnes) & ~del)) & kTops) return true;
  }
  for (; i < n; i++)
    if (IsCode(p[i])) return true;
  return false;
}

template <int Cap>
void MaskCodes(FixedString<Cap>& s) {
  for (int i = 0; i < s.len; i++)
    if (IsCode(s.ch[i])) s.ch[i] = '?';
}

// The records of the individual file read and found to hold no code, while
// the file keeps its stamp: a chart reads each person several times.
// bench/e2e, 3,000 people, under callgrind: 28.3 M instructions against
// 35.2 M looking at every read.
struct CodeFree {
  uint32_t stamp = 0;
  uint64_t bits[kMaxRecords / 64] = {};
};
CodeFree codeFree;

// The texts of the current individual, each code shown as "?"; true when
// there was none.
bool MaskCurrentIndividual() {
  IndividualRecord& r = CurrentIndividual;
  bool clean = true;
  IndividualTexts(r, [&clean](auto& text) {
    if (HasCodes(text.ch, text.len)) {
      MaskCodes(text);
      clean = false;
    }
  });
  return clean;
}
}  // namespace

void ReadIndividual(int16_t n) {
  uint8_t bytes[kIndividualSize];
  RecordSeek(IndividualFile, n);
  RecordRead(IndividualFile, bytes);
  DecodeIndividual(bytes, CurrentIndividual);
  if (codeFree.stamp != IndividualFile.stamp) codeFree = {IndividualFile.stamp, {}};
  uint64_t& word = codeFree.bits[n / 64];
  const uint64_t bit = uint64_t{1} << (n % 64);
  if ((word & bit) == 0 && MaskCurrentIndividual()) word |= bit;
}

void ReadFamily(int16_t n) {
  uint8_t bytes[kFamilySize];
  RecordSeek(FamilyFile, n);
  RecordRead(FamilyFile, bytes);
  DecodeFamily(bytes, CurrentFamily);
}
