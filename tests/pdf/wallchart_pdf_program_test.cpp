// The wallchart-pdf program as a user runs it: chart files in, PDF pages
// and posters out, checked with poppler's pdfinfo and pdftotext.
#include <cairo.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <cstdlib>
#include <string>
#include <vector>

#include "flow/run.h"
#include "platform/script.h"
#include "tests/pdf/chart_stream.h"
#include "tests/pdf/pdf_run.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {

Output Render(const std::string& arguments) { return Shell(std::string(WALLCHART_PDF_BINARY) + " " + arguments); }

// pdfinfo's "Pages:" and "Page size:" values.
struct PdfInfo {
  int pages = -1;
  std::string size;
};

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

// The text pdftotext finds on one page (1-based), lines and blanks as it sets them.
std::string PageText(const std::string& path, int page) {
  return Shell("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " " + path + " -").text;
}

constexpr const char* kDate = "2026-01-15";

constexpr double kLeftMarginPt = 18;                    // 8-inch print line centred on 8 1/2 inches
constexpr double kCompressedColumnPt = 72.0 * 7 / 120;  // 17.14 characters per inch
constexpr double kLinePt = 72.0 * 15 / 216;

class WallchartPdf : public ScratchFolderTest {};

TEST_F(WallchartPdf, ChartFilesBecomeLetterPagesOnePerElevenInches) {
  struct Case {
    const char* name;
    std::string bytes;
    int pages;
  };
  // A 9-generation chart cut off in a code after 50 lines of its second strip.
  std::string nine = ChartStream(9);
  size_t cut = nine.find('\x0c');
  for (int line = 0; line < 50; line++) cut = nine.find("\r\n", cut) + 2;
  std::string cutOff = nine.substr(0, cut) + "\x1b";
  const Case cases[] = {
      {"6 generations, two strips of 2 pages", ChartStream(6), 4},
      {"compact 6 generations, two strips of 1 page", ChartStream(6, true), 2},
      {"9 generations, three strips of 2 pages", ChartStream(9), 6},
      {"10 generations, four strips of 4 pages", ChartStream(10), 16},
      {"11 generations, four strips of 7 pages", ChartStream(11), 28},
      {"12 generations, four strips of 13 pages", ChartStream(12), 52},
      {"a chart cut off in a code", cutOff, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("CHART.TXT", c.bytes);
    std::remove("chart.pdf");
    Output out = Render("CHART.TXT chart.pdf");
    ASSERT_EQ(out.code, 0) << out.text;
    PdfInfo info = ReadPdfInfo("chart.pdf");
    EXPECT_EQ(info.pages, 1 + c.pages);  // the cover, then the paper's pages
    EXPECT_EQ(info.size, "612 x 792 pts (letter)");
  }
}

// What holds no chart cell is refused with one line, before anything is
// written: the old output stays, no temporary is left.
TEST_F(WallchartPdf, RefusesAFileThatIsNoChart) {
  std::string gedcom = "0 HEAD\r\n1 CHAR ANSI\r\n";
  for (int i = 0; i < 400; i++) gedcom += "0 @I" + std::to_string(i) + "@ INDI\r\n1 NAME Ada /Lind/\r\n";
  std::string text;
  for (int i = 0; i < 400; i++) text += "line " + std::to_string(i) + " of a letter\n";
  std::string noise;
  for (int i = 0; i < 5000; i++) noise += static_cast<char>((i * 7919 + i / 13) % 256);
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const std::string kNoChart = "wallchart-pdf: IN.TXT is not a chart file: it holds no chart cells\n";
  const std::string kGedcom =
      "wallchart-pdf: IN.TXT is a GEDCOM file, not a chart; print its chart with wallchart first\n";
  const Case cases[] = {
      {"a GEDCOM file", gedcom, kGedcom.c_str()},
      {"a GEDCOM file with a byte order mark", "\xEF\xBB\xBF" + gedcom, kGedcom.c_str()},
      {"a text", text, kNoChart.c_str()},
      {"arbitrary bytes", noise, kNoChart.c_str()},
      {"an empty file", "", kNoChart.c_str()},
      {"the codes of a print without strips", kSetupCodes + kResetCodes, kNoChart.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes("IN.TXT", c.bytes);
    for (const char* arguments : {"IN.TXT out.pdf", "--poster IN.TXT out.png"}) {
      SCOPED_TRACE(arguments);
      WriteFileBytes("out.pdf", "the old output");
      std::remove("out.png");
      Output out = Render(arguments);
      EXPECT_EQ(out.code, 1);
      EXPECT_EQ(out.text, c.message);
      EXPECT_EQ(ReadFileBytes("out.pdf"), "the old output");
      EXPECT_EQ(Shell("ls").text, "IN.TXT\nout.pdf\n");
    }
  }
}

TEST_F(WallchartPdf, CellsStandAtTheirColumnAndLineInCodePage437) {
  // The root's name on line 1024 of strip 1 (paper page 7, line 1024 - 6 *
  // 158.4); a superscript birth line with code page 437 letters at column 90
  // on line 3 of strip 2 (paper page 14). The cover comes first.
  std::string root = " " + Cell("ALDER, Root") + "|";
  std::string third = " " + std::string(87, ' ') + "|" + SuperOn() + Cell("b. 1788 Z\x81rich", ' ') + kSuperOff;
  WriteFileBytes("CHART.TXT", ChartStream(12, false, {{1, 1024, root}, {2, 3, third}}));
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  const double rootTop = ((1024 - 1) * 15 - 6 * 2376) / 3.0;  // points from the page top
  const double thirdTop = 2 * kLinePt;
  bool rootSeen = false, thirdSeen = false;
  for (const Word& w : ReadWords("chart.pdf")) {
    double middle = (w.yMin + w.yMax) / 2;
    if (w.text == "ALDER,") {
      rootSeen = true;
      EXPECT_EQ(w.page, 1 + 7);
      EXPECT_NEAR(w.xMin, kLeftMarginPt + 1 * kCompressedColumnPt, 0.01);
      // Normal characters fill the line from its top down past its middle.
      EXPECT_GT(middle, rootTop + 0.5 * kLinePt);
      EXPECT_LT(middle, rootTop + 1.5 * kLinePt);
    }
    if (w.text == "Zürich") {
      thirdSeen = true;
      EXPECT_EQ(w.page, 1 + 14);
      EXPECT_NEAR(w.xMin, kLeftMarginPt + (89 + 8) * kCompressedColumnPt, 0.01);
      // Superscript stands smaller in the upper half of the line.
      EXPECT_GT(middle, thirdTop);
      EXPECT_LT(middle, thirdTop + 0.5 * kLinePt);
      EXPECT_LT(w.yMax - w.yMin, 0.7 * kLinePt * 28 / 15);
    }
  }
  EXPECT_TRUE(rootSeen);
  EXPECT_TRUE(thirdSeen);
}

TEST_F(WallchartPdf, PosterSetsTheStripsSideBySideAtTrueSize) {
  setenv("WALLCHART_DATE", kDate, 1);
  // Each strip is 8 1/2 inches of paper by its printed length, with a
  // quarter-inch margin and gap, below a header band of an inch: 4 strips
  // of 2048 lines at 15/216 inch.
  WriteFileBytes("CHART.TXT", ChartStream(12));
  const double widthIn = 0.5 + 4 * 8.5 + 3 * 0.25;
  const double heightIn = 1 + 0.5 + 2048 * 15 / 216.0;  // the header band, the margins, the strips
  struct Case {
    const char* arguments;
    const char* output;
    double dpi;  // 0: a PDF in points
  };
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
      EXPECT_NEAR(width, widthIn * c.dpi, 1);
      EXPECT_NEAR(height, heightIn * c.dpi, 1);
    } else {
      PdfInfo info = ReadPdfInfo(c.output);
      EXPECT_EQ(info.pages, 1);
      // The header band: title, date and counts, the legend.
      std::string header = PageText(c.output, 1);
      for (const char* part : {"Ancestors of HOLM, Eva, 12 generations", "Printed 2026-01-15. The chart has",
                               "Each cell: the name, the record number"})
        EXPECT_TRUE(Holds(header, part)) << part << "\n" << header.substr(0, 400);
      EXPECT_EQ(info.size, std::to_string(static_cast<int>(widthIn * 72 + 0.5)) + " x " +
                               std::to_string(static_cast<int>(heightIn * 72 + 0.5)) + " pts");
    }
  }
}

TEST_F(WallchartPdf, RefusesWhatItCannotDo) {
  WriteFileBytes("CHART.TXT", ChartStream(6, true));
  struct Case {
    const char* arguments;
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

TEST_F(WallchartPdf, PagesCarryTheirStripAndPageAndSayWhenTheyHoldNoNames) {
  setenv("WALLCHART_DATE", kDate, 1);
  // One strip of 300 lines (2 pages): connector lines only on the first
  // page, a name line on the second.
  std::string chart = kSetupCodes;
  for (int line = 1; line <= 300; line++)
    chart += (line == 250 ? " " + Cell("LIND, Ada") + "|" : std::string(" |")) + "\r\n";
  chart += "\x0c" + kResetCodes;
  WriteFileBytes("CHART.TXT", chart);
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  EXPECT_EQ(ReadPdfInfo("chart.pdf").pages, 3);
  std::string first = PageText("chart.pdf", 2), second = PageText("chart.pdf", 3);
  EXPECT_TRUE(Holds(first, "strip 1 of 1, page 1 of 2")) << first;
  EXPECT_TRUE(Holds(first, "printed 2026-01-15")) << first;
  EXPECT_TRUE(Holds(first, "no names on this page")) << first;
  EXPECT_TRUE(Holds(second, "strip 1 of 1, page 2 of 2")) << second;
  EXPECT_FALSE(Holds(second, "no names on this page")) << second;
  // Not a chart of known depth: the cover says what it can count.
  std::string cover = PageText("chart.pdf", 1);
  EXPECT_TRUE(Holds(cover, "Ancestors of LIND, Ada")) << cover;
  EXPECT_TRUE(Holds(cover, "The chart has 1 place: 1 filled by 1 person; no one appears more than once.")) << cover;
}

TEST_F(WallchartPdf, A4PagesKeepElevenInchesOfChartScaledToTheSheet) {
  WriteFileBytes("CHART.TXT", ChartStream(9));
  Output out = Render("--paper a4 CHART.TXT chart.pdf");
  ASSERT_EQ(out.code, 0) << out.text;
  EXPECT_EQ(out.text, "chart.pdf: 7 pages, A4\n");
  PdfInfo info = ReadPdfInfo("chart.pdf");
  EXPECT_EQ(info.pages, 7);
  EXPECT_EQ(info.size, "595.276 x 841.89 pts (A4)");
  // The 8 1/2 inches of the Letter page fill the sheet's width: the line's
  // first column (a connector, then the name) sits at the scaled margin.
  const double scale = 595.276 / 612;
  bool seen = false;
  for (const Word& w : ReadWords("chart.pdf"))
    if (w.page == 2 && w.text == "|HOLM,") {
      seen = true;
      EXPECT_NEAR(w.xMin, kLeftMarginPt * scale, 0.05);
      EXPECT_NEAR(w.xMax - w.xMin, 6 * kCompressedColumnPt * scale, 0.05);
      break;
    }
  EXPECT_TRUE(seen);
  EXPECT_EQ(Render("--paper legal CHART.TXT chart.pdf").code, 2);
}

// Rows of the picture, between top and bottom, that hold dark pixels
// within the columns [left, right).
int InkHeight(const std::string& path, int left, int right, int top, int bottom) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return -1;
  const uint8_t* data = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  int first = -1, last = -1;
  for (int y = top; y < bottom; y++)
    for (int x = left; x < right; x++) {
      const uint8_t* pixel = data + y * stride + 4 * x;
      if (pixel[0] < 96 && pixel[1] < 96 && pixel[2] < 96) {
        if (first < 0) first = y;
        last = y;
        break;
      }
    }
  cairo_surface_destroy(image);
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(WallchartPdf, ThePosterIsReadableByDefault) {
  WriteFileBytes("CHART.TXT", ChartStream(12));
  Output out = Render("--poster CHART.TXT poster.png");
  ASSERT_EQ(out.code, 0) << out.text;
  const double dpi = 116;  // 8 pixels a line of 15/216 inch
  int width = 0, height = 0;
  ASSERT_TRUE(PngSize("poster.png", width, height));
  EXPECT_NEAR(width, (0.5 + 4 * 8.5 + 3 * 0.25) * dpi, 1);
  EXPECT_NEAR(height, (1 + 0.5 + 2048 * 15 / 216.0) * dpi, 1);
  EXPECT_EQ(out.text, "poster.png: poster of " + std::to_string(width) + " x " + std::to_string(height) +
                          " pixels at 116 pixels an inch\n");
  // "HOLM, Eva" in normal print on line 3 of strip 1: its capitals stand
  // taller than 8 pixels (a line is 8).
  double px = dpi / 72;
  int left = static_cast<int>((18 + kLeftMarginPt + kCompressedColumnPt) * px);
  int right = static_cast<int>((18 + kLeftMarginPt + 5 * kCompressedColumnPt) * px);
  int top = static_cast<int>((72 + 18 + 2 * kLinePt) * px);  // below the header band
  int ink = InkHeight("poster.png", left, right, top, top + static_cast<int>(kLinePt * px * 1.6));
  EXPECT_GE(ink, 8);
  EXPECT_LE(ink, 16);
}

TEST_F(WallchartPdf, FindsItsInputWithoutRegardToCaseAndSaysWhatItWrote) {
  WriteFileBytes("CHART.TXT", ChartStream(6, true));
  Output out = Render("chart.txt chart.pdf");
  ASSERT_EQ(out.code, 0) << out.text;
  EXPECT_EQ(out.text, "chart.pdf: 3 pages, US Letter\n");
  EXPECT_EQ(ReadPdfInfo("chart.pdf").pages, 3);
  EXPECT_EQ(Render("Chart.Txt chart.pdf").code, 0);
  EXPECT_EQ(Render("chart.text chart.pdf").code, 1);
}

TEST_F(WallchartPdf, FailuresLeaveNoPartialOutputAndTheInputIntact) {
  const std::string chart = ChartStream(9);
  WriteFileBytes("CHART.TXT", chart);
  ASSERT_EQ(Shell("mkdir sub && ln CHART.TXT sub/LINKED.TXT").code, 0);
  struct Case {
    const char* command;  // run in the scratch folder; $P is the program
    const char* output;   // what must stay as it was ("" for nothing to check)
    const char* message;
  };
  const Case cases[] = {
      {"$P CHART.TXT CHART.TXT", "", "is the input file"},
      {"$P chart.txt CHART.TXT", "", "is the input file"},
      {"$P CHART.TXT sub/LINKED.TXT", "", "is the input file"},
      // 8 KB of file size: the output runs into the limit part way.
      {"ulimit -f 8; $P CHART.TXT old.pdf", "old.pdf", "File too large"},
      {"ulimit -f 8; $P --poster CHART.TXT old.png", "old.png", "File too large"},
      {"$P CHART.TXT /dev/full", "", "not a file"},
      {"$P CHART.TXT sub", "", "not a file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    WriteFileBytes("old.pdf", "the old output");
    WriteFileBytes("old.png", "the old output");
    std::string command = c.command;
    command.replace(command.find("$P"), 2, WALLCHART_PDF_BINARY);
    Output out = Shell("sh -c '" + command + "'");
    EXPECT_EQ(out.code, 1);
    EXPECT_TRUE(Holds(out.text, c.message)) << out.text;
    EXPECT_EQ(ReadFileBytes("CHART.TXT"), chart);
    if (c.output[0]) {
      EXPECT_EQ(ReadFileBytes(c.output), "the old output");
    }
    EXPECT_EQ(Shell("ls -a . sub | grep -c wallchart-").text, "0\n");  // no temporary left
  }
  EXPECT_EQ(Shell("test -c /dev/full").code, 0);  // the device is still there
}

TEST_F(WallchartPdf, MillionsOfLinesAtNoSpacingStaySmall) {
  // Line spacing 0, then three million lines all on the first line of paper.
  std::string chart = std::string(
                          "\x1b"
                          "3",
                          2) +
                      '\0';
  chart += " " + Cell("ALDER, Root") + "\r\n";  // one cell makes it a chart
  for (int i = 0; i < 3000000; i++) chart += "ABC\r\n";
  WriteFileBytes("CHART.TXT", chart);
  for (const char* arguments : {"CHART.TXT chart.pdf", "--poster CHART.TXT chart-poster.pdf"}) {
    SCOPED_TRACE(arguments);
    Output out = Shell("/usr/bin/time -f 'peak %M KB' " + std::string(WALLCHART_PDF_BINARY) + " " + arguments);
    ASSERT_EQ(out.code, 0) << out.text;
    // All but the cap of runs is left out, and the line says so.
    size_t said = out.text.find("not drawn: ");
    ASSERT_NE(said, std::string::npos) << out.text;
    EXPECT_GT(std::atol(out.text.c_str() + said + 11), 2900000) << out.text;
    size_t at = out.text.find("peak ");
    ASSERT_NE(at, std::string::npos) << out.text;
    EXPECT_LT(std::atol(out.text.c_str() + at + 5), 400 * 1024) << out.text;
  }
  EXPECT_LT(ReadFileBytes("chart.pdf").size(), 2u << 20);
  EXPECT_EQ(ReadPdfInfo("chart.pdf").pages, 2);
}

void ExpectTwelveGenerationChart() {
  std::string chart = ReadFileBytes("CHART.TXT");
  ASSERT_EQ(chart.substr(0, 5), kSetupCodes);
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  PdfInfo info = ReadPdfInfo("chart.pdf");
  EXPECT_EQ(info.pages, 1 + 52);
  EXPECT_EQ(info.size, "612 x 792 pts (letter)");
  Output out = Render("--poster --dpi 8 CHART.TXT poster.png");
  EXPECT_EQ(out.code, 0) << out.text;
  EXPECT_FALSE(Holds(out.text, "not drawn")) << out.text;  // a chart stays within the caps
  int width = 0, height = 0;
  EXPECT_TRUE(PngSize("poster.png", width, height));
  EXPECT_NEAR(height, (1 + 0.5 + 2048 * 15 / 216.0) * 8, 1);
}

// The sample's 12-generation chart as PDF: the cover's title, legend,
// counts and plan, and the labels of an empty page and of the root's page.
void ExpectSampleChartPdf(const std::string& path) {
  EXPECT_EQ(ReadPdfInfo(path).pages, 1 + 52);
  std::string cover = PageText(path, 1);
  for (const char* part :
       {"Ancestors of Robin ALDER, 12 generations", "Printed 2026-01-15.",
        "Assembled, the chart is about 2 ft 8 in (0.81 m) wide and 11 ft 10 in (3.61 m) long.",
        "53 pages: this cover and 4 strips",
        "The chart has 4,095 places: 87 filled by 87 people; no one appears more than once.", "Reading a cell",
        "the person's record number (321) and, after \">\", the number", "how many children the person's parents had",
        "RES. in its place gives the place of residence", "Putting the chart together", "Strip 1", "Strip 4", "13"})
    EXPECT_TRUE(Holds(cover, part)) << part << "\n" << cover;
  EXPECT_FALSE(Holds(cover, "Hint:")) << cover;  // 11 of 12 generations are filled
  std::string empty = PageText(path, 2);
  EXPECT_TRUE(Holds(empty, "strip 1 of 4, page 1 of 13")) << empty;
  EXPECT_TRUE(Holds(empty, "no names on this page")) << empty;
  std::string root = PageText(path, 1 + 7);
  EXPECT_TRUE(Holds(root,
                    "strip 1 of 4, page 7 of 13 \xC2\xB7 Ancestors of Robin ALDER \xC2\xB7 12 generations "
                    "\xC2\xB7 printed 2026-01-15"))
      << root;
  EXPECT_FALSE(Holds(root, "no names")) << root;
  EXPECT_TRUE(Holds(PageText(path, 1 + 52), "strip 4 of 4, page 13 of 13"));
}

TEST_F(WallchartPdf, RendersAChartThePrintJobWrote) {
  setenv("WALLCHART_DATE", kDate, 1);
  WriteFileBytes("TREE.GED",
                 "0 HEAD\r\n1 CHAR ASCII\r\n"
                 "0 @I1@ INDI\r\n1 NAME Ada /Lind/\r\n1 BIRT\r\n2 DATE 1 MAY 1950\r\n"
                 "2 PLAC Oslo\r\n1 FAMC @F1@\r\n"
                 "0 @I2@ INDI\r\n1 NAME Per /Lind/\r\n1 BIRT\r\n2 DATE 1920\r\n"
                 "0 @I3@ INDI\r\n1 NAME Kari /Berg/\r\n"
                 "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n0 TRLR\r\n");
  PrintTwelveGenerations("TREE");
  ExpectTwelveGenerationChart();
  bool rootSeen = false;
  for (const Word& w : ReadWords("chart.pdf"))
    if (w.text == "Ada" && w.page == 1 + 7) rootSeen = true;  // line 1024 of strip 1
  EXPECT_TRUE(rootSeen);
  // Two generations of twelve: the cover points to the chart that fits.
  std::string cover = PageText("chart.pdf", 1);
  EXPECT_TRUE(Holds(cover, "Ancestors of Ada LIND, 12 generations")) << cover;
  EXPECT_TRUE(Holds(cover, "The chart has 4,095 places: 3 filled by 3 people; no one appears more than once."))
      << cover;
  EXPECT_TRUE(Holds(cover, "Hint: this tree fills 2 of 12 generations; a 6-generation chart needs 2 pages a strip."))
      << cover;
}

TEST_F(WallchartPdf, RendersTheSampleTreesTwelveGenerationChart) {
  setenv("WALLCHART_DATE", kDate, 1);
  std::string sample = SourcePath("samples/alder.ged");
  if (!FileExists(sample)) GTEST_SKIP() << "samples/alder.ged is not there yet";
  WriteFileBytes("ALDER.GED", ReadFileBytes(sample));
  PrintTwelveGenerations("ALDER");
  ExpectTwelveGenerationChart();
  ExpectSampleChartPdf("chart.pdf");
}

// The program itself writes PDF pages for an output name ending in .PDF,
// on A4 when the environment asks for it, and a poster for .PNG; the
// printer stream it drew them from is gone afterwards.
TEST_F(WallchartPdf, TheProgramWritesPdfPagesAndPostersItself) {
  setenv("WALLCHART_DATE", kDate, 1);
  CopySample("alder.ged", "ALDER.GED");
  setenv("WALLCHART_PAPER", "a4", 1);
  PrintTwelveGenerations("ALDER", "CHART.PDF");
  unsetenv("WALLCHART_PAPER");
  PdfInfo info = ReadPdfInfo("CHART.PDF");
  EXPECT_EQ(info.pages, 1 + 52);
  EXPECT_EQ(info.size, "595.276 x 841.89 pts (A4)");
  std::remove("INDV.PED");
  std::remove("FAMILY.PED");
  PrintTwelveGenerations("ALDER", "WALL.PNG");
  int width = 0, height = 0;
  ASSERT_TRUE(PngSize("WALL.PNG", width, height));
  EXPECT_NEAR(height, (1 + 0.5 + 2048 * 15 / 216.0) * 116, 1);
  EXPECT_EQ(Shell("ls | grep -c -i tmp").text, "0\n");
}

// A newcomer's whole run in a terminal: the sample's 12-generation chart
// printed to CHART.PDF, the line the program leaves, and the same pages
// as wallchart-pdf makes from the printer stream.
TEST_F(WallchartPdf, ATerminalRunPrintsTheSampleChartToPdf) {
  CopySample("alder.ged", "alder.ged");
  TmuxSession tmux(folder, std::string("WALLCHART_DATE=") + kDate + " WALLCHART_PAPER=letter " + WallchartBinary());
  ASSERT_TRUE(tmux.ReachBrowse({.count = "12", .gedcom = "alder", .output = "chart.pdf"}));
  tmux.Keys("F1");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_TRUE(Holds(tmux.Screen(), "CHART.PDF: 12-generation chart of Robin ALDER, 4 strips, 53 pages"))
      << tmux.Screen();
  ExpectSampleChartPdf("CHART.PDF");
  EXPECT_EQ(Shell("ls | grep -c -i tmp").text, "0\n");

  // The same chart as a printer stream, through wallchart-pdf: the same text.
  setenv("WALLCHART_DATE", kDate, 1);
  WriteFileBytes("CHART.TXT", "");
  std::remove("CHART.TXT");
  PrintTwelveGenerations("ALDER");
  ASSERT_EQ(Render("chart.txt chart.pdf").code, 0);
  EXPECT_EQ(Shell("pdftotext chart.pdf -").text, Shell("pdftotext CHART.PDF -").text);
}

// Every byte of the code page from 128 to 255 in a root's name: the cover's
// title and the page labels show the letters, the cells show them too.
TEST_F(WallchartPdf, EveryByteBeyondAsciiReachesThePageAsItsLetter) {
  for (int first = 128; first < 256; first += 32) {
    std::string name;
    for (int b = first; b < first + 32; b++) name += static_cast<char>(b);
    SCOPED_TRACE(Cp437ToUtf8(name));
    // Byte 255 is a no-break space, which trims like a blank: end on a letter.
    std::string shown = Cp437ToUtf8(first == 224 ? name.substr(0, 31) + "X" : name);
    if (first == 224) name = name.substr(0, 31) + "X";
    std::string root = " " + name + "____1>____1|";
    WriteFileBytes("CHART.TXT", ChartStream(6, true, {{1, 3, root}}));
    Output out = Render("CHART.TXT chart.pdf");
    ASSERT_EQ(out.code, 0) << out.text;
    std::string page = PageText("chart.pdf", 2);
    EXPECT_TRUE(Holds(page, "Ancestors of " + shown + " \xC2\xB7 6 generations")) << page;  // the label
    EXPECT_TRUE(Holds(page, shown + "____1>____1")) << page;
  }
}

// The text with every run of blanks made one blank, as pdftotext may set it.
std::string OneBlank(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' || out.empty() || out.back() != ' ') out += c;
  return out;
}

// A GEDCOM file of one root and its parents, in UTF-8.
std::string ThreePeople(const std::string& root, const std::string& father, const std::string& mother) {
  return "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME " + root + "\n1 FAMC @F1@\n0 @I2@ INDI\n1 NAME " + father +
         "\n0 @I3@ INDI\n1 NAME " + mother + "\n1 BIRT\n2 PLAC " + mother +
         "\n0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n0 TRLR\n";
}

// Roots with letters beyond ASCII, printed to PDF by wallchart in a terminal
// (the line it leaves, the cover, the cells) and by wallchart-pdf from the
// printer stream: the letters as they are, never a failed print.
TEST_F(WallchartPdf, RootsBeyondAsciiPrintThroughBothPrograms) {
  struct Case {
    const char* root;  // as the GEDCOM file names them: the root, then the parents
    const char* father;
    const char* mother;
    const char* shown[3];  // as the chart shows them
  };
  const Case cases[] = {
      {"Françoise /d'Aubigné/",
       "Constant /d'Aubigné/",
       "Jeanne /de Cardilhac/",
       {"Françoise D'AUBIGNÉ", "Constant D'AUBIGNÉ", "Jeanne DE CARDILHAC"}},
      {"/Börte/ Ujin", "Dei /Sechen/", "Çotan", {"BÖRTE Ujin", "Dei SECHEN", "Çotan"}},
      {"Shìmín /Li/", "Yuán /Li/", "Dòu", {"Shìmín LI", "Yuán LI", "Dòu"}},
      // Every letter of the code page, and its signs, over the three names;
      // Greek letters are transliterated whole by the import, the code
      // page's own Greek bytes included (EveryByteBeyondAscii prints those).
      {"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿ",
       "ÖÜáíóúñÑªºαßΓπΣσµτΦΘΩδφεƒⁿ",
       "½¼¡«»¿¢£¥₧░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
       {"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿ", "ÖÜáíóúñÑªºaßGp'SsµtFTHOdfeƒⁿ", "½¼¡«»¿¢£¥₧░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"}},
  };
  setenv("WALLCHART_DATE", kDate, 1);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown[0]);
    std::string run = folder + "/run" + std::to_string(++n);
    ASSERT_EQ(Shell("mkdir " + run).code, 0);
    WriteFileBytes(run + "/tree.ged", ThreePeople(c.root, c.father, c.mother));
    TmuxSession tmux(run, std::string("WALLCHART_DATE=") + kDate + " WALLCHART_PAPER=letter " + WallchartBinary());
    ASSERT_TRUE(tmux.ReachBrowse({.count = "12", .gedcom = "tree", .output = "chart.pdf"}));
    tmux.Keys("F1");
    ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
    EXPECT_TRUE(Holds(OneBlank(tmux.Screen()), std::string("CHART.PDF: 12-generation chart of ") + c.shown[0] + ", 4"))
        << tmux.Screen();
    std::string pdf = run + "/CHART.PDF";
    std::string cover = PageText(pdf, 1);
    EXPECT_TRUE(Holds(OneBlank(cover), std::string("Ancestors of ") + c.shown[0])) << cover;
    std::string pages = OneBlank(Shell("pdftotext " + pdf + " -").text);
    for (const char* cell : c.shown)
      EXPECT_TRUE(Holds(pages, std::string(cell) + "_") || Holds(pages, std::string(cell) + " _")) << cell;

    // The printer stream of the same chart, through wallchart-pdf.
    ASSERT_EQ(chdir(run.c_str()), 0);
    PrintTwelveGenerations("TREE");
    Output out = Render("CHART.TXT chart.pdf");
    ASSERT_EQ(out.code, 0) << out.text;
    EXPECT_EQ(Shell("pdftotext chart.pdf -").text, Shell("pdftotext CHART.PDF -").text);
    ASSERT_EQ(chdir(folder.c_str()), 0);
  }
}

// A disk that fills up part way is named as such. The small file system is
// a tmpfs of 64 KB, mounted where the system allows it.
TEST_F(WallchartPdf, AFullDiskIsSaidInWords) {
  ASSERT_EQ(Shell("mkdir small").code, 0);
  if (Shell("mount -t tmpfs -o size=64k tmpfs small").code != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
  WriteFileBytes("CHART.TXT", ChartStream(12));
  Output out = Render("CHART.TXT small/chart.pdf");
  std::string left = Shell("ls -a small").text;
  Shell("umount small");
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.text, "wallchart-pdf: small/chart.pdf: the output could not be written: disk full\n");
  EXPECT_EQ(left, ".\n..\n");  // no temporary left behind
}

// A render that fails says why, in both programs; wallchart ends it as the
// print job's failure (its error report and code), leaving no output.
TEST_F(WallchartPdf, AFailedRenderSaysWhy) {
  setenv("WALLCHART_DATE", "\xff", 1);  // a date that is no text: the cover cannot be drawn
  WriteFileBytes("CHART.TXT", ChartStream(6, true));
  Output out = Render("CHART.TXT chart.pdf");
  EXPECT_EQ(out.code, 1);
  EXPECT_EQ(out.text, "wallchart-pdf: chart.pdf: cannot draw text: input string not valid UTF-8\n");
  EXPECT_FALSE(FileExists("chart.pdf"));

  WriteFileBytes("tree.ged", ThreePeople("Ada /Lind/", "Per /Lind/", "Kari"));
  TmuxSession tmux(folder, "WALLCHART_DATE=$(printf '\\377') " + WallchartBinary() + " 2>errors");
  ASSERT_TRUE(tmux.ReachBrowse({.count = "12", .gedcom = "tree", .output = "chart.pdf"}));
  tmux.Keys("F1");
  EXPECT_EQ(tmux.WaitForExit(), 5) << tmux.Screen();
  EXPECT_TRUE(Holds(tmux.Screen(), "Runtime error 005 at 0302:0000.")) << tmux.Screen();
  EXPECT_EQ(ReadFileBytes("errors"), "wallchart: CHART.PDF: cannot draw text: input string not valid UTF-8\n");
  EXPECT_EQ(Shell("ls").text, "CHART.TXT\nFAMILY.PED\nINDV.PED\nerrors\ntree.ged\n");
  unsetenv("WALLCHART_DATE");
}

// The page (1-based) of every link in a PDF, in the order written: the
// position of its destination in the page tree's list of pages.
std::vector<int> LinkTargets(const std::string& path) {
  std::string pdf = ReadFileBytes(path);
  std::vector<int> kids;
  size_t at = pdf.find("/Kids [");
  for (const char* p = pdf.c_str() + at + 7; at != std::string::npos && *p != ']';) {
    char* end;
    long object = std::strtol(p, &end, 10);
    if (end == p) break;
    kids.push_back(static_cast<int>(object));
    p = end + 4;  // " 0 R"
  }
  std::vector<int> targets;
  for (size_t link = pdf.find("/Subtype /Link"); link != std::string::npos;
       link = pdf.find("/Subtype /Link", link + 1)) {
    size_t dest = pdf.find("/Dest [", link);
    int object = dest == std::string::npos ? -1 : std::atoi(pdf.c_str() + dest + 7);
    int page = 0;
    for (size_t k = 0; k < kids.size(); k++)
      if (kids[k] == object) page = static_cast<int>(k) + 1;
    targets.push_back(page);
  }
  return targets;
}

// Cousins who married: the root's grandfather Georg (father's side) and
// grandmother Maria (mother's side) are siblings, so their parents Johann
// and Sophie stand at numbers 8 and 9 and again at 14 and 15.
constexpr const char* kCousins =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Anna /Müller/\n1 FAMC @F1@\n"
    "0 @I2@ INDI\n1 NAME Karl /Müller/\n1 FAMC @F2@\n"
    "0 @I3@ INDI\n1 NAME Rosa /Bauer/\n1 FAMC @F3@\n"
    "0 @I4@ INDI\n1 NAME Georg /Müller/\n1 FAMC @F4@\n"
    "0 @I5@ INDI\n1 NAME Eva /Kern/\n"
    "0 @I6@ INDI\n1 NAME Hans /Bauer/\n"
    "0 @I7@ INDI\n1 NAME Maria /Müller/\n1 FAMC @F4@\n"
    "0 @I8@ INDI\n1 NAME Johann /Müller/\n"
    "0 @I9@ INDI\n1 NAME Sophie /Weiß/\n"
    "0 @F1@ FAM\n1 HUSB @I2@\n1 WIFE @I3@\n1 CHIL @I1@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I5@\n1 CHIL @I2@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I3@\n"
    "0 @F4@ FAM\n1 HUSB @I8@\n1 WIFE @I9@\n1 CHIL @I4@\n1 CHIL @I7@\n0 TRLR\n";

TEST_F(WallchartPdf, RepeatedAncestorsPointToTheirFirstPlace) {
  setenv("WALLCHART_DATE", kDate, 1);
  WriteFileBytes("COUSINS.GED", kCousins);
  PrintTwelveGenerations("COUSINS");
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  std::string cover = PageText("chart.pdf", 1);
  EXPECT_TRUE(Holds(cover, "The chart has 4,095 places: 11 filled by 9 people; 2 people appear more than once."))
      << cover;
  // Numbers 8 and 9 stand on strip 2's pages 1 and 3 (lines 128 and 384),
  // 14 and 15 on its pages 11 and 13 (lines 1664 and 1920); strip 2 begins
  // on paper page 14, the PDF's page 15.
  struct Later {
    int page;
    const char* note;
  };
  for (const Later& later : {Later{25, "_| see strip 2, page 1"}, Later{27, "_| see strip 2, page 3"}}) {
    std::string text = OneBlank(PageText("chart.pdf", later.page));
    EXPECT_TRUE(Holds(text, later.note)) << text;
  }
  for (int page : {15, 17}) EXPECT_FALSE(Holds(PageText("chart.pdf", page), "see strip")) << page;
  EXPECT_EQ(LinkTargets("chart.pdf"), (std::vector<int>{15, 17}));
  // The marks belong to the drawing: the printer stream has none.
  EXPECT_FALSE(Holds(ReadFileBytes("CHART.TXT"), "see strip"));
}

// The cover of one strip says which strip it is and counts that strip
// alone; the hint of a shallow tree comes from the whole chart, which
// wallchart knows and wallchart-pdf, given one strip, does not.
TEST_F(WallchartPdf, TheCoverOfOneStripTellsWhatIsPrinted) {
  setenv("WALLCHART_DATE", kDate, 1);
  WriteFileBytes("COUSINS.GED", kCousins);
  PrintTwelveGenerations("COUSINS", "STRIP2.PDF", '2');
  std::string cover = OneBlank(PageText("STRIP2.PDF", 1));
  for (const char* part : {"Ancestors of Anna MÜLLER, 12 generations", "14 pages: this cover and 1 strip of up to 13",
                           "This is strip 2 of 4: generations 4 to 6.",
                           "Assembled, the whole chart is about 2 ft 8 in (0.81 m) wide and 11 ft 10 in (3.61 m) long.",
                           "This strip has 56 places: 4 filled by 2 people; 2 people appear more than once.",
                           "Hint: this tree fills 4 of 12 generations; a 6-generation chart needs 2 pages a strip."})
    EXPECT_TRUE(Holds(cover, part)) << part << "\n" << cover;
  EXPECT_TRUE(Holds(PageText("STRIP2.PDF", 2), "strip 2 of 4, page 1 of 13"));

  // The same strip as a printer stream: wallchart-pdf finds which strip it
  // is from its first column, but cannot know the rest of the chart: no
  // root, no generation count, no hint.
  PrintTwelveGenerations("COUSINS", "CHART.TXT", '2');
  ASSERT_EQ(Render("CHART.TXT chart.pdf").code, 0);
  cover = OneBlank(PageText("chart.pdf", 1));
  for (const char* part : {"Ancestor chart\n", "This is strip 2 of the chart: generations 4 to 6.",
                           "Each strip is about 11 ft 10 in (3.61 m) long when its pages are taped together.",
                           "This strip has 56 places: 4 filled by 2 people; 2 people appear more than once."})
    EXPECT_TRUE(Holds(cover, part)) << part << "\n" << cover;
  EXPECT_FALSE(Holds(cover, "Hint:")) << cover;
  EXPECT_FALSE(Holds(cover, "Johann")) << cover;
  EXPECT_TRUE(Holds(PageText("chart.pdf", 2), "strip 2, page 1 of 13"));
  // The poster of that strip marks the later places on its one strip.
  ASSERT_EQ(Render("--poster CHART.TXT poster.pdf").code, 0);
  std::string poster = OneBlank(PageText("poster.pdf", 1));
  EXPECT_TRUE(Holds(poster, "_| see strip 2, page 1")) << poster;
  EXPECT_TRUE(Holds(poster, "_| see strip 2, page 3")) << poster;
}

// Titles of the longest names stay on the sheet, Letter and A4, and are
// the PDF's title too.
TEST_F(WallchartPdf, TheTitleStaysOnTheSheetAndNamesThePdf) {
  std::string name = "WWWWWWWWWWWWWWW MMMMMMMMMMMMMMMM";  // the widest 32 letters of a name field
  WriteFileBytes("CHART.TXT", ChartStream(12, false, {{1, 3, " " + name + "____1>____1|"}}));
  struct Case {
    const char* arguments;
    double sheetWidth;
  };
  for (const Case& c : {Case{"CHART.TXT chart.pdf", 612}, Case{"--paper a4 CHART.TXT chart.pdf", 595.276}}) {
    SCOPED_TRACE(c.arguments);
    ASSERT_EQ(Render(c.arguments).code, 0);
    int words = 0;
    for (const Word& w : ReadWords("chart.pdf")) {
      if (w.page != 1) continue;
      words++;
      EXPECT_GT(w.xMin, 36) << w.text;
      EXPECT_LT(w.xMax, c.sheetWidth - 36) << w.text;
    }
    EXPECT_GT(words, 100);
    std::string cover = PageText("chart.pdf", 1);
    EXPECT_TRUE(Holds(OneBlank(cover), "Ancestors of " + name + ",\n")) << cover;  // broken after the name
    EXPECT_TRUE(Holds(Shell("pdfinfo chart.pdf").text, "Title:           Ancestors of " + name + ", 12 generations"));
  }
}

}  // namespace
