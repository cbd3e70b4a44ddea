// Cairo drawing of the runs the printer reader hands out. Characters keep
// the printer's geometry: each stands at its column pitch, normal ones fill
// the line from its top, superscript ones are half as tall in its upper part.
#include "pdf/chart_render.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include "pdf/printer_reader.h"
#include "platform/cp437.h"

namespace {

constexpr double kPtPerUnitV = 72.0 / kUnitsPerInchV;
constexpr double kPtPerUnitH = 72.0 / kUnitsPerInchH;
constexpr double kPaperWidth = 612;   // 8 1/2 inches
constexpr double kPaperLength = 792;  // 11 inches
constexpr double kLeftMargin = (kPaperWidth - kLineWidth * kPtPerUnitH) / 2;
constexpr double kPdfMaxSide = 14400;  // 200 inches, the largest page viewers take

// Character heights and baselines in 1/216 inch from the top of the line.
constexpr double kNormalHeight = 28, kNormalBaseline = 21;
constexpr double kSmallHeight = 16, kSuperBaseline = 12, kSubBaseline = 21;
constexpr int32_t kInkDepth = 28;  // how far a line's ink reaches below its top

const int kPitches[] = {kPitchPica, kPitchElite, kPitchFifteen, kPitchCompressed,
                        kPitchCompressedElite};
constexpr int kPitchCount = sizeof(kPitches) / sizeof(kPitches[0]);

struct Fonts {
  cairo_font_face_t* face;
  double advance;  // glyph advance of a font of size 1
  unsigned long glyph[256];
  cairo_scaled_font_t* scaled[kPitchCount][3];
  cairo_scaled_font_t* current;
};

Fonts fonts;

cairo_scaled_font_t* MakeScaled(double size_x, double size_y) {
  cairo_matrix_t font_matrix, ctm;
  cairo_matrix_init(&font_matrix, size_x, 0, 0, size_y, 0, 0);
  cairo_matrix_init_identity(&ctm);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_scaled_font_t* font = cairo_scaled_font_create(fonts.face, &font_matrix, &ctm, options);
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
    if (cairo_scaled_font_text_to_glyphs(unit, 0, 0, utf8, n, &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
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
  double baseline = run.size == kSizeNormal      ? kNormalBaseline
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

RenderStatus Finish(cairo_t* cr, cairo_surface_t* surface) {
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  ForgetContext();
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  return status == CAIRO_STATUS_SUCCESS ? kRenderOk : kRenderWriteFailed;
}

// Runs of the lines that cross the foot of a page, drawn again at the top
// of the next page, as the paper runs on through the perforation.
constexpr int kCarryCapacity = 512;
PrintRun carry[kCarryCapacity];
int carry_count;

}  // namespace

void RenderRelease() {
  for (auto& by_pitch : fonts.scaled)
    for (cairo_scaled_font_t*& font : by_pitch) {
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
  }
  return "";
}

RenderStatus RenderPages(const uint8_t* data, size_t size, const char* pdf_path, int& pages) {
  pages = 0;
  if (!OpenFonts()) return kRenderNoFont;
  cairo_surface_t* surface = cairo_pdf_surface_create(pdf_path, kPaperWidth, kPaperLength);
  cairo_t* cr = cairo_create(surface);
  ForgetContext();
  cairo_set_source_rgb(cr, 0, 0, 0);

  PrinterReader reader;
  ReaderStart(reader, data, size);
  PrintRun run;
  int page = 0;
  carry_count = 0;
  auto next_page = [&]() {
    cairo_show_page(cr);
    page++;
    for (int i = 0; i < carry_count; i++)
      DrawRun(cr, carry[i], kLeftMargin, (carry[i].top - page * kPageLength) * kPtPerUnitV);
    carry_count = 0;
  };
  while (ReaderNextRun(reader, run)) {
    while (run.top / kPageLength > page) next_page();
    int32_t on_page = run.top - page * kPageLength;
    DrawRun(cr, run, kLeftMargin, on_page * kPtPerUnitV);
    if (on_page + kInkDepth > kPageLength && carry_count < kCarryCapacity) carry[carry_count++] = run;
  }
  pages = ReaderPageCount(reader);
  while (page < pages - 1) next_page();
  cairo_show_page(cr);
  return Finish(cr, surface);
}

RenderStatus RenderPoster(const uint8_t* data, size_t size, const char* path, bool png, int dpi,
                          int& width, int& height) {
  width = height = 0;
  if (!OpenFonts()) return kRenderNoFont;
  PrinterReader reader;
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
  double poster_w = 2 * margin + strips * kPaperWidth + (strips - 1) * gap;
  double poster_h = 2 * margin + longest * kPtPerUnitV;
  double scale;
  cairo_surface_t* surface;
  if (png) {
    if (dpi <= 0) {
      double side = poster_w > poster_h ? poster_w : poster_h;
      dpi = static_cast<int>(6000 * 72 / side);
      if (dpi > 72) dpi = 72;
      if (dpi < 1) dpi = 1;
    }
    scale = dpi / 72.0;
    double w = poster_w * scale, h = poster_h * scale;
    if (w > 32000 || h > 32000 || w * h > 100e6) return kRenderTooLarge;
    width = static_cast<int>(w + 0.5);
    height = static_cast<int>(h + 0.5);
    surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  } else {
    double side = poster_w > poster_h ? poster_w : poster_h;
    scale = side > kPdfMaxSide ? kPdfMaxSide / side : 1;
    width = static_cast<int>(poster_w * scale + 0.5);
    height = static_cast<int>(poster_h * scale + 0.5);
    surface = cairo_pdf_surface_create(path, width, height);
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
  while (ReaderNextRun(reader, run)) {
    if (run.strip >= strips) break;
    double left = margin + run.strip * (kPaperWidth + gap) + kLeftMargin;
    DrawRun(cr, run, left, margin + run.strip_y * kPtPerUnitV);
  }
  if (png) {
    cairo_surface_flush(surface);
    cairo_status_t written = cairo_surface_write_to_png(surface, path);
    RenderStatus status = Finish(cr, surface);
    return written == CAIRO_STATUS_SUCCESS ? status : kRenderWriteFailed;
  }
  cairo_show_page(cr);
  return Finish(cr, surface);
}
