// wallchart-pdf: turns a chart file, as the print job writes it for a
// dot-matrix printer, into PDF pages for any printer (a cover sheet, then
// the labelled pages of every strip), or into one poster picture (PNG or
// PDF) of the whole wall chart. The output is written whole or not at all.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pdf/chart_render.h"
#include "pdf/safe_output.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: wallchart-pdf [--paper letter|a4] CHART.TXT chart.pdf\n"
               "       wallchart-pdf --poster [--dpi N] CHART.TXT chart.png|chart.pdf\n");
}

bool EndsWith(const char* text, const char* tail) {
  size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

// The input as named, else the first entry of its folder (in name order)
// whose name matches without regard to case, as wallchart finds its files.
bool FindInput(const char* name, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", name);
  struct stat info;
  if (stat(name, &info) == 0 || errno != ENOENT) return true;
  const char* slash = std::strrchr(name, '/');
  const char* base = slash ? slash + 1 : name;
  char folder[4096];
  std::snprintf(folder, sizeof folder, "%.*s", slash ? static_cast<int>(slash - name + 1) : 1, slash ? name : ".");
  DIR* dir = opendir(folder);
  if (!dir) return false;
  char best[256] = "";
  while (struct dirent* e = readdir(dir)) {
    if (strcasecmp(e->d_name, base) != 0) continue;
    char path[4352];
    std::snprintf(path, sizeof path, "%.*s%s", slash ? static_cast<int>(slash - name + 1) : 0, name, e->d_name);
    if (stat(path, &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (best[0] == '\0' || std::strcmp(e->d_name, best) < 0) std::snprintf(best, sizeof best, "%s", e->d_name);
  }
  closedir(dir);
  if (best[0] == '\0') return false;
  std::snprintf(out, capacity, "%.*s%s", slash ? static_cast<int>(slash - name + 1) : 0, name, best);
  return true;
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
  if (png && !poster) {
    std::fprintf(stderr, "wallchart-pdf: pages are written as PDF; use --poster for a PNG picture\n");
    return 2;
  }
  signal(SIGXFSZ, SIG_IGN);  // a file size limit is a failed write, not the end

  char input[4352];
  if (!FindInput(names[0], input, sizeof input)) {
    std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0], std::strerror(ENOENT));
    return 1;
  }
  if (SameFile(input, names[1])) {
    std::fprintf(stderr, "wallchart-pdf: %s is the input file; name another output\n", names[1]);
    return 1;
  }
  struct stat existing;
  if (stat(names[1], &existing) == 0 && !S_ISREG(existing.st_mode)) {
    std::fprintf(stderr, "wallchart-pdf: %s: the output could not be written: not a file\n", names[1]);
    return 1;
  }

  // The chart file is mapped whole: the reader walks it as one byte run.
  int fd = open(input, O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0], fd < 0 ? std::strerror(errno) : "not a file");
    return 1;
  }
  size_t size = static_cast<size_t>(info.st_size);
  const uint8_t* data = reinterpret_cast<const uint8_t*>("");
  void* mapped = MAP_FAILED;
  if (size > 0) {
    mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
      std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0], std::strerror(errno));
      return 1;
    }
    data = static_cast<const uint8_t*>(mapped);
  }
  close(fd);

  SafeOutput out;
  if (!SafeOutputOpen(out, names[1])) {
    std::fprintf(stderr, "wallchart-pdf: %s: the output could not be written: %s\n", names[1], std::strerror(errno));
    return 1;
  }
  RenderStatus status;
  RenderReport report;
  if (poster) {
    status = RenderPoster(data, size, out.fd, png, dpi, report);
  } else {
    ChartFacts facts;
    ChartFactsClear(facts);
    ChartFactsToday(facts);
    ChartFactsRead(data, size, facts);
    status = RenderPages(data, size, out.fd, paper, facts, report);
  }
  if (mapped != MAP_FAILED) munmap(mapped, size);
  RenderRelease();
  if (status == kRenderOk && !SafeOutputCommit(out)) {
    status = kRenderWriteFailed;
    std::snprintf(report.reason, sizeof report.reason, "%s: %s", RenderStatusText(status), std::strerror(errno));
  } else if (status != kRenderOk) {
    SafeOutputAbandon(out);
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
