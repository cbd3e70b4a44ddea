// Scratch folders and file helpers for the tests.
#include "tests/support/test_support.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "kit/display.h"
#include "kit/keys.h"
#include "platform/cp437.h"
#include "platform/script.h"
#include "run/settings.h"

// Gives a test its own folder and a program state set back to the start, with helpers for files,
// commands and records. SetUp changes the working directory and standard input of the whole
// process, so relative names given to the helpers land in the scratch folder. TearDown returns to
// the remembered folder before it deletes the scratch one, and deletes nothing if it cannot
// return.
void ScratchFolderTest::SetUp() {
  char cwd[4096];
  previous = getcwd(cwd, sizeof cwd) ? cwd : ".";
  char tmpl[] = "/tmp/wallchart-test-XXXXXX";
  folder = mkdtemp(tmpl);
  ASSERT_EQ(chdir(folder.c_str()), 0);
  // A piped standard input is a GEDCOM input to the program: whatever the
  // test run was given, the program reads none unless a test gives one.
  int none = open("/dev/null", O_RDONLY);
  ASSERT_GE(none, 0);
  ASSERT_EQ(dup2(none, 0), 0);
  close(none);
  ResetProgramState();
}

void ScratchFolderTest::TearDown() {
  if (chdir(previous.c_str()) != 0) return;
  std::string command = "rm -rf '" + folder + "'";
  if (std::system(command.c_str()) != 0) return;
}

// These variables are global and outlast a test in the same process, so a key or style left by one
// test would reach the next.
void ResetProgramState() {
  ScriptReset();
  DisplayKind = kDisplayColour;
  EscPressed = false;
  LastKey = kNoKey;
  SetStyle(StyleNormal);
  StartChoices = StartChoicesRecord{};
}

// An existing file is replaced whole. The stream closes on return, so the bytes can be read back
// at once.
void WriteFileBytes(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary);
  out << bytes;
}

// A file that cannot be opened reads as an empty string; FileExists tells the two apart.
std::string ReadFileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // Only the line feed goes: a carriage return before it stays in the line.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::set<std::string> FolderEntries(const std::string& folder) {
  std::set<std::string> entries;
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be opened gives an empty set, as the null ends the loop before readdir is
  // called.
  while (struct dirent* e = dir ? readdir(dir) : nullptr)
    if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") entries.insert(e->d_name);
  if (dir) closedir(dir);
  return entries;
}

bool FileExists(const std::string& name) {
  struct stat st;
  return stat(name.c_str(), &st) == 0;
}

std::string SourcePath(const std::string& relative) { return std::string(WALLCHART_SOURCE_DIR) + "/" + relative; }

void CopySample(const std::string& sample, const std::string& name) {
  WriteFileBytes(name, ReadFileBytes(SourcePath("samples/" + sample)));
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

CommandResult RunCommand(const std::string& command) {
  CommandResult result{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.text.append(buffer, n);
  // pclose shuts the pipe before it waits, so the output has to be read to its end first or the
  // rest would be lost.
  int status = pclose(pipe);
  result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

void WriteRecordFiles(const std::vector<IndividualRecord>& people, const std::vector<FamilyRecord>& families) {
  std::string bytes;
  // Records are of one fixed size, so the place in the list sets the record's place in the file,
  // whatever its number field says.
  for (const IndividualRecord& r : people) {
    uint8_t b[kIndividualSize];
    EncodeIndividual(r, b);
    bytes.append(reinterpret_cast<char*>(b), kIndividualSize);
  }
  WriteFileBytes(kIndividualFileName, bytes);
  bytes.clear();
  for (const FamilyRecord& f : families) {
    uint8_t b[kFamilySize];
    EncodeFamily(f, b);
    bytes.append(reinterpret_cast<char*>(b), kFamilySize);
  }
  WriteFileBytes(kFamilyFileName, bytes);
  // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
  // failure.
  ASSERT_TRUE(RecordOpenExisting(IndividualFile, kIndividualFileName, kIndividualSize));
  ASSERT_TRUE(RecordOpenExisting(FamilyFile, kFamilyFileName, kFamilySize));
}

std::string Cp437ToUtf8(const std::string& cp437) {
  // A code page 437 character takes at most 3 bytes in UTF-8: 10 characters need up to 30 of the
  // 31 bytes here, and the string is then cut to the length returned.
  std::string out(3 * cp437.size() + 1, '\0');
  out.resize(Cp437ToUtf8(cp437.data(), cp437.size(), out.data(), out.size()));
  return out;
}
