// The GEDCOM input and its lines: every kind of line end, the 255-character
// cut, Ctrl-Z, leading blanks and tabs, levels, the encodings a file names
// or shows, standard input for an empty name, and the opens that fail as a
// result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gedcom/lines.h"
#include "platform/text_input.h"
#include "tests/support/test_support.h"

namespace {
TextInput input;

// The texts (and levels) of every line of bytes.
std::vector<std::string> TextsOf(const uint8_t* data, size_t size, std::vector<int>* levels = nullptr) {
  LinesStartBytes(data, size);
  std::vector<std::string> lines;
  GedcomLine line;
  while (NextLine(line)) {
    LineChars text = LineText(line);
    lines.emplace_back(text.ch, text.len);
    if (levels) levels->push_back(line.level);
  }
  // Reading after the end is no error.
  EXPECT_FALSE(NextLine(line));
  return lines;
}

std::vector<std::string> ReadAll(TextInput& f, std::vector<int>* levels = nullptr) {
  EXPECT_TRUE(TextLoad(f, 1 << 20));
  return TextsOf(f.data, f.size, levels);
}

const uint8_t* Bytes(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// Runs a test body under each way of splitting 8-bit input.
template <typename Body>
void UnderEverySplitter(Body body) {
  const struct {
    LineSplitter way;
    const char* name;
  } ways[] = {{kSplitByBlocks, "by blocks"}, {kSplitBySixteen, "by sixteen"}, {kSplitByBytes, "by bytes"}};
  for (const auto& w : ways) {
    UseLineSplitter(w.way);
    body(w.name);
  }
  UseLineSplitter(kSplitByBlocks);
}

class TextInputTest : public ScratchFolderTest {
 protected:
  std::vector<std::string> Lines(const std::string& bytes, std::vector<int>* levels = nullptr) {
    WriteFileBytes("IN.GED", bytes);
    EXPECT_TRUE(TextOpenRead(input, "IN.GED"));
    std::vector<std::string> lines = ReadAll(input, levels);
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
      {"a\r\rb", {"a", "", "b"}},  // two CRs are two line ends
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\n\rb", {"a", "", "b"}},  // CR LF, then a CR of its own
      {"a\n\r\n", {"a", ""}},
      {"ab", {"ab"}},  // no line end at the physical end
      {"", {}},
      {"\r\n", {""}},
      {"a\r\n\x1a"
       "b\r\n",
       {"a"}},  // Ctrl-Z ends the file
      {"a\x1a\r\nb", {"a"}},
      {"\x1a"
       "a",
       {}},
      {std::string("xy\0z\xFF\r\n", 7), {"xy?z\xFF"}},  // control bytes become "?"
      {"1 NAME Al\x1b"
       "E\f /Ek\x7f/\n",
       {"1 NAME Al?E? /Ek?/"}},                   // no printer code gets through
      {" \t 1 NAME A\tB \r\n", {"1 NAME A?B "}},  // leading blanks and tabs go
      {"0 HEAD\r\n1 CHAR IBMPC\r\n1 NAME \x82\r\n", {"0 HEAD", "1 CHAR IBMPC", "1 NAME \x82"}},
      {long300 + "\r\nnext\r\n", {std::string(255, 'a'), "next"}},
      {long300 + "\x1a"
                 "more",
       {std::string(255, 'a')}},
      {exact255 + "\nnext", {exact255, "next"}},
  };
  UnderEverySplitter([&](const char* way) {
    for (const Case& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << way << " " << c.bytes.substr(0, 20);
  });
}

// Standard input is read into a buffer that grows from 1 MiB: a line end
// across its first growth is still one line end; more than the limit fails.
TEST_F(TextInputTest, StandardInputWholeAndItsLimit) {
  std::string bytes;
  V expected;
  while (bytes.size() + 102 <= (1u << 20) - 52) {
    bytes += std::string(100, 'x') + "\r\n";
    expected.push_back(std::string(100, 'x'));
  }
  std::string last((1u << 20) - 1 - bytes.size(), 'y');
  bytes += last + "\r\n" + "last\n\r" + "\x1a" + "junk";
  ASSERT_EQ(bytes[(1u << 20) - 1], '\r');
  ASSERT_EQ(bytes[1u << 20], '\n');
  expected.push_back(last);
  expected.push_back("last");
  WriteFileBytes("STDIN.GED", bytes);

  int saved = dup(0);
  auto fromStandardInput = [&](size_t limit, V* lines) {
    int fd = open("STDIN.GED", O_RDONLY);
    dup2(fd, 0);
    close(fd);
    EXPECT_TRUE(TextOpenRead(input, ""));
    bool loaded = TextLoad(input, limit);
    if (loaded && lines) *lines = TextsOf(input.data, input.size);
    TextClose(input);  // standard input itself stays open
    struct stat st;
    EXPECT_EQ(fstat(0, &st), 0);
    return loaded;
  };
  V lines;
  EXPECT_TRUE(fromStandardInput(size_t{1} << 30, &lines));
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(fromStandardInput(bytes.size(), nullptr));
  EXPECT_FALSE(fromStandardInput(bytes.size() - 1, nullptr));
  dup2(saved, 0);
  close(saved);
}

TEST_F(TextInputTest, LevelsAreTheLeadingDigits) {
  std::vector<int> levels;
  Lines("0 HEAD\r\n  1 NAME x\r\n02 DATE\r\nCONT\r\n\r\n12 X\r\n0\r\n", &levels);
  EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, -1, -1, 12, 0}));
}

// The encoding comes from a byte-order mark, the zero bytes of UTF-16, or
// the header's "1 CHAR" line; a mark wins over the header.
TEST_F(TextInputTest, EncodingOfTheInput) {
  struct Case {
    const char* what;
    std::string bytes;
    GedcomEncoding encoding;
    size_t firstLine;  // where the text starts
  };
  auto wide = [](const std::string& ascii, bool big) {
    std::string out;
    for (char c : ascii) out += big ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    return out;
  };
  const Case cases[] = {
      {"UTF-8 mark",
       "\xEF\xBB\xBF"
       "0 HEAD\r\n1 CHAR ANSEL\r\n",
       kEncodingUtf8, 3},
      {"UTF-16 LE mark", "\xFF\xFE" + wide("0 HEAD\r\n", false), kEncodingUtf16Le, 2},
      {"UTF-16 BE mark", "\xFE\xFF" + wide("0 HEAD\r\n", true), kEncodingUtf16Be, 2},
      {"UTF-16 LE, no mark", wide("0 HEAD\r\n", false), kEncodingUtf16Le, 0},
      {"UTF-16 BE, no mark", wide("0 HEAD\r\n", true), kEncodingUtf16Be, 0},
      {"CHAR UTF-8", "0 HEAD\r\n1 SOUR X\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n", kEncodingUtf8, 0},
      {"CHAR ANSEL", "0 HEAD\n1 CHAR ANSEL\n", kEncodingAnsel, 0},
      {"CHAR UNICODE, 8-bit", "0 HEAD\n1 CHAR UNICODE\n", kEncodingUtf8, 0},
      {"CHAR after the header", "0 HEAD\n0 @I1@ INDI\n1 CHAR ANSEL\n", kEncodingBytes, 0},
      {"no CHAR", "0 HEAD\n1 SOUR X\n0 TRLR\n", kEncodingBytes, 0},
      // Version 7 is UTF-8 whatever else the header says; VERS under CHAR
      // picks the code page.
      {"version 7, no CHAR", "0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 @I1@ INDI\r\n", kEncodingUtf8, 0},
      {"version 7.0.14, CHAR ANSI", "0 HEAD\n1 CHAR ANSI\n1 GEDC\n2 VERS 7.0.14\n0 TRLR\n", kEncodingUtf8, 0},
      {"version 5.5.1", "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR ANSEL\n0 TRLR\n", kEncodingAnsel, 0},
      {"VERS 7 of a source", "0 HEAD\n1 SOUR X\n2 VERS 7.0\n1 CHAR ANSEL\n0 TRLR\n", kEncodingAnsel, 0},
      {"ANSI 1250", "0 HEAD\n1 CHAR ANSI\n2 VERS 1250\n1 GEDC\n2 VERS 5.5\n0 TRLR\n", kEncodingWindows1250, 0},
      {"ANSI 1251", "0 HEAD\r\n1 CHAR ANSI\r\n2 VERS 1251\r\n0 TRLR\r\n", kEncodingWindows1251, 0},
      {"IBMPC 850", "0 HEAD\n1 CHAR IBMPC\n2 VERS 850\n0 TRLR\n", kEncodingCp850, 0},
      {"MACINTOSH", "0 HEAD\n1 CHAR MACINTOSH\n0 TRLR\n", kEncodingMacRoman, 0},
  };
  for (const Case& c : cases) {
    LinesStartBytes(Bytes(c.bytes), c.bytes.size());
    EXPECT_EQ(LinesEncoding(), c.encoding) << c.what;
    GedcomLine line;
    ASSERT_TRUE(NextLine(line)) << c.what;
    EXPECT_EQ(line.start, c.firstLine) << c.what;
    LineChars text = LineText(line);
    EXPECT_EQ(std::string(text.ch, text.len), "0 HEAD") << c.what;
    // Back to the first line, after the mark.
    NextLine(line);
    RewindLines();
    ASSERT_TRUE(NextLine(line)) << c.what;
    EXPECT_EQ(line.start, c.firstLine) << c.what;
  }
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

// The record-line scan passes over other lines without splitting them; it
// must find exactly the lines of level 0 that line-by-line splitting finds,
// whatever the line ends, blanks and Ctrl-Z.
TEST_F(TextInputTest, RecordLinesAreTheLinesOfLevelZero) {
  std::vector<std::string> inputs = {
      ReadFileBytes(SourcePath("samples/alder.ged")),
      ReadFileBytes(SourcePath("tests/data/washington.ged")),
      "0 HEAD\r\r0 @I1@ INDI\n\r 0 @I2@ INDI\n\t0 X\r\n00 Y\n01 Z\n1 A\n0",
      "1 x\n0 a\x1a\n0 b",
      "\n\n0\r0\r\n0\n\r 0",
      "\xEF\xBB\xBF"
      "0 @I1@ INDI\r\n1 X\r\n0 Y",  // the first line after a byte-order mark
      std::string(40, '0') + "\n0 tail",
  };
  uint32_t seed = 12345;
  for (int i = 0; i < 200; i++) {  // mixtures of the pieces that matter
    std::string s;
    for (int k = 0; k < 200; k++) {
      seed = seed * 1103515245u + 12345u;
      const char* pieces[] = {"0", "1", " ", "\t", "\r", "\n", "x", "@", "00", "\x1a", "0 @I1@ INDI"};
      s += pieces[(seed >> 16) % (i % 50 == 0 ? 11 : 10)];
    }
    inputs.push_back(s);
  }
  UnderEverySplitter([&](const char* way) {
    for (const std::string& input : inputs) {
      std::vector<size_t> expected, found;
      GedcomLine line;
      LinesStartBytes(Bytes(input), input.size());
      while (NextLine(line))
        if (line.level == 0) expected.push_back(line.start);
      LinesStartBytes(Bytes(input), input.size());
      while (NextRecordLine(line)) found.push_back(line.start);
      EXPECT_EQ(found, expected) << way << " " << input.substr(0, 60);
    }
  });
}

// A line's tag as the text gives it: its first six characters, blank-filled.
uint64_t TagOfText(const std::string& text) {
  std::string six = (text + "      ").substr(0, 6);
  uint64_t word = 0;
  for (int k = 5; k >= 0; k--) word = word << 8 | static_cast<uint8_t>(six[k]);
  return word;
}

// The lines read a line in place when its bytes are printable ASCII in an
// 8-bit input, and take the tag from the first seven bytes when those are:
// the tag and the text must be what the conversion gives, in every
// encoding.
TEST(LinesInPlace, AgreeWithTheConversionInEveryEncoding) {
  const std::string lines =
      "1 NAME John /Smith/\r\n1 NAMEX\xCC\x81 y\r\n1 NAME\xCC\x81 y\r\n1 NAM\xE2"
      "E y\r\n2 PLAC Caf\xC3\xA9, Par\xE2"
      "eis\r\n1 SEX\tF\r\n2 DATE 1 JAN 1900\x7F\r\n1 CHR\r\n\xEF\xBC\x91 NAME wide\r\n1\r\n\x81\x82\r\n";
  const char* headers[] = {"", "1 CHAR UTF-8\r\n", "1 CHAR ANSEL\r\n", "1 CHAR ANSI\r\n", "1 CHAR IBMPC\r\n"};
  for (const char* header : headers) {
    std::string input = std::string("0 HEAD\r\n") + header + "0 @I1@ INDI\r\n" + lines;
    std::string wide = "\xFF\xFE";  // the same as UTF-16, which is never read in place
    for (char c : input) wide += std::string{c, '\0'};
    for (const std::string& bytes : {input, wide}) {
      LinesStartBytes(Bytes(bytes), bytes.size());
      GedcomLine line;
      Text converted;
      for (int k = 0; NextLine(line); k++) {
        ConvertLine(LinesEncoding(), line.bytes, line.n, converted);
        std::string expected(converted.ch, converted.len), own(reinterpret_cast<const char*>(line.bytes), line.n);
        bool printable = LinesEncoding() != kEncodingUtf16Le;
        for (char c : own) printable &= c >= 32 && c < 127;
        EXPECT_EQ(line.plain, printable) << header << own;
        // Every other line has its text asked for before its tag.
        if (k % 2) LineText(line);
        EXPECT_EQ(LineTag(line), TagOfText(expected)) << header << own;
        LineChars text = LineText(line);
        EXPECT_EQ(std::string(text.ch, text.len), expected) << header << own;
      }
    }
  }
}

// A line as the splitter hands it out.
struct Split {
  size_t start, at, n;
  int level;
  bool plain;
  uint64_t tag;  // as the splitter found it, 0 when it needs the conversion
  bool operator==(const Split&) const = default;
};

std::vector<Split> SplitAll(const std::string& input) {
  LinesStartBytes(Bytes(input), input.size());
  std::vector<Split> lines;
  GedcomLine line;
  while (NextLine(line))
    lines.push_back(
        {line.start, static_cast<size_t>(line.bytes - Bytes(input)), line.n, line.level, line.plain, line.tag});
  return lines;
}

// Random mixtures of the pieces that matter, long enough for the usual
// line's short way and the general one: line ends CR, LF, CR LF and LF
// CR, Ctrl-Z, leading blanks and tabs, levels, long lines, high and
// control bytes.
std::vector<std::string> MixedInputs() {
  const char* pieces[] = {"1 NAME John /Smith/",
                          "2 PLAC Oakdale, Brown County, Kansas, USA and more",
                          "\r",
                          "\n",
                          "\r\n",
                          "\n\r",
                          " ",
                          "\t",
                          "12",
                          "0 @I1@ INDI",
                          "x",
                          "\x1a",
                          "\xC3\xA9",
                          "\x7F",
                          "\x01",
                          "1 NOTE a line longer than many blocks of sixteen bytes, and longer than the 255 "
                          "characters that a line's text is cut to: a line that a note may hold, as written "
                          "by programs that do not break their notes into CONT and CONC lines, and then "
                          "some more words to make it long enough for that."};
  std::vector<std::string> inputs;
  uint32_t seed = 2024;
  for (int i = 0; i < 300; i++) {
    std::string input = "0 HEAD\r\n";
    for (int k = 0; k < 60; k++) {
      seed = seed * 1103515245u + 12345u;
      int piece = static_cast<int>((seed >> 16) % 16);
      if (piece == 11 && i % 3) piece = 3;  // Ctrl-Z in a third of the inputs only
      input += pieces[piece];
    }
    inputs.push_back(input);
  }
  return inputs;
}

// The splitter by blocks and the one by bytes give the same lines, field
// by field, over the same inputs.
TEST(LineSplitting, ByBlocksAndByBytesAgree) {
  std::vector<std::string> inputs = MixedInputs();
  inputs.push_back(ReadFileBytes(SourcePath("samples/alder.ged")));
  inputs.push_back(ReadFileBytes(SourcePath("tests/data/bach.ged")));
  for (size_t i = 0; i < inputs.size(); i++) {
    UseLineSplitter(kSplitByBytes);
    std::vector<Split> byBytes = SplitAll(inputs[i]);
    UseLineSplitter(kSplitByBlocks);
    std::vector<Split> byBlocks = SplitAll(inputs[i]);
    ASSERT_EQ(byBlocks.size(), byBytes.size()) << "input " << i;
    for (size_t k = 0; k < byBytes.size(); k++)
      ASSERT_EQ(byBlocks[k], byBytes[k]) << "input " << i << ", line " << k << " at " << byBytes[k].start;
  }
}

// Line splitting against a plain reference, under every splitter.
TEST(LineSplitting, AgreesWithAPlainReference) {
  auto reference = [](const std::string& b) {
    std::vector<Split> lines;
    size_t pos = 0, size = b.size();
    while (pos < size && b[pos] != '\x1a') {
      size_t p = pos;
      while (p < size && (b[p] == ' ' || b[p] == '\t')) p++;
      size_t at = p;
      while (p < size && b[p] != '\r' && b[p] != '\n' && b[p] != '\x1a') p++;
      Split l{pos, at, p - at, -1, true, 0};
      for (size_t k = at; k < p; k++) l.plain &= b[k] >= 32 && b[k] < 127;
      for (size_t k = at; k < p && b[k] >= '0' && b[k] <= '9'; k++)
        l.level = l.level < 0 ? b[k] - '0' : (l.level > 9999 ? l.level : l.level * 10 + (b[k] - '0'));
      lines.push_back(l);
      if (p < size && b[p] == '\x1a') break;
      if (p < size) {
        char other = b[p] == '\r' ? '\n' : '\r';
        p++;
        if (p < size && b[p] == other) p++;
      }
      pos = p;
    }
    return lines;
  };
  UnderEverySplitter([&](const char* way) {
    std::vector<std::string> inputs = MixedInputs();
    for (size_t i = 0; i < inputs.size(); i++) {
      std::vector<Split> found = SplitAll(inputs[i]);
      for (Split& l : found) {
        // A plain line's tag is its first six characters, blank-filled.
        if (l.plain) {
          EXPECT_EQ(l.tag, TagOfText(inputs[i].substr(l.at, l.n))) << way << " " << i;
        }
        l.tag = 0;
      }
      EXPECT_EQ(found, reference(inputs[i])) << way << " " << i;
    }
  });
}
