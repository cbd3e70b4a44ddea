// What the cover and the labels learn from a chart stream: the root's name
// from the first name line of strip 1, people and places from every cell,
// the generations from the deepest column; and the shallow-tree hint.
#include <gtest/gtest.h>

#include <string>

#include "chart/print_job.h"
#include "pdf/chart_facts.h"
#include "platform/system.h"
#include "run/current_record.h"
#include "run/settings.h"
#include "tests/pdf/chart_stream.h"
#include "tests/pedigree/record_fixture.h"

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
  EXPECT_EQ(facts.treeDepth, 10);
  EXPECT_FALSE(ChartFactsOneStrip(facts));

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
  EXPECT_EQ(facts.streamStrips, 1);
  EXPECT_TRUE(ChartFactsOneStrip(facts));
  EXPECT_EQ(facts.treeDepth, 0);  // one strip tells nothing of the tree's depth
  facts = Read(chart, 1, "Known NAME");
  EXPECT_STREQ(facts.rootName, "Known NAME");

  facts = Read("");
  EXPECT_EQ(facts.people, 0);
  EXPECT_EQ(facts.places, 0);
  EXPECT_EQ(facts.generations, 0);
}

// The 12-generation chart of the full tree as the print job writes it;
// with `collapse`, the root's mother is record 4, the father's father, so
// that 4 and its 1,022 ancestors stand in the chart twice.
class ChartReadingTest : public ScratchFolderTest {
 protected:
  const ChartReading& Print(bool collapse) {
    StartRecordFiles();
    for (int k = 1; k <= 4095; k++) {
      PersonFacts p;
      p.name = "P" + std::to_string(k);
      if (k <= 2047) p.parentFamily = static_cast<int16_t>(k);
      StorePerson(static_cast<int16_t>(k), p);
    }
    for (int k = 1; k <= 2047; k++)
      StoreCouple(static_cast<int16_t>(k), static_cast<int16_t>(2 * k),
                  static_cast<int16_t>(collapse && k == 1 ? 4 : 2 * k + 1));
    SetDefaultSettings();
    RunSettings.outputName = "chart.txt";
    RunSettings.generationCount = 12;
    StartChoices.compact = false;
    CurrentRecordNo = 1;
    PrintChart();
    chart = ReadFileBytes("chart.txt");
    ChartRead(reinterpret_cast<const uint8_t*>(chart.data()), chart.size(), 1, reading);
    return reading;
  }
  std::string chart;
  static ChartReading reading;
};
ChartReading ChartReadingTest::reading;

int GenerationOf(int ahnentafel) {
  int g = 0;
  while (ahnentafel >> g) g++;
  return g;
}

TEST_F(ChartReadingTest, NumbersEveryCellAndFindsItsStripAndPage) {
  const ChartReading& r = Print(false);
  ASSERT_EQ(r.cellCount, 4095);
  bool seen[4096] = {};
  for (int i = 0; i < r.cellCount; i++) {
    const ChartCell& c = r.cells[i];
    SCOPED_TRACE("cell " + std::to_string(i) + ", record " + std::to_string(c.record));
    ASSERT_EQ(c.ahnentafel, c.record);  // person k stands at ahnentafel number k
    ASSERT_FALSE(seen[c.ahnentafel]);
    seen[c.ahnentafel] = true;
    int g = GenerationOf(c.ahnentafel), j = c.ahnentafel - (1 << (g - 1));
    EXPECT_EQ(c.generation, g);
    EXPECT_EQ(c.strip, (g + 2) / 3);
    // The name line of the (j+1)-th of generation g, counted from 1 in its strip.
    int line = g < 12 ? (2 * j + 1) << (11 - g) : j + 1;
    EXPECT_EQ(c.stripY, (line - 1) * 15);
    EXPECT_EQ(c.page, (line - 1) * 15 / (11 * 216) + 1);
    EXPECT_EQ(c.x, (1 + 44 * ((g - 1) % 3)) * 7);
    EXPECT_EQ(c.first, i);
  }
  ChartCounts counts = CountChart(r);
  EXPECT_EQ(counts.places, 4095);
  EXPECT_EQ(counts.filled, 4095);
  EXPECT_EQ(counts.people, 4095);
  EXPECT_EQ(counts.repeated, 0);
  EXPECT_EQ(counts.depth, 12);
  EXPECT_EQ(counts.generations, 12);
  char name[64];
  ChartRootName(r, name, sizeof name);
  EXPECT_STREQ(name, "P1");
}

TEST_F(ChartReadingTest, ARepeatedAncestorsFirstAppearanceComesInAhnentafelOrder) {
  const ChartReading& r = Print(true);
  ASSERT_EQ(r.cellCount, 4095);
  int firstOfFour = -1, later = 0;
  for (int i = 0; i < r.cellCount; i++) {
    const ChartCell& c = r.cells[i];
    if (c.record < 0) continue;
    SCOPED_TRACE("ahnentafel " + std::to_string(c.ahnentafel) + ", record " + std::to_string(c.record));
    ASSERT_GE(c.first, 0);
    const ChartCell& first = r.cells[c.first];
    EXPECT_EQ(first.record, c.record);
    EXPECT_LE(first.ahnentafel, c.ahnentafel);
    EXPECT_EQ(first.first, c.first);
    if (c.first != i) later++;
    if (c.record == 4) firstOfFour = first.ahnentafel;
  }
  // Record 4 is printed first at number 4 (strip 1, higher up), but number 3 comes first.
  EXPECT_EQ(firstOfFour, 3);
  EXPECT_EQ(later, 1023);
  ChartCounts counts = CountChart(r);
  EXPECT_EQ(counts.places, 4095);
  EXPECT_EQ(counts.filled, 1 + 2047 + 1023);  // generation 12 under number 3 is empty
  EXPECT_EQ(counts.people, 1 + 2047);
  EXPECT_EQ(counts.repeated, 1023);

  ChartFacts facts;
  ChartFactsClear(facts);
  ChartFactsRead(reinterpret_cast<const uint8_t*>(chart.data()), chart.size(), facts);
  EXPECT_EQ(facts.places, counts.places);
  EXPECT_EQ(facts.filled, counts.filled);
  EXPECT_EQ(facts.people, counts.people);
  EXPECT_EQ(facts.repeated, counts.repeated);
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
    facts.treeDepth = c.depth;
    facts.generations = c.generations;
    char hint[160];
    ShallowTreeHint(facts, hint, sizeof hint);
    EXPECT_STREQ(hint, c.hint);
  }
}

}  // namespace
