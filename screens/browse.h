// The browse screen on which the user picks the root of the chart.
#pragma once
#include <cstdint>

#include "run/current_record.h"

// Opens on record first; without one (-1), on the first real record.
void BrowseIndividuals(int16_t first = -1);
void ShowIndividualLine();
