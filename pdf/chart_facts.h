// What a chart stream tells of its chart, for the cover, the page labels
// and the marks of repeated ancestors: its cells with their record and
// ancestor numbers and places on the paper, the first appearance of each
// record, the counts (places, filled, people, people repeated), the root's
// name and how deep the tree goes; plus the date of printing.
#pragma once
#include <cstddef>
#include <cstdint>

// One cell of the chart as the stream prints it: its name line and where
// it stands, on the paper and in the ancestor numbering.
struct ChartCell {
  uint8_t nameLine[43];  // the cell's name line, code page 437
  int32_t record;        // record number in the cell; -1 for an empty cell, 0 when it shows none
  int ahnentafel;        // 1 the root, 2k and 2k + 1 the parents of k; 0 past the chart's places
  int generation;        // 1 for the root's column
  int strip;             // chart strip, from 1
  int page;              // page of its strip, from 1
  int32_t top;           // top of the name line on the paper, in 1/216 inch
  int32_t stripY;        // the same from the top of its strip
  int32_t x;             // left edge of the cell in 1/120 inch from the print line's margin
  int pitch;             // advance of one of its characters, in 1/120 inch
  int32_t roomAfter;     // blank print line after the cell and its connector column, in 1/120 inch
  int first;             // index in the reading of the first appearance of its record, in ahnentafel
                         // order (itself when it is the first); -1 for an empty cell or one without a number
};

// Cells kept of one stream; a chart of 12 generations has 4,095.
constexpr int kMaxChartCells = 8192;

// The cells of a chart stream in the order it prints them.
struct ChartReading {
  int cellCount;   // cells kept
  int nameLines;   // every name line of the stream, those beyond kMaxChartCells included
  int emptyLines;  // of those, the empty ones
  int strips;      // strips of the stream
  ChartCell cells[kMaxChartCells];
};

// Reads the cells of a stream whose first strip is strip firstStrip of the
// chart (1 unless one strip is printed alone). A name line is a
// 43-character cell at one of the three generation columns; the cells of a
// column are numbered in the order they stand, top to bottom.
void ChartRead(const uint8_t* data, size_t size, int firstStrip, ChartReading& reading);

// What the cells add up to.
struct ChartCounts {
  int places;       // cells, filled or empty
  int filled;       // cells that show a person
  int people;       // distinct people in them (by record number)
  int repeated;     // people who stand in more than one cell
  int depth;        // the deepest generation that shows a person
  int generations;  // the deepest generation column with a cell
};

ChartCounts CountChart(const ChartReading& reading);

// The root's name (UTF-8) from the first name line of strip 1, or "" when
// the reading holds no filled cell of strip 1's first column.
void ChartRootName(const ChartReading& reading, char* out, size_t capacity);

// What is known of the chart in the stream. The caller fills what it
// knows (the rest zero or empty, as ChartFactsClear leaves it);
// ReadChartFacts fills the rest from the stream.
struct ChartFacts {
  char rootName[128];  // UTF-8; "" when not known
  char date[16];       // date of printing, "2024-05-01"
  int generations;     // of the chart; 0 when not known
  int firstStrip;      // chart number of the stream's first strip; 0: found from the stream
  int stripTotal;      // strips of the whole chart; 0: those in the stream, or not known
  int people;          // distinct people in the cells
  int filled;          // cells that show a person
  int repeated;        // people who stand in more than one cell
  int places;          // cells, filled or empty
  int depth;           // the deepest generation that shows a person
  int streamStrips;    // strips in the stream
  int treeDepth;       // the deepest generation of the whole chart that shows a person; 0 when not known
};

// True when the stream holds one strip of a chart of more.
bool ChartFactsOneStrip(const ChartFacts& facts);

void ChartFactsClear(ChartFacts& facts);
// Today's date, or WALLCHART_DATE from the environment when it is set.
void ChartFactsToday(ChartFacts& facts);
// Reads the stream's cells (ChartRead) for the counts, the depth, the
// generation count and, unless the caller knows them, the root's name and
// (from a stream of the whole chart) the tree's depth.
void ChartFactsRead(const uint8_t* data, size_t size, ChartFacts& facts);

// The counts as the cover gives them: "The chart has 4,095 places: 357
// filled by 163 people; 41 people appear more than once." ("This strip
// has" for one strip of many).
void ChartCountsText(const ChartFacts& facts, char* out, size_t capacity);

// The one-line hint of a tree much shallower than its chart ("this tree
// fills 3 of 12 generations; a 6-generation chart needs 2 pages a strip"),
// or "" when the chart fits the tree or the tree's depth is not known.
void ShallowTreeHint(const ChartFacts& facts, char* out, size_t capacity);
