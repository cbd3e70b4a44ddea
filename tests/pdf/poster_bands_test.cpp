// The PNG poster drawn a band of rows at a time: 8-bit grey, and the same
// picture whatever the height of the bands, so that nothing is lost or
// drawn twice where two bands meet.
#include <cairo.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "pdf/chart_facts.h"
#include "pdf/chart_render.h"
#include "tests/pdf/chart_stream.h"
#include "tests/support/test_support.h"

namespace {

class PosterBands : public ScratchFolderTest {};

// A 9-generation chart whose record 12 stands twice in strip 2, so that
// the later place carries its note, drawn as a poster with bands of `rows`.
std::string DrawPoster(const std::string& chart, int rows, const std::string& path) {
  ChartFacts facts;
  ChartFactsClear(facts);
  std::snprintf(facts.date, sizeof facts.date, "2026-01-15");
  const uint8_t* data = reinterpret_cast<const uint8_t*>(chart.data());
  ChartFactsRead(data, chart.size(), facts);
  PosterBandRows = rows;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  RenderReport report;
  RenderStatus status = RenderPoster(data, chart.size(), fd, true, 30, facts, report);
  close(fd);
  RenderRelease();  // the fonts and the libraries' caches, as the programs give them back
  PosterBandRows = 256;
  return status == kRenderOk ? "" : RenderFailureText(status, report);
}

// The first pixel at which two pictures differ, or "" when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  cairo_surface_t* sa = cairo_image_surface_create_from_png(a.c_str());
  cairo_surface_t* sb = cairo_image_surface_create_from_png(b.c_str());
  std::string found;
  int w = cairo_image_surface_get_width(sa), h = cairo_image_surface_get_height(sa);
  if (cairo_surface_status(sa) || cairo_surface_status(sb) || w != cairo_image_surface_get_width(sb) ||
      h != cairo_image_surface_get_height(sb))
    found = "pictures of other sizes or unreadable";
  for (int y = 0; found.empty() && y < h; y++)
    for (int x = 0; found.empty() && x < w; x++) {
      uint32_t pa = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sa) +
                                                      y * cairo_image_surface_get_stride(sa))[x];
      uint32_t pb = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(sb) +
                                                      y * cairo_image_surface_get_stride(sb))[x];
      if ((pa & 0xFFFFFF) != (pb & 0xFFFFFF))
        found = "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(pa & 255) + " against " +
                std::to_string(pb & 255);
    }
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return found;
}

TEST_F(PosterBands, TheSamePictureInBandsOfAnyHeight) {
  std::string first = " " + std::string("Ada LIND ").append(23, '_') + "___12>___30|";
  std::string again = " " + std::string("Ada LIND ").append(23, '_') + "___12>___30";
  std::string chart = ChartStream(9, false, {{2, 4, first}, {2, 100, again}});
  ASSERT_EQ(DrawPoster(chart, 1 << 20, "whole.png"), "");  // one band: the picture drawn in one piece
  for (int rows : {256, 7, 1}) {
    SCOPED_TRACE(std::to_string(rows) + " rows a band");
    std::string path = "bands" + std::to_string(rows) + ".png";
    ASSERT_EQ(DrawPoster(chart, rows, path), "");
    EXPECT_EQ(FirstDifference("whole.png", path), "");
  }
  // 8-bit grey: the header's bit depth and colour type.
  std::string png = ReadFileBytes("whole.png");
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 0);
}

}  // namespace
