// Drawing of a chart byte stream with cairo: as pages the way the printer
// put it on fan-fold paper, after a cover sheet (title, legend, counts,
// assembly plan) and each with a label and registration marks; or as one
// poster of all strips side by side. Glyphs are code page 437 drawn in a
// monospaced font from fontconfig. Output goes to an open file descriptor,
// every write checked.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pdf/chart_facts.h"
#include "pdf/chart_layout.h"

enum RenderStatus { kRenderOk, kRenderNoFont, kRenderWriteFailed, kRenderTooLarge, kRenderDrawFailed, kRenderNoMemory };

enum PaperSize { kPaperLetter, kPaperA4 };

// Limits that keep memory bounded whatever the input: text runs drawn on
// one page (or on the whole poster); the pages drawn are kMaxPages.
constexpr int kMaxRunsPerPage = 16384;
constexpr int kMaxPosterRuns = 65536;

struct RenderReport {
  int pages;          // written, the cover included
  int width, height;  // of a poster: pixels (PNG) or points (PDF)
  int dpi;            // of a PNG poster
  long runsDropped;   // text runs beyond the caps, not drawn
  int pagesDropped;   // pages beyond kMaxPages, not written
  int writeError;     // errno of the first failed write, 0 when none
  char reason[160];   // why the render failed, in words; "" when it did not
};

// The cover, then one page per 11 inches of paper: Letter (612 x 792
// points) or A4, on which the 8 1/2 x 11 inches are scaled to fit.
RenderStatus RenderPages(const uint8_t* data, size_t size, int fd, PaperSize paper, const ChartFacts& facts,
                         RenderReport& report);

// The whole chart as one picture at true relative size, below a header
// band (title, date, counts, legend): an 8-bit grey PNG at `dpi` (0 picks
// 116, 8 pixels a line of 15/216 inch, or less where the pixel cap asks
// for less), drawn a band of rows at a time, or a single-page PDF.
RenderStatus RenderPoster(const uint8_t* data, size_t size, int fd, bool png, int dpi, const ChartFacts& facts,
                          RenderReport& report);

// Rows of a PNG poster drawn at a time, 256 unless a test sets another
// count to compare the pictures drawn in bands of different heights.
extern int PosterBandRows;

// Gives back the fonts and the libraries' caches at the end of the program.
void RenderRelease();

const char* RenderStatusText(RenderStatus status);

// Why a render failed, in words: the report's reason, else the status's text.
const char* RenderFailureText(RenderStatus status, const RenderReport& report);
