// Cairo drawing of the runs the printer reader hands out. Characters keep
// the printer's geometry: each stands at its column pitch, normal ones fill
// the line from its top, superscript ones are half as tall in its upper part.
// The cover and the page labels are set in a proportional font.
#include "pdf/chart_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "pdf/printer_reader.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

constexpr double kPtPerUnitV = 72.0 / kUnitsPerInchV;
constexpr double kPtPerUnitH = 72.0 / kUnitsPerInchH;
constexpr double kPaperWidth = 612;   // 8 1/2 inches
constexpr double kPaperLength = 792;  // 11 inches
constexpr double kLeftMargin = (kPaperWidth - kLineWidth * kPtPerUnitH) / 2;
constexpr double kPdfMaxSide = 14400;  // 200 inches, the largest page viewers take
constexpr double kA4Width = 595.276, kA4Length = 841.89;
constexpr int kPosterDpi = 116;  // 8 pixels a line of 15/216 inch
constexpr double kPixelSideCap = 32000, kPixelAreaCap = 100e6;

// Character heights and baselines in 1/216 inch from the top of the line.
constexpr double kNormalHeight = 28, kNormalBaseline = 21;
constexpr double kSmallHeight = 16, kSuperBaseline = 12, kSubBaseline = 21;
constexpr int32_t kInkDepth = 28;  // how far a line's ink reaches below its top

const int kPitches[] = {kPitchPica, kPitchElite, kPitchFifteen, kPitchCompressed, kPitchCompressedElite};
constexpr int kPitchCount = sizeof(kPitches) / sizeof(kPitches[0]);

struct Fonts {
  cairo_font_face_t* face;
  double advance;  // glyph advance of a font of size 1
  unsigned long glyph[256];
  cairo_scaled_font_t* scaled[kPitchCount][3];
  cairo_scaled_font_t* current;
};

Fonts fonts;

cairo_scaled_font_t* MakeScaled(double sizeX, double sizeY) {
  cairo_matrix_t fontMatrix, ctm;
  cairo_matrix_init(&fontMatrix, sizeX, 0, 0, sizeY, 0, 0);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* font = cairo_scaled_font_create(fonts.face, &fontMatrix, &ctm, options);
  cairo_font_options_destroy(options);
  return font;
}

// Finds the monospaced font and the glyph of every code page 437 byte.
bool OpenFonts() {
  if (fonts.face) return true;
  if (!FcInit()) return false;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans Mono"));
  FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return false;
  fonts.face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  if (cairo_font_face_status(fonts.face) != CAIRO_STATUS_SUCCESS) return false;

  cairo_scaled_font_t* unit = MakeScaled(1000, 1000);
  if (cairo_scaled_font_status(unit) != CAIRO_STATUS_SUCCESS) return false;
  cairo_font_extents_t extents;
  cairo_scaled_font_extents(unit, &extents);
  fonts.advance = extents.max_x_advance > 0 ? extents.max_x_advance / 1000 : 0.6;
  for (int b = 0; b < 256; b++) {
    char utf8[4];
    int n = Utf8Encode(kCp437ToUnicode[b], utf8);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    fonts.glyph[b] = 0;
    if (cairo_scaled_font_text_to_glyphs(unit, 0, 0, utf8, n, &glyphs, &count, nullptr, nullptr, nullptr) ==
            CAIRO_STATUS_SUCCESS &&
        count > 0)
      fonts.glyph[b] = glyphs[0].index;
    cairo_glyph_free(glyphs);
  }
  cairo_scaled_font_destroy(unit);
  return true;
}

cairo_scaled_font_t* FontFor(int pitch, PrintSize size) {
  int p = 0;
  while (p < kPitchCount - 1 && kPitches[p] != pitch) p++;
  cairo_scaled_font_t*& font = fonts.scaled[p][size];
  if (!font) {
    double width = pitch * kPtPerUnitH / fonts.advance;
    double height = (size == kSizeNormal ? kNormalHeight : kSmallHeight) * kPtPerUnitV;
    font = MakeScaled(width, height);
  }
  return font;
}

// Draws one run with the top of its line at `top` and its print line's left
// margin at `left`, both in points.
void DrawRun(cairo_t* cr, const PrintRun& run, double left, double top) {
  cairo_scaled_font_t* font = FontFor(run.pitch, run.size);
  if (font != fonts.current) {
    cairo_set_scaled_font(cr, font);
    fonts.current = font;
  }
  double baseline = run.size == kSizeNormal        ? kNormalBaseline
                    : run.size == kSizeSuperscript ? kSuperBaseline
                                                   : kSubBaseline;
  double y = top + baseline * kPtPerUnitV;
  double step = run.pitch * kPtPerUnitH;
  double x = left + run.x * kPtPerUnitH;
  cairo_glyph_t glyphs[kLineWidth / kPitchCompressedElite + 1];
  int count = 0;
  for (int i = 0; i < run.length; i++, x += step) {
    uint8_t b = run.text[i];
    if (b == ' ') continue;
    glyphs[count].index = fonts.glyph[b];
    glyphs[count].x = x;
    glyphs[count].y = y;
    count++;
  }
  if (count > 0) cairo_show_glyphs(cr, glyphs, count);
}

void ForgetContext() { fonts.current = nullptr; }

// Output through a file descriptor: every write checked, the first error kept.
struct Sink {
  int fd;
  int error;
};

cairo_status_t WriteSink(void* closure, const unsigned char* data, unsigned int length) {
  Sink* sink = static_cast<Sink*>(closure);
  if (sink->error) return CAIRO_STATUS_WRITE_ERROR;
  sink->error = WriteAll(sink->fd, data, length);
  return sink->error ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// The result of a render whose drawing ended in `status` and whose writes
// in sink, with the failure put in words in the report.
RenderStatus Outcome(cairo_status_t status, const Sink& sink, RenderReport& report) {
  report.writeError = sink.error;
  if (sink.error) {
    std::snprintf(report.reason, sizeof report.reason, "the output could not be written: %s",
                  sink.error == ENOSPC ? "disk full" : std::strerror(sink.error));
    return kRenderWriteFailed;
  }
  switch (status) {
    case CAIRO_STATUS_SUCCESS: return kRenderOk;
    case CAIRO_STATUS_NO_MEMORY:
      std::snprintf(report.reason, sizeof report.reason, "out of memory");
      return kRenderNoMemory;
    case CAIRO_STATUS_WRITE_ERROR:
      std::snprintf(report.reason, sizeof report.reason, "%s", RenderStatusText(kRenderWriteFailed));
      return kRenderWriteFailed;
    case CAIRO_STATUS_INVALID_STRING:
    case CAIRO_STATUS_INVALID_CLUSTERS:
    case CAIRO_STATUS_FONT_TYPE_MISMATCH:
    case CAIRO_STATUS_USER_FONT_ERROR:
      std::snprintf(report.reason, sizeof report.reason, "cannot draw text: %s", cairo_status_to_string(status));
      return kRenderDrawFailed;
    default:
      std::snprintf(report.reason, sizeof report.reason, "cannot draw the chart: %s", cairo_status_to_string(status));
      return kRenderDrawFailed;
  }
}

RenderStatus Finish(cairo_t* cr, cairo_surface_t* surface, const Sink& sink, RenderReport& report) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  ForgetContext();
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return Outcome(status, sink, report);
}

// Runs of the lines that cross the foot of a page, drawn again at the top
// of the next page, as the paper runs on through the perforation.
constexpr int kCarryCapacity = 512;
PrintRun carry[kCarryCapacity];
int carryCount;

// Text in the proportional face, its left end at (x, y) on the baseline.
void Say(cairo_t* cr, double x, double y, double size, bool bold, const char* text) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
  ForgetContext();
}

// Text in the chart's monospaced face.
void SayMono(cairo_t* cr, double x, double y, double size, const char* text) {
  cairo_set_font_face(cr, fonts.face);
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text);
  ForgetContext();
}

double TextWidth(cairo_t* cr, double size, const char* text, bool bold = false) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text, &extents);
  ForgetContext();
  return extents.x_advance;
}

// The mark of a later appearance of a person: "see strip S, page P" for
// the first appearance, small, in the blank line after the cell's name
// line when there is room, else over the filler of the name field; within
// `link` (when not empty) a link to that page. left and top: the cell's
// print line margin and the top of its name line, in points.
void DrawRepeatNote(cairo_t* cr, const ChartCell& cell, const ChartCell& first, double left, double top,
                    const char* link) {
  char note[48];
  std::snprintf(note, sizeof note, "see strip %d, page %d", first.strip, first.page);
  double size = 5, width = TextWidth(cr, size, note);
  double column = cell.pitch * kPtPerUnitH;
  double x = left + (cell.x + 44 * cell.pitch) * kPtPerUnitH + 1;
  bool backed = false;
  if (width + 2 > cell.roomAfter * kPtPerUnitH) {
    int filler = 32;  // the underscores between the name and the record number
    while (filler > 0 && cell.nameLine[filler - 1] == '_') filler--;
    double room = (31 - filler) * column;
    if (room >= width * 0.7) {
      if (width > room) size *= room / width, width = room;
      x = left + cell.x * kPtPerUnitH + (filler + 0.5) * column;
      backed = true;
    }
  }
  double baseline = top + kSuperBaseline * kPtPerUnitV;
  if (backed) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x - 1, top, width + 2, (kSuperBaseline + 2) * kPtPerUnitV);  // hides the filler below the note
    cairo_fill(cr);
  }
  if (link[0]) cairo_tag_begin(cr, CAIRO_TAG_LINK, link);
  cairo_set_source_rgb(cr, 0.1, 0.25, 0.6);
  Say(cr, x, baseline, size, false, note);
  if (link[0]) cairo_tag_end(cr, CAIRO_TAG_LINK);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

// The strips of the stream as pages: strip k spans pages first[k] to
// first[k] + count[k] - 1 (0-based paper pages).
struct StripPages {
  int strips;
  int first[kMaxStrips];
  int count[kMaxStrips];
  int32_t length[kMaxStrips];  // printed, in 1/216 inch
};

void MeasureStrips(const PrinterReader& reader, StripPages& plan) {
  plan.strips = ReaderStripCount(reader);
  if (plan.strips > kMaxStrips) plan.strips = kMaxStrips;
  for (int k = 0; k < plan.strips; k++) {
    int32_t top = ReaderStripTop(reader, k);
    int32_t end = top + ReaderStripLength(reader, k);
    plan.first[k] = top / kPageLength;
    int last = end > top ? (end - 1) / kPageLength : plan.first[k];
    plan.count[k] = last - plan.first[k] + 1;
    plan.length[k] = end - top;
  }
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

// Text that keeps within `width` points: set smaller when it would not.
void SayWithin(cairo_t* cr, double x, double y, double size, bool bold, const char* text, double width) {
  double natural = TextWidth(cr, size, text, bold);
  Say(cr, x, y, natural > width ? size * width / natural : size, bold, text);
}

// The title at 20 points on one line, or down to 16 where that fits the
// width; else broken after its last comma ("Ancestors of NAME," over "12
// generations"), each line set smaller where it still does not fit.
// Returns the last baseline.
double DrawTitle(cairo_t* cr, double x, double y, const char* title, double width) {
  const double size = 20;
  const char* comma = std::strrchr(title, ',');
  if (TextWidth(cr, size, title, true) * 16 / size <= width || !comma) {
    SayWithin(cr, x, y, size, true, title, width);
    return y;
  }
  char first[256];
  std::snprintf(first, sizeof first, "%.*s", static_cast<int>(comma - title + 1), title);
  SayWithin(cr, x, y, size, true, first, width);
  SayWithin(cr, x, y + 24, size, true, comma + 2, width);
  return y + 24;
}

// A length of paper in feet and inches with metres, "11 ft 10 in (3.61 m)".
void Length(double inches, char* out, size_t capacity) {
  int whole = static_cast<int>(inches + 0.5);
  if (whole >= 12)
    std::snprintf(out, capacity, "%d ft %d in (%.2f m)", whole / 12, whole % 12, inches * 0.0254);
  else
    std::snprintf(out, capacity, "%d in (%.2f m)", whole, inches * 0.0254);
}

// Strip s of the chart holds generations 3s - 2 to 3s, the last of them
// those up to the chart's count.
void StripGenerations(const ChartFacts& facts, int strip, char* out, size_t capacity) {
  int from = 3 * strip - 2, to = 3 * strip;
  if (facts.generations > 0 && to > facts.generations) to = facts.generations;
  if (to <= from)
    std::snprintf(out, capacity, "generation %d", from);
  else
    std::snprintf(out, capacity, "generations %d to %d", from, to);
}

// scale: of the chart on the sheet (A4 pages hold the Letter page smaller).
void DrawCover(cairo_t* cr, const ChartFacts& facts, const StripPages& plan, int chartPages, double scale) {
  const double left = 72, width = kPaperWidth - 2 * left;
  char line[320], number[32];
  cairo_set_source_rgb(cr, 0, 0, 0);
  ChartTitle(facts, line, sizeof line);
  double y = DrawTitle(cr, left, 84, line, width) + 26;

  int most = 0;
  int32_t longest = 0;
  for (int k = 0; k < plan.strips; k++) {
    if (plan.count[k] > most) most = plan.count[k];
    if (plan.length[k] > longest) longest = plan.length[k];
  }
  std::snprintf(line, sizeof line, "Printed %s.  %d pages: this cover and %d strip%s of up to %d page%s.", facts.date,
                chartPages + 1, plan.strips, plan.strips == 1 ? "" : "s", most, most == 1 ? "" : "s");
  SayWithin(cr, left, y, 11, false, line, width);
  if (ChartFactsOneStrip(facts)) {
    y += 18;
    char generations[48];
    StripGenerations(facts, facts.firstStrip, generations, sizeof generations);
    if (facts.stripTotal > 0)
      std::snprintf(line, sizeof line, "This is strip %d of %d: %s.", facts.firstStrip, facts.stripTotal, generations);
    else
      std::snprintf(line, sizeof line, "This is strip %d of the chart: %s.", facts.firstStrip, generations);
    SayWithin(cr, left, y, 11, true, line, width);
  }
  if (longest > 0) {
    // The strips trimmed at the print line's edges, side by side.
    y += 18;
    char wide[48], tall[48];
    Length(facts.stripTotal * 8.0 * scale, wide, sizeof wide);
    Length(longest * scale / kUnitsPerInchV, tall, sizeof tall);
    if (facts.stripTotal > 0)
      std::snprintf(line, sizeof line, "Assembled, the %s is about %s wide and %s long.",
                    ChartFactsOneStrip(facts) ? "whole chart" : "chart", wide, tall);
    else
      std::snprintf(line, sizeof line, "Each strip is about %s long when its pages are taped together.", tall);
    SayWithin(cr, left, y, 11, false, line, width);
  }
  y += 18;
  ChartCountsText(facts, line, sizeof line);
  SayWithin(cr, left, y, 11, false, line, width);
  char hint[160];
  ShallowTreeHint(facts, hint, sizeof hint);
  if (hint[0]) {
    y += 18;
    std::snprintf(line, sizeof line, "Hint: %s.", hint);
    SayWithin(cr, left, y, 11, true, line, width);
  }

  // The legend: a cell as the chart prints it, and what each line means.
  y += 36;
  Say(cr, left, y, 13, true, "Reading a cell");
  y += 20;
  static const char* const kCell[] = {
      "Mary BIRCH______________________321>__106",
      "                     1871-1940",
      "B. 1871 Rye, Sussex                      3",
      "D. 1940 Hastings",
  };
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_rectangle(cr, left - 4, y - 10, 43 * 9 * fonts.advance + 8, 4 * 12 + 6);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const char* text : kCell) {
    SayMono(cr, left, y, 9, text);
    y += 12;
  }
  y += 8;
  static const char* const kLegend[] = {
      "Name line: the name, the person's record number (321) and, after \">\", the number",
      "    of the family of the person's parents (106).",
      "Life-span line: year of birth (or C and the year of christening), \"-\", year of death.",
      "B. line: year and place of birth; C. in its place gives the christening. The number",
      "    at its end is how many children the person's parents had, the person included.",
      "D. line: year and place of death; RES. in its place gives the place of residence.",
      "Underscores only: a place of the chart where no ancestor is known.",
      "Later generations are printed smaller; their cells hold the same lines.",
  };
  for (const char* text : kLegend) {
    Say(cr, left, y, 9.5, false, text);
    y += 13;
  }

  // The assembly plan: each strip a column of its pages, strip 1 at the left.
  y += 22;
  Say(cr, left, y, 13, true, "Putting the chart together");
  y += 18;
  static const char* const kSteps[] = {
      "1. Print the pages at full size or fitted to the sheet; keep them in order.",
      "2. Trim each page at the light marks on its top and foot, on the print line's edges.",
      "3. Tape the pages of each strip end to end, page 1 at the top, as the labels say.",
      "4. Lay the strips side by side, strip 1 at the left, and tape them along their edges.",
  };
  for (const char* text : kSteps) {
    Say(cr, left, y, 9.5, false, text);
    y += 13;
  }
  y += 16;
  const int shownStrips = plan.strips < 16 ? plan.strips : 16;
  const int shownPages = most < 26 ? most : 26;
  if (shownStrips == 0) return;
  const double areaW = 612 - 2 * left, areaH = 760 - y - 14;
  double boxW = (areaW - (shownStrips - 1) * 8) / shownStrips;
  if (boxW > 64) boxW = 64;
  double boxH = areaH / shownPages;
  if (boxH > 22) boxH = 22;
  double font = boxH * 0.55 < 8 ? boxH * 0.55 : 8;
  cairo_set_line_width(cr, 0.6);
  for (int k = 0; k < shownStrips; k++) {
    double x = left + k * (boxW + 8);
    std::snprintf(line, sizeof line, "Strip %d", facts.firstStrip + k);
    Say(cr, x + (boxW - TextWidth(cr, 8, line)) / 2, y + 8, 8, true, line);
    int count = plan.count[k] < shownPages ? plan.count[k] : shownPages;
    for (int p = 0; p < count; p++) {
      double top = y + 12 + p * boxH;
      cairo_rectangle(cr, x, top, boxW, boxH);
      cairo_stroke(cr);
      std::snprintf(number, sizeof number, "%d", p + 1);
      Say(cr, x + (boxW - TextWidth(cr, font, number)) / 2, top + boxH / 2 + font * 0.35, font, false, number);
    }
    if (plan.count[k] > shownPages) Say(cr, x + 2, y + 12 + count * boxH + 9, 8, false, "...");
  }
}

// Trim marks at the page's top and foot on the print line's two edges, and
// the page's label, upright in the right-hand margin.
void DrawPageFurniture(cairo_t* cr, const char* label) {
  const double edges[2] = {kLeftMargin, kPaperWidth - kLeftMargin};
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  cairo_set_line_width(cr, 0.4);
  for (int e = 0; e < 2; e++) {
    double x = edges[e], out = e == 0 ? -1 : 1;
    const double ends[2] = {0.2, kPaperLength - 0.2};
    for (double y : ends) {
      double in = y < 1 ? 1 : -1;
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x, y + in * 9);
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + out * 12, y);
    }
  }
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.35, 0.35, 0.35);
  cairo_save(cr);
  cairo_translate(cr, kPaperWidth - kLeftMargin / 2 + 2, kPaperLength - 36);
  cairo_rotate(cr, -M_PI / 2);
  Say(cr, 0, 0, 6, false, label);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void PageLabel(const ChartFacts& facts, const StripPages& plan, int page, bool empty, char* out, size_t capacity) {
  int strip = -1;
  for (int k = 0; k < plan.strips; k++)
    if (page >= plan.first[k] && page < plan.first[k] + plan.count[k]) strip = k;
  size_t at = 0;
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

bool HoldsText(const PrintRun& run) {
  for (int i = 0; i < run.length; i++) {
    uint8_t b = run.text[i];
    if ((b >= '0' && b <= '9') || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b >= 128) return true;
  }
  return false;
}

}  // namespace

void RenderRelease() {
  for (auto& byPitch : fonts.scaled)
    for (cairo_scaled_font_t*& font : byPitch) {
      if (font) cairo_scaled_font_destroy(font);
      font = nullptr;
    }
  if (fonts.face) cairo_font_face_destroy(fonts.face);
  fonts.face = nullptr;
  cairo_debug_reset_static_data();
  FcFini();
}

const char* RenderStatusText(RenderStatus status) {
  switch (status) {
    case kRenderOk: return "done";
    case kRenderNoFont: return "no monospaced font found (install fonts-dejavu-core)";
    case kRenderWriteFailed: return "the output could not be written";
    case kRenderTooLarge: return "the picture would be too large";
    case kRenderDrawFailed: return "the chart could not be drawn";
    case kRenderNoMemory: return "out of memory";
  }
  return "";
}

const char* RenderFailureText(RenderStatus status, const RenderReport& report) {
  return report.reason[0] ? report.reason : RenderStatusText(status);
}

RenderStatus RenderPages(const uint8_t* data, size_t size, int fd, PaperSize paper, const ChartFacts& facts,
                         RenderReport& report) {
  report = RenderReport{};
  if (!OpenFonts()) return kRenderNoFont;
  static PrinterReader reader;
  static StripPages plan;
  ReaderStart(reader, data, size);
  ReaderSkipAll(reader);
  MeasureStrips(reader, plan);
  int pages = ReaderPageCount(reader);
  if (pages > kMaxPages) {
    report.pagesDropped = pages - kMaxPages;
    pages = kMaxPages;
  }

  Sink sink = {fd, 0};
  double sheetW = paper == kPaperA4 ? kA4Width : kPaperWidth;
  double sheetH = paper == kPaperA4 ? kA4Length : kPaperLength;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(WriteSink, &sink, sheetW, sheetH);
  char title[256];
  ChartTitle(facts, title, sizeof title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title);
  cairo_t* cr = cairo_create(surface);
  ForgetContext();
  if (paper == kPaperA4) {
    // 11 inches of chart a page, scaled to fit the sheet, so the joins stay.
    double scale = sheetW / kPaperWidth < sheetH / kPaperLength ? sheetW / kPaperWidth : sheetH / kPaperLength;
    cairo_translate(cr, (sheetW - kPaperWidth * scale) / 2, (sheetH - kPaperLength * scale) / 2);
    cairo_scale(cr, scale, scale);
  }
  DrawCover(cr, facts, plan, pages, paper == kPaperA4 ? sheetW / kPaperWidth : 1);
  cairo_show_page(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);

  static ChartReading reading;
  ChartRead(data, size, facts.firstStrip, reading);
  ReaderStart(reader, data, size);
  PrintRun run;
  int page = 0, drawn = 0;
  bool textOnPage = false;
  carryCount = 0;
  char label[400];
  auto draw = [&](const PrintRun& r, double top) {
    if (drawn >= kMaxRunsPerPage) {
      report.runsDropped++;
      return;
    }
    DrawRun(cr, r, kLeftMargin, top);
    drawn++;
    if (!textOnPage && HoldsText(r)) textOnPage = true;
  };
  auto endPage = [&]() {
    for (int i = 0; i < reading.cellCount; i++) {
      const ChartCell& cell = reading.cells[i];
      if (cell.first < 0 || cell.first == i || cell.top / kPageLength != page) continue;
      const ChartCell& first = reading.cells[cell.first];
      char link[96];
      int target = first.top / kPageLength;
      std::snprintf(link, sizeof link, "page=%d pos=[%.1f %.1f]", target + 2, kLeftMargin + first.x * kPtPerUnitH,
                    (first.top - target * kPageLength) * kPtPerUnitV);
      DrawRepeatNote(cr, cell, first, kLeftMargin, (cell.top - page * kPageLength) * kPtPerUnitV, link);
    }
    PageLabel(facts, plan, page, !textOnPage, label, sizeof label);
    DrawPageFurniture(cr, label);
    cairo_show_page(cr);
  };
  auto nextPage = [&]() {
    endPage();
    page++;
    drawn = 0;
    textOnPage = false;
    for (int i = 0; i < carryCount; i++) draw(carry[i], (carry[i].top - page * kPageLength) * kPtPerUnitV);
    carryCount = 0;
  };
  while (ReaderNextRun(reader, run)) {
    if (run.top / kPageLength >= pages) {
      report.runsDropped++;
      continue;
    }
    while (run.top / kPageLength > page) nextPage();
    int32_t onPage = run.top - page * kPageLength;
    draw(run, onPage * kPtPerUnitV);
    if (onPage + kInkDepth > kPageLength && carryCount < kCarryCapacity) carry[carryCount++] = run;
  }
  while (page < pages - 1) nextPage();
  endPage();
  report.pages = pages + 1;
  return Finish(cr, surface, sink, report);
}

RenderStatus RenderPoster(const uint8_t* data, size_t size, int fd, bool png, int dpi, RenderReport& report) {
  report = RenderReport{};
  if (!OpenFonts()) return kRenderNoFont;
  static PrinterReader reader;
  ReaderStart(reader, data, size);
  ReaderSkipAll(reader);
  int strips = ReaderStripCount(reader);
  if (strips > kMaxStrips) strips = kMaxStrips;
  int32_t longest = 0;
  for (int k = 0; k < strips; k++)
    if (ReaderStripLength(reader, k) > longest) longest = ReaderStripLength(reader, k);
  if (strips == 0) strips = 1, longest = kPageLength;  // nothing printed: one blank sheet

  // The poster in points: a margin, then the strips with a gap between them.
  const double margin = 18, gap = 18;
  double posterW = 2 * margin + strips * kPaperWidth + (strips - 1) * gap;
  double posterH = 2 * margin + longest * kPtPerUnitV;
  double scale;
  Sink sink = {fd, 0};
  cairo_surface_t* surface;
  if (png) {
    if (dpi <= 0) {
      // 8 pixels a line where the pixel cap allows it, fewer where it does not.
      double fit = kPixelSideCap * 72 / (posterW > posterH ? posterW : posterH);
      double byArea = std::sqrt(kPixelAreaCap / (posterW * posterH)) * 72;
      if (byArea < fit) fit = byArea;
      dpi = kPosterDpi < fit ? kPosterDpi : static_cast<int>(fit);
      if (dpi < 1) dpi = 1;
    }
    scale = dpi / 72.0;
    double w = posterW * scale, h = posterH * scale;
    if (w > kPixelSideCap || h > kPixelSideCap || w * h > kPixelAreaCap) return kRenderTooLarge;
    report.width = static_cast<int>(w + 0.5);
    report.height = static_cast<int>(h + 0.5);
    report.dpi = dpi;
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, report.width, report.height);
  } else {
    double side = posterW > posterH ? posterW : posterH;
    scale = side > kPdfMaxSide ? kPdfMaxSide / side : 1;
    report.width = static_cast<int>(posterW * scale + 0.5);
    report.height = static_cast<int>(posterH * scale + 0.5);
    surface = cairo_pdf_surface_create_for_stream(WriteSink, &sink, report.width, report.height);
  }
  cairo_t* cr = cairo_create(surface);
  ForgetContext();
  cairo_scale(cr, scale, scale);
  cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
  cairo_paint(cr);

  // Paper, with the perforations every 11 inches dashed in.
  for (int k = 0; k < strips; k++) {
    double left = margin + k * (kPaperWidth + gap);
    int32_t length = ReaderStripLength(reader, k);
    if (length == 0 && ReaderStripCount(reader) == 0) length = kPageLength;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left, margin, kPaperWidth, length * kPtPerUnitV);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_set_line_width(cr, 0.5 / scale > 0.5 ? 0.5 / scale : 0.5);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    for (int32_t y = kPageLength; y < length; y += kPageLength) {
      cairo_move_to(cr, left, margin + y * kPtPerUnitV);
      cairo_rel_line_to(cr, kPaperWidth, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  cairo_set_source_rgb(cr, 0, 0, 0);
  ReaderStart(reader, data, size);
  PrintRun run;
  long drawn = 0;
  while (ReaderNextRun(reader, run)) {
    if (run.strip >= strips || drawn >= kMaxPosterRuns) {
      report.runsDropped++;
      continue;
    }
    double left = margin + run.strip * (kPaperWidth + gap) + kLeftMargin;
    DrawRun(cr, run, left, margin + run.stripY * kPtPerUnitV);
    drawn++;
  }
  static ChartReading reading;
  ChartRead(data, size, 1, reading);
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    if (cell.first < 0 || cell.first == i || cell.strip > strips) continue;
    double left = margin + (cell.strip - 1) * (kPaperWidth + gap) + kLeftMargin;
    DrawRepeatNote(cr, cell, reading.cells[cell.first], left, margin + cell.stripY * kPtPerUnitV, "");
  }
  report.pages = 1;
  if (png) {
    cairo_surface_flush(surface);
    cairo_status_t written = cairo_status(cr);
    if (written == CAIRO_STATUS_SUCCESS) written = cairo_surface_write_to_png_stream(surface, WriteSink, &sink);
    RenderStatus status = Finish(cr, surface, sink, report);
    return status == kRenderOk ? Outcome(written, sink, report) : status;
  }
  cairo_show_page(cr);
  return Finish(cr, surface, sink, report);
}
