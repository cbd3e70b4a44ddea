// The preview screen: the individual on the browse screen with parents and
// grandparents (ahnentafel numbers 1 to 7), each in a box, joined by the
// lines of a pedigree that opens to the right; any key brings back the
// browse screen exactly as it was.
#pragma once
#include <cstdint>

void ShowPreview();
void ShowPreviewCell(uint8_t ahnentafel, uint8_t nameColumn, uint8_t nameRow, uint8_t numberColumn,
                     uint8_t numberRow);
void DrawVerticalRun(uint8_t column, uint8_t firstRow, uint8_t lastRow);
void DrawHorizontalRun(uint8_t firstColumn, uint8_t lastColumn, uint8_t row);
