// A created record file through its window of records: records beyond one
// window, a record rewritten after it went out to the file, a seek past the
// end; the reads before the flush (window and file), after it (mapped), the
// committed bytes, and a read at the count through the mapping.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/record_file.h"
#include "tests/support/test_support.h"

namespace {
constexpr int kSize = 190;  // an individual record
constexpr long kRecords = 3000;

std::string Record(long n) {
  char text[kSize + 1];
  std::snprintf(text, sizeof text, "%0*ld", kSize, n);
  return std::string(text, kSize);
}

std::string ReadAt(RecordFile& f, long n) {
  uint8_t bytes[kSize];
  RecordSeek(f, n);
  RecordRead(f, bytes);
  return std::string(reinterpret_cast<char*>(bytes), kSize);
}

void WriteAt(RecordFile& f, long n, const std::string& record) {
  RecordSeek(f, n);
  RecordWrite(f, reinterpret_cast<const uint8_t*>(record.data()));
}

class RecordWindow : public ScratchFolderTest {
 protected:
  // Records 0 to kRecords - 1, record 5 rewritten at the end, then one
  // record three windows past the end; what the file must hold.
  std::string Build() {
    RecordCreate(f, "INDV.PED", kSize);
    std::string expected;
    for (long n = 0; n < kRecords; n++) {
      WriteAt(f, n, Record(n));
      expected += Record(n);
    }
    WriteAt(f, 5, Record(99999));
    expected.replace(5 * kSize, kSize, Record(99999));
    const long far = kRecords + 4000;
    WriteAt(f, far, Record(far));
    expected += std::string((far - kRecords) * kSize, '\0') + Record(far);
    return expected;
  }
  void TearDown() override {
    RecordClose(f);
    ScratchFolderTest::TearDown();
  }
  RecordFile f;
};
}  // namespace

TEST_F(RecordWindow, ReadsGiveWhatWasWrittenBeforeAndAfterTheFlush) {
  std::string expected = Build();
  const long count = static_cast<long>(expected.size() / kSize);
  EXPECT_EQ(RecordCount(f), count);
  const long probes[] = {0, 4, 5, 6, 1378, 1379, 2999, 3000, 5000, count - 1};
  for (long n : probes) EXPECT_EQ(ReadAt(f, n), expected.substr(n * kSize, kSize)) << "before the flush, record " << n;
  RecordCommit(f);
  EXPECT_EQ(ReadFileBytes("INDV.PED"), expected);
  for (long n : probes) EXPECT_EQ(ReadAt(f, n), expected.substr(n * kSize, kSize)) << "after the flush, record " << n;
}

TEST_F(RecordWindow, AReadAtTheCountOfAFlushedFileEndsWithError100) {
  const long count = static_cast<long>(Build().size() / kSize);
  RecordFlush(f);
  EXPECT_EXIT((dup2(2, 1), ReadAt(f, count)), ::testing::ExitedWithCode(100), "Runtime error 100 at 0104:1B59\\.");
}
