// GEDZIP archives made by the test with libzip from a file of tests/data:
// gedcom.ged found in the archive's directory, deflated or stored, among
// media; the archives without it, the damaged ones and the size limit; and
// the import of an archive.
#include "gedcom/gedzip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <utility>
#include <vector>

#include "gedcom/import.h"
#include "gedcom/lines.h"
#include "store/records.h"
#include "tests/support/test_support.h"

namespace {
struct Entry {
  std::string name, bytes;
  bool stored;
};

// The bytes of an archive of the entries, written through a file.
std::string Archive(const std::vector<Entry>& entries) {
  int error = 0;
  zip_t* z = zip_open("made.gdz", ZIP_CREATE | ZIP_TRUNCATE, &error);
  EXPECT_NE(z, nullptr);
  for (const Entry& e : entries) {
    zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
    zip_int64_t index = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(index, 0);
    zip_set_file_compression(z, index, e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
  }
  EXPECT_EQ(zip_close(z), 0);
  if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');  // libzip writes no empty archive
  return ReadFileBytes("made.gdz");
}

std::pair<GedzipResult, std::string> Read(const std::string& archive, size_t limit = size_t{1} << 30) {
  const uint8_t* text = nullptr;
  size_t length = 0;
  GedzipResult r = GedzipRead(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), limit, &text, &length);
  std::string got = r == kGedzipRead ? std::string(reinterpret_cast<const char*>(text), length) : "";
  GedzipRelease();
  return {r, got};
}

class Gedzip : public ScratchFolderTest {};
}  // namespace

TEST_F(Gedzip, TheGedcomEntryIsReadDeflatedOrStoredAmongMedia) {
  const std::string bach = ReadFileBytes(SourcePath("tests/data/bach.ged"));
  const std::string photo(5000, '\xFF');
  for (bool stored : {false, true}) {
    std::string archive = Archive({{"media/portrait.jpg", photo, true}, {"gedcom.ged", bach, stored}});
    ASSERT_TRUE(IsZipArchive(reinterpret_cast<const uint8_t*>(archive.data()), archive.size()));
    auto [result, text] = Read(archive);
    EXPECT_EQ(result, kGedzipRead) << stored;
    EXPECT_TRUE(text == bach) << "stored " << stored << ": " << text.size() << " bytes of " << bach.size();
  }
  EXPECT_EQ(Read(Archive({{"GEDCOM.GED", "0 HEAD\r\n", false}})).second, "0 HEAD\r\n");  // case ignored
  EXPECT_EQ(Read(Archive({{"gedcom.ged", "", false}})), std::make_pair(kGedzipRead, std::string()));
}

TEST_F(Gedzip, ArchivesWithoutTheEntryDamagedOrTooLarge) {
  EXPECT_EQ(Read(Archive({{"tree.ged", "0 HEAD\r\n", false}})).first, kGedzipNoGedcom);
  EXPECT_EQ(Read(Archive({{"family/gedcom.ged", "0 HEAD\r\n", false}})).first, kGedzipNoGedcom);  // not at the top
  EXPECT_EQ(Read(Archive({})).first, kGedzipNoGedcom);
  const std::string whole = Archive({{"gedcom.ged", std::string(4000, 'x'), false}});
  EXPECT_EQ(Read(whole.substr(0, whole.size() - 30)).first, kGedzipUnreadable);  // cut in its directory
  EXPECT_EQ(Read(whole, 3999).first, kGedzipTooLarge);
  EXPECT_EQ(Read(whole, 4000).first, kGedzipRead);
}

TEST(IsZipArchive, TheSignaturesOfAnArchive) {
  const struct {
    std::string bytes;
    bool zip;
  } cases[] = {
      {std::string("PK\x03\x04", 4), true},
      {std::string("PK\x05\x06", 4), true},
      {"0 HEAD", false},
      {"PK", false},
      {std::string("PK\x01\x02", 4), false},
      {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsZipArchive(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size()), c.zip) << c.bytes;
}

namespace {
// Imports the file into fresh record files; their bytes, or why it failed.
std::string ImportFile(const std::string& name) {
  CurrentIndividual = IndividualRecord{};  // as the program starts: the bytes behind each length alike
  EXPECT_TRUE(TextOpenRead(GedcomFile, name.c_str()));
  RecordCreate(IndividualFile, kIndividualFileName, kIndividualSize);
  RecordCreate(FamilyFile, kFamilyFileName, kFamilySize);
  const bool ok = ImportGedcom();
  TextClose(GedcomFile);
  RecordClose(IndividualFile);
  RecordClose(FamilyFile);
  if (!ok) return "fault " + std::to_string(LastImportFault.fault);
  return ReadFileBytes(kIndividualFileName) + ReadFileBytes(kFamilyFileName);
}
}  // namespace

// An archive imports as its gedcom.ged does; one without it, or damaged,
// fails with its own reason.
TEST_F(Gedzip, AnArchiveImportsAsItsGedcomFile) {
  ResetProgramState();
  const std::string bach = ReadFileBytes(SourcePath("tests/data/bach.ged"));
  WriteFileBytes("bach.ged", bach);
  const std::string plain = ImportFile("bach.ged");
  ASSERT_EQ(plain.substr(0, 6).find("fault"), std::string::npos);
  WriteFileBytes("bach.gdz", Archive({{"gedcom.ged", bach, false}, {"media/a.jpg", "jpeg", true}}));
  EXPECT_TRUE(ImportFile("bach.gdz") == plain);
  WriteFileBytes("none.gdz", Archive({{"tree.ged", bach, false}}));
  EXPECT_EQ(ImportFile("none.gdz"), "fault " + std::to_string(kImportArchiveWithoutGedcom));
  WriteFileBytes("cut.gdz", Archive({{"gedcom.ged", bach, false}}).substr(0, 100));
  EXPECT_EQ(ImportFile("cut.gdz"), "fault " + std::to_string(kImportArchiveUnreadable));
}
