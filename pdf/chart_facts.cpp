// The cell scan: the printed lines are put together from the reader's runs
// in one line buffer, and each finished line is looked at in its three
// generation columns (a connector column, then a 43-character cell).
#include "pdf/chart_facts.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "pdf/printer_reader.h"
#include "platform/cp437.h"

namespace {

constexpr int kCellWidth = 43;
constexpr int kColumnWidth = 44;  // connector and cell
constexpr int kLineColumns = kLineWidth / kPitchCompressedElite;

struct LineScan {
  uint8_t text[kLineColumns];
  int strip;
  int32_t top;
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

void TakeName(const uint8_t* cell, ChartFacts& facts) {
  int n = 32;
  while (n > 0 && (cell[n - 1] == '_' || cell[n - 1] == ' ')) n--;
  int start = 0;
  while (start < n && cell[start] == ' ') start++;
  Cp437ToUtf8(reinterpret_cast<const char*>(cell + start), n - start, facts.rootName, sizeof facts.rootName);
}

void FinishLine(LineScan& line, ChartFacts& facts, bool& nameWanted) {
  if (!line.open) return;
  line.open = false;
  for (int k = 0; k < 3; k++) {
    const uint8_t* cell = line.text + 1 + k * kColumnWidth;
    if (!NameLine(cell)) continue;
    int generation = 3 * (facts.firstStrip - 1 + line.strip) + k + 1;
    facts.places++;
    if (generation > facts.generations) facts.generations = generation;
    if (EmptyCell(cell)) continue;
    facts.people++;
    if (generation > facts.depth) facts.depth = generation;
    if (nameWanted && line.strip == 0 && k == 0) {
      TakeName(cell, facts);
      nameWanted = false;
    }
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

void ChartFactsClear(ChartFacts& facts) {
  std::memset(&facts, 0, sizeof facts);
  facts.firstStrip = 1;
}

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
  if (facts.firstStrip < 1) facts.firstStrip = 1;
  int knownGenerations = facts.generations;
  bool nameWanted = facts.rootName[0] == '\0' && facts.firstStrip == 1;
  facts.people = facts.places = facts.depth = 0;
  facts.generations = 0;

  static LineScan line;
  line.open = false;
  PrinterReader reader;
  ReaderStart(reader, data, size);
  PrintRun run;
  while (ReaderNextRun(reader, run)) {
    if (line.open && (run.strip != line.strip || run.top != line.top)) FinishLine(line, facts, nameWanted);
    if (!line.open) {
      std::memset(line.text, ' ', sizeof line.text);
      line.open = true;
      line.strip = run.strip;
      line.top = run.top;
    }
    int column = run.x / run.pitch;
    for (int i = 0; i < run.length && column + i < kLineColumns; i++) line.text[column + i] = run.text[i];
  }
  FinishLine(line, facts, nameWanted);
  if (knownGenerations > 0) facts.generations = knownGenerations;
  if (facts.stripTotal == 0) facts.stripTotal = facts.firstStrip - 1 + ReaderStripCount(reader);
}

void ShallowTreeHint(const ChartFacts& facts, char* out, size_t capacity) {
  out[0] = '\0';
  if (facts.people <= 0 || facts.generations < 6) return;
  static const int kCharts[] = {6, 9, 10, 11, 12};
  int fits = 0;
  for (int g : kCharts)
    if (g >= facts.depth) {
      fits = g;
      break;
    }
  if (fits == 0 || fits >= facts.generations || facts.generations > 12) return;
  int now = Strips(facts.generations) * PagesPerStrip(facts.generations);
  int then = Strips(fits) * PagesPerStrip(fits);
  if (2 * then > now) return;
  std::snprintf(out, capacity, "this tree fills %d of %d generations; a %d-generation chart needs %d pages a strip",
                facts.depth, facts.generations, fits, PagesPerStrip(fits));
}
