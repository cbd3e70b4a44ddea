// The notation of the block line tables and the one printer that reads
// them, for the fixed-height blocks and the spaced block. A line is a row
// of pieces written left to right, then CR LF: the block's two connector
// characters, "|", runs of blanks, the superscript codes, and the cell
// texts of the block's positions. Included by the block tables only.
#pragma once
#include <cstdint>

#include "chart/grid.h"

// The positions of a block, from its argument position a.
enum BlockPosition : uint8_t {
  kA,         // a
  kA1,        // a+1
  kA2,        // a+2
  kA3,        // a+3
  kHalfA,     // a/2
  kHalfA1,    // a/2+1
  kQuarterA,  // a/4
};

enum PieceKind : uint8_t {
  kPieceNone,  // ends a row shorter than kPiecesPerLine
  kPieceC1,    // the connector above the base person's name line
  kPieceC2,    // the connector below it
  kPieceBar,
  kPieceBlanks,
  kPieceSuperscriptOn,
  kPieceSuperscriptOff,
  kPieceName,
  kPieceLifeSpan,
  kPieceBirth,
  kPieceDeath,
};

struct Piece {
  PieceKind kind;
  uint8_t value;  // the count of blanks, or the BlockPosition of a cell text
};

constexpr Piece kC1{kPieceC1, 0};
constexpr Piece kC2{kPieceC2, 0};
constexpr Piece kBar{kPieceBar, 0};
constexpr Piece kSuperOn{kPieceSuperscriptOn, 0};
constexpr Piece kSuperOff{kPieceSuperscriptOff, 0};
constexpr Piece kBlank{kPieceBlanks, 1};
// The runs of blanks that leave grid columns empty: a cell; a cell and the
// connector after it (one generation column); one and a half; two.
constexpr Piece kSkipCell{kPieceBlanks, kCellWidth};
constexpr Piece kSkipColumn{kPieceBlanks, kColumnWidth};
constexpr Piece kSkipColumnAndCell{kPieceBlanks, kColumnWidth + kCellWidth};
constexpr Piece kSkipTwoColumns{kPieceBlanks, 2 * kColumnWidth};

constexpr Piece NameOf(BlockPosition x) { return {kPieceName, x}; }
constexpr Piece LifeSpanOf(BlockPosition x) { return {kPieceLifeSpan, x}; }
constexpr Piece BirthOf(BlockPosition x) { return {kPieceBirth, x}; }
constexpr Piece DeathOf(BlockPosition x) { return {kPieceDeath, x}; }

// How often a line is written: once, or as fill lines of the spaced block
// with spacing n, n-1 or n-4 times (none when that is 0 or less).
enum LineRepeat : uint8_t { kOnce, kSpacingLess1, kSpacingLess4 };

constexpr int kPiecesPerLine = 8;

struct BlockLine {
  LineRepeat times;
  Piece pieces[kPiecesPerLine];
};

// The connector rule: the base is the block's first-column position; a
// mother's block (odd base) carries the line from the top down to her name
// line, a father's block from below his name line to the bottom.
constexpr char ConnectorAbove(int16_t base) { return base % 2 != 0 ? '|' : ' '; }
constexpr char ConnectorBelow(int16_t base) { return base % 2 != 0 ? ' ' : '|'; }

int16_t PositionIn(BlockPosition x, int16_t a);

// Writes the lines in order for argument position a, with connector
// characters c1 and c2 and spacing n. Every cell text is read afresh.
void PrintBlockLines(const BlockLine* lines, int count, int16_t a, char c1, char c2, int16_t n);

template <int Count>
void PrintBlockLines(const BlockLine (&lines)[Count], int16_t a, char c1, char c2, int16_t n) {
  PrintBlockLines(lines, Count, a, c1, c2, n);
}
