// Chart output writing and the five fixed-height blocks, line by line as
// their line tables give them. Every cell text is read afresh.
#include "chart/blocks.h"

#include "chart/cells.h"
#include "flow/settings.h"
#include "kit/padding.h"

// Lays out small groups of ancestors as 1, 2, 4, 8 or 16 text lines. A block printer derives the
// base person and the base's parents from a by integer division, then fills each row with
// connectors, blanks and cell texts so that generations stay 44 characters apart. All bytes,
// printer codes and line ends included, pass through Put, which keeps ChartBytes in step with the
// output.
TextOutput ChartOutput;
long ChartBytes = 0;

namespace {
void Put(const char* bytes, int n) {
  OutputWrite(ChartOutput, bytes, n);
  ChartBytes += n;
}
}  // namespace

void ChartPut(const Text& text) { Put(text.Data(), text.Length()); }
void ChartChar(char c) { Put(&c, 1); }

// The width includes the character itself: 45 covers connector, empty cell and a blank next
// connector, while 44 stops after the cell so that a bar can follow; 89 and 88 do the same one
// column further on.
void ChartLead(char c, uint8_t width) {
  Text one;
  one.Append(c);
  ChartPut(PadRight(one, width));
}

void ChartCode(int index) {
  const PrinterCode& code = RunSettings.codes[index];
  Put(code.Data(), code.Length());
}

// Lines collect in the output's buffer; the print job hands them on at the
// end of every strip.
void ChartEndLine() { Put("\r\n", 2); }

void ChartEndWrite() { OutputEndWrite(ChartOutput); }

// Base 8 gets its bar below the name and base 9 above it, so the two blocks printed in turn form
// one unbroken line between the couple.
char ConnectorAbove(int16_t base) { return base % 2 != 0 ? '|' : ' '; }
char ConnectorBelow(int16_t base) { return base % 2 != 0 ? ' ' : '|'; }

namespace {
void N(int x) { ChartPut(NameLine(static_cast<int16_t>(x))); }
void L(int x) { ChartPut(LifeSpanLine(static_cast<int16_t>(x))); }
void B(int x) { ChartPut(EventLine(static_cast<int16_t>(x), 'B')); }
void D(int x) { ChartPut(EventLine(static_cast<int16_t>(x), 'D')); }
void SuperOn() { ChartCode(kSuperscriptOn); }
void SuperOff() { ChartCode(kSuperscriptOff); }
void Bar() { ChartChar('|'); }
void Blank() { ChartChar(' '); }
}  // namespace

void PrintBlock1(int16_t a) {
  char c1 = ConnectorAbove(a);
  ChartChar(c1); N(a); ChartEndLine();
}

// a must be even: 1024 gives base 512 with parents 1024 and 1025.
void PrintBlock2(int16_t a) {
  int b = a / 2;
  char c1 = ConnectorAbove(static_cast<int16_t>(b)), c2 = ConnectorBelow(static_cast<int16_t>(b));
  ChartChar(c1); N(b); Blank(); N(a); ChartEndLine();
  ChartChar(c2); L(b); Bar(); N(a + 1); ChartEndLine();
}

// a must be a multiple of 4: 32 gives base 8, its parents 16 and 17, and grandparents 32 to 35.
// The connector changes from c1 to c2 right after the base's name row.
void PrintBlock4(int16_t a) {
  int b = a / 4, f = a / 2, m = a / 2 + 1;
  char c1 = ConnectorAbove(static_cast<int16_t>(b)), c2 = ConnectorBelow(static_cast<int16_t>(b));
  ChartLead(c1, 45); N(f); Blank(); N(a); ChartEndLine();
  ChartChar(c1); N(b); Bar(); L(f); Bar(); N(a + 1); ChartEndLine();
  ChartChar(c2); B(b); Bar(); N(m); Blank(); N(a + 2); ChartEndLine();
  ChartChar(c2); D(b); Blank(); L(m); Bar(); N(a + 3); ChartEndLine();
}

void PrintBlock8(int16_t a) {
  int b = a / 4, f = a / 2, m = a / 2 + 1;
  char c1 = ConnectorAbove(static_cast<int16_t>(b)), c2 = ConnectorBelow(static_cast<int16_t>(b));
  SuperOn(); ChartLead(c1, 89); N(a); ChartEndLine();
  ChartLead(c1, 45); N(f); Bar(); L(a); ChartEndLine();
  ChartLead(c1, 44); Bar(); B(f); Bar(); N(a + 1); ChartEndLine();
  // Superscript is lifted for the base's name alone; it stays on past the block's end, and the
  // next block switches it on again.
  SuperOff(); ChartChar(c1); N(b); SuperOn(); Bar(); D(f); Blank(); L(a + 1); ChartEndLine();
  ChartLead(c2, 44); ChartLead('|', 45); N(a + 2); ChartEndLine();
  ChartChar(c2); B(b); Bar(); N(m); Bar(); L(a + 2); ChartEndLine();
  ChartChar(c2); D(b); Blank(); B(m); Bar(); N(a + 3); ChartEndLine();
  ChartLead(c2, 45); D(m); Blank(); L(a + 3); ChartEndLine();
}

void PrintBlock16(int16_t a) {
  int b = a / 4, f = a / 2, m = a / 2 + 1;
  char c1 = ConnectorAbove(static_cast<int16_t>(b)), c2 = ConnectorBelow(static_cast<int16_t>(b));
  ChartChar(c1); ChartEndLine();
  ChartLead(c1, 89); SuperOn(); N(a); ChartEndLine();
  ChartLead(c1, 88); Bar(); B(a); SuperOff(); ChartEndLine();
  ChartLead(c1, 45); N(f); Bar(); SuperOn(); D(a); SuperOff(); ChartEndLine();
  ChartLead(c1, 44); ChartLead('|', 44); Bar(); ChartEndLine();
  ChartLead(c1, 44); Bar(); SuperOn(); B(f); Bar(); N(a + 1); ChartEndLine();
  ChartLead(c1, 44); Bar(); D(f); Blank(); B(a + 1); SuperOff(); ChartEndLine();
  ChartChar(c1); N(b); ChartLead('|', 45); SuperOn(); D(a + 1); SuperOff(); ChartEndLine();
  ChartLead(c2, 44); Bar(); ChartEndLine();
  ChartChar(c2); SuperOn(); B(b); ChartLead('|', 45); N(a + 2); ChartEndLine();
  ChartChar(c2); D(b); ChartLead('|', 44); Bar(); B(a + 2); SuperOff(); ChartEndLine();
  // The bar before m ends the line that began below f's name; the following rows therefore leave
  // that connector blank.
  ChartLead(c2, 44); Bar(); N(m); Bar(); SuperOn(); D(a + 2); ChartEndLine();
  ChartLead(c2, 88); Bar(); ChartEndLine();
  ChartLead(c2, 45); B(m); Bar(); N(a + 3); ChartEndLine();
  ChartLead(c2, 45); D(m); Blank(); B(a + 3); ChartEndLine();
  ChartLead(c2, 89); D(a + 3); SuperOff(); ChartEndLine();
}
