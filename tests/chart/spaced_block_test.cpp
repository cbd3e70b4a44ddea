// The spaced block against the drawing it makes: every person's four lines
// n lines apart, the connector lines that join each couple, column 1 of the
// root's block blank, and the line counts for small n.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "chart/cells.h"
#include "chart/chart_output.h"
#include "chart/spaced_block.h"
#include "pedigree/ancestors.h"
#include "run/settings.h"
#include "tests/pedigree/record_fixture.h"
#include "tests/support/chart_capture.h"
#include "tests/support/test_support.h"

namespace {
// The block as a drawing, for n of 4 or more: pieces by line, each a print
// column, its bytes and the columns it takes (the codes take none).
std::string Drawing(int a, int n) {
  std::map<int, std::vector<std::tuple<int, std::string, int>>> pieces;
  struct Person {
    int position, line, generationColumn;
  } persons[] = {{a / 4, 4 * n, 1}, {a / 2, 2 * n, 2}, {a / 2 + 1, 6 * n, 2}, {a, n, 3},
                 {a + 1, 3 * n, 3}, {a + 2, 5 * n, 3}, {a + 3, 7 * n, 3}};
  for (const Person& p : persons) {
    int column = 2 + 44 * (p.generationColumn - 1);
    int16_t x = static_cast<int16_t>(p.position);
    pieces[p.line].push_back({column, Str(NameLine(x)), 43});
    pieces[p.line + 2].push_back({column, "{" + Str(EventLine(x, 'B')) + "}", 43});
    pieces[p.line + 3].push_back({column, "{" + Str(EventLine(x, 'D')) + "}", 43});
  }
  int base = a / 4;
  std::string out;
  for (int line = 1; line <= 8 * n; line++) {
    std::vector<std::tuple<int, std::string, int>> row = pieces[line];
    if (line > 2 * n && line <= 6 * n) row.push_back({45, "|", 1});
    if ((line > n && line <= 3 * n) || (line > 5 * n && line <= 7 * n)) row.push_back({89, "|", 1});
    std::sort(row.begin(), row.end());
    bool above = line <= 4 * n;  // down to the base person's name line
    char first = a == 4 ? ' ' : (base % 2 == 1) == above ? '|' : ' ';
    std::string text(1, first);
    int at = 2;
    for (const auto& [column, bytes, width] : row) {
      text += std::string(column - at, ' ') + bytes;
      at = column + width;
    }
    out += text + "\r\n";
  }
  return out;
}

class SpacedBlock : public ChartBlockTest {
 protected:
  void SetUp() override {
    ChartBlockTest::SetUp();
    BuildFullTree(6);
    ClearAncestorTable();
    for (int k = 1; k <= 63; k++) AncestorTable[k] = static_cast<int16_t>(k);
  }
};

TEST_F(SpacedBlock, DrawsEachPersonMidwayBetweenTheirParents) {
  struct Case {
    int16_t a, n;
  } cases[] = {{4, 4}, {4, 5}, {4, 8}, {32, 4}, {36, 5}, {60, 16}};
  for (bool filled : {true, false}) {
    if (!filled) ClearAncestorTable();
    for (const Case& c : cases) {
      SCOPED_TRACE("a=" + std::to_string(c.a) + " n=" + std::to_string(c.n) + (filled ? "" : " empty"));
      EXPECT_EQ(CaptureChart([&] { PrintSpacedBlock(c.a, c.n); }), Drawing(c.a, c.n));
    }
  }
}

TEST_F(SpacedBlock, FirstColumnOfTheRootAndOfOddAndEvenBases) {
  struct Case {
    int16_t a;
    std::string column;  // column 1 down the block of n = 4
  } cases[] = {{4, std::string(32, ' ')},
               {32, std::string(16, ' ') + std::string(16, '|')},
               {36, std::string(16, '|') + std::string(16, ' ')}};
  for (const Case& c : cases) {
    std::string out = CaptureChart([&] { PrintSpacedBlock(c.a, 4); }), column;
    for (size_t at = 0; at < out.size(); at = out.find("\r\n", at) + 2) column += out[at];
    EXPECT_EQ(column, c.column) << "a=" << c.a;
  }
}

TEST_F(SpacedBlock, SmallSpacingWritesOnlyTheFixedLinesAndStepOne) {
  struct Case {
    int16_t n;
    size_t lines;
  } cases[] = {{5, 40}, {4, 32}, {3, 31}, {2, 30}, {1, 29}, {0, 29}, {-2, 29}};
  for (const Case& c : cases) {
    std::string out = CaptureChart([&] { PrintSpacedBlock(32, c.n); });
    size_t lines = 0;
    for (size_t at = out.find("\r\n"); at != std::string::npos; at = out.find("\r\n", at + 2)) lines++;
    EXPECT_EQ(lines, c.lines) << "n=" << c.n;
  }
  // For n = 3 the root's name line comes after the two lines of step 1.
  std::string three = CaptureChart([] { PrintSpacedBlock(32, 3); });
  EXPECT_EQ(three.substr(0, 6), " \r\n \r\n");
  EXPECT_EQ(three.substr(6 + 89, 3), "P32");
}
}  // namespace
