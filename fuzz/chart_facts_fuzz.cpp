// libFuzzer target: the chart reading of arbitrary bytes keeps its cells
// within their bounds, each first appearance a cell of the same record
// that is its own first, and the counts in order (people within the filled
// places, those within the places).
#include <cstdlib>

#include "pdf/chart_facts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ChartReading reading;
  ChartRead(data, size, 1 + size % 4, reading);
  if (reading.cellCount < 0 || reading.cellCount > kMaxChartCells || reading.cellCount > reading.nameLines) abort();
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    if (cell.ahnentafel < 0 || cell.ahnentafel >= 4096 || cell.page < 1 || cell.roomAfter < 0) abort();
    if (cell.first == -1) {
      if (cell.record > 0) abort();
      continue;
    }
    if (cell.first < 0 || cell.first >= reading.cellCount) abort();
    const ChartCell& first = reading.cells[cell.first];
    if (first.record != cell.record || first.first != cell.first) abort();
  }
  ChartCounts counts = CountChart(reading);
  if (counts.repeated > counts.people || counts.people > counts.filled || counts.filled > counts.places) abort();
  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsRead(data, size, facts);
  char text[256];
  ChartCountsText(facts, text, sizeof text);
  ShallowTreeHint(facts, text, sizeof text);
  return 0;
}
