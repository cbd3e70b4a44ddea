// wallchart-pdf: turns a chart file, as the print job writes it for a
// dot-matrix printer, into US Letter PDF pages for any printer, or into one
// poster picture (PNG or PDF) of the whole wall chart.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "pdf/chart_render.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: wallchart-pdf CHART.TXT chart.pdf\n"
               "       wallchart-pdf --poster [--dpi N] CHART.TXT chart.png|chart.pdf\n");
}

bool EndsWith(const char* text, const char* tail) {
  size_t n = std::strlen(text), m = std::strlen(tail);
  return n >= m && strcasecmp(text + n - m, tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool poster = false;
  int dpi = 0;
  const char* names[2] = {nullptr, nullptr};
  int named = 0;
  for (int i = 1; i < argc; i++) {
    if (std::strcmp(argv[i], "--poster") == 0) {
      poster = true;
    } else if (std::strcmp(argv[i], "--dpi") == 0 && i + 1 < argc) {
      dpi = std::atoi(argv[++i]);
      if (dpi < 1 || dpi > 600) { Usage(); return 2; }
    } else if (named < 2 && argv[i][0] != '\0' && std::strncmp(argv[i], "--", 2) != 0) {
      names[named++] = argv[i];
    } else {
      Usage();
      return 2;
    }
  }
  if (named != 2) { Usage(); return 2; }
  bool png = EndsWith(names[1], ".png");
  if (png && !poster) {
    std::fprintf(stderr, "wallchart-pdf: pages are written as PDF; use --poster for a PNG picture\n");
    return 2;
  }

  // The chart file is mapped whole: the reader walks it as one byte run.
  int fd = open(names[0], O_RDONLY);
  struct stat info;
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    std::fprintf(stderr, "wallchart-pdf: cannot read %s: %s\n", names[0],
                 fd < 0 ? std::strerror(errno) : "not a file");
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

  RenderStatus status;
  if (poster) {
    int width, height;
    status = RenderPoster(data, size, names[1], png, dpi, width, height);
  } else {
    int pages;
    status = RenderPages(data, size, names[1], pages);
  }
  if (mapped != MAP_FAILED) munmap(mapped, size);
  RenderRelease();
  if (status != kRenderOk) {
    std::fprintf(stderr, "wallchart-pdf: %s: %s\n", names[1], RenderStatusText(status));
    return 1;
  }
  return 0;
}
