// What the tests of the chart renderer and the HTML view share: shell
// commands, a chart printed by the program itself, the words pdftotext
// places on PDF pages, and a PNG file's size.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/run.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

using Output = CommandResult;

inline Output Shell(const std::string& command) { return RunCommand(command + " 2>&1"); }

// A chart printed by the program itself: the whole run with scripted keys
// in a child process, 12 generations (all strips, or the one of `page`) to
// the output name, root record 1.
inline void PrintTwelveGenerations(const char* gedcomName, const char* output = "CHART.TXT", char page = 'A') {
  ResetProgramState();
  std::vector<int> keys = {13, '1', '2', 13, page, 13};
  for (const char* p = gedcomName; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.push_back(13);
  for (const char* p = output; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.push_back(KeyF1);  // form done
  keys.push_back(KeyF1);  // print from the first record on the browse screen
  ScriptKeys(keys);
  EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(0), "");
}

// A word as pdftotext places it on a page (1-based), in points.
struct Word {
  int page;
  double xMin, yMin, xMax, yMax;
  std::string text;
};

inline double Attribute(const std::string& tag, const char* name) {
  size_t at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + std::string(name).size() + 2);
}

inline std::vector<Word> ReadWords(const std::string& path) {
  std::vector<Word> words;
  Output out = Shell("pdftotext -bbox " + path + " -");
  int page = 0;
  size_t at = 0;
  while (true) {
    size_t nextPage = out.text.find("<page ", at);
    size_t nextWord = out.text.find("<word ", at);
    if (nextWord == std::string::npos) break;
    if (nextPage < nextWord) {
      page++;
      at = nextPage + 1;
      continue;
    }
    size_t close = out.text.find('>', nextWord);
    size_t end = out.text.find("</word>", close);
    std::string tag = out.text.substr(nextWord, close - nextWord);
    words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                     Attribute(tag, "yMax"), out.text.substr(close + 1, end - close - 1)});
    at = end;
  }
  return words;
}

// Width and height from a PNG file's header.
inline bool PngSize(const std::string& path, int& width, int& height) {
  std::string bytes = ReadFileBytes(path);
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
           (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return true;
}
