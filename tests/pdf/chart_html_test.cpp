// The HTML view of a chart: what the file holds, read without a browser
// (its cells and their numbers, their places against the PDF pages, that
// it asks for nothing outside itself), and what a user sees of it in the
// installed Chromium, driven by tests/pdf/browser/chart_view_check.js.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "pdf/chart_facts.h"
#include "pdf/chart_html.h"
#include "tests/pdf/pdf_run.h"
#include "tests/support/test_support.h"
#include "tests/support/tmux_session.h"

namespace {

constexpr const char* kDate = "2026-01-15";

std::string AttributeText(const std::string& tag, const std::string& name) {
  size_t at = tag.find(" " + name + "=\"");
  if (at == std::string::npos) return "";
  at += name.size() + 3;
  return tag.substr(at, tag.find('"', at) - at);
}
long AttributeNumber(const std::string& tag, const std::string& name) {
  std::string text = AttributeText(tag, name);
  return text.empty() ? -1 : std::atol(text.c_str());
}

// Text content as it reads: the escapes of &, < and > undone.
std::string Unescaped(std::string text) {
  static const char* const kEscapes[][2] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
  for (const auto& e : kEscapes)
    for (size_t at; (at = text.find(e[0])) != std::string::npos;) text.replace(at, std::strlen(e[0]), e[1]);
  return text;
}

struct HtmlText {
  long x, y, length;
  bool small;
  std::string text;
};

struct HtmlCell {
  std::string classes;
  long record, ahnen, strip, page;
  std::vector<HtmlText> texts;
};

// Every element of class "cell" with its text elements, in file order.
std::vector<HtmlCell> ReadCells(const std::string& html) {
  std::vector<HtmlCell> cells;
  size_t at = 0;
  while ((at = html.find("<g class=\"cell", at)) != std::string::npos) {
    size_t close = html.find('>', at);
    std::string tag = html.substr(at, close - at);
    HtmlCell cell{AttributeText(tag, "class"),        AttributeNumber(tag, "data-record"),
                  AttributeNumber(tag, "data-ahnen"), AttributeNumber(tag, "data-strip"),
                  AttributeNumber(tag, "data-page"),  {}};
    size_t end = html.find("</g>", close);
    for (size_t t = html.find("<text ", close); t < end; t = html.find("<text ", t + 1)) {
      size_t tagEnd = html.find('>', t);
      std::string textTag = html.substr(t, tagEnd - t);
      size_t textEnd = html.find("</text>", tagEnd);
      cell.texts.push_back({AttributeNumber(textTag, "x"), AttributeNumber(textTag, "y"),
                            AttributeNumber(textTag, "textLength"), AttributeText(textTag, "class") == "s",
                            Unescaped(html.substr(tagEnd + 1, textEnd - tagEnd - 1))});
    }
    cells.push_back(cell);
    at = end;
  }
  return cells;
}

ChartFacts FactsOf(const std::string& chart) {
  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsRead(reinterpret_cast<const uint8_t*>(chart.data()), chart.size(), facts);
  return facts;
}

// A whole tree of 12 generations: individual n's parents are 2n and 2n + 1
// (family n), so that each one's record number is its ahnentafel number.
// Every seventh is a Zoë; each carries its number as a middle name.
std::string FullTreeGedcom() {
  std::string out = "0 HEAD\r\n1 CHAR UTF-8\r\n";
  const int people = 4095, families = 2047;
  for (int n = 1; n <= people; n++) {
    out += "0 @I" + std::to_string(n) + "@ INDI\r\n1 NAME " + (n % 7 == 0 ? "Zo\xC3\xAB" : "Per") + " N" +
           std::to_string(n) + " /Tree/\r\n1 BIRT\r\n2 DATE 1900\r\n2 PLAC Town " + std::to_string(n) + "\r\n";
    if (n <= families) out += "1 FAMC @F" + std::to_string(n) + "@\r\n";
  }
  for (int f = 1; f <= families; f++)
    out += "0 @F" + std::to_string(f) + "@ FAM\r\n1 HUSB @I" + std::to_string(2 * f) + "@\r\n1 WIFE @I" +
           std::to_string(2 * f + 1) + "@\r\n1 CHIL @I" + std::to_string(f) + "@\r\n";
  return out + "0 TRLR\r\n";
}

// The root's parents are second cousins' children: the father's father (4)
// and the mother's mother (7) are brother and sister, so that their
// parents, records 8 and 9, stand on the chart twice each.
constexpr const char* kCousinsGedcom =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Root /Knot/\r\n1 FAMC @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Far /Knot/\r\n1 FAMC @F2@\r\n"
    "0 @I3@ INDI\r\n1 NAME Mor /Lund/\r\n1 FAMC @F3@\r\n"
    "0 @I4@ INDI\r\n1 NAME Bror /Knot/\r\n1 FAMC @F4@\r\n"
    "0 @I5@ INDI\r\n1 NAME Anna /Ek/\r\n"
    "0 @I6@ INDI\r\n1 NAME Nils /Lund/\r\n"
    "0 @I7@ INDI\r\n1 NAME Syster /Knot/\r\n1 FAMC @F4@\r\n"
    "0 @I8@ INDI\r\n1 NAME Gammel /Knot/\r\n"
    "0 @I9@ INDI\r\n1 NAME Gumma /Alm/\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I3@\r\n1 CHIL @I1@\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I5@\r\n1 CHIL @I2@\r\n"
    "0 @F3@ FAM\r\n1 HUSB @I6@\r\n1 WIFE @I7@\r\n1 CHIL @I3@\r\n"
    "0 @F4@ FAM\r\n1 HUSB @I8@\r\n1 WIFE @I9@\r\n1 CHIL @I4@\r\n1 CHIL @I7@\r\n"
    "0 TRLR\r\n";

class ChartHtml : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    setenv("WALLCHART_DATE", kDate, 1);
  }
  // The 12-generation chart of a tree, printed by the program, as HTML.
  std::string PrintAsHtml(const std::string& gedcom) {
    WriteFileBytes("TREE.GED", gedcom);
    PrintTwelveGenerations("TREE");
    Output out = Shell(std::string(WALLCHART_PDF_BINARY) + " CHART.TXT chart.html");
    EXPECT_EQ(out.code, 0) << out.text;
    return ReadFileBytes("chart.html");
  }
};

int Generation(long ahnen) {
  int g = 0;
  while (ahnen > 0) ahnen >>= 1, g++;
  return g;
}

TEST_F(ChartHtml, EveryFilledCellIsOneElementWithItsRecordAndAhnentafelNumbers) {
  std::string html = PrintAsHtml(FullTreeGedcom());
  ChartFacts facts = FactsOf(ReadFileBytes("CHART.TXT"));
  std::vector<HtmlCell> cells = ReadCells(html);
  ASSERT_EQ(static_cast<int>(cells.size()), facts.people);
  ASSERT_EQ(cells.size(), 4095u);
  std::vector<bool> seen(4096, false);
  for (const HtmlCell& c : cells) {
    SCOPED_TRACE("cell of record " + std::to_string(c.record));
    ASSERT_GE(c.ahnen, 1);
    ASSERT_LE(c.ahnen, 4095);
    EXPECT_FALSE(seen[c.ahnen]);
    seen[c.ahnen] = true;
    EXPECT_EQ(c.record, c.ahnen);
    EXPECT_EQ(c.classes, "cell");  // nobody appears twice in this tree
    EXPECT_EQ(c.strip, (Generation(c.ahnen) - 1) / 3 + 1);
    // The cell's lines as its block prints them: the name line, then birth
    // and death lines, or the life-span line in the 11th generation, or
    // nothing more in the 12th.
    const std::string& name = c.texts[0].text;
    std::string number = std::to_string(c.record);
    EXPECT_NE(name.find(" N" + number + "  TREE _"), std::string::npos) << name;
    // The record number, then the parent family (family n) or none.
    std::string field = std::string(5 - number.size(), '_') + number;
    EXPECT_EQ(name.substr(name.size() - 11), field + (c.record <= 2047 ? ">" + field : "______")) << name;
    std::vector<std::string> rest;
    for (size_t i = 1; i < c.texts.size(); i++) {
      rest.push_back(c.texts[i].text.substr(0, c.texts[i].text.find("  ")));
      EXPECT_GT(c.texts[i].y, c.texts[i - 1].y);
    }
    int generation = Generation(c.ahnen);
    std::vector<std::string> expected = {"B. 1900 Town " + number, "D."};
    if (generation == 11) expected = {"1900-"};
    if (generation == 12) expected = {};
    EXPECT_EQ(rest, expected);
    // Its page: the name line's top on the strip's 11-inch pages.
    EXPECT_EQ(c.page, (c.texts[0].y - (c.texts[0].small ? 12 : 21)) / (11 * 216) + 1);
  }
}

// Every name stands where the PDF page puts it: the same page, its first
// word starting at the same point of the print line, on the same baseline.
TEST_F(ChartHtml, CellsStandWhereThePdfPagesPutThem) {
  CopySample("alder.ged", "ALDER.GED");
  PrintTwelveGenerations("ALDER");
  ASSERT_EQ(Shell(std::string(WALLCHART_PDF_BINARY) + " CHART.TXT chart.html").code, 0);
  ASSERT_EQ(Shell(std::string(WALLCHART_PDF_BINARY) + " CHART.TXT chart.pdf").code, 0);
  std::vector<HtmlCell> cells = ReadCells(ReadFileBytes("chart.html"));
  ASSERT_EQ(static_cast<int>(cells.size()), FactsOf(ReadFileBytes("CHART.TXT")).people);
  std::vector<Word> words = ReadWords("chart.pdf");
  const double kPagePoints = 792, kLeftMargin = 18;
  for (const HtmlCell& c : cells) {
    const HtmlText& name = c.texts[0];
    std::string first = name.text.substr(0, name.text.find(' '));
    int pdfPage = 1 + (static_cast<int>(c.strip) - 1) * 13 + static_cast<int>(c.page);  // after the cover
    double x = kLeftMargin + name.x * 0.6;
    double baseline = name.y / 3.0 - (c.page - 1) * kPagePoints;
    bool found = false;
    for (const Word& w : words) {
      // A mother's name follows the connector at her left without a blank;
      // a line over the foot of a page is on the next page too.
      bool joined = w.text == "|" + first;
      double onPage = baseline - (w.page - pdfPage) * kPagePoints;
      if ((w.page == pdfPage || w.page == pdfPage + 1) && (w.text == first || joined) &&
          std::fabs(w.xMin + (joined ? 4.2 : 0) - x) < 0.5 && w.yMin < onPage && onPage < w.yMax)
        found = true;
    }
    EXPECT_TRUE(found) << "\"" << first << "\" of record " << c.record << " not on PDF page " << pdfPage << " at x "
                       << x << ", baseline " << baseline;
  }
}

// Nothing in the file names another file or a network address: no source,
// link, style import or script request; the page's policy forbids them.
TEST_F(ChartHtml, AsksForNothingOutsideItself) {
  std::string html = PrintAsHtml(kCousinsGedcom);
  EXPECT_NE(html.find("<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none';"), std::string::npos);
  EXPECT_NE(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("<style>"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 15), "</body></html>\n");
  // The SVG namespace is a name, not an address that is fetched.
  std::string scanned = html;
  const std::string svgNamespace = "http://www.w3.org/2000/svg";
  for (size_t at; (at = scanned.find(svgNamespace)) != std::string::npos;) scanned.erase(at, svgNamespace.size());
  for (const char* reference :
       {"src=",           "href=",   "url(",      "@import",     "<link",      "<img",  "<iframe",
        "<object",        "<embed",  "http:",     "https:",      "ftp:",       "file:", "fetch(",
        "XMLHttpRequest", "import(", "WebSocket", "EventSource", "sendBeacon", "<base", "action="}) {
    size_t at = scanned.find(reference);
    EXPECT_EQ(at, std::string::npos) << reference << " in: " << scanned.substr(at > 40 ? at - 40 : 0, 100);
  }
}

TEST_F(ChartHtml, APersonOnTheChartTwiceIsMarkedOnEveryCell) {
  std::vector<HtmlCell> cells = ReadCells(PrintAsHtml(kCousinsGedcom));
  std::map<long, std::vector<long>> ahnenOf;
  for (const HtmlCell& c : cells) {
    ahnenOf[c.record].push_back(c.ahnen);
    EXPECT_EQ(c.classes, c.record == 8 || c.record == 9 ? "cell repeat" : "cell") << c.record;
  }
  EXPECT_EQ(cells.size(), 11u);
  // A later place of a person points to the first, as the PDF page does.
  std::map<long, const HtmlCell*> firstOf;
  for (const HtmlCell& c : cells)
    if (!firstOf[c.record] || c.ahnen < firstOf[c.record]->ahnen) firstOf[c.record] = &c;
  for (const HtmlCell& c : cells) {
    const HtmlCell& first = *firstOf[c.record];
    std::string note = "see strip " + std::to_string(first.strip) + ", page " + std::to_string(first.page);
    EXPECT_EQ(c.texts.back().text == note, &first != &c) << c.record << " at " << c.ahnen;
  }
  EXPECT_EQ(ahnenOf[8], (std::vector<long>{8, 14}));
  EXPECT_EQ(ahnenOf[9], (std::vector<long>{9, 15}));
  EXPECT_EQ(ahnenOf[7], (std::vector<long>{7}));
}

// The program writes the view itself for ".HTM" and ".HTML", the same file
// as wallchart-pdf makes from the printer stream, and leaves no stream behind.
TEST_F(ChartHtml, TheProgramWritesItForAnOutputNameEndingInHtmOrHtml) {
  CopySample("alder.ged", "ALDER.GED");
  PrintTwelveGenerations("ALDER");
  ASSERT_EQ(Shell(std::string(WALLCHART_PDF_BINARY) + " chart.txt from-stream.html").code, 0);
  for (const char* name : {"CHART.HTM", "WALL.HTML"}) {
    std::remove("INDV.PED");
    std::remove("FAMILY.PED");
    PrintTwelveGenerations("ALDER", name);
    EXPECT_EQ(ReadFileBytes(name), ReadFileBytes("from-stream.html")) << name;
  }
  EXPECT_EQ(Shell("ls | grep -c -i tmp").text, "0\n");
}

// A newcomer's run in a terminal: the sample's chart to CHART.HTM, the
// line the program leaves, and neither the renderer module nor the drawing
// libraries loaded for it.
TEST_F(ChartHtml, ATerminalRunWritesTheViewWithoutLoadingTheRenderer) {
  CopySample("alder.ged", "alder.ged");
  TmuxSession tmux(folder,
                   std::string("WALLCHART_DATE=") + kDate + " LD_DEBUG=files " + WallchartBinary() + " 2>loaded");
  ASSERT_TRUE(tmux.ReachBrowse({.count = "12", .gedcom = "alder", .output = "chart.htm"}));
  tmux.Keys("F1");
  ASSERT_EQ(tmux.WaitForExit(), 0) << tmux.Screen();
  EXPECT_TRUE(Holds(tmux.Screen(), "CHART.HTM: 12-generation chart of Robin ALDER, 4 strips, for a browser"))
      << tmux.Screen();
  EXPECT_EQ(ReadCells(ReadFileBytes("CHART.HTM")).size(), 87u);
  std::string loaded = ReadFileBytes("loaded");
  EXPECT_TRUE(Holds(loaded, "libc.so")) << "LD_DEBUG said nothing: " << loaded.substr(0, 200);
  for (const char* library : {"wallchart-render.so", "libcairo", "libfontconfig"})
    EXPECT_FALSE(Holds(loaded, library)) << library;
}

TEST_F(ChartHtml, WallchartPdfWritesItByTheOutputName) {
  // One cell: a name, record 1, no parent family.
  WriteFileBytes("CHART.TXT", std::string("\x1b"
                                          "3\x0f\x1b\x0f",
                                          5) +
                                  " Ada LIND" + std::string(24, '_') + "____1" + std::string(6, '_') + "\r\n\x0c");
  WriteFileBytes("NOTES.TXT", "a note, no chart\r\n");
  struct Case {
    const char* arguments;
    int code;
    const char* says;
  } cases[] = {
      {"CHART.TXT view.html", 0, "view.html: 1 cells, "},
      {"chart.txt VIEW.HTM", 0, "VIEW.HTM: 1 cells, "},
      {"--poster CHART.TXT view.html", 2, "leave out --poster"},
      {"NOTES.TXT notes.html", 1, "not a chart file"},
  };
  for (const Case& c : cases) {
    Output out = Shell(std::string(WALLCHART_PDF_BINARY) + " " + c.arguments);
    EXPECT_EQ(out.code, c.code) << c.arguments << "\n" << out.text;
    EXPECT_TRUE(Holds(out.text, c.says)) << c.arguments << "\n" << out.text;
  }
}

// The writer makes a whole page of any bytes (wallchart-pdf refuses what
// holds no chart cell before it): random bytes, lines overprinted run
// after run, a column of connectors thousands of lines long; each bounded.
TEST_F(ChartHtml, AnyBytesMakeAWholePageOfBoundedSize) {
  std::string noise;
  uint32_t state = 12345;
  for (int i = 0; i < 1 << 20; i++) {
    state = state * 1103515245u + 12345u;
    noise += static_cast<char>(state >> 24);
  }
  std::string overprinted;
  for (int line = 0; line < 200; line++) {
    for (int run = 0; run < 100; run++) overprinted += "ab\r";
    overprinted += "\n";
  }
  std::string connectors = std::string(
      "\x1b"
      "3\x0f",
      3);
  for (int line = 0; line < 20000; line++) connectors += " | | | | | | | | | | | | | | | | | | | | | | | | | |\r\n";
  for (const std::string* input : {&noise, &overprinted, &connectors}) {
    const uint8_t* data = reinterpret_cast<const uint8_t*>(input->data());
    ChartFacts facts = FactsOf(*input);
    int fd = open("view.html", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    HtmlReport report;
    EXPECT_TRUE(WriteChartHtml(data, input->size(), fd, facts, report));
    close(fd);
    std::string html = ReadFileBytes("view.html");
    EXPECT_EQ(static_cast<long>(html.size()), report.bytes);
    EXPECT_EQ(html.substr(html.size() - 15), "</body></html>\n");
    EXPECT_LT(html.size(), 100 * input->size() + (1u << 20));
  }
}

// What the browser check saw, as its "key value" lines.
std::map<std::string, std::string> CheckInChromium(const std::string& html, const std::string& shots,
                                                   const std::string& query) {
  std::string command =
      "node " + SourcePath("tests/pdf/browser/chart_view_check.js") + " " + html + " " + shots + " '" + query + "'";
  Output out = Shell(command);
  EXPECT_EQ(out.code, 0) << command << "\n" << out.text;
  std::map<std::string, std::string> seen;
  size_t at = 0;
  while (at < out.text.size()) {
    size_t end = out.text.find('\n', at);
    if (end == std::string::npos) end = out.text.size();
    std::string line = out.text.substr(at, end - at);
    size_t space = line.find(' ');
    if (space != std::string::npos) seen[line.substr(0, space)] = line.substr(space + 1);
    at = end + 1;
  }
  return seen;
}

std::string ShotFolder(const std::string& name) {
  std::string folder = std::string(WALLCHART_SCREENSHOT_DIR) + "/" + name;
  RunCommand("mkdir -p " + folder);
  return folder;
}

void ExpectScreenshots(const std::string& folder) {
  for (const char* shot : {"whole.png", "cell.png", "noscript.png"}) {
    int width = 0, height = 0;
    EXPECT_TRUE(PngSize(folder + "/" + shot, width, height)) << shot;
    EXPECT_EQ(width, 1280) << shot;
    EXPECT_EQ(height, 800) << shot;
  }
}

// The sample's chart in Chromium: every filled cell there, a search
// highlights what the find list would show, 0 fits the chart into the
// window, nothing is fetched and nothing goes wrong; and without the script
// the chart is still there.
TEST_F(ChartHtml, TheSampleChartInChromium) {
  CopySample("alder.ged", "ALDER.GED");
  PrintTwelveGenerations("ALDER", "CHART.HTM");
  PrintTwelveGenerations("ALDER");
  int people = FactsOf(ReadFileBytes("CHART.TXT")).people;
  std::string shots = ShotFolder("sample");
  std::map<std::string, std::string> seen = CheckInChromium(folder + "/CHART.HTM", shots, "BIRCH jo");
  EXPECT_EQ(seen["cells"], std::to_string(people));
  EXPECT_EQ(seen["cells_without_numbers"], "0");
  EXPECT_EQ(seen["fits"], "1");
  EXPECT_EQ(seen["wheel_zooms_in"], "1");
  EXPECT_EQ(seen["drag_moves"], "1");
  EXPECT_EQ(seen["selected_after_drag"], "0");
  EXPECT_EQ(seen["pinch_zooms_in"], "1");
  // As the find list shows it: John BIRCH three times (records 6, 12, 28).
  EXPECT_EQ(seen["hits"], "3");
  EXPECT_EQ(seen["found_typed"], "3 matches");
  EXPECT_EQ(seen["found"], "2 of 3");
  EXPECT_EQ(seen["found_back"], "1 of 3");
  EXPECT_EQ(seen["current_name"].substr(0, 11), "John BIRCH ");
  EXPECT_EQ(seen["selected"], "1");
  EXPECT_EQ(seen["selected_other_record"], "0");
  EXPECT_EQ(seen["trail_path"], "1");
  EXPECT_TRUE(Holds(seen["info"], "Strip 1, page ")) << seen["info"];
  EXPECT_EQ(seen["selected_after_esc"], "0");
  EXPECT_EQ(seen["hits_after_esc"], "0");
  EXPECT_EQ(seen["info_after_esc"], "hidden");
  EXPECT_EQ(seen["noscript_cells_shown"], std::to_string(people));
  EXPECT_EQ(seen["requests"], "0");
  EXPECT_EQ(seen["errors"], "0");
  ExpectScreenshots(shots);
}

// A person on the chart twice: clicking one cell selects both, the line
// from the clicked one down to the root is marked, and the panel says it.
TEST_F(ChartHtml, FollowingARepeatedAncestorInChromium) {
  PrintAsHtml(kCousinsGedcom);
  std::string shots = ShotFolder("cousins");
  std::map<std::string, std::string> seen = CheckInChromium(folder + "/chart.html", shots, "gammel");
  EXPECT_EQ(seen["repeat_cells"], "4");
  EXPECT_EQ(seen["hits"], "2");
  EXPECT_EQ(seen["clicked_record"], "8");
  EXPECT_EQ(seen["selected"], "2");
  EXPECT_EQ(seen["selected_other_record"], "0");
  EXPECT_EQ(seen["trail"], "1,2,4,8");  // ahnentafel 8, his son 4, grandson 2, the root
  EXPECT_TRUE(Holds(seen["info"], "Gammel KNOT")) << seen["info"];
  EXPECT_TRUE(Holds(seen["info"], "ahnentafel number 8, record 8; on the chart 2 times")) << seen["info"];
  EXPECT_EQ(seen["requests"], "0");
  EXPECT_EQ(seen["errors"], "0");
  ExpectScreenshots(shots);
}

// A search in the whole tree: every word part of the name, case and
// accents ignored, as the program's find list matches.
TEST_F(ChartHtml, FindingMatchesAsTheFindListDoesInChromium) {
  PrintAsHtml(FullTreeGedcom());
  // Record n is at ahnentafel number n; "ZOE n" is in every seventh name.
  int expected = 0;
  std::string zoes, zoesN1;
  for (int n = 7; n <= 4095; n += 7) {
    zoes += (zoes.empty() ? "" : ",") + std::to_string(n);
    if (std::to_string(n)[0] != '1') continue;
    zoesN1 += (zoesN1.empty() ? "" : ",") + std::to_string(n);
    expected++;
  }
  std::map<std::string, std::string> seen = CheckInChromium(folder + "/chart.html", ShotFolder("full"), "ZOE n1");
  EXPECT_EQ(seen["cells"], "4095");
  EXPECT_EQ(seen["hits"], std::to_string(expected));
  EXPECT_EQ(seen["found"], "2 of " + std::to_string(expected));
  // "ZOE n" after a backspace, then "ZOE n1" again: exactly their cells.
  EXPECT_EQ(seen["hits_shorter"], zoes);
  EXPECT_EQ(seen["current_after_edit"], "0");
  EXPECT_EQ(seen["hits_retyped"], zoesN1);
  EXPECT_EQ(seen["errors"], "0");
}

}  // namespace
