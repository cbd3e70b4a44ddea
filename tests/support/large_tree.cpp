// The large test tree, written record by record.
#include "tests/support/large_tree.h"

#include <algorithm>
#include <cstdio>

// Builds a synthetic pedigree as GEDCOM text and gives it back whole or cut down. MakeLargeTree
// fills three parallel vectors through one helper, so an index means the same record in each. Text
// joins the records between head and trailer, and Only picks among them by kind and number.
std::string LargeTree::Text() const {
  std::string text = head;
  for (const std::string& r : records) text += r;
  return text + trailer;
}

std::string LargeTree::Only(const std::vector<int>& people, const std::vector<int>& families) const {
  std::string text = head;
  for (size_t i = 0; i < records.size(); i++) {
    const std::vector<int>& kept = isPerson[i] ? people : families;
    // The kind picks the list, so 3 among the people keeps P3 and not F3. The note has number 0
    // and is dropped.
    if (number[i] > 0 && std::find(kept.begin(), kept.end(), number[i]) != kept.end()) text += records[i];
  }
  return text + trailer;
}

LargeTree MakeLargeTree(int people) {
  LargeTree t;
  t.head = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @S1@ SOUR\r\n1 TITL Parish register\r\n";
  t.trailer = "0 TRLR\r\n";
  auto add = [&](const std::string& text, bool person, int number) {
    t.records.push_back(text);
    t.isPerson.push_back(person);
    t.number.push_back(number);
  };
  char line[200];
  for (int k = 1; k <= people; k++) {
    std::string r;
    std::snprintf(line, sizeof line, "0 @P%d@ INDI\r\n1 NAME %s %d /%s/\r\n1 SEX %c\r\n", k, k % 2 ? "Mary" : "John", k,
                  k % 3 ? "Smith" : "Bront\xC3\xAB", k % 2 ? 'F' : 'M');
    r += line;
    if (k % 10 != 0) {
      // 31 - clz is the generation of k counted from 0: P1 gets 2000, P2 and P3 1975, P4 to P7
      // 1950. k must not be 0, where clz is undefined.
      std::snprintf(line, sizeof line, "1 BIRT\r\n2 DATE ABT %d\r\n2 PLAC Bath, Somerset\r\n2 SOUR @S1@\r\n",
                    2000 - 25 * (31 - __builtin_clz(static_cast<unsigned>(k))));
      r += line;
    }
    if (k % 4 == 0) r += "1 DEAT\r\n2 DATE 1900\r\n";
    if (2 * k <= people) {
      // Now and then an adoptive family too, after the birth family or
      // before it: the birth family is the one kept.
      if (k % 11 == 0) r += "1 FAMC @F1@\r\n2 PEDI adopted\r\n";
      std::snprintf(line, sizeof line, "1 FAMC @F%d@\r\n", k);
      r += line;
      if (k % 7 == 0) r += "1 FAMC @F1@\r\n2 PEDI adopted\r\n";
    }
    if (k > 1) {
      // Integer division gives both parents one family: P6 and P7 name F3.
      std::snprintf(line, sizeof line, "1 FAMS @F%d@\r\n", k / 2);
      r += line;
    }
    add(r, true, k);
    if (k == people / 2) add("0 @N1@ NOTE A note among the people\r\n1 CONT with a second line\r\n", false, 0);
  }
  for (int f = 1; 2 * f <= people; f++) {
    std::string r;
    std::snprintf(line, sizeof line, "0 @F%d@ FAM\r\n1 HUSB @P%d@\r\n", f, 2 * f);
    r += line;
    // With an even count the last family has no wife: for 10 people F5 has P10 alone.
    if (2 * f + 1 <= people) {
      std::snprintf(line, sizeof line, "1 WIFE @P%d@\r\n", 2 * f + 1);
      r += line;
    }
    std::snprintf(line, sizeof line, "1 CHIL @P%d@\r\n", f);
    r += line;
    add(r, false, f);
  }
  return t;
}
