// Chart block fixture and chart output capture.
#include "tests/support/chart_capture.h"

#include "chart/chart_output.h"
#include "run/settings.h"

// Sets the superscript codes after the defaults so that the braces stand, and captures a print by
// closing block.txt before reading its bytes back.
void ChartBlockTest::SetUp() {
  ScratchFolderTest::SetUp();
  SetDefaultSettings();
  RunSettings.codes[kSuperscriptOn] = "{";
  RunSettings.codes[kSuperscriptOff] = "}";
}

std::string CaptureChart(const std::function<void()>& print) {
  OutputOpen(ChartOutput, "block.txt");
  print();
  OutputClose(ChartOutput);
  return ReadFileBytes("block.txt");
}
