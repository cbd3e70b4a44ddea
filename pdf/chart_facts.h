// What a chart stream tells of its chart, for the cover and the page
// labels: the root's name, the generation count, the cells filled and
// empty, and how deep the tree goes; plus the date of printing.
#pragma once
#include <cstddef>
#include <cstdint>

// What is known of the chart in the stream. The caller fills what it
// knows (the rest zero or empty, as ChartFactsClear leaves it);
// ReadChartFacts fills the rest from the stream.
struct ChartFacts {
  char rootName[128];  // UTF-8; "" when not known
  char date[16];       // date of printing, "2024-05-01"
  int generations;     // of the chart; 0 when not known
  int firstStrip;      // chart number of the stream's first strip (1 unless one strip alone)
  int stripTotal;      // strips of the whole chart; 0: those in the stream
  int people;          // cells that show a person
  int places;          // cells, filled or empty
  int depth;           // the deepest generation that shows a person
};

void ChartFactsClear(ChartFacts& facts);
// Today's date, or WALLCHART_DATE from the environment when it is set.
void ChartFactsToday(ChartFacts& facts);
// Scans the stream's cells: the root's name from the first name line of
// the first strip, people, places and depth from every name line (a name
// line is a 43-character cell at one of the three generation columns).
void ChartFactsRead(const uint8_t* data, size_t size, ChartFacts& facts);

// The one-line hint of a tree much shallower than its chart ("this tree
// fills 3 of 12 generations; a 6-generation chart needs 2 pages a strip"),
// or "" when the chart fits the tree.
void ShallowTreeHint(const ChartFacts& facts, char* out, size_t capacity);
