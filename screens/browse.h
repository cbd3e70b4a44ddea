// The browse screen on which the user picks the root of the chart.
#pragma once
#include <cstdint>

#include "run/current_record.h"

void BrowseIndividuals();
void ShowIndividualLine();
