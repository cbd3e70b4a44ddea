// The chart output's hand-off: an output name ending in ".PDF", ".PNG",
// ".HTM" or ".HTML" gets the printer stream in a temporary file of the same
// folder, which is then drawn by the chart renderer (pdf/) into the output
// name as pages or as the poster, or written as the HTML view, and removed;
// and the one line that tells, after the terminal is restored, what was
// written where.
#pragma once

// The name the print job writes the printer stream to: the output name
// itself, or the temporary stream file for ".PDF", ".PNG" and the HTML view.
const char* ChartStreamName(const char* outputName);

// After the chart output is closed: renders a ".PDF", ".PNG" or HTML output and
// leaves the program's last line. `generations` is the count the user
// chose, `strips` the chart's strip count.
void ChartOutputDone(const char* outputName, int generations, int strips);

// The paper for PDF pages: WALLCHART_PAPER or PAPERSIZE ("a4", "letter"),
// else /etc/papersize, else the locale's LC_PAPER; US Letter by default.
bool ChartPaperIsA4();
