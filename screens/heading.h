// The heading that the title, settings, browse and find screens share: a
// box on rows 1 to 4 with the program's name and the notice line.
#pragma once

extern const char kProgramHeading[];  // "PEDIGREE CHART PRINT PROGRAM"
extern const char kNoticeLine[];      // 36 characters, row 3 from column 22

void DrawHeading();  // heading box, heading and notice line
