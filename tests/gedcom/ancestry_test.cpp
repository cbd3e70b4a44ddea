// The ancestors kept of a large file, over small graphs given as lists:
// every generation with its parent families, each person once however
// often the lines meet, missing and dangling links, and the cut to whole
// generations when the record files cannot hold them all.
#include "gedcom/ancestry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct Graph {
  std::vector<long> famc;                      // by person
  std::vector<std::pair<long, long>> couples;  // by family: husband, wife
};
const Graph* graph = nullptr;
long ParentFamily(long person) { return graph->famc[static_cast<size_t>(person)]; }
void Parents(long family, long& husband, long& wife) {
  husband = graph->couples[static_cast<size_t>(family)].first;
  wife = graph->couples[static_cast<size_t>(family)].second;
}

struct Kept {
  std::vector<int32_t> people, families;
  int generations;
  bool complete;
};

Kept Keep(const Graph& g, long root, long limit) {
  graph = &g;
  AncestryLinks links;
  links.parentFamily = ParentFamily;
  links.parents = Parents;
  Ancestry a;
  KeepAncestors(root, links, static_cast<long>(g.famc.size()), static_cast<long>(g.couples.size()), limit, a);
  Kept k{{a.people, a.people + a.peopleCount}, {a.families, a.families + a.familyCount}, a.generations, a.complete};
  FreeAncestry(a);
  return k;
}

// A full pedigree of the given depth: person p's parents are 2p+1 and 2p+2
// through family p, the last generation without parents.
Graph FullPedigree(int depth) {
  Graph g;
  const long people = (1L << depth) - 1, inner = (1L << (depth - 1)) - 1;
  for (long p = 0; p < people; p++) g.famc.push_back(p < inner ? p : -1);
  for (long f = 0; f < inner; f++) g.couples.push_back({2 * f + 1, 2 * f + 2});
  return g;
}
}  // namespace

TEST(KeepAncestors, EveryGenerationWithItsParentFamiliesInFileOrder) {
  // Person 5 is the root, late in the file; 4 and 6 are not related to it.
  // 0 and 1 are 5's parents (family 1), 3 is 0's father (family 2, no wife),
  // 2 is 1's mother (family 0, husband missing).
  Graph g;
  g.famc = {2, 0, -1, -1, -1, 1, 1};
  g.couples = {{-1, 2}, {0, 1}, {3, -1}};
  const Kept k = Keep(g, 5, 32767);
  EXPECT_EQ(k.people, (std::vector<int32_t>{0, 1, 2, 3, 5}));
  EXPECT_EQ(k.families, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_EQ(k.generations, 3);
  EXPECT_TRUE(k.complete);
}

TEST(KeepAncestors, LinesThatMeetKeepEachPersonAndFamilyOnce) {
  // Cousins 0 and 1 marry (family 0) and have the root 2. Their parents'
  // families 1 and 2 share grandparents 7 and 8 (family 3) through the
  // siblings 3 (father of 0) and 5 (mother of 1); 4 and 6 married in.
  Graph g;
  g.famc = {1, 2, 0, 3, -1, 3, -1, -1, -1};
  g.couples = {{0, 1}, {3, 4}, {6, 5}, {7, 8}};
  const Kept k = Keep(g, 2, 32767);
  EXPECT_EQ(k.people, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(k.families, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(k.generations, 4);
  EXPECT_TRUE(k.complete);

  // A person who is his own ancestor through bad links ends the walk too.
  Graph loop;
  loop.famc = {0, 0};
  loop.couples = {{1, 0}};
  const Kept l = Keep(loop, 0, 32767);
  EXPECT_EQ(l.people, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(l.generations, 2);
}

TEST(KeepAncestors, LinksBeyondTheFileAreNone) {
  Graph g;
  g.famc = {7, 0, -1};
  g.couples = {{1, 99}};
  EXPECT_EQ(Keep(g, 0, 32767).people, (std::vector<int32_t>{0}));  // family 7 does not exist
  g.famc[0] = 0;
  const Kept k = Keep(g, 0, 32767);
  EXPECT_EQ(k.people, (std::vector<int32_t>{0, 1}));  // wife 99 does not exist
  EXPECT_EQ(k.families, (std::vector<int32_t>{0}));
}

TEST(KeepAncestors, WholeGenerationsNearestFirstWhenNotAllFit) {
  const Graph g = FullPedigree(5);  // 31 people, 15 families
  struct Case {
    long limit;
    size_t people, families;
    int generations;
    bool complete;
  } cases[] = {
      {31, 31, 15, 5, true}, {32767, 31, 15, 5, true}, {30, 15, 7, 4, false},
      {15, 15, 7, 4, false}, {14, 7, 3, 3, false},     {1, 1, 0, 1, false},
  };
  for (const Case& c : cases) {
    const Kept k = Keep(g, 0, c.limit);
    EXPECT_EQ(k.people.size(), c.people) << "limit " << c.limit;
    EXPECT_EQ(k.families.size(), c.families) << "limit " << c.limit;
    EXPECT_EQ(k.generations, c.generations) << "limit " << c.limit;
    EXPECT_EQ(k.complete, c.complete) << "limit " << c.limit;
    // The people kept are the nearest: every index below their count.
    for (size_t i = 0; i < k.people.size(); i++) EXPECT_EQ(k.people[i], static_cast<int32_t>(i));
  }
  // The families run out first: a line of single fathers, 3 people and 2 families.
  Graph line;
  line.famc = {0, 1, -1};
  line.couples = {{1, -1}, {2, -1}};
  const Kept k = Keep(line, 0, 1);
  EXPECT_EQ(k.people, (std::vector<int32_t>{0}));
  EXPECT_EQ(k.generations, 1);
  EXPECT_FALSE(k.complete);
}
