// PrintSpacedBlock: the 37 steps of its line table in order, the fill steps
// repeated so that the vertical connector lines run unbroken.
#include "chart/spaced_block.h"

#include "chart/blocks.h"
#include "chart/cells.h"
#include "flow/settings.h"

namespace {
void N(int x) { ChartPut(NameLine(static_cast<int16_t>(x))); }
void B(int x) { ChartPut(EventLine(static_cast<int16_t>(x), 'B')); }
void D(int x) { ChartPut(EventLine(static_cast<int16_t>(x), 'D')); }
void Bar() { ChartChar('|'); }

// A birth or death text wrapped in its own superscript codes.
template <typename Piece>
void Superscript(Piece piece) {
  ChartCode(kSuperscriptOn);
  piece();
  ChartCode(kSuperscriptOff);
}

// The fill lines: count of them, none when count is 0 or less.
template <typename Line>
void Repeat(int count, Line line) {
  for (int i = 0; i < count; i++) {
    line();
    ChartEndLine();
  }
}
}  // namespace

void PrintSpacedBlock(int16_t a, int16_t n) {
  int b = a / 4, f = a / 2, m = a / 2 + 1;
  char c1 = a == 4 ? ' ' : ConnectorAbove(static_cast<int16_t>(b));
  char c2 = ConnectorBelow(static_cast<int16_t>(b));
  int fill = n - 4;

  // The father's father (a) and the father (a/2).
  Repeat(n - 1, [&] { ChartChar(c1); });                                                      // 1
  Repeat(1, [&] { ChartLead(c1, 89); N(a); });                                                // 2
  Repeat(1, [&] { ChartLead(c1, 88); Bar(); });                                               // 3
  Repeat(1, [&] { ChartLead(c1, 88); Bar(); Superscript([&] { B(a); }); });                   // 4
  Repeat(1, [&] { ChartLead(c1, 88); Bar(); Superscript([&] { D(a); }); });                   // 5
  Repeat(fill, [&] { ChartLead(c1, 88); Bar(); });                                            // 6
  Repeat(1, [&] { ChartLead(c1, 45); N(f); Bar(); });                                         // 7
  Repeat(1, [&] { ChartLead(c1, 44); ChartLead('|', 44); Bar(); });                           // 8
  Repeat(1, [&] { ChartLead(c1, 44); Bar(); Superscript([&] { B(f); }); Bar(); });            // 9
  Repeat(1, [&] { ChartLead(c1, 44); Bar(); Superscript([&] { D(f); }); Bar(); });            // 10
  Repeat(fill, [&] { ChartLead(c1, 44); ChartLead('|', 44); Bar(); });                        // 11
  // The father's mother (a+1) and the first-column person (a/4).
  Repeat(1, [&] { ChartLead(c1, 44); ChartLead('|', 44); Bar(); N(a + 1); });                 // 12
  Repeat(1, [&] { ChartLead(c1, 44); Bar(); });                                               // 13
  Repeat(1, [&] { ChartLead(c1, 44); ChartLead('|', 45); Superscript([&] { B(a + 1); }); });  // 14
  Repeat(1, [&] { ChartLead(c1, 44); ChartLead('|', 45); Superscript([&] { D(a + 1); }); });  // 15
  Repeat(fill, [&] { ChartLead(c1, 44); Bar(); });                                            // 16
  Repeat(1, [&] { ChartChar(c1); N(b); Bar(); });                                             // 17
  Repeat(1, [&] { ChartLead(c2, 44); Bar(); });                                               // 18
  Repeat(1, [&] { ChartChar(c2); Superscript([&] { B(b); }); Bar(); });                       // 19
  Repeat(1, [&] { ChartChar(c2); Superscript([&] { D(b); }); Bar(); });                       // 20
  Repeat(fill, [&] { ChartLead(c2, 44); Bar(); });                                            // 21
  // The mother's father (a+2) and the mother (a/2+1).
  Repeat(1, [&] { ChartLead(c2, 44); ChartLead('|', 45); N(a + 2); });                        // 22
  Repeat(1, [&] { ChartLead(c2, 44); ChartLead('|', 44); Bar(); });                           // 23
  Repeat(1, [&] { ChartLead(c2, 44); ChartLead('|', 44); Bar(); Superscript([&] { B(a + 2); }); });  // 24
  Repeat(1, [&] { ChartLead(c2, 44); ChartLead('|', 44); Bar(); Superscript([&] { D(a + 2); }); });  // 25
  Repeat(fill, [&] { ChartLead(c2, 44); ChartLead('|', 44); Bar(); });                        // 26
  Repeat(1, [&] { ChartLead(c2, 44); Bar(); N(m); Bar(); });                                  // 27
  Repeat(1, [&] { ChartLead(c2, 88); Bar(); });                                               // 28
  Repeat(1, [&] { ChartLead(c2, 45); Superscript([&] { B(m); }); Bar(); });                   // 29
  Repeat(1, [&] { ChartLead(c2, 45); Superscript([&] { D(m); }); Bar(); });                   // 30
  Repeat(fill, [&] { ChartLead(c2, 88); Bar(); });                                            // 31
  // The mother's mother (a+3).
  Repeat(1, [&] { ChartLead(c2, 88); Bar(); N(a + 3); });                                     // 32
  Repeat(1, [&] { ChartChar(c2); });                                                          // 33
  Repeat(1, [&] { ChartLead(c2, 89); Superscript([&] { B(a + 3); }); });                      // 34
  Repeat(1, [&] { ChartLead(c2, 89); Superscript([&] { D(a + 3); }); });                      // 35
  Repeat(fill, [&] { ChartChar(c2); });                                                       // 36
  Repeat(1, [&] { ChartChar(c2); });                                                          // 37
}
