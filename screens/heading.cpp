// The heading box and its two texts.
#include "screens/heading.h"

#include "kit/screen_text.h"

const char kProgramHeading[] = "PEDIGREE CHART PRINT PROGRAM";
const char kNoticeLine[] = "Copyright 2026 the wallchart authors";

void DrawHeading() {
  DrawBox(1, 1, 80, 4, StyleFrame);
  WriteAt(kProgramHeading, StyleNormal, 26, 2);
  WriteAt(kNoticeLine, StyleNormal, 22, 3);
}
