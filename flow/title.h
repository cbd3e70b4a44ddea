// The title screen and the texts that the title, settings and browse
// screens share (heading and notice line).
#pragma once

extern const char kProgramHeading[];  // "PEDIGREE CHART PRINT PROGRAM"
extern const char kNoticeLine[];      // 36 characters, row 3 from column 22

void DrawHeading();                   // heading box, heading and notice line
void DrawTitleScreen();
