// The individual file "INDV.PED" (190-byte IndividualRecord) and the family
// file "FAMILY.PED" (7-byte FamilyRecord): record layouts encoded field by
// field little endian, the current record buffers, the blank gap fillers,
// the gap-filling stores and the checked keyed reads.
#pragma once
#include <cstdint>

#include "platform/fixed_string.h"
#include "platform/record_file.h"

constexpr int kIndividualSize = 190;
constexpr int kFamilySize = 7;
extern const char kIndividualFileName[];  // "INDV.PED"
extern const char kFamilyFileName[];      // "FAMILY.PED"

struct IndividualRecord {
  int16_t number;
  FixedString<34> name;
  FixedString<4> birthYear, deathYear, christeningYear;
  FixedString<33> birthPlace, deathPlace, christeningPlace, residencePlace;
  int16_t parentFamily;
};

struct FamilyRecord {
  int16_t number;
  int16_t husband;
  int16_t wife;
  uint8_t childCount;
};

extern IndividualRecord CurrentIndividual;
extern FamilyRecord CurrentFamily;
extern IndividualRecord BlankIndividual;
extern FamilyRecord BlankFamily;
extern RecordFile IndividualFile;
extern RecordFile FamilyFile;

void EncodeIndividual(const IndividualRecord& r, uint8_t* bytes);  // 190 bytes
void DecodeIndividual(const uint8_t* bytes, IndividualRecord& r);
void EncodeFamily(const FamilyRecord& r, uint8_t* bytes);  // 7 bytes
void DecodeFamily(const uint8_t* bytes, FamilyRecord& r);

void ClearIndividual();
void ClearFamily();
// Begin the individual or the family part of an import: the current record
// cleared and copied to the gap filler, and the out-of-sequence tone due
// again (it sounds once per part).
void StartIndividualPart();
void StartFamilyPart();
bool StoreIndividual(int16_t n);
bool StoreFamily(int16_t n);
// Reads record n into CurrentIndividual; bytes below 32 and 127 in its
// texts come out as "?", so that a crafted file sends no codes to the
// terminal or the printer.
void ReadIndividual(int16_t n);
void ReadFamily(int16_t n);
inline long IndividualCount() { return RecordCount(IndividualFile); }
inline long FamilyCount() { return RecordCount(FamilyFile); }
