// Shared test fixtures: a scratch folder per test, the scripted console
// reset, files written and read whole, and record files written from lists
// (record_setup.h starts them empty and holds the full synthetic tree).
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/fixed_string.h"
#include "store/records.h"
#include "tests/support/record_setup.h"

// Makes and enters a fresh folder for the test, and leaves it afterwards.
class ScratchFolderTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::string folder;
  std::string previous;
};

// A fixed string's characters as a std::string, to compare and to print.
template <int Cap>
std::string Str(const FixedString<Cap>& s) {
  return std::string(s.ch, s.len);
}

void ResetProgramState();  // scripted console, display kind, key variables
void WriteFileBytes(const std::string& name, const std::string& bytes);
std::string ReadFileBytes(const std::string& name);
// The lines of text without their line feeds (a last line without one too).
std::vector<std::string> TextLines(const std::string& text);
bool FileExists(const std::string& name);
std::set<std::string> FolderEntries(const std::string& folder = ".");  // without "." and ".."
std::string SourcePath(const std::string& relative);                   // a path in the source tree
// Writes samples/SAMPLE of the source tree into the current folder as name.
void CopySample(const std::string& sample, const std::string& name);
bool Holds(const std::string& text, const std::string& part);

// A shell command line run to its end: its exit code (-1 when it did not
// exit) and what it wrote to standard output.
struct CommandResult {
  int code;
  std::string text;
};
CommandResult RunCommand(const std::string& command);

// Writes both record files, record n being element n of each list, and
// opens them as the record-file probe does.
void WriteRecordFiles(const std::vector<IndividualRecord>& people, const std::vector<FamilyRecord>& families);
// Code page 437 text as the UTF-8 a terminal shows for it.
std::string Cp437ToUtf8(const std::string& cp437);
