// The chart as one self-contained HTML file: the strips side by side as
// the poster has them, each page edged and labelled as in the PDF, every
// character where the PDF puts it (as SVG text), the vertical connectors as
// lines, each filled cell one element with its record and ahnentafel
// numbers, the cover's facts in a side panel, and an inline script for
// zoom, pan, find and follow. Needs no drawing library.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pdf/chart_facts.h"

// The most text elements one file holds; what lies beyond is not written.
constexpr long kMaxHtmlTexts = 200000;

struct HtmlReport {
  int cells;          // filled cells written as elements
  long texts;         // text elements written
  long textsDropped;  // beyond kMaxHtmlTexts
  long bytes;         // written
  int writeError;     // errno of the first failed write, 0 when none
};

// Writes the view of the chart stream to fd; false when a write failed
// (report.writeError says why).
bool WriteChartHtml(const uint8_t* data, size_t size, int fd, const ChartFacts& facts, HtmlReport& report);

// True for an output name that ends in ".HTM" or ".HTML", in any case.
bool IsHtmlName(const char* name);
