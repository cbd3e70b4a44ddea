// Readable bytes, record files described, and golden files compared.
#include "tests/support/golden.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/support/test_support.h"

namespace {
// Turns output bytes and record files into plain ASCII text and compares text with a stored golden
// file. PutByte escapes single bytes, braces and backslash included, since those mark runs and
// escapes; ReadableLine folds runs on top of it. ReadableBytes applies that to CR LF lines, while
// the two describers walk records of fixed size. ExpectGolden takes finished text, so callers
// choose the form first.
void PutByte(std::string& out, uint8_t c) {
  if (c >= 32 && c < 127 && c != '{' && c != '}' && c != '\\') {
    out += static_cast<char>(c);
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02x", c);
    out += hex;
  }
}

// One line's bytes, runs of four or more counted.
std::string ReadableLine(const std::string& bytes, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to;) {
    size_t run = i;
    while (run < to && bytes[run] == bytes[i]) run++;
    size_t n = run - i;
    uint8_t c = static_cast<uint8_t>(bytes[i]);
    // Three equal bytes stay as they are; six dashes become {6-}, and six spaces just {6}.
    if (n >= 4) {
      out += "{" + std::to_string(n);
      if (c != ' ') PutByte(out, c);
      out += "}";
    } else {
      for (size_t k = 0; k < n; k++) PutByte(out, c);
    }
    i = run;
  }
  return out;
}

// Low byte first: 34 12 gives 0x1234 and FE FF gives -2. The unsigned casts keep a byte above 127
// from spreading its sign into the high half.
int16_t Int16At(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

// A string field at at of capacity cap: its length, its text, and the
// bytes behind its length; the count of bytes it takes.
size_t DescribeString(std::string& out, const std::string& bytes, size_t at, int cap) {
  int len = static_cast<uint8_t>(bytes[at]);
  // The stored length may exceed the field: 255 in a field of 4 is printed as 255, but only 4
  // characters are read.
  int shown = len < cap ? len : cap;
  out += std::to_string(len) + " \"" + ReadableLine(bytes, at + 1, at + 1 + shown) + "\" behind \"" +
         ReadableLine(bytes, at + 1 + shown, at + 1 + cap) + "\"\n";
  // Counts the whole field whatever its length byte says, so the next field is found at its fixed
  // offset.
  return 1 + static_cast<size_t>(cap);
}
}  // namespace

std::string ReadableBytes(const std::string& bytes) {
  std::string out, previous;
  int repeats = 0;
  bool first = true;
  auto flush = [&] {
    // Counts the further copies only: three equal lines give the line and {repeat 2}.
    if (repeats > 0) out += "{repeat " + std::to_string(repeats) + "}\n";
    repeats = 0;
  };
  size_t start = 0;
  // The <= also takes what follows the last CR LF, so "a\r\n" gives "a" and an empty line.
  while (start <= bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    std::string line = ReadableLine(bytes, start, end);
    if (!first && line == previous) {
      repeats++;
    } else {
      flush();
      out += line + "\n";
      previous = line;
    }
    first = false;
    start = end + 2;
  }
  flush();
  return out;
}

std::string DescribeIndividualFile(const std::string& bytes) {
  const char* fields[] = {"name",        "birth year",  "death year",        "christening year",
                          "birth place", "death place", "christening place", "residence"};
  // With a length byte each, these fill offsets 2 to 187, which leaves pos at 188 for the parent
  // family.
  const int caps[] = {34, 4, 4, 4, 33, 33, 33, 33};
  std::string out;
  for (size_t at = 0, n = 0; at + kIndividualSize <= bytes.size(); at += kIndividualSize, n++) {
    std::string record = "individual " + std::to_string(n) + " ";
    out += record + "number " + std::to_string(Int16At(bytes, at)) + "\n";
    size_t pos = at + 2;
    for (int f = 0; f < 8; f++) {
      out += record + fields[f] + " ";
      pos += DescribeString(out, bytes, pos, caps[f]);
    }
    out += record + "parent family " + std::to_string(Int16At(bytes, pos)) + "\n";
  }
  // The loop takes whole records only; 400 bytes give two records and a part record of 20.
  if (bytes.size() % kIndividualSize)
    out += "a part record of " + std::to_string(bytes.size() % kIndividualSize) + "\n";
  return out;
}

std::string DescribeFamilyFile(const std::string& bytes) {
  std::string out;
  for (size_t at = 0, n = 0; at + kFamilySize <= bytes.size(); at += kFamilySize, n++)
    out += "family " + std::to_string(n) + " number " + std::to_string(Int16At(bytes, at)) + " husband " +
           std::to_string(Int16At(bytes, at + 2)) + " wife " + std::to_string(Int16At(bytes, at + 4)) + " children " +
           std::to_string(static_cast<uint8_t>(bytes[at + 6])) + "\n";
  if (bytes.size() % kFamilySize) out += "a part record of " + std::to_string(bytes.size() % kFamilySize) + "\n";
  return out;
}

void ExpectGolden(const std::string& name, const std::string& text) {
  std::string path = SourcePath("tests/data/golden/" + name + ".txt");
  const char* write = std::getenv("WALLCHART_WRITE_GOLDEN");
  // Only the value 1 rewrites the golden file, and then nothing is compared.
  if (write && std::string(write) == "1") {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    return;
  }
  std::vector<std::string> expected = TextLines(ReadFileBytes(path)), actual = TextLines(text);
  // Without this, an empty golden file would match empty text.
  ASSERT_FALSE(expected.empty()) << path << " is missing or empty";
  // Runs to the longer side, so missing or extra lines at the end fail too.
  for (size_t i = 0; i < expected.size() || i < actual.size(); i++) {
    std::string want = i < expected.size() ? expected[i] : "(the end)";
    std::string got = i < actual.size() ? actual[i] : "(the end)";
    ASSERT_EQ(got, want) << path << ":" << i + 1 << ": the first line that differs";
  }
}
