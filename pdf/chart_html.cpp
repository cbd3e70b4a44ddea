// The HTML view from the chart's reading (its cells, as the cover and the
// labels count them) and one walk over the stream that writes the SVG. The
// walk puts the reader's runs together line by line: a cell of the reading
// opens on its name line, the texts in its 43 columns on the next three
// lines belong to it, and a cell is written whole when it closes. A "|"
// outside the cells is a connector; runs of them on consecutive lines are
// drawn as one vertical line. Everything else is drawn as text.
#include "pdf/chart_html.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "pdf/chart_layout.h"
#include "pdf/printer_reader.h"
#include "platform/cp437.h"

namespace {

#include "pdf/chart_view_assets.inc"

// Output through one buffer, every write checked, the first error kept.
struct HtmlSink {
  int fd;
  int error;
  long bytes;
  size_t used;
  char buffer[1 << 16];
};
HtmlSink sink;

void Flush() {
  const char* at = sink.buffer;
  size_t left = sink.used;
  sink.used = 0;
  while (left > 0 && sink.error == 0) {
    ssize_t n = write(sink.fd, at, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      sink.error = n < 0 ? errno : ENOSPC;
      return;
    }
    at += n;
    left -= static_cast<size_t>(n);
  }
}

void PutBytes(const char* text, size_t n) {
  sink.bytes += static_cast<long>(n);
  while (n > 0) {
    if (sink.used == sizeof sink.buffer) Flush();
    size_t room = sizeof sink.buffer - sink.used;
    size_t take = n < room ? n : room;
    std::memcpy(sink.buffer + sink.used, text, take);
    sink.used += take;
    text += take;
    n -= take;
  }
}

void Put(const char* text) { PutBytes(text, std::strlen(text)); }

void PutInt(long value) {
  char digits[24];
  int n = std::snprintf(digits, sizeof digits, "%ld", value);
  PutBytes(digits, static_cast<size_t>(n));
}

// A length in points, to a hundredth.
void PutPoints(double value) {
  char digits[32];
  int n = std::snprintf(digits, sizeof digits, "%.2f", value);
  while (n > 1 && digits[n - 1] == '0') n--;
  if (digits[n - 1] == '.') n--;
  PutBytes(digits, static_cast<size_t>(n));
}

// UTF-8 text with the characters that HTML gives a meaning escaped.
void PutEscaped(const char* text) {
  for (; *text; text++) {
    switch (*text) {
      case '&': Put("&amp;"); break;
      case '<': Put("&lt;"); break;
      case '>': Put("&gt;"); break;
      case '"': Put("&quot;"); break;
      default: PutBytes(text, 1);
    }
  }
}

// Code page 437 bytes as escaped UTF-8.
void PutCp437(const uint8_t* text, int n) {
  for (int i = 0; i < n; i++) {
    uint8_t b = text[i];
    if (b < 128) {
      char c[2] = {static_cast<char>(b), '\0'};
      PutEscaped(c);
    } else {
      char utf8[4];
      PutBytes(utf8, static_cast<size_t>(Utf8Encode(kCp437ToUnicode[b], utf8)));
    }
  }
}

constexpr int kCellWidth = sizeof(ChartCell::nameLine);
constexpr int kLineColumns = kLineWidth / kPitchCompressedElite;
constexpr int kRunsPerLine = 64;
constexpr int kCellLinesAfterName = 3;  // the cell's texts follow its name line within three lines

// The runs of one printed line.
struct LineRuns {
  bool open;
  int strip;
  int32_t top, stripY;
  long index;  // printed lines so far in the strip
  int count;
  PrintRun runs[kRunsPerLine];
};

// A piece of a cell: the part of one run that lies in the cell's column.
struct CellPiece {
  const uint8_t* text;
  int length;
  int32_t x, stripY;
  int pitch;
  PrintSize size;
};

constexpr int kPiecesPerCell = 12;

// A cell of the reading whose texts are being gathered; at most one in
// each of the columns a line can hold.
struct OpenCell {
  bool open;
  int column;     // its first character's column on the line
  long nameLine;  // index of its name line in the strip
  const ChartCell* cell;
  bool repeat;
  int pieces;
  CellPiece piece[kPiecesPerCell];
};
constexpr int kOpenCells = kLineColumns / kCellWidth + 1;

// A vertical connector growing line by line at one horizontal place.
struct Bar {
  int32_t x2;  // twice the centre, in 1/120 inch
  int32_t top, bottom;
  long lastLine;
};
constexpr int kOpenBars = 32;

struct Walk {
  const ChartFacts* facts;
  PrinterReader reader;
  StripPages plan;
  ChartReading reading;
  int nextCell;  // the reading's next cell to come in the stream
  LineRuns line;
  OpenCell cell[kOpenCells];
  Bar bars[kOpenBars];
  int barCount;
  char path[1 << 14];  // connector segments waiting to be written
  size_t pathUsed;
  int openStrip;  // the strip whose group is open in the output, -1 for none
  HtmlReport* report;
};

Walk walk;
uint16_t appearances[kMaxChartCells];  // cells of each first appearance
bool pageText[kMaxPages];              // pages with names on them

void PutTextElement(const uint8_t* text, int length, int32_t x, int32_t stripY, int pitch, PrintSize size) {
  while (length > 0 && text[0] == ' ') text++, length--, x += pitch;
  while (length > 0 && text[length - 1] == ' ') length--;
  if (length == 0) return;
  if (walk.report->texts >= kMaxHtmlTexts) {
    walk.report->textsDropped++;
    return;
  }
  walk.report->texts++;
  Put("<text x=\"");
  PutInt(x);
  Put("\" y=\"");
  PutInt(stripY + GlyphBaseline(size));
  Put("\" textLength=\"");
  PutInt(static_cast<long>(length) * pitch);
  Put(size == kSizeNormal ? "\" lengthAdjust=\"spacingAndGlyphs\">"
                          : "\" lengthAdjust=\"spacingAndGlyphs\" class=\"s\">");
  PutCp437(text, length);
  Put("</text>");
}

void FlushPath() {
  if (walk.pathUsed == 0) return;
  Put("<path class=\"bar\" d=\"");
  PutBytes(walk.path, walk.pathUsed);
  Put("\"/>");
  walk.pathUsed = 0;
}

void EndBar(const Bar& bar) {
  char segment[64];
  int n =
      std::snprintf(segment, sizeof segment, "M%d%s %dV%d", bar.x2 / 2, bar.x2 % 2 ? ".5" : "", bar.top, bar.bottom);
  if (walk.pathUsed + static_cast<size_t>(n) > sizeof walk.path) FlushPath();
  std::memcpy(walk.path + walk.pathUsed, segment, static_cast<size_t>(n));
  walk.pathUsed += static_cast<size_t>(n);
}

// A "|" of the current line: it lengthens the connector at its place that
// reached the line before, or starts one.
void AddBar(int32_t x, int pitch, PrintSize size) {
  int32_t x2 = 2 * x + pitch;
  int32_t top = walk.line.stripY + GlyphBaseline(size) - GlyphHeight(size) * 3 / 4;
  int32_t bottom = walk.line.stripY + GlyphBaseline(size) + GlyphHeight(size) / 4;
  for (int i = 0; i < walk.barCount; i++) {
    Bar& bar = walk.bars[i];
    if (bar.x2 != x2) continue;
    if (bar.lastLine >= walk.line.index - 1) {
      if (bottom > bar.bottom) bar.bottom = bottom;
      bar.lastLine = walk.line.index;
      return;
    }
  }
  Bar fresh = {x2, top, bottom, walk.line.index};
  if (walk.barCount == kOpenBars) {
    EndBar(fresh);
    return;
  }
  walk.bars[walk.barCount++] = fresh;
}

// Ends the connectors that did not reach the current line (all of them at
// the end of a strip).
void EndBars(bool all) {
  int kept = 0;
  for (int i = 0; i < walk.barCount; i++) {
    if (!all && walk.bars[i].lastLine >= walk.line.index) {
      walk.bars[kept++] = walk.bars[i];
      continue;
    }
    EndBar(walk.bars[i]);
  }
  walk.barCount = kept;
}

// The width of a repeat note at kRepeatNoteSize in the PDF's proportional
// face (DejaVu Sans): its advances, in 1/2048 em, of the note's letters.
double NoteWidth(const char* text) {
  double em = 0;
  for (; *text; text++) {
    char c = *text;
    em += c >= '0' && c <= '9'   ? 1303
          : c == 's'             ? 1067
          : c == 'e'             ? 1260
          : c == 't'             ? 803
          : c == 'r'             ? 842
          : c == 'i'             ? 569
          : c == 'p' || c == 'g' ? 1300
          : c == 'a'             ? 1255
                                 : 651;  // blank, comma
  }
  return em / 2048 * kRepeatNoteSize;
}

// A later appearance's note as the PDF page sets it, in the strip's units.
void PutRepeatNote(const ChartCell& cell, const ChartCell& first) {
  RepeatNote note;
  RepeatNoteText(first, note.text, sizeof note.text);
  PlaceRepeatNote(cell, NoteWidth(note.text), note);
  if (note.backed) {
    Put("<rect class=\"ground\" x=\"");
    PutPoints((note.x - 1) / kPtPerUnitH);
    Put("\" y=\"");
    PutInt(cell.stripY);
    Put("\" width=\"");
    PutPoints((note.width + 2) / kPtPerUnitH);
    Put("\" height=\"");
    PutInt(kSuperBaseline + 2);
    Put("\"/>");
  }
  // Its length undoes the strip's unequal scales (0.6 and 1/3 of a point),
  // so that the face keeps its shape, with no transform of its own: each one
  // cuts the chart's drawing into more pieces that the browser sorts into
  // layers again whenever the marks change.
  // bench/html, key to frame, 8 runs: first key 37-72 ms with a transform, 15-37 ms without; "middle" 40-78, 20-29.
  Put("<text class=\"note\" x=\"");
  PutPoints(note.x / kPtPerUnitH);
  Put("\" y=\"");
  PutInt(cell.stripY + kSuperBaseline);
  Put("\" textLength=\"");
  PutPoints(note.width / kPtPerUnitH);
  Put("\" lengthAdjust=\"spacingAndGlyphs\" style=\"font-size:");
  PutPoints(note.size / kPtPerUnitV);
  Put("px\">");
  PutEscaped(note.text);
  Put("</text>");
}

void CloseCell(OpenCell& open) {
  if (!open.open) return;
  open.open = false;
  const ChartCell& cell = *open.cell;
  walk.report->cells++;
  Put(open.repeat ? "<g class=\"cell repeat\" data-record=\"" : "<g class=\"cell\" data-record=\"");
  PutInt(cell.record);
  Put("\" data-ahnen=\"");
  PutInt(cell.ahnentafel);
  Put("\" data-strip=\"");
  PutInt(cell.strip);
  Put("\" data-page=\"");
  PutInt(cell.page);
  Put("\">");
  for (int i = 0; i < open.pieces; i++) {
    const CellPiece& p = open.piece[i];
    PutTextElement(p.text, p.length, p.x, p.stripY, p.pitch, p.size);
  }
  const int index = static_cast<int>(open.cell - walk.reading.cells);
  if (cell.first >= 0 && cell.first != index) PutRepeatNote(cell, walk.reading.cells[cell.first]);
  Put("</g>");
}

void OpenStripGroup(int strip) {
  if (walk.openStrip == strip) return;
  if (walk.openStrip >= 0) Put("</g>");
  walk.openStrip = strip;
  Put("<g class=\"strip\" transform=\"translate(");
  PutPoints(PosterStripLeft(strip) + kLeftMargin);
  Put(" ");
  PutPoints(kPosterMargin);
  Put(") scale(");
  PutPoints(kPtPerUnitH);
  Put(" 0.333333)\">");
}

void EndStrip() {
  for (OpenCell& open : walk.cell) CloseCell(open);
  EndBars(true);
  FlushPath();
}

// The open cell whose columns hold column c of the current line, or null.
OpenCell* OwnerOf(int c, const bool* takes) {
  for (int k = 0; k < kOpenCells; k++) {
    const OpenCell& open = walk.cell[k];
    if (open.open && takes[k] && c >= open.column && c < open.column + kCellWidth) return &walk.cell[k];
  }
  return nullptr;
}

// Opens the reading's cell at a name line of the current line, closing the
// cell before it in the same columns; an empty place only closes.
void OpenCellAt(const ChartCell& cell, bool* takes) {
  int column = cell.x / cell.pitch;
  int slot = -1;
  for (int k = 0; k < kOpenCells; k++) {
    OpenCell& open = walk.cell[k];
    if (open.open && open.column == column) CloseCell(open);
    if (slot < 0 && !open.open) slot = k;
  }
  if (cell.record < 0 || slot < 0) return;
  bool repeat = cell.first >= 0 && appearances[cell.first] > 1;
  walk.cell[slot] = OpenCell{true, column, walk.line.index, &cell, repeat, 0, {}};
  takes[slot] = true;
}

// What a finished line holds: the reading's name lines open cells, the
// columns of open cells take their texts, every other character is drawn.
void FinishLine() {
  LineRuns& line = walk.line;
  if (!line.open) return;
  line.open = false;
  bool takes[kOpenCells];
  for (int k = 0; k < kOpenCells; k++) {
    OpenCell& open = walk.cell[k];
    takes[k] = open.open && line.index - open.nameLine <= kCellLinesAfterName;
    if (open.open && !takes[k]) CloseCell(open);
  }
  const int strip = walk.facts->firstStrip + line.strip;
  const ChartReading& reading = walk.reading;
  while (walk.nextCell < reading.cellCount) {
    const ChartCell& cell = reading.cells[walk.nextCell];
    if (cell.strip > strip || (cell.strip == strip && cell.top > line.top)) break;
    if (cell.strip == strip && cell.top == line.top) OpenCellAt(cell, takes);
    walk.nextCell++;
  }
  for (int i = 0; i < line.count; i++) {
    int page = line.runs[i].top / kPageLength;
    if (page < kMaxPages && HoldsText(line.runs[i])) pageText[page] = true;
  }

  // Each run in pieces of one owner: a cell's columns, a connector, or text.
  OpenStripGroup(line.strip);
  for (int r = 0; r < line.count; r++) {
    const PrintRun& run = line.runs[r];
    int column = run.x / run.pitch;
    int i = 0;
    while (i < run.length) {
      OpenCell* owner = OwnerOf(column + i, takes);
      int end = i + 1;
      if (owner) {
        while (end < run.length && OwnerOf(column + end, takes) == owner) end++;
        if (owner->pieces < kPiecesPerCell)
          owner->piece[owner->pieces++] =
              CellPiece{run.text + i, end - i, run.x + i * run.pitch, line.stripY, run.pitch, run.size};
      } else if (run.text[i] == '|') {
        AddBar(run.x + i * run.pitch, run.pitch, run.size);
      } else {
        while (end < run.length && run.text[end] != '|' && !OwnerOf(column + end, takes)) end++;
        PutTextElement(run.text + i, end - i, run.x + i * run.pitch, line.stripY, run.pitch, run.size);
      }
      i = end;
    }
  }
  EndBars(false);
}

void WalkStream(const uint8_t* data, size_t size) {
  walk.line.open = false;
  walk.line.index = 0;
  walk.barCount = 0;
  walk.pathUsed = 0;
  walk.openStrip = -1;
  walk.nextCell = 0;
  for (OpenCell& open : walk.cell) open.open = false;
  ReaderStart(walk.reader, data, size);
  PrintRun run;
  int strip = 0;
  while (ReaderNextRun(walk.reader, run)) {
    LineRuns& line = walk.line;
    bool sameLine = line.open && run.strip == line.strip && run.top == line.top && line.count < kRunsPerLine;
    if (line.open && !sameLine) {
      FinishLine();
      line.index++;
    }
    if (run.strip != strip) {
      EndStrip();
      strip = run.strip;
      line.index = 0;
    }
    if (run.strip >= kMaxStrips) continue;
    if (!line.open) {
      line.open = true;
      line.strip = run.strip;
      line.top = run.top;
      line.stripY = run.stripY;
      line.count = 0;
    }
    line.runs[line.count++] = run;
  }
  FinishLine();
  EndStrip();
  if (walk.openStrip >= 0) Put("</g>");
}

// The sheets: each strip's pages on the grey ground, edged.
void PutSheets(const PosterFrame& frame) {
  Put("<g class=\"sheets\">");
  for (int k = 0; k < frame.strips; k++) {
    int count = k < walk.plan.strips ? walk.plan.count[k] : 1;
    int32_t stripTop = ReaderStripTop(walk.reader, k);
    for (int p = 0; p < count; p++) {
      int32_t top = (k < walk.plan.strips ? walk.plan.first[k] + p : p) * kPageLength - stripTop;
      Put("<rect class=\"sheet\" x=\"");
      PutPoints(PosterStripLeft(k));
      Put("\" y=\"");
      PutPoints(kPosterMargin + top * kPtPerUnitV);
      Put("\" width=\"");
      PutPoints(kPaperWidth);
      Put("\" height=\"");
      PutPoints(kPaperLength);
      Put("\"/>");
    }
  }
  Put("</g>");
}

// Each page's label, upright in the right-hand margin as the PDF has it.
void PutLabels() {
  Put("<g class=\"labels\">");
  char label[320];
  for (int k = 0; k < walk.plan.strips; k++) {
    int32_t stripTop = ReaderStripTop(walk.reader, k);
    for (int p = 0; p < walk.plan.count[k]; p++) {
      int page = walk.plan.first[k] + p;
      PageLabel(*walk.facts, walk.plan, page, page < kMaxPages && !pageText[page], label, sizeof label);
      Put("<text transform=\"translate(");
      PutPoints(PosterStripLeft(k) + kPaperWidth - kLeftMargin / 2 + 2);
      Put(" ");
      PutPoints(kPosterMargin + (page * kPageLength - stripTop) * kPtPerUnitV + kPaperLength - 36);
      Put(") rotate(-90)\">");
      PutEscaped(label);
      Put("</text>");
    }
  }
  Put("</g>");
}

// The cover in the side panel: title, date and counts, the legend of a
// cell and the assembly plan, each strip a column of its numbered pages.
void PutCover(const ChartFacts& facts, int chartPages) {
  char line[320];
  ChartTitle(facts, line, sizeof line);
  Put("<aside id=\"cover\"><h1>");
  PutEscaped(line);
  Put("</h1>");
  static CoverLine lines[kCoverFactLines];
  int count = CoverFactLines(facts, walk.plan, chartPages, 1, lines);
  for (int i = 0; i < count; i++) {
    Put(lines[i].bold ? "<p><b>" : "<p>");
    PutEscaped(lines[i].text);
    Put(lines[i].bold ? "</b></p>" : "</p>");
  }
  Put("<h2>Reading a cell</h2><pre class=\"sample\">");
  for (const char* text : kCoverCell) {
    PutEscaped(text);
    Put("\n");
  }
  Put("</pre><ul>");
  for (const char* text : kCoverLegend) {
    // A line that begins with blanks goes on the one before it.
    if (text[0] == ' ') {
      Put(" ");
      while (*text == ' ') text++;
    } else {
      Put("<li>");
    }
    PutEscaped(text);
  }
  Put("</ul><h2>Putting the chart together</h2><ol>");
  for (const char* text : kCoverSteps) {
    Put("<li>");
    PutEscaped(text + 3);  // past "1. "
  }
  Put("</ol><div class=\"plan\">");
  for (int k = 0; k < walk.plan.strips; k++) {
    Put("<div><b>Strip ");
    PutInt(facts.firstStrip + k);
    Put("</b>");
    for (int p = 1; p <= walk.plan.count[k]; p++) {
      Put("<span>");
      PutInt(p);
      Put("</span>");
    }
    Put("</div>");
  }
  Put("</div></aside>");
}

}  // namespace

bool IsHtmlName(const char* name) {
  size_t n = std::strlen(name);
  return (n >= 4 && strcasecmp(name + n - 4, ".HTM") == 0) || (n >= 5 && strcasecmp(name + n - 5, ".HTML") == 0);
}

bool WriteChartHtml(const uint8_t* data, size_t size, int fd, const ChartFacts& facts, HtmlReport& report) {
  report = HtmlReport{};
  sink.fd = fd;
  sink.error = 0;
  sink.bytes = 0;
  sink.used = 0;
  walk.facts = &facts;
  walk.report = &report;
  std::memset(appearances, 0, sizeof appearances);
  std::memset(pageText, 0, sizeof pageText);

  ChartRead(data, size, facts.firstStrip, walk.reading);
  for (int i = 0; i < walk.reading.cellCount; i++)
    if (walk.reading.cells[i].first >= 0) appearances[walk.reading.cells[i].first]++;
  ReaderStart(walk.reader, data, size);
  ReaderSkipAll(walk.reader);
  MeasureStrips(walk.reader, walk.plan);
  PosterFrame frame;
  MeasurePoster(walk.reader, frame);
  // The sheets are whole pages: the view reaches to the foot of the longest strip's last page.
  int most = MostPagesOfAStrip(walk.plan);
  frame.height = 2 * kPosterMargin + (most > 1 ? most : 1) * kPaperLength;
  int pages = ReaderPageCount(walk.reader);

  char title[320];
  ChartTitle(facts, title, sizeof title);
  Put("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'; "
      "script-src 'unsafe-inline'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>");
  PutEscaped(title);
  Put("</title>\n<style>\n");
  Put(kChartViewStyle);
  Put("</style></head>\n<body>\n");
  PutCover(facts, pages);
  Put("\n<main id=\"view\"><div id=\"tools\"><input id=\"find\" type=\"search\" placeholder=\"Find a name\" "
      "autocomplete=\"off\" aria-label=\"Find a name\"> <span id=\"found\"></span>"
      "<span class=\"keys\">wheel or + - zoom, drag to move, 0 fits, click a cell to follow it, Esc clears</span>"
      "</div>\n<div id=\"stage\"><svg id=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 ");
  PutPoints(frame.width);
  Put(" ");
  PutPoints(frame.height);
  Put("\" width=\"");
  PutPoints(frame.width);
  Put("\" height=\"");
  PutPoints(frame.height);
  Put("\" data-width=\"");
  PutPoints(frame.width);
  Put("\" data-height=\"");
  PutPoints(frame.height);
  Put("\">\n");
  PutSheets(frame);
  Put("\n<g id=\"paper\">");
  WalkStream(data, size);
  Put("</g>");
  PutLabels();
  Put("<path id=\"trail\" d=\"\"/></svg></div>\n<div id=\"info\" hidden></div></main>\n<script>\n");
  Put(kChartViewScript);
  Put("</script>\n</body></html>\n");
  Flush();
  report.bytes = sink.bytes;
  report.writeError = sink.error;
  return sink.error == 0;
}
