// The title screen: the heading, the chart sizes, the notice and the exit
// legend.
#pragma once

void DrawTitleScreen();
