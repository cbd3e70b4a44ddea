// The field editor and its prompts driven by scripted keys: the returned
// value, the ending key, the beeps, and the field as it stays on screen.
#include "kit/editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "kit/display.h"
#include "kit/keys.h"
#include "platform/script.h"
#include "tests/support/script_keys.h"
#include "tests/support/test_support.h"

namespace {
// Columns and rows count from 1, so the field starts at index 19 of a row's text.
constexpr uint8_t kColumn = 20;
constexpr uint8_t kRow = 5;

std::vector<int> Repeat(int key, int times) { return std::vector<int>(times, key); }

// The row with every cell outside the field blank: the editor must not
// write beyond its width.
std::string RowWithField(const std::string& field) {
  // replace() overwrites as many cells as the field has, so the row stays 80 long: a field of 12
  // fills indexes 19 to 30.
  std::string row(80, ' ');
  row.replace(kColumn - 1, field.size(), field);
  return row;
}

// Attribute bytes of the field's cells as two-digit hex, for one row.
std::string FieldAttributes(int width) {
  std::string all = ScriptAttributes();
  // Each row takes 161 characters, two digits for each of 80 cells and one more to part the rows;
  // row 5, column 20 begins at 4 * 161 + 19 * 2 = 682.
  size_t start = static_cast<size_t>(kRow - 1) * 161 + (kColumn - 1) * 2;
  return all.substr(start, static_cast<size_t>(width) * 2);
}

std::string Normal(int width) {
  std::string s;
  for (int i = 0; i < width; i++) s += "07";
  return s;
}

// A test name from a case's description.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
  std::string n;
  // GoogleTest wants letters, digits and underscores in a test name, and names that differ within
  // a suite, so two descriptions must not become equal here. The cast keeps a negative char from
  // isalnum, for which that is undefined.
  for (const char* p = info.param.name; *p; p++) n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return n;
}

class Editor : public ::testing::Test {
 protected:
  // Key script, beep count and screen are shared by the whole program, so a test that follows
  // another must start from a reset.
  void SetUp() override { ResetProgramState(); }
};

struct EditCase {
  const char* name;
  const char* initial;
  EditMode mode;
  int width;
  std::vector<int> keys;
  // Without the blanks that pad the field on screen. It can be longer than the width when the
  // initial text was and nothing was typed.
  const char* value;  // returned
  // kNoKey after Esc, which is told by esc instead. The table gives function and arrow keys as
  // plain numbers, so a changed key code shows up as well.
  int lastKey;
  bool esc;
  int beeps;
  const char* screen;  // the field's cells after the edit
};
// Test names carry the case; this keeps the listed parameter short.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Twelve letters, exactly the width used with it, so the limit can be met by old and new
// characters together.
const char kOld12[] = "ABCDEFGHIJKL";

// The first character typed or taken starts a new value, but the old text stays in reach: Right
// takes its next character. Eight times Right, then x y z, give ABCDEFGH and XYZ, 11 of 12. A
// refused character does not move the editor on: in AB-CD, Right takes A and B, then meets the
// minus twice, hence two beeps. Backspace leaves a blank where it erased, so Right then takes a
// blank, which Enter drops; Left leaves the character there to be taken again.
const std::vector<EditCase> kEditCases = {
    {"small letter replaces the old name", kOld12, kEditCapitals, 12, Keys("x", {KeyEnter}), "X", KeyEnter, false, 0,
     "X           "},
    {"Right eight times takes the old text back", kOld12, kEditCapitals, 12,
     Join({Repeat(KeyRight, 8), Keys("xyz", {KeyEnter})}), "ABCDEFGHXYZ", KeyEnter, false, 0, "ABCDEFGHXYZ "},
    {"width limit: twelfth taken, thirteenth beeps", kOld12, kEditCapitals, 12,
     Join({Repeat(KeyRight, 8), Keys("xyzwv", {KeyEnter})}), "ABCDEFGHXYZW", KeyEnter, false, 1, "ABCDEFGHXYZW"},
    {"U refuses typed minus and underscore", "OLD", kEditCapitals, 12, Keys("-a_b", {KeyEnter}), "AB", KeyEnter, false,
     2, "AB          "},
    {"U refuses the minus that Right reaches", "AB-CD", kEditCapitals, 12,
     Join({Repeat(KeyRight, 4), Keys("", {KeyEnter})}), "AB", KeyEnter, false, 2, "AB          "},
    {"U admits blank comma full stop digits", "", kEditCapitals, 12, Keys("a ,.09z", {KeyEnter}), "A ,.09Z", KeyEnter,
     false, 0, "A ,.09Z     "},
    {"D is U", "", kEditChoice, 4, Keys("a:b", {KeyEnter}), "AB", KeyEnter, false, 1, "AB  "},
    {"L takes everything printable as typed", "", kEditText, 6, Keys("a-_~ ", {KeyEnter}), "a-_~", KeyEnter, false, 0,
     "a-_~  "},
    {"N takes digits only", "7", kEditDigits, 4, Keys("1a2-", {KeyEnter}), "12", KeyEnter, false, 2, "12  "},
    {"P echoes blanks and returns the typed text", "xy", kEditHidden, 4, Keys("ab", {KeyEnter}), "ab", KeyEnter, false,
     0, "    "},
    {"third character in width 2 beeps", "", kEditText, 2, Keys("123", {KeyEnter}), "12", KeyEnter, false, 1, "12"},
    {"Backspace erases: Right then takes a blank", "", kEditText, 2, Keys("12", {KeyBackspace, KeyRight, KeyEnter}),
     "1", KeyEnter, false, 0, "1 "},
    {"Left keeps the character: Right takes it back", "", kEditText, 2, Keys("12", {KeyLeft, KeyRight, KeyEnter}), "12",
     KeyEnter, false, 0, "12"},
    {"Left removes from the value", "", kEditText, 2, Keys("12", {KeyLeft, KeyEnter}), "1", KeyEnter, false, 0, "1 "},
    {"Backspace and Left on an emptied value beep", "", kEditText, 3,
     Keys("1", {KeyBackspace, KeyBackspace, KeyLeft, KeyEnter}), "", KeyEnter, false, 2, "   "},
    {"Backspace first only beeps", "AB", kEditText, 4, {KeyBackspace, KeyEnter}, "AB", KeyEnter, false, 1, "AB  "},
    {"Left first only beeps", "AB", kEditText, 4, {KeyLeft, KeyEnter}, "AB", KeyEnter, false, 1, "AB  "},
    {"Enter first drops trailing blanks", "AB  ", kEditText, 6, {KeyEnter}, "AB", KeyEnter, false, 0, "AB    "},
    {"width 1 keeps a single blank", " ", kEditText, 1, {KeyEnter}, " ", KeyEnter, false, 0, " "},
    {"longer initial text returned whole, shown cut",
     "ABCDEFGH",
     kEditText,
     4,
     {KeyEnter},
     "ABCDEFGH",
     KeyEnter,
     false,
     0,
     "ABCD"},
    {"F1 ends", "A", kEditText, 3, Keys("b", {KeyF1}), "b", 187, false, 0, "b  "},
    {"F4 ends", "A", kEditText, 3, {KeyF4}, "A", 190, false, 0, "A  "},
    {"F10 ends", "A", kEditText, 3, {KeyF10}, "A", 196, false, 0, "A  "},
    {"Up ends", "A", kEditText, 3, {KeyUp}, "A", 200, false, 0, "A  "},
    {"Down ends", "A", kEditText, 3, {KeyDown}, "A", 208, false, 0, "A  "},
    {"Esc keeps what was typed", "OLD", kEditText, 4, Keys("n", {KeyEsc}), "n", kNoKey, true, 0, "n   "},
    {"Home End Tab Del ignored silently", "", kEditText, 4, Keys("a", {KeyHome, KeyEnd, KeyTab, KeyDel, 'b', KeyEnter}),
     "ab", KeyEnter, false, 0, "ab  "},
};

// Editor brings the reset before each case, the interface brings the table row.
class EditFieldCases : public Editor, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditFieldCases, EndsWithValueKeyBeepsAndRedrawnField) {
  const EditCase& c = GetParam();
  // The whole script has to be queued first, as EditField returns only once an ending key has come
  // out of it.
  ScriptKeys(c.keys);
  Text result = EditField(c.initial, c.mode, kColumn, kRow, static_cast<uint8_t>(c.width));
  EXPECT_EQ(std::string(result.Data(), result.Length()), c.value);
  EXPECT_EQ(LastKey, c.lastKey);
  EXPECT_EQ(EscPressed, c.esc);
  EXPECT_EQ(ScriptBeeps(), c.beeps);
  // A key left over would mean that the edit ended before the key meant to end it.
  EXPECT_EQ(ScriptKeysLeft(), 0);
  EXPECT_EQ(ScriptRowText(kRow), RowWithField(c.screen));
  EXPECT_EQ(FieldAttributes(c.width), Normal(c.width));
  EXPECT_EQ(ConsoleAttribute(), 0x07);
  EXPECT_EQ(ConsoleColumn(), kColumn + c.width);  // after the redrawn field
}

// Each row becomes a test of its own, so it starts from a fresh reset and fails under its own
// name.
INSTANTIATE_TEST_SUITE_P(Table, EditFieldCases, ::testing::ValuesIn(kEditCases), CaseName<EditCase>);

TEST_F(Editor, FieldCharactersAreTheThirtyNine) {
  std::string expected = " ,.0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string got;
  // Going up through the codes yields the members in order, so the expected text is sorted to
  // match: 3 signs, 10 digits and 26 letters make 39. A missing character and an extra one both
  // show in the one comparison.
  for (int c = 0; c < 256; c++)
    if (FieldCharacters.test(c)) got += static_cast<char>(c);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
}

struct NumberCase {
  const char* name;
  // initial, low and high are cast to int16_t for the call, so they must lie between -32768 and
  // 32767.
  int initial, width, low, high;
  std::vector<int> keys;
  int value;
  bool esc;
  int beeps;
  // The number right-aligned in the width, or in full where it is wider.
  const char* screen;
};
// Test names carry the case; this keeps the listed parameter short.
void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

// A refused entry beeps once and the prompt starts over from the initial number, so those rows
// need a second Enter: 9x is dropped, and the next Enter accepts 27. Esc waits neither for a
// number nor for the bounds: 50 comes back although the limit is 10, and text that does not
// convert comes back as 0. A dollar sign starts a hexadecimal number, so $1f is 31.
const std::vector<NumberCase> kNumberCases = {
    {"typed 1 5 replaces 27", 27, 2, 0, 99, Keys("15", {KeyEnter}), 15, false, 0, "15"},
    {"9 x beeps and asks from 27 again", 27, 2, 0, 99, Keys("9x", {KeyEnter, KeyEnter}), 27, false, 1, "27"},
    {"blank minus 5 is minus 5", 0, 3, -99, 99, Keys(" -5", {KeyEnter}), -5, false, 0, " -5"},
    {"5 then minus beeps", 0, 3, -99, 99, Keys("5-", {KeyEnter, KeyEnter}), 0, false, 1, "  0"},
    {"blank plus 7 is 7", 0, 3, 0, 99, Keys(" +7", {KeyEnter}), 7, false, 0, "  7"},
    {"blank 5 is 5", 9, 2, 0, 99, Keys(" 5", {KeyEnter}), 5, false, 0, " 5"},
    {"hexadecimal", 0, 3, 0, 99, Keys("$1f", {KeyEnter}), 31, false, 0, " 31"},
    {"dollar alone beeps", 4, 3, 0, 99, Keys("$", {KeyEnter, KeyEnter}), 4, false, 1, "  4"},
    {"above the bound beeps", 5, 3, 0, 99, Keys("100", {KeyEnter, KeyEnter}), 5, false, 1, "  5"},
    {"below the bound beeps", 5, 3, 0, 99, Keys("-1", {KeyEnter, KeyEnter}), 5, false, 1, "  5"},
    {"emptied field beeps", 5, 2, -9, 9, Keys("1", {KeyBackspace, KeyEnter, KeyEnter}), 5, false, 1, " 5"},
    {"lone minus beeps", 5, 2, -9, 9, Keys("-", {KeyEnter, KeyEnter}), 5, false, 1, " 5"},
    {"initial wider than the field", 1234, 2, 0, 2000, {KeyEnter}, 1234, false, 0, "1234"},
    {"Esc returns the value out of bounds", 5, 2, 0, 10, Keys("50", {KeyEsc}), 50, true, 0, "50"},
    {"Esc returns 0 when the text does not convert", 5, 2, 0, 10, Keys("x", {KeyEsc}), 0, true, 0, " 0"},
    {"F1 ends with an accepted number", 5, 2, 0, 10, Keys("7", {KeyF1}), 7, false, 0, " 7"},
};

class AskNumberCases : public Editor, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(AskNumberCases, ReturnsAcceptedValueAndLeavesItShown) {
  const NumberCase& c = GetParam();
  ScriptKeys(c.keys);
  int16_t got = AskNumber(static_cast<int16_t>(c.initial), kColumn, kRow, static_cast<uint8_t>(c.width),
                          static_cast<int16_t>(c.low), static_cast<int16_t>(c.high));
  EXPECT_EQ(got, c.value);
  EXPECT_EQ(EscPressed, c.esc);
  EXPECT_EQ(ScriptBeeps(), c.beeps);
  EXPECT_EQ(ScriptKeysLeft(), 0);
  EXPECT_EQ(ScriptRowText(kRow), RowWithField(c.screen));
  // The length comes from the shown text, not from the width: 1234 in a field of 2 covers four
  // cells.
  EXPECT_EQ(FieldAttributes(static_cast<int>(std::strlen(c.screen))), Normal(static_cast<int>(std::strlen(c.screen))));
  EXPECT_EQ(ConsoleAttribute(), 0x07);
}

INSTANTIATE_TEST_SUITE_P(Table, AskNumberCases, ::testing::ValuesIn(kNumberCases), CaseName<NumberCase>);

// A leave key ends the prompt as Esc does, whatever the field holds; without
// it the same key is one more ending key that must wait for a valid number.
TEST_F(Editor, AskNumberLeaveKeyEndsWhateverTheFieldHolds) {
  struct Case {
    const char* name;
    int initial;
    // 0 stands for no leave key, as in the last case.
    uint8_t leaveKey;
    std::vector<int> keys;
    int value;
    KeyCode last;
    // F4 on -1, outside 0 to 10, is refused with one beep, and the F3 after it leaves with -1.
    // Without a leave key the first F3 is refused in the same way, and the second ends the prompt
    // because 4 is in range.
    int beeps;
  } cases[] = {
      {"leave key on a value below the bounds", -1, KeyF3, {KeyF3}, -1, KeyF3, 0},
      {"leave key on text that is no number", 5, KeyF3, Keys("x", {KeyF3}), 0, KeyF3, 0},
      {"leave key on a valid number", 5, KeyF3, Keys("7", {KeyF3}), 7, KeyF3, 0},
      {"another function key still waits", -1, KeyF3, {KeyF4, KeyF3}, -1, KeyF3, 1},
      {"no leave key: F3 waits too", -1, 0, Keys("", {KeyF3, '4', KeyF3}), 4, KeyF3, 1},
  };
  for (const Case& c : cases) {
    // SetUp runs once for the whole test, so the loop itself must clear the beeps and keys of the
    // case before.
    ResetProgramState();
    ScriptKeys(c.keys);
    int16_t got = AskNumber(static_cast<int16_t>(c.initial), kColumn, kRow, 4, 0, 10, c.leaveKey);
    EXPECT_EQ(got, c.value) << c.name;
    EXPECT_EQ(LastKey, c.last) << c.name;
    // Leaving this way is not reported as Esc: a caller must look at LastKey to know that the
    // number may be out of bounds.
    EXPECT_FALSE(EscPressed) << c.name;
    EXPECT_EQ(ScriptBeeps(), c.beeps) << c.name;
    EXPECT_EQ(ScriptKeysLeft(), 0) << c.name;
  }
}

TEST_F(Editor, AskByteKeepsTheLowEightBitsAfterEsc) {
  ScriptKeys(Keys("300", {KeyEnter}));  // refused: above 255
  // Keys are added behind those still waiting, so both lines form one script for one prompt. Esc
  // skips the bounds, and -1 is 0xFFFF in 16 bits, whose low eight bits are 255.
  ScriptKeys(Keys("-1", {KeyEsc}));
  EXPECT_EQ(AskByte(200, kColumn, kRow, 3), 255);
  EXPECT_EQ(ScriptBeeps(), 1);
  // Here 255 is really typed and accepted, and EscPressed must no longer be set from the Esc
  // before.
  ScriptKeys(Keys("255", {KeyEnter}));
  EXPECT_EQ(AskByte(200, kColumn, kRow, 3), 255);
  EXPECT_FALSE(EscPressed);
  EXPECT_EQ(ScriptRowText(kRow), RowWithField("255"));
}

CharacterSet Set(const char* chars) {
  CharacterSet s;
  // The cast gives codes above 127 their place in the set, where a negative char would turn into a
  // huge index. The zero byte ends the text and so cannot be a member.
  for (const char* p = chars; *p; p++) s.set(static_cast<unsigned char>(*p));
  return s;
}

struct ChoiceCase {
  const char* name;
  std::vector<int> keys;
  // What AskChoice returns, and also the one character left in the field.
  char value;
  bool esc;
  int beeps;
};
// Test names carry the case; this keeps the listed parameter short.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// There are two kinds of refusal. A minus is stopped by the editor itself, which beeps and leaves
// the A in place. B is a letter the editor takes, but it is not in 1234A, so Enter or F1 asks
// again without a beep, and the next character replaces it. Esc ends with the field as it is, B
// or, once emptied, a blank, so a result after Esc need not be an allowed character.
const std::vector<ChoiceCase> kChoiceCases = {
    {"B refused silently then 3", Keys("B", {KeyEnter, '3', KeyEnter}), '3', false, 0},
    {"small a is A", Keys("a", {KeyEnter}), 'A', false, 0},
    {"Enter keeps the initial", {KeyEnter}, 'A', false, 0},
    {"F1 waits for an allowed character", Keys("b", {KeyF1, '2', KeyF1}), '2', false, 0},
    {"Esc returns the character shown", Keys("b", {KeyEsc}), 'B', true, 0},
    {"emptied field is no choice", Keys("b", {KeyBackspace, KeyEnter, '4', KeyEnter}), '4', false, 0},
    {"emptied field then Esc is a blank", Keys("b", {KeyBackspace, KeyEsc}), ' ', true, 0},
    {"mode D refuses minus with a beep", Keys("-", {KeyEnter}), 'A', false, 1},
};

class AskChoiceCases : public Editor, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(AskChoiceCases, ReturnsAnAllowedCharacterOrTheOneShownAfterEsc) {
  const ChoiceCase& c = GetParam();
  ScriptKeys(c.keys);
  char got = AskChoice('A', Set("1234A"), kColumn, kRow);
  EXPECT_EQ(got, c.value);
  EXPECT_EQ(EscPressed, c.esc);
  EXPECT_EQ(ScriptBeeps(), c.beeps);
  EXPECT_EQ(ScriptKeysLeft(), 0);
  EXPECT_EQ(ScriptRowText(kRow), RowWithField(std::string(1, got)));
}

INSTANTIATE_TEST_SUITE_P(Table, AskChoiceCases, ::testing::ValuesIn(kChoiceCases), CaseName<ChoiceCase>);

struct YesNoCase {
  bool defaultYes;
  std::vector<int> keys;
  // The answer as shown, even after Esc: y and then Esc give true, so only EscPressed tells a
  // caller that the prompt was left.
  bool value;
  const char* shown;
  int beeps;
};

TEST_F(Editor, AskYesNo) {
  // Enter on an untouched field takes the default, and a refused minus leaves the field untouched.
  const std::vector<YesNoCase> cases = {
      {false, {KeyEnter}, false, "N", 0},
      {true, {KeyEnter}, true, "Y", 0},
      {false, Keys("y", {KeyEnter}), true, "Y", 0},
      {true, Keys("n", {KeyEnter}), false, "N", 0},
      {false, Keys("b", {KeyEnter, 'Y', KeyEnter}), true, "Y", 0},  // B asks again
      {false, Keys("-", {KeyEnter}), false, "N", 1},
      {false, Keys("y", {KeyEsc}), true, "Y", 0},
  };
  for (const YesNoCase& c : cases) {
    ResetProgramState();
    ScriptKeys(c.keys);
    // The cases have no names, so a failure prints their keys, each cut to one char.
    SCOPED_TRACE(std::string(c.keys.begin(), c.keys.end()));
    EXPECT_EQ(AskYesNo(c.defaultYes, kColumn, kRow), c.value);
    EXPECT_EQ(ScriptRowText(kRow), RowWithField(c.shown));
    EXPECT_EQ(FieldAttributes(1), "07");
    EXPECT_EQ(ScriptBeeps(), c.beeps);
    EXPECT_EQ(ScriptKeysLeft(), 0);
  }
}
}  // namespace
