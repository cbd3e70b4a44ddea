// TEMPORARY placeholder until the print job lands.
#include "chart/print_job.h"
void PrintChart() {}
