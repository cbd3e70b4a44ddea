// The generation counts a chart can have, in the order the settings form
// and the title screen give them, and the strip count of each: a strip is
// three generation columns, one page wide.
#pragma once
#include <cstdint>

constexpr int16_t kGenerationCounts[] = {6, 9, 10, 11, 12};
constexpr int kGenerationCountTotal = sizeof kGenerationCounts / sizeof kGenerationCounts[0];
constexpr int kGenerationsPerStrip = 3;

constexpr bool IsGenerationCount(int count) {
  for (int16_t g : kGenerationCounts)
    if (g == count) return true;
  return false;
}

// Counted from the generation count as the user chose it: 2 for 6
// generations, 3 for 9, 4 for 10, 11 and 12.
constexpr int StripCount(int generations) { return (generations + kGenerationsPerStrip - 1) / kGenerationsPerStrip; }
