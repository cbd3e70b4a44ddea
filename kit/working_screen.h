// The working screen of a long task (the import): its title and a count
// on each of its two rows.
#pragma once
#include <cstdint>

enum WorkingRow : uint8_t { kWorkingIndividuals, kWorkingFamilies };

// Clears the screen, draws the title and the two rows' texts, and shows it.
void DrawWorkingScreen();
// The number of the record being read on its row; the terminal is drawn
// now and then. The number reaches the page before each drawing and
// before the other row's number; the caller calls PutWorkingCount before
// anything else may look at the page (a message, the end of the program,
// the end of the task), which then is as if each number had been written.
void ShowWorkingCount(WorkingRow row, int16_t n);
void PutWorkingCount();
