// The cell scan: the printed lines are put together from the reader's runs
// in one line buffer, and each finished line is looked at in its three
// generation columns (a connector column, then a 43-character cell). The
// first appearances come from one sort of the cells by record number and
// ahnentafel number.
#include "pdf/chart_facts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pdf/printer_reader.h"
#include "platform/cp437.h"
#include "platform/numbers.h"

namespace {

constexpr int kCellWidth = 43;
constexpr int kColumnWidth = 44;  // connector and cell
constexpr int kLineColumns = kLineWidth / kPitchCompressedElite;

struct LineScan {
  uint8_t text[kLineColumns];
  int strip;
  int32_t top;
  int32_t stripY;
  int pitch;  // of the line's first run
  bool open;
};

bool Digit(uint8_t c) { return c >= '0' && c <= '9'; }

// A number in 5 columns with underscores in front, or 5 underscores.
bool NumberField(const uint8_t* t) {
  int i = 0;
  while (i < 5 && t[i] == '_') i++;
  if (i == 5) return true;
  for (; i < 5; i++)
    if (!Digit(t[i])) return false;
  return true;
}

// A name line: 32 name columns, the record number, then ">" and the parent
// family's number or 6 underscores.
bool NameLine(const uint8_t* cell) {
  if (!NumberField(cell + 32)) return false;
  if (cell[37] == '>') return NumberField(cell + 38);
  for (int i = 37; i < kCellWidth; i++)
    if (cell[i] != '_') return false;
  return true;
}

bool EmptyCell(const uint8_t* cell) {
  for (int i = 0; i < kCellWidth; i++)
    if (cell[i] != '_') return false;
  return true;
}

int32_t RecordNumber(const uint8_t* cell) {
  int32_t number = 0;
  for (int i = 32; i < 37; i++)
    if (Digit(cell[i])) number = number * 10 + (cell[i] - '0');
  return number;
}

constexpr int kMaxGenerations = 12;

// The line being put together, and the cells counted so far in each
// generation column, which number the next cell of that column.
struct Scan {
  LineScan line;
  int firstStrip;
  int inColumn[kMaxGenerations + 1];
};

void FinishLine(Scan& scan, ChartReading& reading) {
  LineScan& line = scan.line;
  if (!line.open) return;
  line.open = false;
  for (int k = 0; k < 3; k++) {
    const uint8_t* text = line.text + 1 + k * kColumnWidth;
    if (!NameLine(text)) continue;
    bool empty = EmptyCell(text);
    reading.nameLines++;
    if (empty) reading.emptyLines++;
    if (reading.cellCount >= kMaxChartCells) continue;
    ChartCell& cell = reading.cells[reading.cellCount++];
    std::memcpy(cell.nameLine, text, kCellWidth);
    cell.record = empty ? -1 : RecordNumber(text);
    cell.generation = 3 * (scan.firstStrip - 1 + line.strip) + k + 1;
    cell.ahnentafel = 0;
    if (cell.generation <= kMaxGenerations) {
      int j = scan.inColumn[cell.generation]++;
      if (j < 1 << (cell.generation - 1)) cell.ahnentafel = (1 << (cell.generation - 1)) + j;
    }
    cell.strip = scan.firstStrip + line.strip;
    cell.page = line.top / kPageLength - (line.top - line.stripY) / kPageLength + 1;
    cell.top = line.top;
    cell.stripY = line.stripY;
    cell.pitch = line.pitch;
    cell.x = (1 + k * kColumnWidth) * line.pitch;
    int from = (k + 1) * kColumnWidth + 1, to = from;
    while (to < kLineWidth / line.pitch && line.text[to] == ' ') to++;
    cell.roomAfter = (to - from) * line.pitch;
    cell.first = -1;
  }
}

// Orders the cells of a record by ahnentafel number, those without one
// after, in the order printed.
bool Earlier(const ChartCell& a, int ia, const ChartCell& b, int ib) {
  if (a.record != b.record) return a.record < b.record;
  unsigned na = a.ahnentafel ? a.ahnentafel : ~0u, nb = b.ahnentafel ? b.ahnentafel : ~0u;
  if (na != nb) return na < nb;
  return ia < ib;
}

void MarkFirstAppearances(ChartReading& reading) {
  static int order[kMaxChartCells];
  int n = 0;
  for (int i = 0; i < reading.cellCount; i++)
    if (reading.cells[i].record > 0) order[n++] = i;
  std::sort(order, order + n, [&](int a, int b) { return Earlier(reading.cells[a], a, reading.cells[b], b); });
  for (int i = 0; i < n; i++) {
    bool starts = i == 0 || reading.cells[order[i]].record != reading.cells[order[i - 1]].record;
    reading.cells[order[i]].first = starts ? order[i] : reading.cells[order[i - 1]].first;
  }
}

int Strips(int generations) { return (generations + 2) / 3; }

// Pages of 11 inches a strip of the chart takes (6 generations with the
// spacing of 9, as a run without parameters prints it).
int PagesPerStrip(int generations) {
  int g = generations == 6 ? 9 : generations;
  int lines = 1 << (g - 1);
  return (lines * 15 + kPageLength - 1) / kPageLength;
}

}  // namespace

void ChartRead(const uint8_t* data, size_t size, int firstStrip, ChartReading& reading) {
  reading.cellCount = reading.nameLines = reading.emptyLines = 0;
  static Scan scan;
  scan.line.open = false;
  scan.firstStrip = firstStrip < 1 ? 1 : firstStrip;
  for (int& n : scan.inColumn) n = 0;
  PrinterReader reader;
  ReaderStart(reader, data, size);
  PrintRun run;
  LineScan& line = scan.line;
  while (ReaderNextRun(reader, run)) {
    if (line.open && (run.strip != line.strip || run.top != line.top)) FinishLine(scan, reading);
    if (!line.open) {
      std::memset(line.text, ' ', sizeof line.text);
      line.open = true;
      line.strip = run.strip;
      line.top = run.top;
      line.stripY = run.stripY;
      line.pitch = run.pitch;
    }
    int column = run.x / run.pitch;
    for (int i = 0; i < run.length && column + i < kLineColumns; i++) line.text[column + i] = run.text[i];
  }
  FinishLine(scan, reading);
  reading.strips = ReaderStripCount(reader);
  MarkFirstAppearances(reading);
}

ChartCounts CountChart(const ChartReading& reading) {
  static int appearances[kMaxChartCells];
  ChartCounts counts = {};
  counts.places = reading.nameLines;
  counts.filled = reading.nameLines - reading.emptyLines;
  int filledKept = 0;
  for (int i = 0; i < reading.cellCount; i++) appearances[i] = 0;
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    if (cell.generation > counts.generations) counts.generations = cell.generation;
    if (cell.record < 0) continue;
    filledKept++;
    if (cell.generation > counts.depth) counts.depth = cell.generation;
    if (cell.first < 0)
      counts.people++;  // a filled cell without a number is a person of its own
    else if (appearances[cell.first]++ == 0)
      counts.people++;
    else if (appearances[cell.first] == 2)
      counts.repeated++;
  }
  counts.people += counts.filled - filledKept;  // those beyond the cells kept, each on its own
  return counts;
}

void ChartRootName(const ChartReading& reading, char* out, size_t capacity) {
  out[0] = '\0';
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    if (cell.strip != 1 || cell.generation != 1) continue;
    if (cell.record < 0) return;
    const uint8_t* text = cell.nameLine;
    int n = 32;
    while (n > 0 && (text[n - 1] == '_' || text[n - 1] == ' ')) n--;
    int start = 0;
    while (start < n && text[start] == ' ') start++;
    Cp437ToUtf8(reinterpret_cast<const char*>(text + start), n - start, out, capacity);
    return;
  }
}

void ChartFactsClear(ChartFacts& facts) { std::memset(&facts, 0, sizeof facts); }

void ChartFactsToday(ChartFacts& facts) {
  const char* fixed = std::getenv("WALLCHART_DATE");
  if (fixed && fixed[0]) {
    std::snprintf(facts.date, sizeof facts.date, "%s", fixed);
    return;
  }
  std::time_t now = std::time(nullptr);
  std::tm local;
  localtime_r(&now, &local);
  std::strftime(facts.date, sizeof facts.date, "%Y-%m-%d", &local);
}

void ChartFactsRead(const uint8_t* data, size_t size, ChartFacts& facts) {
  static ChartReading reading;
  bool inferred = facts.firstStrip < 1;
  ChartRead(data, size, inferred ? 1 : facts.firstStrip, reading);
  if (inferred && reading.strips == 1) {
    // The cells of the first column tell which strip a stream of one is:
    // 1 of strip 1, the root; 8, 64 or 512 of strips 2, 3 and 4.
    int column = 0;
    for (int i = 0; i < reading.cellCount; i++)
      if (reading.cells[i].strip == 1 && reading.cells[i].generation == 1) column++;
    facts.firstStrip = column == 8 ? 2 : column == 64 ? 3 : column == 512 ? 4 : 1;
    if (facts.firstStrip > 1) ChartRead(data, size, facts.firstStrip, reading);
  }
  // A strip found alone leaves the chart's generation and strip counts unknown.
  if (facts.firstStrip < 1) facts.firstStrip = 1;
  bool unknownRest = inferred && facts.firstStrip > 1;
  ChartCounts counts = CountChart(reading);
  facts.places = counts.places;
  facts.filled = counts.filled;
  facts.people = counts.people;
  facts.repeated = counts.repeated;
  facts.depth = counts.depth;
  if (facts.generations <= 0 && !unknownRest) facts.generations = counts.generations;
  if (facts.rootName[0] == '\0' && facts.firstStrip == 1) ChartRootName(reading, facts.rootName, sizeof facts.rootName);
  if (facts.stripTotal == 0 && !unknownRest) facts.stripTotal = facts.firstStrip - 1 + reading.strips;
  facts.streamStrips = reading.strips;
  if (facts.treeDepth <= 0 && !ChartFactsOneStrip(facts)) facts.treeDepth = counts.depth;
}

bool ChartFactsOneStrip(const ChartFacts& facts) {
  return facts.streamStrips > 0 && (facts.firstStrip > 1 || facts.streamStrips < facts.stripTotal);
}

void ChartCountsText(const ChartFacts& facts, char* out, size_t capacity) {
  char places[32], filled[32], people[32], repeated[32];
  GroupedNumber(facts.places, places, sizeof places);
  GroupedNumber(facts.filled, filled, sizeof filled);
  GroupedNumber(facts.people, people, sizeof people);
  GroupedNumber(facts.repeated, repeated, sizeof repeated);
  char again[80];
  if (facts.repeated == 0)
    std::snprintf(again, sizeof again, "no one appears more than once");
  else
    std::snprintf(again, sizeof again, "%s %s more than once", repeated,
                  facts.repeated == 1 ? "person appears" : "people appear");
  std::snprintf(out, capacity, "%s has %s place%s: %s filled by %s %s; %s.",
                ChartFactsOneStrip(facts) ? "This strip" : "The chart", places, facts.places == 1 ? "" : "s", filled,
                people, facts.people == 1 ? "person" : "people", again);
}

void ShallowTreeHint(const ChartFacts& facts, char* out, size_t capacity) {
  out[0] = '\0';
  if (facts.treeDepth <= 0 || facts.generations < 6) return;
  static const int kCharts[] = {6, 9, 10, 11, 12};
  int fits = 0;
  for (int g : kCharts)
    if (g >= facts.treeDepth) {
      fits = g;
      break;
    }
  if (fits == 0 || fits >= facts.generations || facts.generations > 12) return;
  int now = Strips(facts.generations) * PagesPerStrip(facts.generations);
  int then = Strips(fits) * PagesPerStrip(fits);
  if (2 * then > now) return;
  std::snprintf(out, capacity, "this tree fills %d of %d generations; a %d-generation chart needs %d pages a strip",
                facts.treeDepth, facts.generations, fits, PagesPerStrip(fits));
}
