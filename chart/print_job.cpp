// The print job: the ancestor table of CurrentRecordNo, the chart output
// opened under the output name, the setup codes, the chosen strips each
// followed by a form feed and handed on whole, the reset codes, the close;
// then the hand-off of a ".PDF" or ".PNG" output to the renderer.
#include "chart/print_job.h"

#include "chart/blocks.h"
#include "chart/chart_pdf.h"
#include "chart/spaced_block.h"
#include "flow/settings.h"
#include "kit/screen_text.h"
#include "pedigree/ancestors.h"
#include "platform/console.h"
#include "platform/system.h"
#include "screens/browse.h"

namespace {
void SuperscriptStrip() { ChartCode(kSuperscriptOn); }

// Strip s of a chart of G generations (G as the six-generation switch
// leaves it); every strip is 2^(G-1) lines long.
void PrintStrip(int s, int16_t g) {
  switch (s) {
    case 1:
      PrintSpacedBlock(4, Power(2, static_cast<int16_t>(g - 4)));
      break;
    case 2:
      if (g == 6) {
        SuperscriptStrip();
        for (int a = 32; a <= 60; a += 4) PrintBlock4(static_cast<int16_t>(a));
      } else {
        for (int a = 32; a <= 60; a += 4) PrintSpacedBlock(static_cast<int16_t>(a), Power(2, static_cast<int16_t>(g - 7)));
      }
      break;
    case 3:
      if (g == 9) SuperscriptStrip();
      for (int a = 256; a <= 508; a += 4) {
        if (g == 9) PrintBlock4(static_cast<int16_t>(a));
        else if (g == 10) PrintBlock8(static_cast<int16_t>(a));
        else if (g == 11) PrintBlock16(static_cast<int16_t>(a));
        else if (g == 12) PrintSpacedBlock(static_cast<int16_t>(a), Power(2, static_cast<int16_t>(g - 10)));
      }
      break;
    case 4:
      SuperscriptStrip();
      if (g == 10) for (int a = 512; a <= 1023; a++) PrintBlock1(static_cast<int16_t>(a));
      if (g == 11) for (int a = 1024; a <= 2046; a += 2) PrintBlock2(static_cast<int16_t>(a));
      if (g == 12) for (int a = 2048; a <= 4092; a += 4) PrintBlock4(static_cast<int16_t>(a));
      break;
  }
}
}  // namespace

void PrintChart() {
  ConsoleClear();
  WriteAt("WAIT . . .", StyleNotice, 35, 13);
  ConsoleShowNow();
  ClearAncestorTable();
  FillAncestors(CurrentRecordNo, 1);  // may end the program with the consistency stop
  WriteAt(" PRINTING ", StyleNotice, 35, 13);
  ConsoleShowNow();

  char name[13];
  RunSettings.outputName.CopyTo(name);
  OutputOpen(ChartOutput, ChartStreamName(name));
  ChartCode(kSpacingOn);
  ChartCode(kCompressedOn);
  ChartEndWrite();

  int strips = (RunSettings.generationCount + 2) / 3;
  int generations = RunSettings.generationCount;
  // Without parameters a six-generation chart takes the spacing of nine.
  if (RunSettings.generationCount == 6 && CommandWordCount() == 0) RunSettings.generationCount = 9;
  for (int s = 1; s <= strips; s++) {
    if (RunSettings.pageChoice != 'A' && RunSettings.pageChoice != '0' + s) continue;
    PrintStrip(s, RunSettings.generationCount);
    ChartChar('\f');
    ChartEndWrite();
  }

  ConsoleClear();
  ChartCode(kSpacingOff);
  ChartCode(kCompressedOff);
  ChartCode(kSuperscriptOff);
  ChartEndWrite();
  OutputClose(ChartOutput);
  ChartOutputDone(name, generations, strips);
}
