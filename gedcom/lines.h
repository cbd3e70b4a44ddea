// The GEDCOM input and its lines: the GEDCOM file taken whole (given back
// behind each sweep over it), its encoding (byte-order mark, zero bytes of
// UTF-16, or the header's "1 CHAR" value), the split at CR, LF, CR LF and
// LF CR up to Ctrl-Z or the end, and each line handed out as one value: its
// level, its tag, and its text in code page 437, converted when asked for.
#pragma once
#include <cstddef>
#include <cstdint>

#include "gedcom/charset.h"
#include "platform/text_input.h"

extern TextInput GedcomFile;  // opened by the program flow, read here

// One line of the input. The import reads its level, and its tag and text
// through LineTag and LineText; the other members are the splitter's.
struct GedcomLine {
  size_t start = 0;                // where the line begins in the input, for SeekLine
  int level = -1;                  // the value of its leading digits (up to 10000); -1 when there are none
  const uint8_t* bytes = nullptr;  // the line without its line end and its leading blanks and tabs
  size_t n = 0;
  bool plain = false;          // 8-bit input and every byte printable ASCII: the bytes are the text
  uint64_t tag = 0;            // see LineTag; 0 until known
  const char* text = nullptr;  // the text once converted
  int length = 0;
};

// A line's characters in code page 437 (at most 255) and their count.
struct LineChars {
  const char* ch;
  int len;
};

// A tag in the form LineTag gives: its six characters as one word.
constexpr uint64_t Tag(const char (&six)[7]) {
  uint64_t word = 0;
  for (int i = 5; i >= 0; i--) word = word << 8 | static_cast<uint8_t>(six[i]);
  return word;
}

constexpr size_t kGedcomInputLimit = size_t{1} << 30;  // of standard input, which is read whole
// A scoped enumeration, so that no caller can take it for a truth value.
enum class LinesStartResult {
  kStarted,
  kTooLarge,              // standard input beyond kGedcomInputLimit
  kArchiveWithoutGedcom,  // a GEDZIP archive without its gedcom.ged
  kArchiveTooLarge,       // its gedcom.ged beyond kGedcomInputLimit
  kArchiveUnreadable,     // begins as a zip archive, and cannot be read as one
};
// Takes the GEDCOM file whole and starts at its first line; of a GEDZIP
// archive (a file or standard input that begins as a zip archive does),
// at the first line of its gedcom.ged, read into memory held until
// LinesEnd.
LinesStartResult LinesStart();
void LinesEnd();
// The same over bytes held by the caller (the tests, the fuzz target),
// which are not given back.
void LinesStartBytes(const uint8_t* data, size_t size);
GedcomEncoding LinesEncoding();
// The next line; false at the end of the input.
bool NextLine(GedcomLine& line);
// The next line of level 0, the others passed over unsplit where the input
// allows; false at the end of the input.
bool NextRecordLine(GedcomLine& line);
// Goes past the header line of the record that starts at offset: at once
// when the lines of the record before ended at it, else by splitting it.
void EnterRecord(size_t offset);
// Keeps the header line just split for EnterRecord.
void HoldHeader(const GedcomLine& header);
// The next line of the record entered; false at the next record's header
// line (kept for EnterRecord) and at the end of the input.
inline bool NextLineOfRecord(GedcomLine& line) {
  if (!NextLine(line)) return false;
  if (line.level != 0) return true;
  HoldHeader(line);
  return false;
}
// The next line is the first one again, or the one that starts at offset
// (a line's start). The
// memory of the input behind the place of each sweep is given back.
void RewindLines();
void SeekLine(size_t offset);
// While off, nothing is given back: for reads that jump about the input
// (the rows and links of a large file), which would else give back and
// read again the same pages.
void GiveBackBehindSweeps(bool on);
// The line's first six characters in code page 437, level included, as one
// word, filled with blanks when the line is shorter: Tag("1 NAME"); a line
// that is exactly "1 CHR" has the tag Tag("1 CHR "). Known without the
// conversion for most lines.
uint64_t TagByConversion(GedcomLine& line);
inline uint64_t LineTag(GedcomLine& line) { return line.tag ? line.tag : TagByConversion(line); }
// The whole line in code page 437, cut to 255 characters: the line's own
// bytes when they are its text, else its conversion, which stays valid
// until the next line is converted.
LineChars TextByConversion(GedcomLine& line);
// A plain line read in place: bench/import, 32,000 people, 26 ms against 43 ms converting every line.
inline LineChars LineText(GedcomLine& line) {
  if (!line.plain) return TextByConversion(line);
  return {reinterpret_cast<const char*>(line.bytes), line.n > 255 ? 255 : static_cast<int>(line.n)};
}

// How 8-bit input is split: sixteen bytes at a time where the machine can
// (the lines of level 0 found thirty-two at a time where the processor
// has AVX2), sixteen at a time only, or byte by byte. The tests hold them
// to each other.
enum LineSplitter : uint8_t { kSplitByBlocks, kSplitBySixteen, kSplitByBytes };
void UseLineSplitter(LineSplitter splitter);
