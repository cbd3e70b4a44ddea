// The PDF, PNG and HTML hand-off of the print job and the line after printing.
// The stream file is read back whole (mapped), the chart facts the pages'
// labels and cover need are taken from the run, and the renderer writes the
// output through a temporary file of its own that is renamed at the end.
// The renderer is the module wallchart-render.so, loaded here on first use:
// the one beside the running program when there is one, else the one the
// build made; never one found through the environment.
#include "chart/chart_pdf.h"

#include <strings.h>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chart/chart_output.h"
#include "pdf/chart_html.h"
#include "pdf/render_module.h"
#include "pedigree/ancestors.h"
#include "platform/cp437.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "platform/module.h"
#include "platform/numbers.h"
#include "platform/paper.h"
#include "platform/record_file.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "store/records.h"

namespace {
enum Kind { kPrinterCodes, kPdfPages, kPngPoster, kHtmlView };

Kind KindOf(const char* name) {
  size_t n = std::strlen(name);
  if (n >= 4 && strcasecmp(name + n - 4, ".PDF") == 0) return kPdfPages;
  if (n >= 4 && strcasecmp(name + n - 4, ".PNG") == 0) return kPngPoster;
  if (IsHtmlName(name)) return kHtmlView;
  return kPrinterCodes;
}

char streamName[32];

[[noreturn]] void RenderFailed(int error, const char* text) {
  EraseIfPresent(streamName);
  ProgramHint(text);
  IoFail(error ? error : EIO, kSiteOutputWrite, 0);
}

// The module's entry point; the print ends as a failed render when it
// cannot be loaded.
RenderEntry LoadRenderer() {
  static RenderEntry entry;
  if (entry) return entry;
  void* found = nullptr;
  char reason[120] = "";
  switch (LoadModule(WALLCHART_RENDER_MODULE, WALLCHART_RENDER_MODULE_PATH, WALLCHART_RENDER_ENTRY, &found, reason,
                     sizeof reason)) {
    case kModuleLoaded: break;
    case kModuleMissing:
      RenderFailed(ENOENT, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " is not beside the program");
    case kModuleUnloadable: {
      char text[160];
      std::snprintf(text, sizeof text, "wallchart: cannot load the chart renderer: %.100s", reason);
      RenderFailed(0, text);
    }
    case kModuleNoEntry:
      RenderFailed(
          0, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " has no entry point " WALLCHART_RENDER_ENTRY);
  }
  entry = reinterpret_cast<RenderEntry>(found);
  return entry;
}

// Draws the stream into the output: PDF and PNG through the module, HTML
// here (it needs no drawing library).
void Render(const char* outputName, Kind kind, ChartFacts& facts, RenderReport& report, HtmlReport& html) {
  RenderEntry entry = kind == kHtmlView ? nullptr : LoadRenderer();
  WholeFile stream;
  if (!ReadWholeFile(streamName, stream)) RenderFailed(errno, "wallchart: the chart could not be read back");
  const uint8_t* data = stream.data ? stream.data : reinterpret_cast<const uint8_t*>("");
  size_t size = stream.size;

  char path[256];
  NameForWriting(outputName, path);
  AtomicFile out;
  if (!AtomicOpen(out, path))
    RenderFailed(errno, kind == kHtmlView ? "wallchart: the HTML output could not be created"
                                          : "wallchart: the PDF output could not be created");
  ChartFactsRead(data, size, facts);
  RenderJob job =
      RenderJobFor(data, size, out.fd, kind == kPngPoster, ChartPaperIsA4() ? kPaperA4 : kPaperLetter, &facts, &report);
  int result;
  if (kind == kHtmlView) {
    result = WriteChartHtml(data, size, out.fd, facts, html) ? kRenderOk : kRenderWriteFailed;
    report.writeError = html.writeError;
    job.statusText = "the output could not be written";
  } else {
    result = entry(&job);
  }
  ReleaseWholeFile(stream);
  if (result == kRenderJobMismatch) {
    AtomicAbandon(out);
    RenderFailed(0, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " belongs to another build");
  }
  RenderStatus status = static_cast<RenderStatus>(result);
  int error = report.writeError;
  char text[200];
  if (status == kRenderOk && !AtomicCommit(out)) {
    error = errno;
    std::snprintf(text, sizeof text, "wallchart: %s: the output could not be written: %s", outputName,
                  std::strerror(error));
    RenderFailed(error, text);
  } else if (status != kRenderOk) {
    AtomicAbandon(out);
    std::snprintf(text, sizeof text, "wallchart: %s: %s", outputName, job.statusText);
    RenderFailed(error, text);
  }
  EraseIfPresent(streamName);
}
}  // namespace

const char* ChartStreamName(const char* outputName) {
  if (KindOf(outputName) == kPrinterCodes) return outputName;
  // A name of the temporaries' pattern, so that the next run removes a
  // stream that a killed run left; this run removes it at any end.
  std::snprintf(streamName, sizeof streamName, ".wallchart-%06d", ProcessNumber() % 1000000);
  RemoveAtEnd(streamName);
  return streamName;
}

bool ChartPaperIsA4() { return PaperIsA4(); }

void ChartOutputDone(const char* outputName, int generations, int strips) {
  // The root's name leaves the chart's code page here, for the line and the cover.
  char name[128] = "";
  if (CurrentRecordNo >= 0 && CurrentRecordNo < RecordCount(IndividualFile)) {
    ReadIndividual(CurrentRecordNo);
    char cp437[64];
    CurrentIndividual.name.CopyTo(cp437);
    size_t n = std::strlen(cp437);
    while (n > 0 && cp437[n - 1] == ' ') n--;
    Cp437ToUtf8(cp437, n, name, sizeof name);
  }
  char chart[200];
  std::snprintf(chart, sizeof chart, "%d-generation chart of %s", generations, name);
  int printed = RunSettings.pageChoice == 'A' ? strips : (RunSettings.pageChoice - '0' <= strips ? 1 : 0);
  char line[320], count[32];
  Kind kind = KindOf(outputName);
  if (kind == kPrinterCodes) {
    GroupedNumber(ChartBytes, count, sizeof count);
    if (strcasecmp(outputName, "PRN") == 0)
      std::snprintf(line, sizeof line, "PRN: %s bytes of the %s sent to the printer spooler", count, chart);
    else
      std::snprintf(line, sizeof line, "%s: %s, %d strip%s, %s bytes of printer codes", outputName, chart, printed,
                    printed == 1 ? "" : "s", count);
    ProgramNote(line);
    return;
  }

  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsToday(facts);
  std::snprintf(facts.rootName, sizeof facts.rootName, "%.*s", static_cast<int>(sizeof facts.rootName - 1), name);
  facts.generations = generations;
  facts.stripTotal = strips;
  if (RunSettings.pageChoice >= '1' && RunSettings.pageChoice <= '4') facts.firstStrip = RunSettings.pageChoice - '0';
  // The tree's depth from the whole ancestor table, whatever strip is printed.
  for (int g = 1; g <= generations && g <= 12; g++)
    for (int k = 1 << (g - 1); k < 1 << g; k++)
      if (AncestorTable[k] != -1) facts.treeDepth = g;
  RenderReport report;
  HtmlReport html;
  Render(outputName, kind, facts, report, html);
  if (kind == kHtmlView)
    std::snprintf(line, sizeof line, "%s: %s, %d strip%s, for a browser", outputName, chart, printed,
                  printed == 1 ? "" : "s");
  else if (kind == kPdfPages)
    std::snprintf(line, sizeof line, "%s: %s, %d strip%s, %d pages%s", outputName, chart, printed,
                  printed == 1 ? "" : "s", report.pages, ChartPaperIsA4() ? " (A4)" : "");
  else
    std::snprintf(line, sizeof line, "%s: poster of the %s, %d x %d pixels", outputName, chart, report.width,
                  report.height);
  ProgramNote(line);
}
