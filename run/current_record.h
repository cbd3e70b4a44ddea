// CurrentRecordNo: the record number of the individual on the browse
// screen, the root of the preview, of the find screen's pick and of the
// chart. The browse and find screens set it; the preview and the print job
// read it.
#pragma once
#include <cstdint>

extern int16_t CurrentRecordNo;
