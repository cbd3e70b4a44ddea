// The printer the chart file was written for, as a reader of its byte
// stream: it keeps the printer's state (pitch, line spacing, superscript,
// print position on continuous paper) and hands out the printed text as runs
// of characters with their place on the paper. Knows nothing of drawing.
#pragma once
#include <cstddef>
#include <cstdint>

// Paper positions: vertical in 1/216 inch from the top of the first page,
// horizontal in 1/120 inch from the left margin of the print line.
constexpr int kUnitsPerInchV = 216;
constexpr int kUnitsPerInchH = 120;
constexpr int kPageLength = 11 * kUnitsPerInchV;  // fan-fold pages of 11 inches
constexpr int kLineWidth = 8 * kUnitsPerInchH;    // the carriage's 8-inch print line
constexpr int kDefaultSpacing = 36;               // 1/6 inch

// Character advance per pitch, in 1/120 inch: 10, 12 and 15 cpi, and
// compressed 17.14 and 20 cpi.
constexpr int kPitchPica = 12;
constexpr int kPitchElite = 10;
constexpr int kPitchFifteen = 8;
constexpr int kPitchCompressed = 7;
constexpr int kPitchCompressedElite = 6;

constexpr int kMaxStrips = 256;  // strips measured; later ones are only counted

enum PrintSize : uint8_t { kSizeNormal, kSizeSuperscript, kSizeSubscript };

// Characters printed side by side on one line in one style. The bytes are
// those of the stream (code page 437); blanks are included.
struct PrintRun {
  const uint8_t* text;
  int length;
  int32_t top;  // top of the line on the paper
  int32_t x;    // left edge of the first character
  int pitch;    // advance per character
  PrintSize size;
  int strip;       // strips are the stretches of paper between form feeds
  int32_t stripY;  // top of the line, measured from the top of its strip
};

struct PrinterReader {
  const uint8_t* data;
  size_t size;
  size_t at;
  int32_t y;  // top of the current line
  int32_t x;
  int spacing;  // line advance in 1/216 inch
  bool compressed;
  int basePitch;  // pica, elite or 15 cpi
  PrintSize sizeMode;
  int32_t paperEnd;                 // the furthest the paper has moved or been printed on
  int strip;                        // strips ended by a form feed so far
  int32_t stripTop;                 // where the current strip began
  bool stripUsed;                   // the current strip holds a line or a character
  int32_t stripLength[kMaxStrips];  // of each strip ended so far
  int32_t stripStart[kMaxStrips];   // where each strip ended so far began
};

void ReaderStart(PrinterReader& reader, const uint8_t* data, size_t size);

// The next run of printed characters; false when the stream is used up.
// Codes, line ends and form feeds between runs act on the state.
bool ReaderNextRun(PrinterReader& reader, PrintRun& run);

int ReaderPitch(const PrinterReader& reader);  // advance of the next character

// Pages of 11 inches that the paper has moved through so far, at least 1.
int ReaderPageCount(const PrinterReader& reader);

// Strips begun so far: those ended by a form feed and the one in progress
// when it holds anything. A stretch that holds nothing, as between two form
// feeds, is no strip.
int ReaderStripCount(const PrinterReader& reader);

// Paper length of strip k (0-based) from its top to the furthest point fed
// or printed on; 0 for a strip beyond kMaxStrips.
int32_t ReaderStripLength(const PrinterReader& reader, int k);

// Where strip k (0-based) begins on the paper; 0 for a strip beyond kMaxStrips.
int32_t ReaderStripTop(const PrinterReader& reader, int k);

// Reads a whole stream without drawing it, leaving the reader at its end.
void ReaderSkipAll(PrinterReader& reader);
