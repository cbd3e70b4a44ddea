// The scan's reading of header lines: the kind and the cross-reference
// number of each, for the usual form (read at once) and every form around
// it, against a plain reading of the rule.
#include "gedcom/numbering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numbers.h"

namespace {
struct Noted {
  char kind;  // 'I', 'F'
  size_t at;
  int16_t number;
  bool operator==(const Noted&) const = default;
};

// "0 @XREF@ TYPE": the first "@" after column 3 closes the cross-reference,
// one blank follows it, the type word is INDI or FAM; a cross-reference of
// an ASCII letter and a number from 0 to 32767 gives that number.
std::vector<Noted> PlainReading(const std::string& input) {
  std::vector<Noted> noted;
  size_t start = 0;
  while (start < input.size()) {
    size_t end = input.find('\n', start);
    std::string line = input.substr(start, end - start);
    size_t close = line.rfind("0 @", 0) == 0 ? line.find('@', 3) : std::string::npos;
    if (close != std::string::npos && close > 3 && close + 1 < line.size() && line[close + 1] == ' ') {
      std::string type = line.substr(close + 2);
      type = type.substr(0, type.find(' '));
      const std::string xref = line.substr(3, close - 3);
      int32_t value = -1;
      const bool letter = (xref[0] >= 'A' && xref[0] <= 'Z') || (xref[0] >= 'a' && xref[0] <= 'z');
      if (!letter || !ConvertInteger(xref.data() + 1, static_cast<int>(xref.size()) - 1, value) || value < 0 ||
          value > 32767)
        value = -1;
      if (type == "INDI" || type == "FAM") noted.push_back({type[0], start, static_cast<int16_t>(value)});
    }
    start = end + 1;
  }
  return noted;
}

std::vector<Noted> Scanned() {
  std::vector<Noted> noted;
  for (const RecordKind* kind : {&Individuals, &Families})
    for (int i = 0; i < kind->count; i++)
      noted.push_back({kind == &Individuals ? 'I' : 'F', kind->at[i], kind->xrefNumber[i]});
  return noted;
}
}  // namespace

TEST(ScanRecords, HeaderLinesReadAsThePlainRuleReadsThem) {
  const char* xrefs[] = {"I1",
                         "I12345",
                         "I32767",
                         "I32768",
                         "I99999",
                         "I123456",
                         "I007",
                         "i5",
                         "X0",
                         "I",
                         "1",
                         "I1X",
                         "I 1",
                         "I+1",
                         "I$1F",
                         "II1",
                         "I-1",
                         "\xC3\x89"
                         "1",
                         "I1234",
                         "F2",
                         "F10",
                         "@",
                         ""};
  const char* types[] = {"INDI", "FAM", "INDI x", "FAM y", "INDIVIDUAL", "FAMC", "SOUR", "INDI ", "", " INDI"};
  std::string input = "0 HEAD\n";
  for (const char* xref : xrefs)
    for (const char* type : types) input += std::string("0 @") + xref + "@ " + type + "\n1 NAME x\n";
  input += "0 @I1@  INDI\n0 @I1@INDI\n0 @I1@\n0 @I2@ FAM\n0 @I1@ FAM\n0 @@ INDI\n";
  LinesStartBytes(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  ScanRecords();
  std::vector<Noted> expected = PlainReading(input), found = Scanned();
  // The scan lists the individuals and then the families.
  std::stable_partition(expected.begin(), expected.end(), [](const Noted& n) { return n.kind == 'I'; });
  ASSERT_EQ(found.size(), expected.size());
  for (size_t i = 0; i < found.size(); i++)
    EXPECT_EQ(found[i], expected[i]) << "record " << i << " at " << expected[i].at << ": "
                                     << input.substr(expected[i].at, input.find('\n', expected[i].at) - expected[i].at);
  EndNumbering();
}
