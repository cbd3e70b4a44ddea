// The print job: builds the ancestor table of CurrentRecordNo and writes the
// chart's strips, form feeds and printer codes to the output name.
#pragma once

void PrintChart();
