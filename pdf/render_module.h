// The chart renderer as a loadable module of its own (wallchart-render.so),
// so that wallchart loads cairo and fontconfig only when it writes a ".PDF"
// or ".PNG" output. One C entry point, found by name, takes the whole job:
// it draws, gives back the libraries' caches and returns a RenderStatus
// and, for a failure, why in words.
#pragma once
#include <cstddef>
#include <cstdint>

#include "pdf/chart_render.h"

#define WALLCHART_RENDER_MODULE "wallchart-render.so"
#define WALLCHART_RENDER_ENTRY "WallchartRender"

// The sizes let the module refuse a caller built with other record layouts.
struct RenderJob {
  size_t jobSize, factsSize, reportSize;
  const uint8_t* data;  // the printer stream
  size_t size;
  int fd;      // the output, open for writing
  int poster;  // 0: pages on `paper`; 1: the PNG poster
  PaperSize paper;
  const ChartFacts* facts;
  RenderReport* report;
  const char* statusText;  // set by the module: the result in words (RenderFailureText)
};

// The entry's result when the sizes differ: not a RenderStatus.
constexpr int kRenderJobMismatch = -1;

extern "C" {
typedef int (*RenderEntry)(RenderJob* job);
int WallchartRender(RenderJob* job);
}

inline RenderJob RenderJobFor(const uint8_t* data, size_t size, int fd, int poster, PaperSize paper,
                              const ChartFacts* facts, RenderReport* report) {
  return RenderJob{
      sizeof(RenderJob), sizeof(ChartFacts), sizeof(RenderReport), data, size, fd, poster, paper, facts, report, ""};
}
