// The PDF and PNG hand-off of the print job and the line after printing.
// The stream file is read back whole (mapped), the chart facts the pages'
// labels and cover need are taken from the run, and the renderer writes the
// output through a temporary file of its own that is renamed at the end.
#include "chart/chart_pdf.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "chart/chart_output.h"
#include "flow/settings.h"
#include "pdf/chart_render.h"
#include "pdf/safe_output.h"
#include "platform/system.h"
#include "screens/browse.h"
#include "store/records.h"

namespace {
enum Kind { kPrinterCodes, kPdfPages, kPngPoster };

Kind KindOf(const char* name) {
  size_t n = std::strlen(name);
  if (n >= 4 && strcasecmp(name + n - 4, ".PDF") == 0) return kPdfPages;
  if (n >= 4 && strcasecmp(name + n - 4, ".PNG") == 0) return kPngPoster;
  return kPrinterCodes;
}

char streamName[32];

// A count with thousands separated by commas.
void Grouped(long value, char* out, size_t capacity) {
  char digits[24];
  int n = std::snprintf(digits, sizeof digits, "%ld", value);
  size_t at = 0;
  for (int i = 0; i < n && at + 2 < capacity; i++) {
    if (i > 0 && (n - i) % 3 == 0) out[at++] = ',';
    out[at++] = digits[i];
  }
  out[at] = '\0';
}

bool PaperWordIsA4(const char* word) { return strncasecmp(word, "a4", 2) == 0; }

[[noreturn]] void RenderFailed(int error, const char* text) {
  unlink(streamName);
  ProgramHint(text);
  IoFail(error ? error : EIO, kSiteOutputWrite, 0);
}

void Render(const char* outputName, Kind kind, ChartFacts& facts, RenderReport& report) {
  int fd = open(streamName, O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0) RenderFailed(errno, "wallchart: the chart could not be read back");
  size_t size = static_cast<size_t>(info.st_size);
  const uint8_t* data = reinterpret_cast<const uint8_t*>("");
  void* mapped = MAP_FAILED;
  if (size > 0) {
    mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) RenderFailed(errno, "wallchart: the chart could not be read back");
    data = static_cast<const uint8_t*>(mapped);
  }
  close(fd);

  char path[256];
  if (!ResolveExisting(outputName, path)) std::snprintf(path, sizeof path, "%s", outputName);
  SafeOutput out;
  if (!SafeOutputOpen(out, path)) RenderFailed(errno, "wallchart: the PDF output could not be created");
  ChartFactsRead(data, size, facts);
  RenderStatus status = kind == kPdfPages
                            ? RenderPages(data, size, out.fd, ChartPaperIsA4() ? kPaperA4 : kPaperLetter, facts, report)
                            : RenderPoster(data, size, out.fd, true, 0, report);
  if (mapped != MAP_FAILED) munmap(mapped, size);
  RenderRelease();
  int error = report.write_error;
  if (status == kRenderOk && !SafeOutputCommit(out)) {
    status = kRenderWriteFailed;
    error = errno;
  } else if (status != kRenderOk) {
    SafeOutputAbandon(out);
  }
  if (status != kRenderOk) {
    char text[160];
    std::snprintf(text, sizeof text, "wallchart: %s: %s", outputName, RenderStatusText(status));
    RenderFailed(error, text);
  }
  unlink(streamName);
}
}  // namespace

const char* ChartStreamName(const char* outputName) {
  if (KindOf(outputName) == kPrinterCodes) return outputName;
  std::snprintf(streamName, sizeof streamName, "~WC%05d.TMP", static_cast<int>(getpid() % 100000));
  return streamName;
}

bool ChartPaperIsA4() {
  static const char* const kVariables[] = {"WALLCHART_PAPER", "PAPERSIZE"};
  for (const char* variable : kVariables) {
    const char* value = std::getenv(variable);
    if (value && value[0]) return PaperWordIsA4(value);
  }
  if (FILE* f = std::fopen("/etc/papersize", "r")) {
    char line[64];
    bool a4 = false, found = false;
    while (!found && std::fgets(line, sizeof line, f)) {
      const char* p = line;
      while (*p == ' ' || *p == '\t') p++;
      if (*p == '#' || *p == '\n' || *p == '\0') continue;
      found = true;
      a4 = PaperWordIsA4(p);
    }
    std::fclose(f);
    if (found) return a4;
  }
  // The locale's paper height in millimetres; the C locale says nothing.
  const char* locale = setlocale(LC_PAPER, "");
  bool a4 = false;
  if (locale && std::strcmp(locale, "C") != 0 && std::strcmp(locale, "POSIX") != 0 &&
      std::strncmp(locale, "C.", 2) != 0) {
    a4 = reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)) == 297;
  }
  return a4;
}

void ChartOutputDone(const char* outputName, int generations, int strips) {
  char name[64] = "";
  if (CurrentRecordNo >= 0 && CurrentRecordNo < RecordCount(IndividualFile)) {
    ReadIndividual(CurrentRecordNo);
    CurrentIndividual.name.CopyTo(name);
    for (size_t n = std::strlen(name); n > 0 && name[n - 1] == ' '; n--) name[n - 1] = '\0';
  }
  char chart[160];
  std::snprintf(chart, sizeof chart, "%d-generation chart of %s", generations, name);
  int printed = RunSettings.pageChoice == 'A' ? strips : (RunSettings.pageChoice - '0' <= strips ? 1 : 0);
  char line[256], count[32];
  Kind kind = KindOf(outputName);
  if (kind == kPrinterCodes) {
    Grouped(ChartBytes, count, sizeof count);
    if (strcasecmp(outputName, "PRN") == 0)
      std::snprintf(line, sizeof line, "PRN: %s bytes of the %s sent to the printer spooler", count, chart);
    else
      std::snprintf(line, sizeof line, "%s: %s, %d strip%s, %s bytes of printer codes", outputName, chart,
                    printed, printed == 1 ? "" : "s", count);
    ProgramNote(line);
    return;
  }

  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsToday(facts);
  std::snprintf(facts.root_name, sizeof facts.root_name, "%s", name);
  facts.generations = generations;
  facts.strip_total = strips;
  if (RunSettings.pageChoice >= '1' && RunSettings.pageChoice <= '4') facts.first_strip = RunSettings.pageChoice - '0';
  RenderReport report;
  Render(outputName, kind, facts, report);
  if (kind == kPdfPages)
    std::snprintf(line, sizeof line, "%s: %s, %d strip%s, %d pages%s", outputName, chart, printed,
                  printed == 1 ? "" : "s", report.pages, ChartPaperIsA4() ? " (A4)" : "");
  else
    std::snprintf(line, sizeof line, "%s: poster of the %s, %d x %d pixels", outputName, chart, report.width,
                  report.height);
  ProgramNote(line);
}
