// The GEDCOM line reader: every kind of line end, the 255-character cut,
// Ctrl-Z, reads after the end, a line end split across the read buffer,
// standard input for an empty name, and the opens that fail as a result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/test_support.h"

namespace {
TextInput input;  // 64 KiB buffer: not on the stack

std::vector<std::string> ReadAll(TextInput& f) {
  std::vector<std::string> lines;
  Text line;
  while (!TextEof(f)) {
    TextReadLine(f, line);
    lines.emplace_back(line.ch, line.len);
  }
  // Reading after the end is no error and gives an empty line.
  for (int i = 0; i < 2; i++) {
    line = "stale";
    TextReadLine(f, line);
    EXPECT_EQ(line.len, 0);
    EXPECT_TRUE(TextEof(f));
  }
  return lines;
}

class TextInputTest : public ScratchFolderTest {
 protected:
  std::vector<std::string> Lines(const std::string& bytes) {
    WriteFileBytes("IN.GED", bytes);
    EXPECT_TRUE(TextOpenRead(input, "IN.GED"));
    std::vector<std::string> lines = ReadAll(input);
    TextClose(input);
    return lines;
  }
};

using V = std::vector<std::string>;
}  // namespace

TEST_F(TextInputTest, LineEndsCutsAndCtrlZ) {
  struct Case {
    std::string bytes;
    V lines;
  };
  const std::string long300(300, 'a'), exact255(255, 'b');
  const Case cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\rb\n\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},          // two CRs are two line ends
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},        // CR LF, then a CR of its own
      {"a\n\r\n", {"a", ""}},
      {"ab", {"ab"}},                      // no line end at the physical end
      {"", {}},
      {"\r\n", {""}},
      {"a\r\n\x1a" "b\r\n", {"a"}},        // Ctrl-Z ends the file
      {"a\x1a\r\nb", {"a"}},
      {"\x1a" "a", {}},
      {std::string("x\0y\xFF\r\n", 6), {std::string("x\0y\xFF", 4)}},
      {long300 + "\r\nnext\r\n", {std::string(255, 'a'), "next"}},
      {long300 + "\x1a" "more", {std::string(255, 'a')}},
      {exact255 + "\nnext", {exact255, "next"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes.substr(0, 20);
}

TEST_F(TextInputTest, LineEndSplitAcrossTheReadBuffer) {
  // 642 lines of 102 bytes, then a line of 51 characters whose CR is the
  // last byte of the first 64 KiB and whose LF is the first of the next.
  std::string bytes;
  V expected;
  for (int i = 0; i < 642; i++) {
    bytes += std::string(100, 'x') + "\r\n";
    expected.push_back(std::string(100, 'x'));
  }
  bytes += std::string(51, 'y') + "\r\n" + "last\n\r" + "\x1a" + "junk";
  ASSERT_EQ(bytes[65535], '\r');
  ASSERT_EQ(bytes[65536], '\n');
  expected.push_back(std::string(51, 'y'));
  expected.push_back("last");
  EXPECT_EQ(Lines(bytes), expected);
}

TEST_F(TextInputTest, EmptyNameReadsStandardInput) {
  WriteFileBytes("STDIN.GED", "0 HEAD\n0 TRLR\n");
  int saved = dup(0);
  int fd = open("STDIN.GED", O_RDONLY);
  ASSERT_GE(fd, 0);
  dup2(fd, 0);
  close(fd);
  ASSERT_TRUE(TextOpenRead(input, ""));
  V lines = ReadAll(input);
  TextClose(input);  // standard input itself stays open
  struct stat st;
  EXPECT_EQ(fstat(0, &st), 0);
  dup2(saved, 0);
  close(saved);
  EXPECT_EQ(lines, (V{"0 HEAD", "0 TRLR"}));
}

TEST_F(TextInputTest, OpensFindNamesIgnoringCaseAndFailOtherwise) {
  WriteFileBytes("TREE.GED", "x\r\n");
  ASSERT_TRUE(TextOpenRead(input, "tree.ged"));
  EXPECT_EQ(ReadAll(input), V{"x"});
  TextClose(input);
  EXPECT_FALSE(TextOpenRead(input, "MISSING.GED"));
  ASSERT_EQ(mkdir("FOLDER.GED", 0755), 0);
  EXPECT_FALSE(TextOpenRead(input, "FOLDER.GED"));
}
