// The line table of the spaced block, 37 steps in order. Every person has
// four lines: the name line, a line of connectors only, the birth and the
// death line, each of those two in its own superscript codes. The fill
// steps spread the groups apart and carry the connectors that cross them,
// so that the vertical lines run unbroken.
#include "chart/spaced_block.h"

#include "chart/block_lines.h"

namespace {
const BlockLine kSpacedBlock[] = {
    // The father's father (a) and the father (a/2).
    {kSpacingLess1, {kC1}},                                                       // 1
    {kOnce, {kC1, kSkipTwoColumns, NameOf(kA)}},                                  // 2
    {kOnce, {kC1, kSkipColumnAndCell, kBar}},                                     // 3
    {kOnce, {kC1, kSkipColumnAndCell, kBar, kSuperOn, BirthOf(kA), kSuperOff}},   // 4
    {kOnce, {kC1, kSkipColumnAndCell, kBar, kSuperOn, DeathOf(kA), kSuperOff}},   // 5
    {kSpacingLess4, {kC1, kSkipColumnAndCell, kBar}},                             // 6
    {kOnce, {kC1, kSkipColumn, NameOf(kHalfA), kBar}},                            // 7
    {kOnce, {kC1, kSkipCell, kBar, kSkipCell, kBar}},                             // 8
    {kOnce, {kC1, kSkipCell, kBar, kSuperOn, BirthOf(kHalfA), kSuperOff, kBar}},  // 9
    {kOnce, {kC1, kSkipCell, kBar, kSuperOn, DeathOf(kHalfA), kSuperOff, kBar}},  // 10
    {kSpacingLess4, {kC1, kSkipCell, kBar, kSkipCell, kBar}},                     // 11
    // The father's mother (a+1) and the first-column person (a/4).
    {kOnce, {kC1, kSkipCell, kBar, kSkipCell, kBar, NameOf(kA1)}},                    // 12
    {kOnce, {kC1, kSkipCell, kBar}},                                                  // 13
    {kOnce, {kC1, kSkipCell, kBar, kSkipColumn, kSuperOn, BirthOf(kA1), kSuperOff}},  // 14
    {kOnce, {kC1, kSkipCell, kBar, kSkipColumn, kSuperOn, DeathOf(kA1), kSuperOff}},  // 15
    {kSpacingLess4, {kC1, kSkipCell, kBar}},                                          // 16
    {kOnce, {kC1, NameOf(kQuarterA), kBar}},                                          // 17
    {kOnce, {kC2, kSkipCell, kBar}},                                                  // 18
    {kOnce, {kC2, kSuperOn, BirthOf(kQuarterA), kSuperOff, kBar}},                    // 19
    {kOnce, {kC2, kSuperOn, DeathOf(kQuarterA), kSuperOff, kBar}},                    // 20
    {kSpacingLess4, {kC2, kSkipCell, kBar}},                                          // 21
    // The mother's father (a+2) and the mother (a/2+1).
    {kOnce, {kC2, kSkipCell, kBar, kSkipColumn, NameOf(kA2)}},                            // 22
    {kOnce, {kC2, kSkipCell, kBar, kSkipCell, kBar}},                                     // 23
    {kOnce, {kC2, kSkipCell, kBar, kSkipCell, kBar, kSuperOn, BirthOf(kA2), kSuperOff}},  // 24
    {kOnce, {kC2, kSkipCell, kBar, kSkipCell, kBar, kSuperOn, DeathOf(kA2), kSuperOff}},  // 25
    {kSpacingLess4, {kC2, kSkipCell, kBar, kSkipCell, kBar}},                             // 26
    {kOnce, {kC2, kSkipCell, kBar, NameOf(kHalfA1), kBar}},                               // 27
    {kOnce, {kC2, kSkipColumnAndCell, kBar}},                                             // 28
    {kOnce, {kC2, kSkipColumn, kSuperOn, BirthOf(kHalfA1), kSuperOff, kBar}},             // 29
    {kOnce, {kC2, kSkipColumn, kSuperOn, DeathOf(kHalfA1), kSuperOff, kBar}},             // 30
    {kSpacingLess4, {kC2, kSkipColumnAndCell, kBar}},                                     // 31
    // The mother's mother (a+3).
    {kOnce, {kC2, kSkipColumnAndCell, kBar, NameOf(kA3)}},               // 32
    {kOnce, {kC2}},                                                      // 33
    {kOnce, {kC2, kSkipTwoColumns, kSuperOn, BirthOf(kA3), kSuperOff}},  // 34
    {kOnce, {kC2, kSkipTwoColumns, kSuperOn, DeathOf(kA3), kSuperOff}},  // 35
    {kSpacingLess4, {kC2}},                                              // 36
    {kOnce, {kC2}},                                                      // 37
};
}  // namespace

void PrintSpacedBlock(int16_t a, int16_t n) {
  int16_t base = PositionIn(kQuarterA, a);
  char c1 = a == 4 ? ' ' : ConnectorAbove(base);  // column 1 of the root's strip stays blank
  PrintBlockLines(kSpacedBlock, a, c1, ConnectorBelow(base), n);
}
