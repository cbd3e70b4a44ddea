// The choice of a large file's root: the find list over 40,000 people given
// by index (no record files), with the line that says why, the count with
// its thousands grouped, the cross-reference column, the pick, and Esc and
// F10, which leave without a pick.
#include "screens/root_choice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/keys.h"
#include "platform/script.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
constexpr long kPeople = 40000;
const char* const kSurnames[] = {"SMITH", "BRONT\x89", "ALDER", "STONE"};

// Person i: "Anna SMITH 17" and so on; born 1800 + i % 200, no death year for the odd.
void NameOf(long i, FixedString<34>& name) {
  char text[40];
  std::snprintf(text, sizeof text, "%s %s %ld", i % 2 ? "Anna" : "John", kSurnames[i % 4], i);
  name = text;
}
void RowOf(long i, FixedString<34>& name, FixedString<4>& birth, FixedString<4>& death, Text& xref) {
  NameOf(i, name);
  char text[24];
  std::snprintf(text, sizeof text, "%ld", 1800 + i % 200);
  birth = text;
  std::snprintf(text, sizeof text, "%ld", 1860 + i % 200);
  death = i % 2 ? "" : text;
  std::snprintf(text, sizeof text, "@I%ld@", 100000 + i);
  xref = text;
}

std::vector<std::string> lastScreen;
void KeepScreen() { lastScreen = DumpLines(ScriptScreenText()); }

long Choose(const std::vector<int>& keys) {
  ResetProgramState();
  ScriptOnKey(KeepScreen);
  ScriptKeys(keys);
  FilePeople people;
  people.count = kPeople;
  people.name = NameOf;
  people.row = RowOf;
  return ChooseRoot(people, 32767);
}
}  // namespace

TEST(RootChoice, ListsEveryPersonOfTheFileWithWhyAndTheCount) {
  EXPECT_EQ(Choose(Keys("", {KeyEsc})), -1);
  ASSERT_EQ(lastScreen.size(), 25u);
  EXPECT_EQ(AsShown(lastScreen[4]), " This file holds 40,000 people; the record files hold 32,767.");
  EXPECT_EQ(AsShown(lastScreen[5]), " Find =>                                      Choose whose ancestors to keep.");
  EXPECT_EQ(AsShown(lastScreen[7]), "         NAME                                BIRT  DEAT  XREF");
  EXPECT_EQ(AsShown(lastScreen[9]), "│        John SMITH 0                        1800  1860  @I100000@             │");
  EXPECT_EQ(AsShown(lastScreen[10]),
            "│        Anna BRONTë 1                       1801        @I100001@             │");
  EXPECT_EQ(AsShown(lastScreen[23]), " 40,000 of 40,000");
  EXPECT_EQ(AsShown(lastScreen[24]), "Enter-Pick   ↑ ↓-Move   PgUp PgDn                                      F10-Exit");
  EXPECT_TRUE(EscPressed);
}

TEST(RootChoice, TheFindListsKeysPickAPersonOfTheFile) {
  struct Case {
    const char* what;
    std::vector<int> keys;
    long picked;
    const char* count;  // row 24 before the last key
  } cases[] = {
      {"the first", Keys("", {KeyEnter}), 0, " 40,000 of 40,000"},
      {"words in any order, accents ignored", Keys("39999 bronte", {KeyEnter}), -1, " 0 of 40,000"},
      {"a match down the list", Keys("anna bronte 3999", {KeyDown, KeyEnter}), 39997, " 2 of 40,000"},
      {"the end of the list", Keys("stone", {KeyEnd, KeyEnter}), 39999, " 10,000 of 40,000"},
      {"F4 does nothing", Keys("john smith 1234", {KeyF4, KeyEnter}), 12340, " 3 of 40,000"},
  };
  for (const Case& c : cases) {
    std::vector<int> keys = c.keys;
    if (c.picked < 0) keys.push_back(KeyF10);  // Enter on no match beeps; F10 leaves
    EXPECT_EQ(Choose(keys), c.picked) << c.what;
    EXPECT_EQ(AsShown(lastScreen[23]), c.count) << c.what;
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.what;
    if (c.picked < 0) {
      EXPECT_EQ(LastKey, KeyF10) << c.what;
      EXPECT_EQ(ScriptBeeps(), 1) << c.what;
    }
  }
}
