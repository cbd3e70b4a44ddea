// The browse screen on which the user picks the root of the chart.
#pragma once
#include <cstdint>

extern int16_t CurrentRecordNo;

void BrowseIndividuals();
void ShowIndividualLine();
