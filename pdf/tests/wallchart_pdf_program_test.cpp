// The wallchart-pdf program as a user runs it: chart files in, PDF pages
// and posters out, checked with poppler's pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/run.h"
#include "pdf/tests/chart_stream.h"
#include "platform/script.h"
#include "tests/support/test_support.h"

namespace {

struct Output {
  int code;
  std::string text;
};

// Runs the command through the shell with its error output joined to its normal output, so
// messages can be searched in text. The code stays -1 when the command could not be started.
Output Shell(const std::string& command) {
  Output out{-1, ""};
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.text.append(buffer, n);
  int status = pclose(pipe);
  // A program ended by a signal has no exit status; -1 keeps a crash from matching an expected
  // code of 0, 1 or 2.
  out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return out;
}

// The arguments reach the shell unquoted, so it splits them at blanks and file names given here
// must hold none.
Output Render(const std::string& arguments) {
  return Shell(std::string(WALLCHART_PDF_BINARY) + " " + arguments);
}

// pdfinfo's "Pages:" and "Page size:" values.
struct PdfInfo {
  int pages = -1;
  std::string size;
};

// Finds each value by its label and reads on from the label's end, 6 and 10 characters along. When
// pdfinfo fails, pages stays -1 and size empty, which no expected value matches.
PdfInfo ReadPdfInfo(const std::string& path) {
  PdfInfo info;
  Output out = Shell("pdfinfo " + path);
  size_t at = out.text.find("Pages:");
  if (at != std::string::npos) info.pages = std::atoi(out.text.c_str() + at + 6);
  at = out.text.find("Page size:");
  if (at != std::string::npos) {
    size_t start = out.text.find_first_not_of(' ', at + 10);
    info.size = out.text.substr(start, out.text.find('\n', start) - start);
  }
  return info;
}

// A word as pdftotext places it on a page (1-based), in points.
struct Word {
  int page;
  double x_min, y_min, x_max, y_max;
  std::string text;
};

// The 2 skips the equals sign and the opening quote; atof then stops at the closing quote. A
// missing attribute gives -1.
double Attribute(const std::string& tag, const char* name) {
  size_t at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? -1 : std::atof(tag.c_str() + at + std::string(name).size() + 2);
}

// Walks the page and word tags in the order they stand in the text, counting pages on the way, so
// each word gets the number of the page tag last passed.
std::vector<Word> ReadWords(const std::string& path) {
  std::vector<Word> words;
  Output out = Shell("pdftotext -bbox " + path + " -");
  int page = 0;
  size_t at = 0;
  while (true) {
    size_t next_page = out.text.find("<page ", at);
    size_t next_word = out.text.find("<word ", at);
    if (next_word == std::string::npos) break;
    // When no page tag is left, next_page is npos, the largest size_t, so this test fails and the
    // remaining words belong to the current page.
    if (next_page < next_word) {
      page++;
      at = next_page + 1;
      continue;
    }
    size_t close = out.text.find('>', next_word);
    size_t end = out.text.find("</word>", close);
    std::string tag = out.text.substr(next_word, close - next_word);
    words.push_back({page, Attribute(tag, "xMin"), Attribute(tag, "yMin"), Attribute(tag, "xMax"),
                     Attribute(tag, "yMax"), out.text.substr(close + 1, end - close - 1)});
    at = end;
  }
  return words;
}

// Width and height from a PNG file's header.
bool PngSize(const std::string& path, int& width, int& height) {
  std::string bytes = ReadFileBytes(path);
  // The 8-byte signature, the 4-byte length and the 4-byte name of the first chunk come before the
  // width at byte 16 and the height at byte 20, so 24 bytes are enough.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
  auto be32 = [&](size_t at) {
    return (static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
           (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]);
  };
  width = static_cast<int>(be32(16));
  height = static_cast<int>(be32(20));
  return true;
}

// A quarter inch on either side: 0.25 * 72 = 18 points. The next two constants come to 4.2 points
// a column and 5 points a line.
constexpr double kLeftMarginPt = 18;            // 8-inch print line centred on 8 1/2 inches
constexpr double kCompressedColumnPt = 72.0 * 7 / 120;  // 17.14 characters per inch
constexpr double kLinePt = 72.0 * 15 / 216;

class WallchartPdf : public ScratchFolderTest {};

TEST_F(WallchartPdf, ChartFilesBecomeLetterPagesOnePerElevenInches) {
  struct Case {
    const char* name;
    std::string bytes;
    // Negative where no exact count is expected; one page or more is then enough.
    int pages;
  };
  std::string not_a_chart = "0 HEAD\n1 CHAR ANSI\n";
  for (int i = 0; i < 400; i++) not_a_chart += "1 NOTE line " + std::to_string(i) + "\n";
  std::string noise;
  // Computed rather than random, so every run feeds the program the same 5000 bytes and a failure
  // can be repeated.
  for (int i = 0; i < 5000; i++) noise += static_cast<char>((i * 7919 + i / 13) % 256);
  // A 9-generation chart cut off in a code after 50 lines of its second strip.
  std::string nine = ChartStream(9);
  size_t cut = nine.find('\x0c');
  // Starts at the form feed that ends strip 1; each turn moves cut just past the next line end.
  // The lone ESC added below has no command byte, so the reader drops it and stops there.
  for (int line = 0; line < 50; line++) cut = nine.find("\r\n", cut) + 2;
  std::string cut_off = nine.substr(0, cut) + "\x1b";
  // The counts follow from paper length. At 12 generations a strip is 2048 lines of 15 units,
  // 30720 units, which reach into the 13th page of 2376. The 402 text lines advance 36 units each,
  // 14472 in all, just past six pages.
  const Case cases[] = {
      {"6 generations, two strips of 2 pages", ChartStream(6), 4},
      {"compact 6 generations, two strips of 1 page", ChartStream(6, true), 2},
      {"9 generations, three strips of 2 pages", ChartStream(9), 6},
      {"10 generations, four strips of 4 pages", ChartStream(10), 16},
      {"11 generations, four strips of 7 pages", ChartStream(11), 28},
      {"12 generations, four strips of 13 pages", ChartStream(12), 52},
      {"only setup and reset codes", kSetupCodes + kResetCodes, 1},
      {"an empty file", "", 1},
      {"a text file of 402 lines at 6 lines per inch", not_a_chart, 7},
      {"arbitrary bytes", noise, -1},
      {"a chart cut off in a code", cut_off, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("CHART.TXT", c.bytes);
    // Removes the previous case's output, so a run that writes nothing cannot pass on an old file.
    std::remove("chart.pdf");
    Output out = Render("CHART.TXT chart.pdf");
    ASSERT_EQ(out.code, 0) << out.text;
    PdfInfo info = ReadPdfInfo("chart.pdf");
    if (c.pages > 0) {
      EXPECT_EQ(info.pages, c.pages);
    } else {
      EXPECT_GE(info.pages, 1);
    }
    EXPECT_EQ(info.size, "612 x 792 pts (letter)");
  }
}

TEST_F(WallchartPdf, CellsStandAtTheirColumnAndLineInCodePage437) {
  // The root's name on line 1024 of strip 1 (page 7, line 1024 - 6 * 158.4);
  // a superscript birth line with code page 437 letters at column 90 on line 3
  // of strip 2 (page 14).
  std::string root = " " + Cell("ALDER, Root") + "|";
  // One blank, 87 blanks and the bar fill 89 columns. "b. 1788 " takes 8 more, so the word looked
  // for starts 97 columns in, at 18 + 97 * 4.2 = 425.4 points. Byte 0x81 is the u with two dots in
  // code page 437.
  std::string third = " " + std::string(87, ' ') + "|" + SuperOn() +
                      Cell("b. 1788 Z\x81rich", ' ') + kSuperOff;
  WriteFileBytes("CHART.TXT", ChartStream(12, false, {{1, 1024, root}, {2, 3, third}}));
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  // Units of 1/216 inch divided by 3 are points: 1023 lines above make 15345 units, less six pages
  // of 2376 leaves 1089, or 363 points.
  const double root_top = ((1024 - 1) * 15 - 6 * 2376) / 3.0;  // points from the page top
  const double third_top = 2 * kLinePt;
  // The loop checks a word only where it finds it, so without these flags a missing word would go
  // unnoticed.
  bool root_seen = false, third_seen = false;
  for (const Word& w : ReadWords("chart.pdf")) {
    double middle = (w.y_min + w.y_max) / 2;
    if (w.text == "ALDER,") {
      root_seen = true;
      EXPECT_EQ(w.page, 7);
      EXPECT_NEAR(w.x_min, kLeftMarginPt + 1 * kCompressedColumnPt, 0.01);
      // Normal characters fill the line from its top down past its middle.
      EXPECT_GT(middle, root_top + 0.5 * kLinePt);
      EXPECT_LT(middle, root_top + 1.5 * kLinePt);
    }
    if (w.text == "Zürich") {
      third_seen = true;
      EXPECT_EQ(w.page, 14);
      EXPECT_NEAR(w.x_min, kLeftMarginPt + (89 + 8) * kCompressedColumnPt, 0.01);
      // Superscript stands smaller in the upper half of the line.
      EXPECT_GT(middle, third_top);
      EXPECT_LT(middle, third_top + 0.5 * kLinePt);
      EXPECT_LT(w.y_max - w.y_min, 0.7 * kLinePt * 28 / 15);
    }
  }
  EXPECT_TRUE(root_seen);
  EXPECT_TRUE(third_seen);
}

TEST_F(WallchartPdf, PosterSetsTheStripsSideBySideAtTrueSize) {
  // Each strip is 8 1/2 inches of paper by its printed length, with a
  // quarter-inch margin and gap: 4 strips of 2048 lines at 15/216 inch.
  WriteFileBytes("CHART.TXT", ChartStream(12));
  // Comes to 35.25 by about 142.72 inches: four strips, three gaps between them, and a margin at
  // both ends.
  const double width_in = 0.5 + 4 * 8.5 + 3 * 0.25;
  const double height_in = 0.5 + 2048 * 15 / 216.0;
  struct Case {
    const char* arguments;
    const char* output;
    double dpi;  // 0: a PDF in points
  };
  // One case spells its extension in capitals, because the program compares the ending without
  // regard to case.
  const Case cases[] = {
      {"--poster --dpi 10 CHART.TXT poster.png", "poster.png", 10},
      {"--poster --dpi 30 CHART.TXT poster.PNG", "poster.PNG", 30},
      {"--poster CHART.TXT poster.pdf", "poster.pdf", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Output out = Render(c.arguments);
    ASSERT_EQ(out.code, 0) << out.text;
    if (c.dpi > 0) {
      int width = 0, height = 0;
      ASSERT_TRUE(PngSize(c.output, width, height));
      EXPECT_NEAR(width, width_in * c.dpi, 1);
      EXPECT_NEAR(height, height_in * c.dpi, 1);
    } else {
      PdfInfo info = ReadPdfInfo(c.output);
      EXPECT_EQ(info.pages, 1);
      // The sizes are 2538 and 10276 points. The cast cuts off fractions, so 0.5 is added first;
      // otherwise a product a hair below a whole number would lose a point.
      EXPECT_EQ(info.size, std::to_string(static_cast<int>(width_in * 72 + 0.5)) + " x " +
                               std::to_string(static_cast<int>(height_in * 72 + 0.5)) + " pts");
    }
  }
}

TEST_F(WallchartPdf, RefusesWhatItCannotDo) {
  // A real chart, so that the cases naming it are refused for their output or their options and
  // not for their input.
  WriteFileBytes("CHART.TXT", ChartStream(6, true));
  struct Case {
    const char* arguments;
    // 2 for a command line the program turns down before it looks at a file, 1 for an input or
    // output that fails.
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"NOSUCH.TXT chart.pdf", 1, "cannot read NOSUCH.TXT"},
      {". chart.pdf", 1, "cannot read ."},
      {"CHART.TXT no/such/folder/chart.pdf", 1, "could not be written"},
      {"CHART.TXT chart.png", 2, "use --poster"},
      {"CHART.TXT", 2, "usage"},
      {"--dpi 0 --poster CHART.TXT p.png", 2, "usage"},
      {"--bogus CHART.TXT chart.pdf", 2, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Output out = Render(c.arguments);
    EXPECT_EQ(out.code, c.code);
    EXPECT_NE(out.text.find(c.message), std::string::npos) << out.text;
  }
}

// A chart printed by the program itself: the whole run with scripted keys
// in a child process, 12 generations to CHART.TXT, root record 1.
void PrintTwelveGenerations(const char* gedcom_name) {
  std::vector<int> keys = {13, '1', '2', 13, 13};
  // The cast keeps bytes above 127 from becoming negative key codes where char is signed.
  for (const char* p = gedcom_name; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.push_back(13);
  for (const char* p = "CHART.TXT"; *p; p++) keys.push_back(static_cast<unsigned char>(*p));
  keys.push_back(kScriptF1);  // form done
  keys.push_back(kScriptF1);  // print from the first record on the browse screen
  ScriptKeys(keys);
  // The program runs and exits in the child process, leaving the test itself alive. The keys must
  // be queued before this, and the result comes back only as CHART.TXT in the folder.
  EXPECT_EXIT(RunProgram(), ::testing::ExitedWithCode(0), "");
}

// Needs the CHART.TXT that PrintTwelveGenerations leaves behind. A failed ASSERT here leaves only
// this function; the calling test goes on.
void ExpectTwelveGenerationChart() {
  std::string chart = ReadFileBytes("CHART.TXT");
  ASSERT_EQ(chart.substr(0, 5), kSetupCodes);
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  PdfInfo info = ReadPdfInfo("chart.pdf");
  EXPECT_EQ(info.pages, 52);
  EXPECT_EQ(info.size, "612 x 792 pts (letter)");
  Output out = Render("--poster --dpi 8 CHART.TXT poster.png");
  EXPECT_EQ(out.code, 0) << out.text;
  int width = 0, height = 0;
  EXPECT_TRUE(PngSize("poster.png", width, height));
  // At 8 pixels an inch the expected height is about 1141.8, so 1141 and 1142 both pass.
  EXPECT_NEAR(height, (0.5 + 2048 * 15 / 216.0) * 8, 1);
}

TEST_F(WallchartPdf, RendersAChartThePrintJobWrote) {
  // Ada is the first record and so the root; her FAMC link to F1 brings in both parents. The other
  // ancestor places have no person in this file.
  WriteFileBytes("TREE.GED",
                 "0 HEAD\r\n1 CHAR ASCII\r\n"
                 "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n"
                 "2 PLAC Oslo\r\n1 FAMC @F1@\r\n"
                 "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 BIRT\r\n2 DATE 1920\r\n"
                 "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n"
                 "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n0 TRLR\r\n");
  PrintTwelveGenerations("TREE");
  ExpectTwelveGenerationChart();
  bool root_seen = false;
  // The page is part of the condition, so the name on another page does not count as found.
  for (const Word& w : ReadWords("chart.pdf"))
    if (w.text == "Ada" && w.page == 7) root_seen = true;  // line 1024 of strip 1
  EXPECT_TRUE(root_seen);
}

TEST_F(WallchartPdf, RendersTheSampleTreesTwelveGenerationChart) {
  std::string sample = SourcePath("samples/alder.ged");
  if (!FileExists(sample)) GTEST_SKIP() << "samples/alder.ged is not there yet";
  // Copied into the test's folder under the name that is typed as a key script below, without its
  // ending.
  WriteFileBytes("ALDER.GED", ReadFileBytes(sample));
  PrintTwelveGenerations("ALDER");
  ExpectTwelveGenerationChart();
}

}  // namespace
