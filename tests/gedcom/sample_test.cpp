// The bundled sample tree samples/alder.ged: it imports cleanly, individual 1
// is its youngest person, and its ancestry reaches every generation of a
// 12-generation chart, with several people in generations 10 to 12.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

class SampleTree : public ScratchFolderTest {};

TEST_F(SampleTree, ImportsWithTwelveGenerationsBehindIndividualOne) {
  std::string text = ReadFileBytes(SourcePath("samples/alder.ged"));
  ASSERT_FALSE(text.empty());
  // CR LF everywhere: no lone LF.
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << at;

  ASSERT_TRUE(TextOpenRead(GedcomFile, SourcePath("samples/alder.ged").c_str()));
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  ASSERT_TRUE(ImportGedcom());
  EXPECT_EQ(ScriptBeeps(), 0);  // every record in number order

  // Every individual is real (no gaps), named, and born before individual 1.
  ReadIndividual(1);
  const int youngest = std::stoi(std::string(CurrentIndividual.birthYear.ch, CurrentIndividual.birthYear.len));
  for (int16_t n = 1; n < IndividualCount(); n++) {
    ReadIndividual(n);
    EXPECT_EQ(CurrentIndividual.number, n);
    EXPECT_NE(std::string(CurrentIndividual.name.ch, CurrentIndividual.name.len), "UNKNOWN") << n;
    EXPECT_LE(CurrentIndividual.name.len, 20) << n;
    if (n == 1) continue;
    EXPECT_LT(std::stoi(std::string(CurrentIndividual.birthYear.ch, 4)), youngest) << n;
  }

  // The ancestry by ahnentafel number, walked through the records.
  std::map<int, int16_t> ancestry = {{1, 1}};
  for (int position = 1; position < 2048; position++) {
    auto it = ancestry.find(position);
    if (it == ancestry.end()) continue;
    ReadIndividual(it->second);
    int16_t family = CurrentIndividual.parentFamily;
    if (family < 0 || family >= FamilyCount()) continue;
    ReadFamily(family);
    if (CurrentFamily.husband >= 0) ancestry[2 * position] = CurrentFamily.husband;
    if (CurrentFamily.wife >= 0) ancestry[2 * position + 1] = CurrentFamily.wife;
  }
  ASSERT_EQ(ancestry.count(2048), 1u);  // the direct paternal line, 12 generations
  ReadIndividual(ancestry[2048]);
  EXPECT_NE(std::string(CurrentIndividual.name.ch, CurrentIndividual.name.len).find("ALDER"), std::string::npos);
  std::map<int, int> perGeneration;
  for (const auto& [position, n] : ancestry) perGeneration[32 - __builtin_clz(position)]++;
  for (int g = 1; g <= 12; g++) EXPECT_GE(perGeneration[g], g < 10 ? 1 : 4) << "generation " << g;

  TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
}
