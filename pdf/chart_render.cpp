// Cairo drawing of the runs the printer reader hands out. Characters keep
// the printer's geometry: each stands at its column pitch, normal ones fill
// the line from its top, superscript ones are half as tall in its upper part.
// The cover and the page labels are set in a proportional font.
#include "pdf/chart_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <png.h>

#include <cerrno>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "pdf/chart_layout.h"
#include "pdf/printer_reader.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/numbers.h"

namespace {

constexpr double kPdfMaxSide = 14400;  // 200 inches, the largest page viewers take
constexpr double kA4Width = 595.276, kA4Length = 841.89;
constexpr int kPosterDpi = 116;  // 8 pixels a line of 15/216 inch
constexpr double kPixelSideCap = 32000, kPixelAreaCap = 100e6;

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
    double height = GlyphHeight(size) * kPtPerUnitV;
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
  double y = top + GlyphBaseline(run.size) * kPtPerUnitV;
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

// The chart's printer bytes as the render in progress reads them.
PrinterReader chartReader;

// Starts a render: the report emptied, the fonts opened and the chart read
// through once for its measures. False when no monospaced font is found.
bool StartRender(const uint8_t* data, size_t size, RenderReport& report) {
  report = RenderReport{};
  if (!OpenFonts()) return false;
  ReaderStart(chartReader, data, size);
  ReaderSkipAll(chartReader);
  return true;
}

// A PDF whose pages are width by height points, written into the sink and
// titled after the chart; Finish ends it.
cairo_t* StartPdf(Sink& sink, double width, double height, const ChartFacts& facts, cairo_surface_t*& surface) {
  surface = cairo_pdf_surface_create_for_stream(WriteSink, &sink, width, height);
  char title[256];
  ChartTitle(facts, title, sizeof title);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title);
  cairo_t* cr = cairo_create(surface);
  ForgetContext();
  return cr;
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

// The note of a later appearance of a person (PlaceRepeatNote), within
// `link` (when not empty) a link to the first appearance's page. left and
// top: the cell's print line margin and the top of its name line, in points.
void DrawRepeatNote(cairo_t* cr, const ChartCell& cell, const ChartCell& first, double left, double top,
                    const char* link) {
  RepeatNote note;
  RepeatNoteText(first, note.text, sizeof note.text);
  PlaceRepeatNote(cell, TextWidth(cr, kRepeatNoteSize, note.text), note);
  double x = left + note.x;
  double baseline = top + kSuperBaseline * kPtPerUnitV;
  if (note.backed) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x - 1, top, note.width + 2, (kSuperBaseline + 2) * kPtPerUnitV);  // hides the filler below
    cairo_fill(cr);
  }
  if (link[0]) cairo_tag_begin(cr, CAIRO_TAG_LINK, link);
  cairo_set_source_rgb(cr, 0.1, 0.25, 0.6);
  Say(cr, x, baseline, note.size, false, note.text);
  if (link[0]) cairo_tag_end(cr, CAIRO_TAG_LINK);
  cairo_set_source_rgb(cr, 0, 0, 0);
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

// scale: of the chart on the sheet (A4 pages hold the Letter page smaller).
void DrawCover(cairo_t* cr, const ChartFacts& facts, const StripPages& plan, int chartPages, double scale) {
  const double left = 72, width = kPaperWidth - 2 * left;
  char line[320], number[32];
  cairo_set_source_rgb(cr, 0, 0, 0);
  ChartTitle(facts, line, sizeof line);
  double y = DrawTitle(cr, left, 84, line, width) + 26;

  int most = MostPagesOfAStrip(plan);
  CoverLine factLines[kCoverFactLines];
  int count = CoverFactLines(facts, plan, chartPages, scale, factLines);
  for (int i = 0; i < count; i++) {
    if (i > 0) y += 18;
    SayWithin(cr, left, y, 11, factLines[i].bold, factLines[i].text, width);
  }

  // The legend: a cell as the chart prints it, and what each line means.
  y += 36;
  Say(cr, left, y, 13, true, "Reading a cell");
  y += 20;
  cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
  cairo_rectangle(cr, left - 4, y - 10, 43 * 9 * fonts.advance + 8, 4 * 12 + 6);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const char* text : kCoverCell) {
    SayMono(cr, left, y, 9, text);
    y += 12;
  }
  y += 8;
  for (const char* text : kCoverLegend) {
    Say(cr, left, y, 9.5, false, text);
    y += 13;
  }

  // The assembly plan: each strip a column of its pages, strip 1 at the left.
  y += 22;
  Say(cr, left, y, 13, true, "Putting the chart together");
  y += 18;
  for (const char* text : kCoverSteps) {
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
  if (!StartRender(data, size, report)) return kRenderNoFont;
  static StripPages plan;
  MeasureStrips(chartReader, plan);
  int pages = ReaderPageCount(chartReader);
  if (pages > kMaxPages) {
    report.pagesDropped = pages - kMaxPages;
    pages = kMaxPages;
  }

  Sink sink = {fd, 0};
  double sheetW = paper == kPaperA4 ? kA4Width : kPaperWidth;
  double sheetH = paper == kPaperA4 ? kA4Length : kPaperLength;
  cairo_surface_t* surface;
  cairo_t* cr = StartPdf(sink, sheetW, sheetH, facts, surface);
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
  ReaderStart(chartReader, data, size);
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
  while (ReaderNextRun(chartReader, run)) {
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

int PosterBandRows = 256;

namespace {

// The poster's layout in points: a header band, a margin, then the strips
// side by side with a gap between them; and the runs to draw, strip after
// strip, each strip's runs from the top down.
struct Poster {
  int strips;
  int32_t length[kMaxStrips];  // of each strip's paper, in 1/216 inch
  int runCount;
  int stripRuns[kMaxStrips + 1];  // runs of strip k: stripRuns[k] to stripRuns[k + 1] - 1
  PrintRun runs[kMaxPosterRuns];
};

constexpr double kPosterHeader = 72;  // one inch: a whole number of pixels at any dpi

double PosterTop() { return kPosterHeader + kPosterMargin; }  // of the strips, below the header band

// The header band: the title with the root, the date and the counts, and
// a one-line legend of a cell.
void DrawPosterHeader(cairo_t* cr, const ChartFacts& facts, double width) {
  char line[320], counts[256];
  double x = kPosterMargin, room = width - 2 * kPosterMargin;
  cairo_set_source_rgb(cr, 0, 0, 0);
  ChartTitle(facts, line, sizeof line);
  SayWithin(cr, x, 34, 22, true, line, room);
  ChartCountsText(facts, counts, sizeof counts);
  std::snprintf(line, sizeof line, "Printed %s.  %s", facts.date, counts);
  SayWithin(cr, x, 52, 10, false, line, room);
  SayWithin(cr, x, 66, 9, false,
            "Each cell: the name, the record number and, after \">\", the parents' family; the years of birth and "
            "death; B. year and place of birth and the parents' children; D. year and place of death (RES. "
            "residence). Underscores: no ancestor known.",
            room);
}

// Everything of the poster that lies between top and bottom (points).
void DrawPosterPart(cairo_t* cr, const Poster& poster, const ChartReading& reading, const ChartFacts& facts,
                    double width, double scale, double top, double bottom, int* cursor) {
  cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
  cairo_paint(cr);
  if (top < kPosterHeader) DrawPosterHeader(cr, facts, width);

  // Paper, with the perforations every 11 inches dashed in.
  for (int k = 0; k < poster.strips; k++) {
    double left = PosterStripLeft(k);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left, PosterTop(), kPaperWidth, poster.length[k] * kPtPerUnitV);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_set_line_width(cr, 0.5 / scale > 0.5 ? 0.5 / scale : 0.5);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    for (int32_t y = kPageLength; y < poster.length[k]; y += kPageLength) {
      cairo_move_to(cr, left, PosterTop() + y * kPtPerUnitV);
      cairo_rel_line_to(cr, kPaperWidth, 0);
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  // The runs whose ink may reach into the part: a line's ink stands from a
  // little above its top to kInkDepth below it.
  const int32_t reach = 2 * kInkDepth;
  int32_t from = static_cast<int32_t>((top - PosterTop()) / kPtPerUnitV) - reach;
  int32_t to = static_cast<int32_t>((bottom - PosterTop()) / kPtPerUnitV) + reach;
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (int k = 0; k < poster.strips; k++) {
    int& at = cursor[k];
    while (at < poster.stripRuns[k + 1] && poster.runs[at].stripY < from) at++;
    for (int i = at; i < poster.stripRuns[k + 1] && poster.runs[i].stripY <= to; i++)
      DrawRun(cr, poster.runs[i], PosterStripLeft(k) + kLeftMargin, PosterTop() + poster.runs[i].stripY * kPtPerUnitV);
  }
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    int k = cell.strip - (facts.firstStrip > 0 ? facts.firstStrip : 1);  // the strip's place on the poster
    if (cell.first < 0 || cell.first == i || k >= poster.strips) continue;
    if (cell.stripY < from || cell.stripY > to) continue;
    DrawRepeatNote(cr, cell, reading.cells[cell.first], PosterStripLeft(k) + kLeftMargin,
                   PosterTop() + cell.stripY * kPtPerUnitV, "");
  }
}

// The PNG poster as 8-bit grey through libpng: a fixed filter and a low
// compression level, written a band of rows at a time. libpng reports a
// failure by a long jump to the function that called it.
struct PngOut {
  png_structp png;
  png_infop info;
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  if (WriteSink(png_get_io_ptr(png), data, static_cast<unsigned int>(length)) != CAIRO_STATUS_SUCCESS)
    png_error(png, "write failed");
}
void PngFlush(png_structp) {}
void PngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarn(png_structp, png_const_charp) {}

bool PngStart(PngOut& out, Sink& sink, int width, int height) {
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarn);
  out.info = out.png ? png_create_info_struct(out.png) : nullptr;
  if (!out.info) return false;
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_set_write_fn(out.png, &sink, PngWrite, PngFlush);
  png_set_IHDR(out.png, out.info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // bench/render: the 12-generation poster in 0.5 s, 13 MB, against 2.7 s, 265 MB in 32-bit colour at level 6.
  png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(out.png, 1);
  png_write_info(out.png, out.info);
  return true;
}

bool PngRow(PngOut& out, uint8_t* row) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_write_row(out.png, row);
  return true;
}

bool PngEnd(PngOut& out) {
  if (setjmp(png_jmpbuf(out.png))) return false;
  png_write_end(out.png, nullptr);
  return true;
}

void PngRelease(PngOut& out) {
  if (out.png) png_destroy_write_struct(&out.png, out.info ? &out.info : nullptr);
}

// Draws the poster band by band into one image of PosterBandRows rows and
// writes each row as grey: (77 r + 150 g + 29 b) / 256, which keeps every
// grey of the drawing as it is.
RenderStatus WritePngPoster(const Poster& poster, const ChartReading& reading, const ChartFacts& facts, double width,
                            double scale, Sink& sink, RenderReport& report) {
  static uint8_t row[static_cast<int>(kPixelSideCap) + 1];
  static int cursor[kMaxStrips];
  for (int k = 0; k < poster.strips; k++) cursor[k] = poster.stripRuns[k];
  int bandRows = PosterBandRows > 0 ? PosterBandRows : 256;
  if (bandRows > report.height) bandRows = report.height;
  cairo_surface_t* band = cairo_image_surface_create(CAIRO_FORMAT_RGB24, report.width, bandRows);
  PngOut out = {nullptr, nullptr};
  bool written = cairo_surface_status(band) == CAIRO_STATUS_SUCCESS && PngStart(out, sink, report.width, report.height);
  cairo_status_t status = cairo_surface_status(band);
  for (int top = 0; written && status == CAIRO_STATUS_SUCCESS && top < report.height; top += bandRows) {
    int rows = report.height - top < bandRows ? report.height - top : bandRows;
    cairo_t* cr = cairo_create(band);
    ForgetContext();
    cairo_translate(cr, 0, -top);
    cairo_scale(cr, scale, scale);
    DrawPosterPart(cr, poster, reading, facts, width, scale, top / scale, (top + rows) / scale, cursor);
    status = cairo_status(cr);
    cairo_destroy(cr);
    ForgetContext();
    cairo_surface_flush(band);
    const uint8_t* pixels = cairo_image_surface_get_data(band);
    int stride = cairo_image_surface_get_stride(band);
    for (int y = 0; y < rows && written; y++) {
      const uint32_t* in = reinterpret_cast<const uint32_t*>(pixels + y * stride);
      for (int x = 0; x < report.width; x++) {
        uint32_t p = in[x];
        row[x] = static_cast<uint8_t>((77 * ((p >> 16) & 255) + 150 * ((p >> 8) & 255) + 29 * (p & 255)) >> 8);
      }
      written = PngRow(out, row);
    }
  }
  if (written && status == CAIRO_STATUS_SUCCESS) written = PngEnd(out);
  PngRelease(out);
  cairo_surface_destroy(band);
  if (status == CAIRO_STATUS_SUCCESS && !written) status = CAIRO_STATUS_WRITE_ERROR;
  return Outcome(status, sink, report);
}

}  // namespace

RenderStatus RenderPoster(const uint8_t* data, size_t size, int fd, bool png, int dpi, const ChartFacts& facts,
                          RenderReport& report) {
  if (!StartRender(data, size, report)) return kRenderNoFont;
  static Poster poster;
  PosterFrame frame;
  MeasurePoster(chartReader, frame);
  poster.strips = frame.strips;
  for (int k = 0; k < poster.strips; k++) poster.length[k] = PosterStripLength(chartReader, k);

  // The runs, strip by strip; those beyond the cap are counted, not drawn.
  ReaderStart(chartReader, data, size);
  PrintRun run;
  poster.runCount = 0;
  int strip = 0;
  poster.stripRuns[0] = 0;
  while (ReaderNextRun(chartReader, run)) {
    if (run.strip >= poster.strips || poster.runCount >= kMaxPosterRuns) {
      report.runsDropped++;
      continue;
    }
    while (strip < run.strip) poster.stripRuns[++strip] = poster.runCount;
    poster.runs[poster.runCount++] = run;
  }
  while (strip < poster.strips) poster.stripRuns[++strip] = poster.runCount;
  static ChartReading reading;
  ChartRead(data, size, facts.firstStrip, reading);

  double posterW = frame.width, posterH = kPosterHeader + frame.height;
  Sink sink = {fd, 0};
  report.pages = 1;
  if (png) {
    if (dpi <= 0) {
      // 8 pixels a line where the pixel cap allows it, fewer where it does not.
      double fit = kPixelSideCap * 72 / (posterW > posterH ? posterW : posterH);
      double byArea = std::sqrt(kPixelAreaCap / (posterW * posterH)) * 72;
      if (byArea < fit) fit = byArea;
      dpi = kPosterDpi < fit ? kPosterDpi : static_cast<int>(fit);
      if (dpi < 1) dpi = 1;
    }
    double scale = dpi / 72.0;
    double w = posterW * scale, h = posterH * scale;
    if (w > kPixelSideCap || h > kPixelSideCap || w * h > kPixelAreaCap) return kRenderTooLarge;
    report.width = static_cast<int>(w + 0.5);
    report.height = static_cast<int>(h + 0.5);
    report.dpi = dpi;
    return WritePngPoster(poster, reading, facts, posterW, scale, sink, report);
  }
  double side = posterW > posterH ? posterW : posterH;
  double scale = side > kPdfMaxSide ? kPdfMaxSide / side : 1;
  report.width = static_cast<int>(posterW * scale + 0.5);
  report.height = static_cast<int>(posterH * scale + 0.5);
  cairo_surface_t* surface;
  cairo_t* cr = StartPdf(sink, report.width, report.height, facts, surface);
  cairo_scale(cr, scale, scale);
  static int cursor[kMaxStrips];
  for (int k = 0; k < poster.strips; k++) cursor[k] = poster.stripRuns[k];
  DrawPosterPart(cr, poster, reading, facts, posterW, scale, 0, posterH, cursor);
  cairo_show_page(cr);
  return Finish(cr, surface, sink, report);
}
