// libFuzzer target: the HTML view of arbitrary bytes must be written whole,
// with no more cells than the reading holds and within its text cap.
#include <fcntl.h>

#include <cstdlib>

#include "pdf/chart_html.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int sink = open("/dev/null", O_WRONLY);
  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsRead(data, size, facts);
  HtmlReport report;
  if (!WriteChartHtml(data, size, sink, facts, report)) abort();
  if (report.cells > facts.filled || report.texts > kMaxHtmlTexts || report.bytes <= 0) abort();
  return 0;
}
