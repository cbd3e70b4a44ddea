// A GEDCOM file over the record files' limit, made by the test: people
// P1 to Pn in one binary pedigree (the parents of Pk are P2k and P2k+1,
// through family Fk), with a source and a note record among them, every
// tenth person without a birth, every seventh and eleventh with F1 as an
// adoptive family beside the birth family, and each record's text kept so that a
// test can write a small file of only some of them.
#pragma once
#include <string>
#include <vector>

struct LargeTree {
  std::string head, trailer;
  std::vector<std::string> records;  // in file order
  std::vector<bool> isPerson;        // by record
  std::vector<int> number;           // k of Pk or Fk, by record; 0 for the others
  std::string Text() const;          // the whole file
  // head, the records of the people and families kept, in file order, and the trailer.
  std::string Only(const std::vector<int>& people, const std::vector<int>& families) const;
};

LargeTree MakeLargeTree(int people);
