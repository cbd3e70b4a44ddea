// The printer reader: codes and their state, line spacing, superscript,
// form feeds, page breaks every 11 inches, and the strips of every chart.
#include "pdf/printer_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pdf/chart_stream.h"

namespace {

// A run as the tables below write it, with the text as a string so that whole lists compare at
// once. The strip fields are left out here; tests that need them read the raw runs. x and pitch
// count 1/120 inch (pica, 10 characters to the inch, is 12), top counts 1/216 inch (a 1/6 inch
// line is 36).
struct TextRun {
  std::string text;
  int32_t x;
  int32_t top;
  int pitch;
  PrintSize size;
  bool operator==(const TextRun& o) const {
    return text == o.text && x == o.x && top == o.top && pitch == o.pitch && size == o.size;
  }
};

// GoogleTest prints runs through this when a comparison fails; without it the message would show
// raw bytes.
std::ostream& operator<<(std::ostream& os, const TextRun& r) {
  return os << "{\"" << r.text << "\" x=" << r.x << " top=" << r.top << " pitch=" << r.pitch
            << " size=" << static_cast<int>(r.size) << "}";
}

// The result of one reading: runs and raw hold the same runs at the same indexes, and reader is
// left in its state at the end of the input, which the tests ask for spacing, pages and strips.
struct Read {
  std::vector<TextRun> runs;
  std::vector<PrintRun> raw;
  PrinterReader reader;
};

// Appends to both lists without clearing them, so each reading needs a fresh Read.
void ReadAll(const std::string& bytes, Read& out) {
  ReaderStart(out.reader, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  PrintRun run;
  while (ReaderNextRun(out.reader, run)) {
    out.runs.push_back(
        {std::string(reinterpret_cast<const char*>(run.text), run.length), run.x, run.top, run.pitch, run.size});
    out.raw.push_back(run);
  }
}

// Takes the length explicitly because these bytes contain zeros, at which a string made from the
// bare literal would end. The count must match the literal: ESC K, two count bytes, AAA and B make
// 8.
std::string B(const char* text, size_t n) { return std::string(text, n); }

constexpr PrintSize N = kSizeNormal, S = kSizeSuperscript, U = kSizeSubscript;

// One row of the table: spacingAfter is the line spacing still in force once the input is used up,
// in 1/216 inch.
struct CodeCase {
  const char* name;
  std::string bytes;
  std::vector<TextRun> runs;
  int spacingAfter;
};

TEST(PrinterReader, CodesActOnPitchSpacingAndSize) {
  // A std::string, so that the rows can join literals to it with +.
  const std::string setup = kSetupCodes;
  // Literals are split after a hex escape when a hex digit follows, since "\x0fa" would be read as
  // one escape. A control code ends a run, even one that prints nothing. Positions add up from the
  // pitch: after "|" at 0, the seven characters of "b. 1850" start at 7 and end at 7 + 7 x 7 = 56.
  // ESC A 10 gives 10/72 inch = 30, and the line after ESC @ adds 36, so "c" stands at 66. The tab
  // goes to column 8, 8 x 12 = 96.
  const std::vector<CodeCase> cases = {
      {"plain text is pica at 1/6 inch", "AB\r\nC", {{"AB", 0, 0, 12, N}, {"C", 0, 36, 12, N}}, 36},
      {"setup codes: 15/216 inch and compressed", setup + "AB\r\nC", {{"AB", 0, 0, 7, N}, {"C", 0, 15, 7, N}}, 15},
      {"superscript on and off within a line",
       setup + "|" + SuperOn() + "b. 1850" + kSuperOff + "|",
       {{"|", 0, 0, 7, N}, {"b. 1850", 7, 0, 7, S}, {"|", 56, 0, 7, N}},
       15},
      {"superscript parameter as the digit, subscript",
       "\x1bS0"
       "a"
       "\x1bS1"
       "b"
       "\x1bS\x05"
       "c",
       {{"a", 0, 0, 12, S}, {"b", 12, 0, 12, U}, {"c", 24, 0, 12, U}},
       36},
      {"reset codes: 1/6 inch, compressed off and its zero byte, superscript off",
       setup + SuperOn() + "a" + kResetCodes + "\r\nb",
       {{"a", 0, 0, 7, S}, {"b", 0, 36, 12, N}},
       36},
      {"SI alone compresses; elite compressed is 20 cpi",
       "\x0f"
       "a"
       "\x1bM"
       "b"
       "\x1bP\x12"
       "c",
       {{"a", 0, 0, 7, N}, {"b", 7, 0, 6, N}, {"c", 13, 0, 12, N}},
       36},
      {"ESC A n is n/72 inch, ESC @ resets",
       "\x1b"
       "A\x0a\x0f"
       "a\r\n"
       "\x1b@b\r\nc",
       {{"a", 0, 0, 7, N}, {"b", 0, 30, 12, N}, {"c", 0, 66, 12, N}},
       36},
      {"master select sets compressed",
       B("\x1b!\x04"
         "a",
         4),
       {{"a", 0, 0, 7, N}},
       36},
      {"unknown escape codes and their command byte are skipped",
       "\x1bzA\x1b"
       "E"
       "B",
       {{"A", 0, 0, 12, N}, {"B", 12, 0, 12, N}},
       36},
      {"bit image data is skipped, not printed",
       B("\x1bK\x03\x00"
         "AAA"
         "B",
         8),
       {{"B", 0, 0, 12, N}},
       36},
      {"stray control bytes print nothing",
       B("A\x07\x00\x7f\x18"
         "B",
         6),
       {{"A", 0, 0, 12, N}, {"B", 12, 0, 12, N}},
       36},
      {"backspace, tab and carriage return move the carriage",
       "AB\bC\tD\rE",
       {{"AB", 0, 0, 12, N}, {"C", 12, 0, 12, N}, {"D", 96, 0, 12, N}, {"E", 0, 0, 12, N}},
       36},
      {"LF alone returns the carriage too; VT feeds a line",
       "AB\nC\x0b"
       "D",
       {{"AB", 0, 0, 12, N}, {"C", 0, 36, 12, N}, {"D", 0, 72, 12, N}},
       36},
      {"ESC J feeds n/216 inch without a carriage return",
       B("AB\x1bJ\x05"
         "C",
         6),
       {{"AB", 0, 0, 12, N}, {"C", 24, 5, 12, N}},
       36},
      {"code page 437 bytes are characters", "Caf\x82 \xc4\xb3", {{"Caf\x82 \xc4\xb3", 0, 0, 12, N}}, 36},
      {"an escape code cut off by the end of the file",
       "A\x1b"
       "3",
       {{"A", 0, 0, 12, N}},
       36},
      {"a lone ESC at the end", "A\x1b", {{"A", 0, 0, 12, N}}, 36},
      {"a bit image longer than the file",
       B("\x1bK\xff\xff"
         "AB",
         6),
       {},
       36},
  };
  for (const CodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    ReadAll(c.bytes, read);
    EXPECT_EQ(read.runs, c.runs);
    EXPECT_EQ(read.reader.spacing, c.spacingAfter);
  }
}

TEST(PrinterReader, LinesLongerThanThePrintLineWrap) {
  // 132 characters fit the 8-inch line compressed; at 10 cpi 80 do, and the
  // rest goes on the next line, as the printer folds a full line.
  std::string line(132, 'x');
  Read compressed, pica;
  ReadAll(kSetupCodes + line, compressed);
  ReadAll(line, pica);
  // The line is 8 x 120 = 960 units wide. Compressed, 132 x 7 = 924 fits; in pica 80 x 12 = 960
  // fills it exactly, so the 81st character opens a new line at x 0, one spacing lower.
  EXPECT_EQ(compressed.runs, (std::vector<TextRun>{{line, 0, 0, 7, N}}));
  EXPECT_EQ(pica.runs,
            (std::vector<TextRun>{{std::string(80, 'x'), 0, 0, 12, N}, {std::string(52, 'x'), 0, 36, 12, N}}));
}

TEST(PrinterReader, PageBreaksEvery11InchesOfLines) {
  struct Case {
    const char* spacingCode;
    int line;  // counted from 0
    int32_t top;
    int page;   // counted from 0
    int pages;  // the paper fed past the line's own spacing
  };
  // ESC 3 15 sets lines 15/216 inch apart: line 158 starts on page 1 and
  // runs over its foot. ESC 2 sets six lines to the inch, 66 to the page.
  const char* const k15 = "\x1b\x33\x0f";
  // The command digits are written as hex escapes too, because a plain 3 or 2 after \x1b would be
  // taken into that escape.
  const char* const kSixth = "\x1b\x32";
  const Case cases[] = {
      {k15, 157, 2355, 0, 1},   {k15, 158, 2370, 0, 2},   {k15, 159, 2385, 1, 2},    {k15, 1023, 15345, 6, 7},
      {kSixth, 65, 2340, 0, 1}, {kSixth, 66, 2376, 1, 2}, {kSixth, 132, 4752, 2, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " spacing " << c.spacingCode[1]);
    std::string bytes = c.spacingCode;
    // Numbered texts show that the last run really is the wanted line. The line end after it
    // matters as well: its feed counts towards the pages.
    for (int i = 0; i <= c.line; i++) bytes += "L" + std::to_string(i) + "\r\n";
    Read read;
    ReadAll(bytes, read);
    // Stops the test here on a wrong count, as back() on an empty list would be undefined.
    ASSERT_EQ(read.runs.size(), static_cast<size_t>(c.line + 1));
    EXPECT_EQ(read.runs.back().text, "L" + std::to_string(c.line));
    EXPECT_EQ(read.runs.back().top, c.top);
    EXPECT_EQ(read.runs.back().top / kPageLength, c.page);
    EXPECT_EQ(ReaderPageCount(read.reader), c.pages);
  }
}

TEST(PrinterReader, FormFeedGoesToTheTopOfTheNextPage) {
  // The three lists hold one entry for each run expected; stripYs is measured from the top of the
  // page on which the run's strip starts.
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<int32_t> tops;
    std::vector<int> strips;
    std::vector<int32_t> stripYs;
    int pages;
    int stripCount;
  };
  // A strip begins with the first text after a form feed, not with the form feed itself, so two in
  // a row add a page but no strip, and a leading one leaves the first strip starting at 2376. From
  // page 2: 70 line feeds reach 70 x 36 = 2520, and the form feed goes on to 2 x 2376 = 4752.
  const Case cases[] = {
      {"one line, form feed, a line",
       "A\r\n\x0c"
       "B",
       {0, 2376},
       {0, 1},
       {0, 0},
       2,
       2},
      {"form feed in the middle of a line returns the carriage",
       "A\x0c"
       "B",
       {0, 2376},
       {0, 1},
       {0, 0},
       2,
       2},
      {"form feed from page 2",
       "\x1b"
       "2" +
           std::string(70, '\n') +
           "A\x0c"
           "B",
       {2520, 4752},
       {0, 1},
       {2520, 0},
       3,
       2},
      {"two form feeds leave a blank page but no strip",
       "A\x0c\x0c"
       "B",
       {0, 4752},
       {0, 1},
       {0, 0},
       3,
       2},
      {"form feed at the start ejects a blank page",
       "\x0c"
       "A",
       {2376},
       {0},
       {0},
       2,
       1},
      {"a trailing form feed adds no page", "A\r\n\x0c", {0}, {0}, {0}, 1, 1},
      {"nothing at all is one blank page", "", {}, {}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read read;
    ReadAll(c.bytes, read);
    std::vector<int32_t> tops, stripYs;
    std::vector<int> strips;
    for (const PrintRun& r : read.raw) {
      tops.push_back(r.top);
      strips.push_back(r.strip);
      stripYs.push_back(r.stripY);
      // Holds after a form feed in mid-line only if the carriage returns; otherwise B would stand
      // at 12.
      EXPECT_EQ(r.x, 0);
    }
    EXPECT_EQ(tops, c.tops);
    EXPECT_EQ(strips, c.strips);
    EXPECT_EQ(stripYs, c.stripYs);
    EXPECT_EQ(ReaderPageCount(read.reader), c.pages);
    EXPECT_EQ(ReaderStripCount(read.reader), c.stripCount);
  }
}

// Every chart the print job writes, against the title screen's table.
TEST(PrinterReader, StripsOfEveryChartTakeThePagesTheTitleScreenAnnounces) {
  struct Case {
    int generations;
    bool compact;
    int strips;
    int lines;       // 2^(G-1), with G = 9 for a 6-generation run without parameters
    int titlePages;  // the length column of the title screen; 0: not on it
  };
  // Strips are (G + 2) / 3 rounded down. For 12 generations a strip is 2048 x 15 = 30720 units,
  // 12.9 pages, rounded up to 13.
  const Case cases[] = {
      {6, false, 2, 256, 2},   {9, false, 3, 256, 2},    {10, false, 4, 512, 4},
      {11, false, 4, 1024, 7}, {12, false, 4, 2048, 13}, {6, true, 2, 32, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.generations << " generations" << (c.compact ? " compact" : ""));
    // Pages of one strip from its length: lines x 15/216 inch over 11 inches.
    int fromLength = (c.lines * 15 + 216 * 11 - 1) / (216 * 11);
    if (c.titlePages) {
      EXPECT_EQ(fromLength, c.titlePages);
    }

    std::string bytes = ChartStream(c.generations, c.compact);
    Read read;
    ReadAll(bytes, read);
    ASSERT_EQ(ReaderStripCount(read.reader), c.strips);
    for (int k = 0; k < c.strips; k++) EXPECT_EQ(ReaderStripLength(read.reader, k), c.lines * 15);
    // Strips don't share pages, so whole pages multiply: 4 x 13 = 52 for 12 generations. The form
    // feed after the last strip must not add one.
    EXPECT_EQ(ReaderPageCount(read.reader), c.strips * fromLength);

    // Each strip starts at the top of a page and its last line is on its last page.
    int lineInStrip = 0, strip = 0;
    // No run has this top, so the first one, at 0, counts as a new line.
    int32_t lastTop = -1;
    for (const PrintRun& r : read.raw) {
      // Must come before the line count below, so that the first run of a new strip makes it 1.
      // The finished strip is checked here; the last one has no successor and is checked after the
      // loop.
      if (r.strip != strip) {
        EXPECT_EQ(lineInStrip, c.lines);
        strip = r.strip;
        lineInStrip = 0;
        EXPECT_EQ(r.top % kPageLength, 0);
        EXPECT_EQ(r.top / kPageLength, strip * fromLength);
      }
      // Runs split by superscript codes share a top and count as one line. The count relies on
      // each chart line printing at least one character, if only a blank.
      if (r.top != lastTop) lineInStrip++;
      lastTop = r.top;
      EXPECT_EQ(r.stripY, (lineInStrip - 1) * 15);
      EXPECT_LE(r.x + r.length * r.pitch, 132 * 7);
    }
    EXPECT_EQ(strip, c.strips - 1);
    EXPECT_EQ(lineInStrip, c.lines);
    EXPECT_EQ(read.raw.back().top / kPageLength, c.strips * fromLength - 1);
    EXPECT_EQ(read.reader.spacing, kDefaultSpacing);  // the reset codes at the end
    EXPECT_EQ(ReaderPitch(read.reader), kPitchPica);
    EXPECT_EQ(read.reader.sizeMode, kSizeNormal);
  }
}

TEST(PrinterReader, KnownCellStandsAtItsColumnAndLine) {
  // The root's name line of a 12-generation chart: line 2^(G-2) = 1024 of
  // strip 1, cell columns 2 to 44; a great-grandparent's birth line in
  // superscript on line 3 of strip 2, cell columns 90 to 132.
  std::string root = " " + Cell("ALDER, Root") + "|";
  // One blank, 87 blanks and the bar fill columns 1 to 89, so the superscript text starts at
  // column 90.
  std::string third = " " + std::string(87, ' ') + "|" + SuperOn() + Cell("b. 1788 Bern", ' ') + kSuperOff;
  std::string bytes = ChartStream(12, false, {{1, 1024, root}, {2, 3, third}});
  Read read;
  ReadAll(bytes, read);
  bool rootSeen = false, thirdSeen = false;
  for (const PrintRun& r : read.raw) {
    std::string text(reinterpret_cast<const char*>(r.text), r.length);
    if (text.find("ALDER, Root") != std::string::npos) {
      rootSeen = true;
      // The run begins with the blank in column 1, so the offset of the first A within the text is
      // added to the run's x.
      EXPECT_EQ(r.x + static_cast<int32_t>(text.find('A')) * r.pitch, (2 - 1) * 7);
      EXPECT_EQ(r.top, (1024 - 1) * 15);
      EXPECT_EQ(r.top / kPageLength, 6);  // the seventh page
      EXPECT_EQ(r.size, kSizeNormal);
    }
    // Must match at position 0, because the superscript code before the text starts a new run.
    if (text.find("b. 1788 Bern") == 0) {
      thirdSeen = true;
      EXPECT_EQ(r.x, (90 - 1) * 7);
      EXPECT_EQ(r.strip, 1);
      EXPECT_EQ(r.stripY, 2 * 15);
      // Strip 1 takes 13 pages, so strip 2 starts on the fourteenth, and its third line is two
      // spacings down.
      EXPECT_EQ(r.top, 13 * kPageLength + 2 * 15);
      EXPECT_EQ(r.size, kSizeSuperscript);
    }
  }
  // Without these flags the test would pass if neither text were ever found.
  EXPECT_TRUE(rootSeen);
  EXPECT_TRUE(thirdSeen);
}

}  // namespace
