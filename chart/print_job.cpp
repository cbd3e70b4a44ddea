// The print job: the ancestor table of CurrentRecordNo, the chart output
// opened under the output name, the setup codes, the chosen strips each
// followed by a form feed and handed on whole, the reset codes, the close;
// then the hand-off of a ".PDF" or ".PNG" output to the renderer.
#include "chart/print_job.h"

#include "chart/blocks.h"
#include "chart/chart_output.h"
#include "chart/chart_pdf.h"
#include "chart/spaced_block.h"
#include "kit/screen_text.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/generations.h"
#include "run/settings.h"

namespace {
// Where " PRINTING " stands: over the notice of ShowWaitNotice, which it
// covers exactly.
constexpr uint8_t kNoticeColumn = 35;
constexpr uint8_t kNoticeRow = 13;

enum StripBlock : uint8_t { kBlockOf1, kBlockOf2, kBlockOf4, kBlockOf8, kBlockOf16, kSpacedBlock };

// One strip of a chart of a generation count: the superscript on code when
// the blocks write no codes of their own, then one block for every position
// a from first to last by step. Every strip of a chart is 2^(G-1) lines long.
struct StripPlanRow {
  uint8_t strip;
  int16_t generations;  // as the job prints them
  bool superscript;
  StripBlock block;
  int16_t first, last, step;
  int16_t spacing;  // n of the spaced block
};

const StripPlanRow kStripPlan[] = {
    {1, 6, false, kSpacedBlock, 4, 4, 4, 4},     {1, 9, false, kSpacedBlock, 4, 4, 4, 32},
    {1, 10, false, kSpacedBlock, 4, 4, 4, 64},   {1, 11, false, kSpacedBlock, 4, 4, 4, 128},
    {1, 12, false, kSpacedBlock, 4, 4, 4, 256},  {2, 6, true, kBlockOf4, 32, 60, 4, 0},
    {2, 9, false, kSpacedBlock, 32, 60, 4, 4},   {2, 10, false, kSpacedBlock, 32, 60, 4, 8},
    {2, 11, false, kSpacedBlock, 32, 60, 4, 16}, {2, 12, false, kSpacedBlock, 32, 60, 4, 32},
    {3, 9, true, kBlockOf4, 256, 508, 4, 0},     {3, 10, false, kBlockOf8, 256, 508, 4, 0},
    {3, 11, false, kBlockOf16, 256, 508, 4, 0},  {3, 12, false, kSpacedBlock, 256, 508, 4, 4},
    {4, 10, true, kBlockOf1, 512, 1023, 1, 0},   {4, 11, true, kBlockOf2, 1024, 2046, 2, 0},
    {4, 12, true, kBlockOf4, 2048, 4092, 4, 0},
};

void PrintBlock(StripBlock block, int16_t a, int16_t spacing) {
  switch (block) {
    case kBlockOf1: PrintBlock1(a); break;
    case kBlockOf2: PrintBlock2(a); break;
    case kBlockOf4: PrintBlock4(a); break;
    case kBlockOf8: PrintBlock8(a); break;
    case kBlockOf16: PrintBlock16(a); break;
    case kSpacedBlock: PrintSpacedBlock(a, spacing); break;
  }
}

void PrintStrip(int strip, int generations) {
  for (const StripPlanRow& row : kStripPlan) {
    if (row.strip != strip || row.generations != generations) continue;
    if (row.superscript) ChartCode(kSuperscriptOn);
    for (int a = row.first; a <= row.last; a += row.step) PrintBlock(row.block, static_cast<int16_t>(a), row.spacing);
  }
}

// Unless the compact chart was asked for on the command line, a
// six-generation chart takes the spacing of nine: it prints as the first
// two strips of the nine-generation chart.
int PrintedGenerations() {
  int chosen = RunSettings.generationCount;
  return chosen == 6 && !StartChoices.compact ? 9 : chosen;
}
}  // namespace

void PrintChart() {
  ConsoleClear();
  ShowWaitNotice();
  ConsoleShowNow();
  ClearAncestorTable();
  FillAncestors(CurrentRecordNo, 1);  // may end the program with the consistency stop
  WriteAt(" PRINTING ", StyleNotice, kNoticeColumn, kNoticeRow);
  ConsoleShowNow();

  char name[256];
  OutputFileName().CopyTo(name);
  OutputOpen(ChartOutput, ChartStreamName(name));
  ChartCode(kSpacingOn);
  ChartCode(kCompressedOn);
  ChartEndWrite();

  int strips = StripCount(RunSettings.generationCount);
  int printed = PrintedGenerations();
  for (int s = 1; s <= strips; s++) {
    if (RunSettings.pageChoice != 'A' && RunSettings.pageChoice != '0' + s) continue;
    PrintStrip(s, printed);
    ChartChar('\f');
    ChartEndWrite();
  }

  ConsoleClear();
  ChartCode(kSpacingOff);
  ChartCode(kCompressedOff);
  ChartCode(kSuperscriptOff);
  ChartEndWrite();
  OutputClose(ChartOutput);
  ChartOutputDone(name, RunSettings.generationCount, strips);
}
