// For the chart block tests: the default run settings with "{" and "}" as
// the superscript codes, so that the codes read as text, and the bytes that
// one print writes to the chart output.
#pragma once
#include <functional>
#include <string>

#include "tests/support/test_support.h"

class ChartBlockTest : public ScratchFolderTest {
 protected:
  void SetUp() override;
};

// Runs print with the chart output going to a file; what it wrote.
std::string CaptureChart(const std::function<void()>& print);
