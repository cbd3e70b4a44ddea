// The PDF and PNG hand-off of the print job and the line after printing.
// The stream file is read back whole (mapped), the chart facts the pages'
// labels and cover need are taken from the run, and the renderer writes the
// output through a temporary file of its own that is renamed at the end.
// The renderer is the module wallchart-render.so, loaded here on first use:
// the one beside the running program when there is one, else the one the
// build made; never one found through the environment.
#include "chart/chart_pdf.h"

#include <dlfcn.h>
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
#include "run/settings.h"
#include "pdf/render_module.h"
#include "pdf/safe_output.h"
#include "platform/system.h"
#include "run/current_record.h"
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

// The module's entry point; the print ends as a failed render when it
// cannot be loaded.
RenderEntry LoadRenderer() {
  static RenderEntry entry;
  if (entry) return entry;
  char path[4096];
  bool found = false;
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n > 0) {
    path[n] = '\0';
    char* slash = std::strrchr(path, '/');
    size_t at = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (slash && at + sizeof WALLCHART_RENDER_MODULE <= sizeof path) {
      std::memcpy(path + at, WALLCHART_RENDER_MODULE, sizeof WALLCHART_RENDER_MODULE);
      found = access(path, F_OK) == 0;
    }
  }
  if (!found) {
    std::snprintf(path, sizeof path, "%s", WALLCHART_RENDER_MODULE_PATH);
    found = access(path, F_OK) == 0;
  }
  if (!found) RenderFailed(ENOENT, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " is not beside the program");
  char text[160];
  // Lazy binding: binding every symbol of cairo's libraries up front costs
  // about 30 ms; a missing library still fails here.
  void* module = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
  if (!module) {
    std::snprintf(text, sizeof text, "wallchart: cannot load the chart renderer: %s", dlerror());
    RenderFailed(0, text);
  }
  entry = reinterpret_cast<RenderEntry>(dlsym(module, WALLCHART_RENDER_ENTRY));
  if (!entry)
    RenderFailed(0, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " has no entry point " WALLCHART_RENDER_ENTRY);
  return entry;
}

void Render(const char* outputName, Kind kind, ChartFacts& facts, RenderReport& report) {
  RenderEntry entry = LoadRenderer();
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
  RenderJob job = RenderJobFor(data, size, out.fd, kind == kPngPoster,
                               ChartPaperIsA4() ? kPaperA4 : kPaperLetter, &facts, &report);
  int result = entry(&job);
  if (mapped != MAP_FAILED) munmap(mapped, size);
  if (result == kRenderJobMismatch) {
    SafeOutputAbandon(out);
    RenderFailed(0, "wallchart: the chart renderer " WALLCHART_RENDER_MODULE " belongs to another build");
  }
  RenderStatus status = static_cast<RenderStatus>(result);
  int error = report.write_error;
  if (status == kRenderOk && !SafeOutputCommit(out)) {
    status = kRenderWriteFailed;
    error = errno;
  } else if (status != kRenderOk) {
    SafeOutputAbandon(out);
  }
  if (status != kRenderOk) {
    char text[160];
    std::snprintf(text, sizeof text, "wallchart: %s: %s", outputName, job.status_text);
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
  std::snprintf(facts.root_name, sizeof facts.root_name, "%.*s", static_cast<int>(sizeof facts.root_name - 1), name);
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
