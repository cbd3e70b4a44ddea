// The geometry of a chart on paper, shared by every writer of it (the PDF
// pages, the poster, the HTML view): where a printed character stands and
// how tall it is, the strips as runs of 11-inch pages, the poster's
// arrangement of the strips side by side, the page labels and the texts of
// the cover. Knows nothing of any drawing library.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pdf/chart_facts.h"
#include "pdf/printer_reader.h"

// Points (1/72 inch) per unit of the printer's two axes.
constexpr double kPtPerUnitV = 72.0 / kUnitsPerInchV;
constexpr double kPtPerUnitH = 72.0 / kUnitsPerInchH;
constexpr double kPaperWidth = 612;   // 8 1/2 inches
constexpr double kPaperLength = 792;  // 11 inches
constexpr double kLeftMargin = (kPaperWidth - kLineWidth * kPtPerUnitH) / 2;

// Character heights and baselines in 1/216 inch from the top of the line.
constexpr int kNormalHeight = 28, kNormalBaseline = 21;
constexpr int kSmallHeight = 16, kSuperBaseline = 12, kSubBaseline = 21;
constexpr int32_t kInkDepth = 28;  // how far a line's ink reaches below its top

inline int GlyphHeight(PrintSize size) { return size == kSizeNormal ? kNormalHeight : kSmallHeight; }
inline int GlyphBaseline(PrintSize size) {
  return size == kSizeNormal ? kNormalBaseline : size == kSizeSuperscript ? kSuperBaseline : kSubBaseline;
}

constexpr int kMaxPages = 2000;  // pages drawn or labelled at most

// The strips of the stream as pages: strip k spans pages first[k] to
// first[k] + count[k] - 1 (0-based paper pages).
struct StripPages {
  int strips;
  int first[kMaxStrips];
  int count[kMaxStrips];
  int32_t length[kMaxStrips];  // printed, in 1/216 inch
};

// From a reader that has read the whole stream.
void MeasureStrips(const PrinterReader& reader, StripPages& plan);
int MostPagesOfAStrip(const StripPages& plan);
// The strip (0-based) that paper page `page` belongs to, -1 for none.
int StripOfPage(const StripPages& plan, int page);

// The poster: the strips side by side in strip order on a grey ground, a
// margin around them and a gap between them, all in points.
constexpr double kPosterMargin = 18, kPosterGap = 18;
struct PosterFrame {
  int strips;            // at least 1: a stream that prints nothing gets one blank sheet
  int32_t longest;       // the longest strip, in 1/216 inch
  double width, height;  // of the whole poster
};
void MeasurePoster(const PrinterReader& reader, PosterFrame& frame);
inline double PosterStripLeft(int strip) { return kPosterMargin + strip * (kPaperWidth + kPosterGap); }
// Paper length of strip k on the poster (a blank sheet's when nothing prints).
int32_t PosterStripLength(const PrinterReader& reader, int k);

// "Ancestors of NAME, 12 generations" and its shorter forms.
void ChartTitle(const ChartFacts& facts, char* out, size_t capacity);
// The cover's lines of facts under the title, in order: the date and the
// pages; the strip, when one is printed alone; the size of the chart put
// together (`scale`: of the chart on the sheet); the counts; the hint of a
// chart too large for its tree. Some are set in bold. Returns how many.
constexpr int kCoverFactLines = 5;
struct CoverLine {
  char text[320];
  bool bold;
};
int CoverFactLines(const ChartFacts& facts, const StripPages& plan, int chartPages, double scale,
                   CoverLine (&lines)[kCoverFactLines]);

// The cover's sample cell, what its lines mean, and the assembly steps.
constexpr int kCoverCellLines = 4, kCoverLegendLines = 8, kCoverStepLines = 4;
extern const char* const kCoverCell[kCoverCellLines];
extern const char* const kCoverLegend[kCoverLegendLines];
extern const char* const kCoverSteps[kCoverStepLines];

// The note of a later appearance of a person, "see strip S, page P" for
// its first appearance: small, in the blank line after the cell's name
// line when there is room, else over the filler of its name field, on a
// white ground. `width`: the note's width at kRepeatNoteSize.
constexpr double kRepeatNoteSize = 5;  // points
struct RepeatNote {
  char text[48];
  double x;      // its left end from the print line's left margin, in points
  double size;   // in points
  double width;  // at that size
  bool backed;   // on a white ground over the filler
};
void RepeatNoteText(const ChartCell& first, char* out, size_t capacity);
void PlaceRepeatNote(const ChartCell& cell, double width, RepeatNote& note);

// The label of paper page `page` (0-based): strip and page within it, the
// root's name, the generation count, the date, and a note on an empty page.
void PageLabel(const ChartFacts& facts, const StripPages& plan, int page, bool empty, char* out, size_t capacity);

// True when the run prints a letter, a digit or a code page 437 sign, as a
// page with names on it does (not only lines and blanks).
bool HoldsText(const PrintRun& run);
