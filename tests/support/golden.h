// Golden files: bytes written as readable lines (printable ASCII as it is,
// runs of four or more of a byte counted, other bytes in hex, a line that
// repeats the one before counted), record files field by field, and the
// comparison of a test's text with its file under tests/data/golden/,
// which names the first line that differs. WALLCHART_WRITE_GOLDEN=1 in the
// environment writes the files instead, after a deliberate change.
#pragma once
#include <string>

// Bytes as lines (CR LF ends a line), each the same bytes back: "{88}" is 88
// blanks, "{43_}" 43 underscores, "\x1b" a byte in hex, "{repeat 27}" the
// line before 27 more times.
std::string ReadableBytes(const std::string& bytes);
// Every record of an individual file or a family file, one field a line,
// each string with the bytes behind its length.
std::string DescribeIndividualFile(const std::string& bytes);
std::string DescribeFamilyFile(const std::string& bytes);
// Compares text with tests/data/golden/NAME.txt line by line.
void ExpectGolden(const std::string& name, const std::string& text);
