// The paper size the desktop would print on: A4 or US Letter.
#pragma once

// WALLCHART_PAPER, else PAPERSIZE, else /etc/papersize, else the locale's
// paper height (the C locale says Letter).
bool PaperIsA4();
