// The chart's column grid: a printed line holds up to three generation
// columns, each a connector column (a blank or "|") and a cell that holds
// one cell text.
#pragma once
#include <cstdint>

constexpr uint8_t kCellWidth = 43;
constexpr uint8_t kColumnWidth = kCellWidth + 1;  // connector and cell
constexpr uint8_t kColumnsPerLine = 3;
constexpr int kLineWidth = kColumnsPerLine * kColumnWidth;  // 132
