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
  PosterFrame frame;
  MeasurePoster(reader, frame);
  const int strips = frame.strips;
  const double posterW = frame.width, posterH = frame.height;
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
    double left = PosterStripLeft(k);
    int32_t length = PosterStripLength(reader, k);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, left, kPosterMargin, kPaperWidth, length * kPtPerUnitV);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
    cairo_set_line_width(cr, 0.5 / scale > 0.5 ? 0.5 / scale : 0.5);
    const double dash[] = {6, 6};
    cairo_set_dash(cr, dash, 2, 0);
    for (int32_t y = kPageLength; y < length; y += kPageLength) {
      cairo_move_to(cr, left, kPosterMargin + y * kPtPerUnitV);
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
    DrawRun(cr, run, PosterStripLeft(run.strip) + kLeftMargin, kPosterMargin + run.stripY * kPtPerUnitV);
    drawn++;
  }
  static ChartReading reading;
  ChartRead(data, size, 1, reading);
  for (int i = 0; i < reading.cellCount; i++) {
    const ChartCell& cell = reading.cells[i];
    if (cell.first < 0 || cell.first == i || cell.strip > strips) continue;
    double left = PosterStripLeft(cell.strip - 1) + kLeftMargin;
    DrawRepeatNote(cr, cell, reading.cells[cell.first], left, kPosterMargin + cell.stripY * kPtPerUnitV, "");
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
