// The working screen of a long task (the import): its title and a count
// on each of its two rows.
#pragma once
#include <cstdint>

enum WorkingRow : uint8_t { kWorkingIndividuals, kWorkingFamilies };

// Clears the screen, draws the title and the two rows' texts, and shows it.
void DrawWorkingScreen();
// The number of the record being read on its row; the terminal is drawn
// now and then.
void ShowWorkingCount(WorkingRow row, int16_t n);
