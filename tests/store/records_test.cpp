// The record store: store sequences with gap records and out-of-sequence
// messages and their one tone per part, the exact byte layouts on disk,
// checked reads that end the program, and the commit that writes the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "kit/display.h"
#include "platform/console.h"
#include "platform/script.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
class Store : public ScratchFolderTest {
 protected:
  void SetUp() override {
    ScratchFolderTest::SetUp();
    StartRecordFiles();
  }
  void TearDown() override {
    RecordClose(IndividualFile);
    RecordClose(FamilyFile);
    ScratchFolderTest::TearDown();
  }
  // Stores individual n named "P<n>" with number field n.
  void StorePerson(int16_t n) {
    ClearIndividual();
    CurrentIndividual.number = n;
    CurrentIndividual.name = ("P" + std::to_string(n)).c_str();
    EXPECT_TRUE(StoreIndividual(n));
  }
  void StoreFamilyNumbered(int16_t n, int16_t husband) {
    ClearFamily();
    CurrentFamily.number = n;
    CurrentFamily.husband = husband;
    EXPECT_TRUE(StoreFamily(n));
  }
  // Each record of the individual file as "P<n>" or "-" for a gap record.
  std::string IndividualNames() {
    RecordCommit(IndividualFile);
    std::string bytes = ReadFileBytes(kIndividualFileName);
    std::string names;
    for (size_t at = 0; at + kIndividualSize <= bytes.size(); at += kIndividualSize) {
      IndividualRecord r;
      DecodeIndividual(reinterpret_cast<const uint8_t*>(bytes.data() + at), r);
      if (!names.empty()) names += ",";
      names += r.number == -1 ? std::string(Str(r.name) == "UNKNOWN" ? "-" : "?") : Str(r.name);
    }
    return names;
  }
  std::string Messages() {
    std::string lines;
    for (int row = 1; row <= 25; row++) {
      std::string text = ScriptRowText(row);
      text.erase(text.find_last_not_of(' ') + 1);
      if (!text.empty()) lines += text + "|";
    }
    return lines;
  }
};
}  // namespace

TEST_F(Store, IndividualSequences) {
  struct Case {
    std::vector<int16_t> numbers;
    const char* records;
    int beeps;
    const char* messages;
  };
  const Case cases[] = {
      {{1, 2, 5}, "-,P1,P2,-,-,P5", 0, ""},
      {{1, 5, 3}, "-,P1,-,P3,-,P5", 1, "Indv    3 out of sequence|"},
      {{1, 2, 2}, "-,P1,P2", 1, "Indv    2 out of sequence|"},
      {{0, 1}, "P0,P1", 0, ""},                                 // 0 on an empty file: record 0
      {{0, 2, 0}, "P0,-,P2", 1, "Indv    0 out of sequence|"},  // 0 later: rewritten in place
      {{2, -4, -7}, "-,-,P2,P-4,P-7", 0, ""},                   // negatives appended silently
  };
  for (const Case& c : cases) {
    SetUp();
    for (int16_t n : c.numbers) StorePerson(n);
    EXPECT_EQ(IndividualNames(), c.records);
    EXPECT_EQ(ScriptBeeps(), c.beeps);
    EXPECT_EQ(Messages(), c.messages);
    EXPECT_EQ(RecordPosition(IndividualFile), RecordCount(IndividualFile));
    TearDown();
  }
  SetUp();
}

TEST_F(Store, FamilySequences) {
  StoreFamilyNumbered(0, 10);
  StoreFamilyNumbered(3, 13);
  StoreFamilyNumbered(2, 12);
  StoreFamilyNumbered(0, 20);
  EXPECT_EQ(ScriptBeeps(), 1);  // the tone sounds once per part
  EXPECT_EQ(Messages(), "Family    2 out of sequence|Family    0 out of sequence|");
  ASSERT_EQ(FamilyCount(), 4);
  const int16_t numbers[] = {0, -1, 2, 3}, husbands[] = {20, -1, 12, 13};
  for (int n = 0; n < 4; n++) {
    ReadFamily(static_cast<int16_t>(n));
    EXPECT_EQ(CurrentFamily.number, numbers[n]) << n;
    EXPECT_EQ(CurrentFamily.husband, husbands[n]) << n;
    EXPECT_EQ(CurrentFamily.wife, -1) << n;
    EXPECT_EQ(CurrentFamily.childCount, 0) << n;
  }
}

TEST_F(Store, OutOfSequenceMessagesScrollAtTheBottomRow) {
  StorePerson(1);
  StorePerson(2);
  ConsoleGotoXY(1, 24);
  ConsoleWrite("above");
  ConsoleGotoXY(1, 25);
  StorePerson(1);
  EXPECT_EQ(ScriptRowText(22).substr(0, 5), "above");
  EXPECT_EQ(ScriptRowText(24).substr(0, 26), "Indv    1 out of sequence ");
  EXPECT_EQ(ScriptRowText(25), std::string(80, ' '));
  EXPECT_EQ(ConsoleRow(), 25);
}

TEST_F(Store, ByteLayoutsAtTheirOffsets) {
  ClearIndividual();
  IndividualRecord& r = CurrentIndividual;
  r.number = 0x1234;
  r.name = "Ada LIND ";
  r.birthYear = "1900";
  r.deathYear = "80";
  r.christeningYear = "1901";
  r.birthPlace = "Oslo";
  r.deathPlace = "Bergen";
  r.christeningPlace = "Vik";
  r.residencePlace = "Lom";
  r.parentFamily = -2;
  StoreIndividual(0);
  RecordCommit(IndividualFile);
  std::string b = ReadFileBytes(kIndividualFileName);
  ASSERT_EQ(b.size(), 190u);
  // A string field is its length byte, then its characters.
  auto counted = [](const std::string& text) { return std::string(1, static_cast<char>(text.size())) + text; };
  const struct {
    int offset, length;
    std::string bytes;
  } fields[] = {
      {0, 2, std::string("\x34\x12", 2)}, {2, 10, counted("Ada LIND ")},
      {37, 5, counted("1900")},           {42, 3, counted("80")},
      {47, 5, counted("1901")},           {52, 5, counted("Oslo")},
      {86, 7, counted("Bergen")},         {120, 4, counted("Vik")},
      {154, 4, counted("Lom")},           {188, 2, std::string("\xFE\xFF", 2)},
  };
  for (const auto& f : fields) EXPECT_EQ(b.substr(f.offset, f.length), f.bytes) << "offset " << f.offset;

  CurrentFamily = FamilyRecord{-1, 0x0102, 300, 255};
  StoreFamily(0);
  RecordCommit(FamilyFile);
  EXPECT_EQ(ReadFileBytes(kFamilyFileName), std::string("\xFF\xFF\x02\x01\x2C\x01\xFF", 7));

  // Read back, the blank record is what ClearIndividual made.
  StorePerson(2);
  ReadIndividual(1);
  EXPECT_EQ(CurrentIndividual.number, -1);
  EXPECT_EQ(Str(CurrentIndividual.name), "UNKNOWN");
  EXPECT_TRUE(CurrentIndividual.birthYear.Empty() && CurrentIndividual.residencePlace.Empty());
  EXPECT_EQ(CurrentIndividual.parentFamily, -1);
  ReadIndividual(0);
  EXPECT_EQ(Str(CurrentIndividual.deathPlace), "Bergen");
  EXPECT_EQ(CurrentIndividual.parentFamily, -2);
}

// A stored text is read back with each code byte (below 32, and 127) as
// "?" and every other byte as it is: each code alone at each place of a
// full name and of a place, and every byte value at every place of a name.
TEST_F(Store, ReadsShowEachCodeByteAsAQuestionMark) {
  auto isCode = [](int b) { return b < 32 || b == 127; };
  std::vector<std::string> names, places;
  for (int code = 0; code < 128; code++) {
    if (!isCode(code)) continue;
    for (int at = 0; at < 34; at++) {
      names.push_back(std::string(34, 'A'));
      names.back()[at] = static_cast<char>(code);
      places.push_back(std::string(33, 'z'));
      places.back()[at % 33] = static_cast<char>(code);
    }
  }
  for (int first = 0; first < 256; first++) {
    names.push_back(std::string(34, ' '));
    for (int at = 0; at < 34; at++) names.back()[at] = static_cast<char>((first + at) % 256);
    places.push_back("x");
  }
  for (size_t i = 0; i < names.size(); i++) {
    ClearIndividual();
    CurrentIndividual.number = static_cast<int16_t>(i);
    CurrentIndividual.name.Assign(names[i].data(), 34);
    CurrentIndividual.deathPlace.Assign(places[i].data(), static_cast<int>(places[i].size()));
    StoreIndividual(static_cast<int16_t>(i));
  }
  auto masked = [&](std::string s) {
    for (char& c : s)
      if (isCode(static_cast<unsigned char>(c))) c = '?';
    return s;
  };
  for (int pass = 1; pass <= 2; pass++) {  // the second one reads records known to hold no code
    for (size_t i = 0; i < names.size(); i++) {
      ReadIndividual(static_cast<int16_t>(i));
      ASSERT_EQ(Str(CurrentIndividual.name), masked(names[i])) << "pass " << pass << ", record " << i;
      ASSERT_EQ(Str(CurrentIndividual.deathPlace), masked(places[i])) << "pass " << pass << ", record " << i;
    }
  }
}

// A record read and found free of codes, then written with one, shows it
// masked; read with one, then written without, shows what it holds.
TEST_F(Store, ARecordWrittenAgainIsLookedAtAgain) {
  auto storeNamed = [](int16_t n, const char* name) {
    ClearIndividual();
    CurrentIndividual.number = n;
    CurrentIndividual.name = name;
    StoreIndividual(n);
  };
  storeNamed(0, "CLEAN");
  storeNamed(1, "TAB\tHERE");
  ReadIndividual(0);
  ReadIndividual(1);
  EXPECT_EQ(Str(CurrentIndividual.name), "TAB?HERE");
  storeNamed(0,
             "NOW\x01"
             "CODED");
  storeNamed(1, "NOW CLEAN");
  ReadIndividual(0);
  EXPECT_EQ(Str(CurrentIndividual.name), "NOW?CODED");
  ReadIndividual(1);
  EXPECT_EQ(Str(CurrentIndividual.name), "NOW CLEAN");
}

// A record file made by anything may hold a length beyond its field: the
// text is cut to the field; the numbers around the texts stay as stored.
TEST(RecordLayout, ALengthBeyondItsFieldIsCutToIt) {
  uint8_t bytes[kIndividualSize];
  for (int i = 0; i < kIndividualSize; i++) bytes[i] = static_cast<uint8_t>('a' + i % 26);
  const struct {
    int offset, capacity;
  } texts[] = {{2, 34}, {37, 4}, {42, 4}, {47, 4}, {52, 33}, {86, 33}, {120, 33}, {154, 33}};
  for (const auto& t : texts) bytes[t.offset] = 255;
  bytes[0] = 0x34, bytes[1] = 0x12, bytes[188] = 0xFE, bytes[189] = 0xFF;
  IndividualRecord r;
  DecodeIndividual(bytes, r);
  EXPECT_EQ(r.number, 0x1234);
  EXPECT_EQ(r.parentFamily, -2);
  EXPECT_EQ(Str(r.name), std::string(reinterpret_cast<const char*>(bytes) + 3, 34));
  const int lengths[] = {r.name.len,       r.birthYear.len,  r.deathYear.len,        r.christeningYear.len,
                         r.birthPlace.len, r.deathPlace.len, r.christeningPlace.len, r.residencePlace.len};
  for (size_t i = 0; i < std::size(texts); i++)
    EXPECT_EQ(lengths[i], texts[i].capacity) << "text at " << texts[i].offset;
  EXPECT_EQ(Str(r.residencePlace), std::string(reinterpret_cast<const char*>(bytes) + 155, 33));
}

// Records are built in memory under a temporary name; the commit writes
// them out whole and gives the file its name, and later stores reach the
// file at the next commit.
TEST_F(Store, TheCommitWritesTheFileWhole) {
  StorePerson(3);
  EXPECT_FALSE(FileExists(kIndividualFileName));
  EXPECT_EQ(IndividualNames(), "-,-,-,P3");
  EXPECT_EQ(ReadFileBytes(kIndividualFileName).size(), 4u * 190u);
  StorePerson(1);
  StorePerson(5);
  EXPECT_EQ(IndividualNames(), "-,P1,-,P3,-,P5");
  StoreFamilyNumbered(1, 7);
  RecordCommit(FamilyFile);
  EXPECT_EQ(ReadFileBytes(kFamilyFileName).size(), 14u);
}

TEST_F(Store, ManyOutOfSequenceRecordsSoundOneTonePerPart) {
  for (int16_t n : {9, 1, 2, 3}) StorePerson(n);
  for (int16_t n : {5, 2, 1}) StoreFamilyNumbered(n, 0);
  EXPECT_EQ(ScriptBeeps(), 2);
  EXPECT_EQ(Messages(),
            "Indv    1 out of sequence|Indv    2 out of sequence|Indv    3 out of sequence|"
            "Family    2 out of sequence|Family    1 out of sequence|");
  StartIndividualPart();  // a new part sounds again
  StorePerson(4);
  EXPECT_EQ(ScriptBeeps(), 3);
}

using StoreDeathTest = Store;

TEST_F(StoreDeathTest, ReadsOutsideTheFileEndWithError100) {
  StorePerson(1);
  StoreFamilyNumbered(0, 1);
  const char report[] = "Runtime error 100 at [0-9A-F]{4}:[0-9A-F]{4}\\.";
  // The report goes to standard output; the death test reads standard error.
  EXPECT_EXIT((dup2(2, 1), ReadIndividual(2)), ::testing::ExitedWithCode(100), report);
  EXPECT_EXIT((dup2(2, 1), ReadIndividual(-1)), ::testing::ExitedWithCode(100), report);
  EXPECT_EXIT((dup2(2, 1), ReadFamily(1)), ::testing::ExitedWithCode(100), report);
  EXPECT_EXIT((dup2(2, 1), ReadFamily(-5)), ::testing::ExitedWithCode(100), report);
  ReadIndividual(1);
  EXPECT_EQ(Str(CurrentIndividual.name), "P1");
}

// Record files that a run opens from disk are mapped; every read is still
// checked against the record count and names the record in the report.
TEST_F(StoreDeathTest, ReadsBeyondAMappedFileEndWithError100) {
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  IndividualRecord person;
  ClearIndividual();
  person = CurrentIndividual;
  person.name = "Mapped ONE ";
  WriteRecordFiles({BlankIndividual, person}, {FamilyRecord{0, -1, -1, 0}});
  ReadIndividual(1);
  EXPECT_EQ(Str(CurrentIndividual.name), "Mapped ONE ");
  EXPECT_EXIT((dup2(2, 1), ReadIndividual(2)), ::testing::ExitedWithCode(100), "Runtime error 100 at 0104:0002\\.");
  EXPECT_EXIT((dup2(2, 1), ReadFamily(1)), ::testing::ExitedWithCode(100), "Runtime error 100 at 0104:0001\\.");
}
