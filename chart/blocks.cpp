// The line tables of the fixed-height blocks, one row a printed line. The
// block of 1 line covers position a, that of 2 lines a/2, a and a+1, the
// others a/4, a/2 and a/2+1, and a to a+3.
#include "chart/blocks.h"

#include "chart/block_lines.h"

namespace {
const BlockLine kBlock1[] = {
    {kOnce, {kC1, NameOf(kA)}},
};

const BlockLine kBlock2[] = {
    {kOnce, {kC1, NameOf(kHalfA), kBlank, NameOf(kA)}},
    {kOnce, {kC2, LifeSpanOf(kHalfA), kBar, NameOf(kA1)}},
};

// Writes no printer codes: the strips that print it switch superscript on.
const BlockLine kBlock4[] = {
    {kOnce, {kC1, kSkipColumn, NameOf(kHalfA), kBlank, NameOf(kA)}},
    {kOnce, {kC1, NameOf(kQuarterA), kBar, LifeSpanOf(kHalfA), kBar, NameOf(kA1)}},
    {kOnce, {kC2, BirthOf(kQuarterA), kBar, NameOf(kHalfA1), kBlank, NameOf(kA2)}},
    {kOnce, {kC2, DeathOf(kQuarterA), kBlank, LifeSpanOf(kHalfA1), kBar, NameOf(kA3)}},
};

// All in superscript but the name line of a/4; leaves superscript on.
const BlockLine kBlock8[] = {
    {kOnce, {kSuperOn, kC1, kSkipTwoColumns, NameOf(kA)}},
    {kOnce, {kC1, kSkipColumn, NameOf(kHalfA), kBar, LifeSpanOf(kA)}},
    {kOnce, {kC1, kSkipCell, kBar, BirthOf(kHalfA), kBar, NameOf(kA1)}},
    {kOnce, {kSuperOff, kC1, NameOf(kQuarterA), kSuperOn, kBar, DeathOf(kHalfA), kBlank, LifeSpanOf(kA1)}},
    {kOnce, {kC2, kSkipCell, kBar, kSkipColumn, NameOf(kA2)}},
    {kOnce, {kC2, BirthOf(kQuarterA), kBar, NameOf(kHalfA1), kBar, LifeSpanOf(kA2)}},
    {kOnce, {kC2, DeathOf(kQuarterA), kBlank, BirthOf(kHalfA1), kBar, NameOf(kA3)}},
    {kOnce, {kC2, kSkipColumn, DeathOf(kHalfA1), kBlank, LifeSpanOf(kA3)}},
};

// The name lines of a/4, a/2 and a/2+1 in normal size, all else in
// superscript; ends with superscript off.
const BlockLine kBlock16[] = {
    {kOnce, {kC1}},
    {kOnce, {kC1, kSkipTwoColumns, kSuperOn, NameOf(kA)}},
    {kOnce, {kC1, kSkipColumnAndCell, kBar, BirthOf(kA), kSuperOff}},
    {kOnce, {kC1, kSkipColumn, NameOf(kHalfA), kBar, kSuperOn, DeathOf(kA), kSuperOff}},
    {kOnce, {kC1, kSkipCell, kBar, kSkipCell, kBar}},
    {kOnce, {kC1, kSkipCell, kBar, kSuperOn, BirthOf(kHalfA), kBar, NameOf(kA1)}},
    {kOnce, {kC1, kSkipCell, kBar, DeathOf(kHalfA), kBlank, BirthOf(kA1), kSuperOff}},
    {kOnce, {kC1, NameOf(kQuarterA), kBar, kSkipColumn, kSuperOn, DeathOf(kA1), kSuperOff}},
    {kOnce, {kC2, kSkipCell, kBar}},
    {kOnce, {kC2, kSuperOn, BirthOf(kQuarterA), kBar, kSkipColumn, NameOf(kA2)}},
    {kOnce, {kC2, DeathOf(kQuarterA), kBar, kSkipCell, kBar, BirthOf(kA2), kSuperOff}},
    {kOnce, {kC2, kSkipCell, kBar, NameOf(kHalfA1), kBar, kSuperOn, DeathOf(kA2)}},
    {kOnce, {kC2, kSkipColumnAndCell, kBar}},
    {kOnce, {kC2, kSkipColumn, BirthOf(kHalfA1), kBar, NameOf(kA3)}},
    {kOnce, {kC2, kSkipColumn, DeathOf(kHalfA1), kBlank, BirthOf(kA3)}},
    {kOnce, {kC2, kSkipTwoColumns, DeathOf(kA3), kSuperOff}},
};

// The connector characters follow the block's first-column position.
template <int Count>
void PrintFixedBlock(const BlockLine (&lines)[Count], int16_t a, BlockPosition base) {
  int16_t b = PositionIn(base, a);
  PrintBlockLines(lines, a, ConnectorAbove(b), ConnectorBelow(b), 1);
}
}  // namespace

void PrintBlock1(int16_t a) { PrintFixedBlock(kBlock1, a, kA); }
void PrintBlock2(int16_t a) { PrintFixedBlock(kBlock2, a, kHalfA); }
void PrintBlock4(int16_t a) { PrintFixedBlock(kBlock4, a, kQuarterA); }
void PrintBlock8(int16_t a) { PrintFixedBlock(kBlock8, a, kQuarterA); }
void PrintBlock16(int16_t a) { PrintFixedBlock(kBlock16, a, kQuarterA); }
