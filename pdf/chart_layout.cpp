// Page and poster geometry from the reader's strips, and the texts that
// the PDF cover and page labels and the HTML view print alike.
#include "pdf/chart_layout.h"

#include <cstdio>

// The HTML view sets these lines in a pre block, so their blanks and underscores carry the layout
// and must be kept.
const char* const kCoverCell[kCoverCellLines] = {
    "Mary BIRCH______________________321>__106",
    "                     1871-1940",
    "B. 1871 Rye, Sussex                      3",
    "D. 1940 Hastings",
};

// A line that begins with a blank continues the one before it: the HTML view joins it to the same
// list item. The first line must therefore not be indented.
const char* const kCoverLegend[kCoverLegendLines] = {
    "Name line: the name, the person's record number (321) and, after \">\", the number",
    "    of the family of the person's parents (106).",
    "Life-span line: year of birth (or C and the year of christening), \"-\", year of death.",
    "B. line: year and place of birth; C. in its place gives the christening. The number",
    "    at its end is how many children the person's parents had, the person included.",
    "D. line: year and place of death; RES. in its place gives the place of residence.",
    "Underscores only: a place of the chart where no ancestor is known.",
    "Later generations are printed smaller; their cells hold the same lines.",
};

// The HTML view numbers the steps itself and skips the first three characters of each, so each
// step must begin with one digit, a full stop and a blank.
const char* const kCoverSteps[kCoverStepLines] = {
    "1. Print the pages at full size or fitted to the sheet; keep them in order.",
    "2. Trim each page at the light marks on its top and foot, on the print line's edges.",
    "3. Tape the pages of each strip end to end, page 1 at the top, as the labels say.",
    "4. Lay the strips side by side, strip 1 at the left, and tape them along their edges.",
};

// Turns each strip's top and length into a run of whole pages, numbered from 0 through the whole
// stream. Strips from kMaxStrips on are left out, which keeps the plan's arrays within bounds.
void MeasureStrips(const PrinterReader& reader, StripPages& plan) {
  plan.strips = ReaderStripCount(reader);
  if (plan.strips > kMaxStrips) plan.strips = kMaxStrips;
  for (int k = 0; k < plan.strips; k++) {
    int32_t top = ReaderStripTop(reader, k);
    int32_t end = top + ReaderStripLength(reader, k);
    plan.first[k] = top / kPageLength;
    // The end is exclusive, hence the minus one: a strip from the top of page 2 that is exactly
    // three pages long ends where page 5 begins, so its last page is 4 and its count 3. An empty
    // strip still counts one page.
    int last = end > top ? (end - 1) / kPageLength : plan.first[k];
    plan.count[k] = last - plan.first[k] + 1;
    plan.length[k] = end - top;
  }
}

// Gives 0 for a plan without strips; WriteChartHtml raises that to one page for its frame.
int MostPagesOfAStrip(const StripPages& plan) {
  int most = 0;
  for (int k = 0; k < plan.strips; k++)
    if (plan.count[k] > most) most = plan.count[k];
  return most;
}

// The page is a stream page from 0; a page outside the range of every strip gives -1, which
// PageLabel turns into a plain sheet number.
int StripOfPage(const StripPages& plan, int page) {
  for (int k = 0; k < plan.strips; k++)
    if (page >= plan.first[k] && page < plan.first[k] + plan.count[k]) return k;
  return -1;
}

void MeasurePoster(const PrinterReader& reader, PosterFrame& frame) {
  frame.strips = ReaderStripCount(reader);
  if (frame.strips > kMaxStrips) frame.strips = kMaxStrips;
  frame.longest = 0;
  for (int k = 0; k < frame.strips; k++)
    if (ReaderStripLength(reader, k) > frame.longest) frame.longest = ReaderStripLength(reader, k);
  // A stream without strips still gets a frame of one blank page, so the width below never counts
  // a negative number of gaps.
  if (frame.strips == 0) frame.strips = 1, frame.longest = kPageLength;
  // Gaps stand between strips only: three strips take three paper widths and two gaps, plus a
  // margin at each side.
  frame.width = 2 * kPosterMargin + frame.strips * kPaperWidth + (frame.strips - 1) * kPosterGap;
  frame.height = 2 * kPosterMargin + frame.longest * kPtPerUnitV;
}

// Matches the blank page that MeasurePoster assumes when there are no strips.
int32_t PosterStripLength(const PrinterReader& reader, int k) {
  if (ReaderStripCount(reader) == 0) return kPageLength;
  return ReaderStripLength(reader, k);
}

void ChartTitle(const ChartFacts& facts, char* out, size_t capacity) {
  const char* name = facts.rootName[0] ? facts.rootName : nullptr;
  if (name && facts.generations > 0)
    std::snprintf(out, capacity, "Ancestors of %s, %d generations", name, facts.generations);
  else if (name)
    std::snprintf(out, capacity, "Ancestors of %s", name);
  else if (facts.generations > 0)
    std::snprintf(out, capacity, "Ancestor chart, %d generations", facts.generations);
  else
    std::snprintf(out, capacity, "Ancestor chart");
}

namespace {

// A length of paper in feet and inches with metres, "11 ft 10 in (3.61 m)".
void Length(double inches, char* out, size_t capacity) {
  // Rounds to the nearest whole inch before splitting off the feet, so the inches never read 12;
  // the metres keep the unrounded length. 142.1 inches gives 142, which is 11 ft 10 in, and 3.61
  // m.
  int whole = static_cast<int>(inches + 0.5);
  if (whole >= 12)
    std::snprintf(out, capacity, "%d ft %d in (%.2f m)", whole / 12, whole % 12, inches * 0.0254);
  else
    std::snprintf(out, capacity, "%d in (%.2f m)", whole, inches * 0.0254);
}

// Strip s of the chart holds generations 3s - 2 to 3s, the last of them
// those up to the chart's count.
void StripGenerations(const ChartFacts& facts, int strip, char* out, size_t capacity) {
  // Strip 4 spans generations 10 to 12; in a chart of 10 generations the upper end is cut to 10
  // and the singular form is used.
  int from = 3 * strip - 2, to = 3 * strip;
  if (facts.generations > 0 && to > facts.generations) to = facts.generations;
  if (to <= from)
    std::snprintf(out, capacity, "generation %d", from);
  else
    std::snprintf(out, capacity, "generations %d to %d", from, to);
}

}  // namespace

// Fills the lines in printing order and returns how many were used; the strip, length and hint
// lines depend on the facts. The scale is that of the printed pages, 1 for full size, and affects
// only the assembled measures.
int CoverFactLines(const ChartFacts& facts, const StripPages& plan, int chartPages, double scale,
                   CoverLine (&lines)[kCoverFactLines]) {
  int n = 0;
  int most = MostPagesOfAStrip(plan);
  int32_t longest = 0;
  for (int k = 0; k < plan.strips; k++)
    if (plan.length[k] > longest) longest = plan.length[k];
  CoverLine* line = &lines[n++];
  // The cover is not among chartPages, hence the one added.
  std::snprintf(line->text, sizeof line->text, "Printed %s.  %d pages: this cover and %d strip%s of up to %d page%s.",
                facts.date, chartPages + 1, plan.strips, plan.strips == 1 ? "" : "s", most, most == 1 ? "" : "s");
  line->bold = false;
  if (ChartFactsOneStrip(facts)) {
    line = &lines[n++];
    char generations[48];
    StripGenerations(facts, facts.firstStrip, generations, sizeof generations);
    if (facts.stripTotal > 0)
      std::snprintf(line->text, sizeof line->text, "This is strip %d of %d: %s.", facts.firstStrip, facts.stripTotal,
                    generations);
    else
      std::snprintf(line->text, sizeof line->text, "This is strip %d of the chart: %s.", facts.firstStrip, generations);
    line->bold = true;
  }
  if (longest > 0) {
    // The strips trimmed at the print line's edges, side by side.
    line = &lines[n++];
    char wide[48], tall[48];
    // Each strip counts 8 inches of width, its paper margins being trimmed away. With an unknown
    // strip total this text is not used.
    Length(facts.stripTotal * 8.0 * scale, wide, sizeof wide);
    Length(longest * scale / kUnitsPerInchV, tall, sizeof tall);
    if (facts.stripTotal > 0)
      std::snprintf(line->text, sizeof line->text, "Assembled, the %s is about %s wide and %s long.",
                    ChartFactsOneStrip(facts) ? "whole chart" : "chart", wide, tall);
    else
      std::snprintf(line->text, sizeof line->text, "Each strip is about %s long when its pages are taped together.",
                    tall);
    line->bold = false;
  }
  line = &lines[n++];
  ChartCountsText(facts, line->text, sizeof line->text);
  line->bold = false;
  char hint[160];
  // An empty hint means there is nothing to advise, and the line is left out.
  ShallowTreeHint(facts, hint, sizeof hint);
  if (hint[0]) {
    line = &lines[n++];
    std::snprintf(line->text, sizeof line->text, "Hint: %s.", hint);
    line->bold = true;
  }
  return n;
}

void PageLabel(const ChartFacts& facts, const StripPages& plan, int page, bool empty, char* out, size_t capacity) {
  int strip = StripOfPage(plan, page);
  size_t at = 0;
  // Appends one part, with a separator before each but the first. snprintf returns the length it
  // wanted, so a cut text moves the position only to the closing zero, and later parts then add
  // nothing. The capacity must be at least 1.
  auto add = [&](const char* text) {
    int n = std::snprintf(out + at, capacity - at, "%s%s", at ? "  \xC2\xB7  " : "", text);
    if (n > 0) at += static_cast<size_t>(n) < capacity - at ? n : capacity - at - 1;
  };
  char part[160];
  out[0] = '\0';
  if (strip >= 0) {
    if (facts.stripTotal > 0)
      std::snprintf(part, sizeof part, "strip %d of %d, page %d of %d", facts.firstStrip + strip, facts.stripTotal,
                    page - plan.first[strip] + 1, plan.count[strip]);
    else
      std::snprintf(part, sizeof part, "strip %d, page %d of %d", facts.firstStrip + strip,
                    page - plan.first[strip] + 1, plan.count[strip]);
  } else {
    std::snprintf(part, sizeof part, "sheet %d", page + 1);
  }
  add(part);
  if (facts.rootName[0]) {
    std::snprintf(part, sizeof part, "Ancestors of %s", facts.rootName);
    add(part);
  }
  if (facts.generations > 0) {
    std::snprintf(part, sizeof part, "%d generations", facts.generations);
    add(part);
  }
  if (facts.date[0]) {
    std::snprintf(part, sizeof part, "printed %s", facts.date);
    add(part);
  }
  if (empty) add("no names on this page; keep it for the strip's length");
}

// Takes the first appearance, not the repeated cell, since the note points the reader there.
void RepeatNoteText(const ChartCell& first, char* out, size_t capacity) {
  std::snprintf(out, capacity, "see strip %d, page %d", first.strip, first.page);
}

void PlaceRepeatNote(const ChartCell& cell, double width, RepeatNote& note) {
  note.size = kRepeatNoteSize;
  note.width = width;
  // The first choice is the blank line after the cell: past its 43 characters and the connector
  // column, plus one point.
  note.x = (cell.x + 44 * cell.pitch) * kPtPerUnitH + 1;
  note.backed = false;
  // The two extra points leave one on each side of the note.
  if (width + 2 <= cell.roomAfter * kPtPerUnitH) return;
  double column = cell.pitch * kPtPerUnitH;
  // Scans back from column 32 to where the underscores begin. A ten-character name stops it at 10,
  // leaving 21 columns of room, with half a column clear at each end. A name that reaches column
  // 31 gives negative room and is turned down below.
  int filler = 32;  // the underscores between the name and the record number
  while (filler > 0 && cell.nameLine[filler - 1] == '_') filler--;
  double room = (31 - filler) * column;
  // The note may shrink to 70 percent at the least; below that it stays after the cell at full
  // size.
  if (room < width * 0.7) return;
  // Size and width shrink together: a 40-point note in 30 points of room gets three quarters of
  // its size.
  if (width > room) note.size *= room / width, note.width = room;
  note.x = cell.x * kPtPerUnitH + (filler + 0.5) * column;
  // Tells the drawing code to lay a ground rectangle over the underscores before it sets the note.
  note.backed = true;
}

// Blanks, underscores and connector bars do not count as text, so a page with just empty places is
// labelled as having no names.
bool HoldsText(const PrintRun& run) {
  for (int i = 0; i < run.length; i++) {
    uint8_t b = run.text[i];
    // Setting bit 0x20 folds capitals onto small letters; bytes from 128 up count as text,
    // accented letters among them.
    if ((b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b >= 128) return true;
  }
  return false;
}
