// wallchart-pdf: turns a chart file, as the print job writes it for a
// dot-matrix printer, into PDF pages for any printer (a cover sheet, then
// the labelled pages of every strip), or into one poster picture (PNG or
// PDF) of the whole wall chart, or into one HTML file to look at it in a
// browser. The output is written whole or not at all.
#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pdf/chart_html.h"
#include "pdf/chart_render.h"
#include "platform/files.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: wallchart-pdf [--paper letter|a4] CHART.TXT chart.pdf\n"
               "       wallchart-pdf --poster [--dpi N] CHART.TXT chart.png|chart.pdf\n"
               "       wallchart-pdf CHART.TXT chart.html\n");
}

bool EndsWith(const char* text, const char* tail) {
  size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool poster = false;
  int dpi = 0;
  PaperSize paper = kPaperLetter;
  const char* names[2] = {nullptr, nullptr};
  int named = 0;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--poster") == 0) {
      poster = true;
    } else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) {
      dpi = std::atoi(argv[++i]);
      if (dpi < 1 || dpi > 600) {
        Usage();
        return 2;
      }
    } else if (std::strcmp(argv[i], "--paper") == 0 && i + 1 < argc) {
      i++;
      if (strcasecmp(argv[i], "a4") == 0)
        paper = kPaperA4;
      else if (strcasecmp(argv[i], "letter") == 0)
        paper = kPaperLetter;
      else {
        Usage();
        return 2;
      }
    } else if (named < 2 && argv[i][0] != '\0' && std::strncmp(argv[i], "--", 2) != 0) {
      names[named++] = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  if (named != 2) {
    Usage();
    return 2;
  }
  bool png = EndsWith(names[1], ".png");
  bool html = IsHtmlName(names[1]);
  if (html && poster) {
    std::fprintf(stderr, "wallchart-pdf: an HTML file shows the whole chart; leave out --poster\n");
    return 2;
  }
  if (png && !poster) {
    std::fprintf(stderr, "wallchart-pdf: pages are written as PDF; use --poster for a PNG picture\n");
    return 2;
  }
  FileSizeLimitFailsWrites();

  // The input as named, else the first entry of its folder (in name order)
  // whose name matches without regard to case, as wallchart finds its files.
  char input[kPathCapacity];
  if (!ResolveName(names[0], input, sizeof input, true)) {
    if (errno == ENOENT) {
      std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0], std::strerror(ENOENT));
      return 1;
    }
    std::snprintf(input, sizeof input, "%s", names[0]);  // cannot be looked at: the read says why
  }
  if (SameFile(input, names[1])) {
    std::fprintf(stderr, "wallchart-pdf: %s is the input file; name another output\n", names[1]);
    return 1;
  }
  if (Exists(names[1]) && !IsRegularFile(names[1])) {
    std::fprintf(stderr, "wallchart-pdf: %s: the output could not be written: not a file\n", names[1]);
    return 1;
  }

  // The chart file is mapped whole: the reader walks it as one byte run.
  WholeFile chart;
  if (!ReadWholeFile(input, chart)) {
    std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0],
                 errno == EINVAL ? "not a file" : std::strerror(errno));
    return 1;
  }
  const uint8_t* data = chart.data ? chart.data : reinterpret_cast<const uint8_t*>("");
  size_t size = chart.size;

  // Only a chart is drawn: a file without one cell of it is refused before
  // anything is written, a GEDCOM file by name.
  static ChartReading reading;
  ChartRead(data, size, 1, reading);
  if (reading.nameLines == 0) {
    size_t at = size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    if (size - at >= 6 && std::memcmp(data + at, "0 HEAD", 6) == 0)
      std::fprintf(stderr, "wallchart-pdf: %s is a GEDCOM file, not a chart; print its chart with wallchart first\n",
                   names[0]);
    else
      std::fprintf(stderr, "wallchart-pdf: %s is not a chart file: it holds no chart cells\n", names[0]);
    ReleaseWholeFile(chart);
    return 1;
  }

  AtomicFile out;
  if (!AtomicOpen(out, names[1])) {
    std::fprintf(stderr, "wallchart-pdf: %s: the output could not be written: %s\n", names[1], std::strerror(errno));
    return 1;
  }
  if (html) {
    ChartFacts facts;
    ChartFactsClear(facts);
    ChartFactsToday(facts);
    ChartFactsRead(data, size, facts);
    HtmlReport report;
    bool written = WriteChartHtml(data, size, out.fd, facts, report);
    ReleaseWholeFile(chart);
    int error = report.writeError;
    if (written && !AtomicCommit(out)) {
      written = false;
      error = errno;
    } else if (!written) {
      AtomicAbandon(out);
    }
    if (!written) {
      std::fprintf(stderr, "wallchart-pdf: %s: the output could not be written: %s\n", names[1],
                   std::strerror(error ? error : EIO));
      return 1;
    }
    if (report.textsDropped > 0)
      std::fprintf(stderr, "wallchart-pdf: %s: not written: %ld texts beyond %ld\n", names[1], report.textsDropped,
                   kMaxHtmlTexts);
    std::printf("%s: %d cells, %ld bytes of HTML\n", names[1], report.cells, report.bytes);
    return 0;
  }
  RenderStatus status;
  RenderReport report;
  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsToday(facts);
  ChartFactsRead(data, size, facts);
  if (poster)
    status = RenderPoster(data, size, out.fd, png, dpi, facts, report);
  else
    status = RenderPages(data, size, out.fd, paper, facts, report);
  ReleaseWholeFile(chart);
  RenderRelease();
  if (status == kRenderOk && !AtomicCommit(out)) {
    status = kRenderWriteFailed;
    std::snprintf(report.reason, sizeof report.reason, "%s: %s", RenderStatusText(status), std::strerror(errno));
  } else if (status != kRenderOk) {
    AtomicAbandon(out);
  }
  if (status != kRenderOk) {
    std::fprintf(stderr, "wallchart-pdf: %s: %s\n", names[1], RenderFailureText(status, report));
    return 1;
  }
  if (report.runsDropped > 0 || report.pagesDropped > 0)
    std::fprintf(stderr,
                 "wallchart-pdf: %s: not drawn: %ld text runs beyond %d a page (%d for a poster) and %d "
                 "pages beyond %d\n",
                 names[1], report.runsDropped, kMaxRunsPerPage, kMaxPosterRuns, report.pagesDropped, kMaxPages);
  if (!poster)
    std::printf("%s: %d pages, %s\n", names[1], report.pages, paper == kPaperA4 ? "A4" : "US Letter");
  else if (png)
    std::printf("%s: poster of %d x %d pixels at %d pixels an inch\n", names[1], report.width, report.height,
                report.dpi);
  else
    std::printf("%s: poster on one page of %.1f x %.1f inches\n", names[1], report.width / 72.0, report.height / 72.0);
  return 0;
}
