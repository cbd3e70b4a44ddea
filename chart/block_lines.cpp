// The printer of the block line tables.
#include "chart/block_lines.h"

#include "chart/cells.h"
#include "chart/chart_output.h"
#include "run/settings.h"

// Turns rows of table data into chart output. PrintBlockLines repeats a row as its rule says,
// writes its pieces left to right and closes it with CR LF. Cell positions are derived from the
// argument a only while printing, so one table serves different blocks of the same shape.
int16_t PositionIn(BlockPosition x, int16_t a) {
  switch (x) {
    case kA: return a;
    case kA1: return static_cast<int16_t>(a + 1);
    case kA2: return static_cast<int16_t>(a + 2);
    case kA3: return static_cast<int16_t>(a + 3);
    case kHalfA: return static_cast<int16_t>(a / 2);
    case kHalfA1: return static_cast<int16_t>(a / 2 + 1);
    case kQuarterA: return static_cast<int16_t>(a / 4);
  }
  return a;
}

namespace {
int16_t Of(Piece piece, int16_t a) { return PositionIn(static_cast<BlockPosition>(piece.value), a); }

void PrintPiece(Piece piece, int16_t a, char c1, char c2) {
  switch (piece.kind) {
    case kPieceNone: break;
    case kPieceC1: ChartChar(c1); break;
    case kPieceC2: ChartChar(c2); break;
    case kPieceBar: ChartChar('|'); break;
    case kPieceBlanks: ChartBlanks(piece.value); break;
    case kPieceSuperscriptOn: ChartCode(kSuperscriptOn); break;
    case kPieceSuperscriptOff: ChartCode(kSuperscriptOff); break;
    case kPieceName: ChartPut(NameLine(Of(piece, a))); break;
    case kPieceLifeSpan: ChartPut(LifeSpanLine(Of(piece, a))); break;
    case kPieceBirth: ChartPut(EventLine(Of(piece, a), 'B')); break;
    case kPieceDeath: ChartPut(EventLine(Of(piece, a), 'D')); break;
  }
}

// With n = 4 the two spaced rules give 3 and 0 lines; a result of zero or less makes the caller's
// loop skip the row.
int TimesOf(LineRepeat times, int16_t n) {
  switch (times) {
    case kOnce: return 1;
    case kSpacingLess1: return n - 1;
    case kSpacingLess4: return n - 4;
  }
  return 1;
}
}  // namespace

void PrintBlockLines(const BlockLine* lines, int count, int16_t a, char c1, char c2, int16_t n) {
  for (const BlockLine* line = lines; line < lines + count; line++) {
    for (int t = TimesOf(line->times, n); t > 0; t--) {
      for (const Piece& piece : line->pieces) {
        // Leaves only the loop over pieces, so the CR LF below is still written and a row without
        // pieces becomes an empty line. A row using all eight slots needs no end marker.
        if (piece.kind == kPieceNone) break;
        PrintPiece(piece, a, c1, c2);
      }
      ChartEndLine();
    }
  }
}
