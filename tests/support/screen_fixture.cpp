// Listed people as record files, and screen dumps as text.
#include "tests/support/screen_fixture.h"

#include "tests/support/test_support.h"

// Turns short lists of people and families into record files, and screen dumps into rows a test
// can compare. WriteListedRecords builds full records, with the fields a list does not give left
// at their initial values, and hands them to WriteRecordFiles.
IndividualRecord MakeIndividual(const ListedPerson& p) {
  IndividualRecord r{};
  r.number = p.number;
  r.name = p.name;
  r.birthYear = p.birth;
  r.deathYear = p.death;
  r.parentFamily = p.family;
  return r;
}

void WriteListedRecords(const std::vector<ListedPerson>& people, const std::vector<ListedFamily>& families) {
  std::vector<IndividualRecord> records;
  for (const ListedPerson& p : people) records.push_back(MakeIndividual(p));
  std::vector<FamilyRecord> familyRecords;
  for (const ListedFamily& f : families) familyRecords.push_back(FamilyRecord{f.number, f.husband, f.wife, 0});
  WriteRecordFiles(records, familyRecords);
}

std::vector<std::string> DumpLines(const std::string& dump) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Text after the last newline is left out: "a\nb" gives only "a".
  for (size_t end; (end = dump.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(dump.substr(start, end - start));
  return lines;
}

std::string AsShown(const std::string& cp437) {
  // A blank is the same single byte in UTF-8, so trimming afterwards cannot split a character.
  std::string out = Cp437ToUtf8(cp437);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Repeated(const char* piece, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += piece;
  return s;
}
