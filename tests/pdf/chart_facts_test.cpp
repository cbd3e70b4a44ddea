// What the cover and the labels learn from a chart stream: the root's name
// from the first name line of strip 1, people and places from every cell,
// the generations from the deepest column; and the shallow-tree hint.
#include <gtest/gtest.h>

#include <string>

#include "pdf/chart_facts.h"
#include "tests/pdf/chart_stream.h"

namespace {

// A name line as the cell texts make it: name, record number, parent family.
std::string NameCell(const std::string& name, const std::string& numbers) {
  std::string cell = name;
  cell.resize(32, '_');
  return cell + numbers;
}

ChartFacts Read(const std::string& bytes, int firstStrip = 1, const char* knownName = "") {
  ChartFacts facts;
  ChartFactsClear(facts);
  facts.firstStrip = firstStrip;
  std::snprintf(facts.rootName, sizeof facts.rootName, "%s", knownName);
  ChartFactsRead(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), facts);
  return facts;
}

TEST(ChartFacts, CountsTheCellsOfEveryStripAndTakesTheRootsName) {
  // Line 3 of strip 1 is the first name line: the root's, with the blank
  // the name field keeps after the name.
  std::string root = " " + NameCell("Robin ALDER ", "____1>____1") + "|";
  std::string chart = ChartStream(12, false, {{1, 3, root}});
  ChartFacts facts = Read(chart);
  EXPECT_STREQ(facts.rootName, "Robin ALDER");
  EXPECT_EQ(facts.generations, 12);  // empty cells of generation 12 in strip 4
  EXPECT_EQ(facts.stripTotal, 4);
  // Every fourth line holds a person in the first column and an empty cell
  // in the third; the root's line has no third cell.
  EXPECT_EQ(facts.people, 4 * 512);
  EXPECT_EQ(facts.places, 4 * 512 * 2 - 1);
  EXPECT_EQ(facts.depth, 10);

  // Strip 4 printed alone: its columns are generations 10 to 12, its name
  // line is no root, and a name the caller knows is kept.
  size_t lastFeed = chart.size() - kResetCodes.size() - 1;
  std::string strip4 = std::string(kSetupCodes) + chart.substr(chart.rfind('\x0c', lastFeed - 1) + 1);
  facts = Read(strip4, 4);
  EXPECT_STREQ(facts.rootName, "");
  EXPECT_EQ(facts.people, 512);
  EXPECT_EQ(facts.depth, 10);
  EXPECT_EQ(facts.generations, 12);
  EXPECT_EQ(facts.stripTotal, 4);
  facts = Read(chart, 1, "Known NAME");
  EXPECT_STREQ(facts.rootName, "Known NAME");

  facts = Read("");
  EXPECT_EQ(facts.people, 0);
  EXPECT_EQ(facts.places, 0);
  EXPECT_EQ(facts.generations, 0);
}

TEST(ChartFacts, HintsAtASmallerChartWhenItTakesHalfThePagesOrFewer) {
  struct Case {
    int people, depth, generations;
    const char* hint;
  };
  const Case cases[] = {
      {3, 2, 12, "this tree fills 2 of 12 generations; a 6-generation chart needs 2 pages a strip"},
      {300, 10, 12, "this tree fills 10 of 12 generations; a 10-generation chart needs 4 pages a strip"},
      {200, 9, 10, "this tree fills 9 of 10 generations; a 9-generation chart needs 2 pages a strip"},
      {87, 11, 12, ""},  // 28 pages against 52: not worth a word
      {20, 5, 9, ""},    // 4 pages against 6
      {1, 1, 6, ""},     // no smaller chart
      {0, 0, 12, ""},    // nothing known of the tree
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hint);
    ChartFacts facts;
    ChartFactsClear(facts);
    facts.people = c.people;
    facts.depth = c.depth;
    facts.generations = c.generations;
    char hint[160];
    ShallowTreeHint(facts, hint, sizeof hint);
    EXPECT_STREQ(hint, c.hint);
  }
}

}  // namespace
