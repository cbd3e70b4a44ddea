// The spaced block of the inner strips: one three-generation group like the
// 16-line block, stretched by a spacing count n so that it takes 8n lines
// and each name line stands n lines below the previous one.
#pragma once
#include <cstdint>

// a is a multiple of 4; the block of the root (a = 4) keeps column 1 blank.
void PrintSpacedBlock(int16_t a, int16_t n);
