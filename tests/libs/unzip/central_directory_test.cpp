// The listing's own reader of the central directory: the same members as
// the full reader for every kind of archive it takes, and no members (so the
// full reader decides) for anything it does not.
#include "unzip/central_directory.h"
#include "unzip/zip_archive.h"
#include "unzip_test_support.h"

#include "archiver/archiver_api.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Holds the quick central directory reader against the full archive reader. ExpectSameMembers
// opens one file with both and compares the members field by field and in order. The tests apply
// it to fixtures and to an archive with bytes put before it, then feed in damaged or foreign
// files, where the quick reader has to return false and leave an empty list.
void ExpectSameMembers(const std::string& path, const std::string& what) {
  ZipArchive full;
  ASSERT_EQ(full.Open(path), ARC_OK) << what;
  std::vector<ZipMember> fast;
  ASSERT_TRUE(ReadCentralDirectory(path, fast)) << what;
  // Asserted before the loop, which uses one index for both lists.
  ASSERT_EQ(fast.size(), full.members().size()) << what;
  for (size_t i = 0; i < fast.size(); ++i) {
    const ZipMember& a = fast[i];
    const ZipMember& b = full.members()[i];
    EXPECT_EQ(a.name, b.name) << what << " " << i;
    EXPECT_EQ(a.nameReplaced, b.nameReplaced) << what << " " << a.name;
    EXPECT_EQ(a.unpackedSize, b.unpackedSize) << what << " " << a.name;
    EXPECT_EQ(a.packedSize, b.packedSize) << what << " " << a.name;
    EXPECT_EQ(a.method, b.method) << what << " " << a.name;
    EXPECT_EQ(a.crc, b.crc) << what << " " << a.name;
    EXPECT_EQ(a.dosDateTime, b.dosDateTime) << what << " " << a.name;
    EXPECT_EQ(a.directory, b.directory) << what << " " << a.name;
    EXPECT_EQ(a.encrypted, b.encrypted) << what << " " << a.name;
    EXPECT_EQ(a.madeByHost, b.madeByHost) << what << " " << a.name;
    EXPECT_EQ(a.externalAttributes, b.externalAttributes) << what << " " << a.name;
  }
}

}  // namespace

TEST(CentralDirectory, GivesTheFullReadersMembersForEveryFixture) {
  for (const char* fixture : {"infozip_cp932.zip", "infozip_big.zip", "hand_dosattrs.zip", "hand_traversal.zip",
                              "badcrc.zip", "7z_utf8.zip", "listing_overflow.zip"})
    ExpectSameMembers(ZipFixture(fixture), fixture);
}

TEST(CentralDirectory, ReadsAnArchiveWithDataBeforeIt) {
  TempFolder folder;
  // A zip with a cp932 name serves as the base for the prefix.
  const std::string zip = ReadHostFile(ZipFixture("infozip_cp932.zip"));
  // Offsets that do not count the prefix (prepended bytes alone).
  WriteHostFile(folder / "prefixed.zip", std::string(5000, 'S') + zip);
  // The offsets stored in the zip are now 5000 too small, so both readers have to work out the
  // shift themselves.
  ExpectSameMembers(folder / "prefixed.zip", "prefixed");
}

TEST(CentralDirectory, LeavesWhatItDoesNotTakeToTheFullReader) {
  TempFolder folder;
  const std::string zip = ReadHostFile(ZipFixture("infozip_cp932.zip"));
  // The signature of a central directory entry; the first match is taken as the start of the
  // directory.
  size_t directory = zip.find("PK\x01\x02");
  ASSERT_NE(directory, std::string::npos);
  std::string brokenEntry = zip;
  // Spoils the signature of the first entry while the end record stays whole.
  brokenEntry[directory + 1] = 'X';
  // The end record is at least 22 bytes long, so losing 10 leaves it incomplete.
  std::string cut = zip.substr(0, zip.size() - 10);
  std::string trailing = zip + "junk";
  std::string firstHeaderGone = zip;
  // Here the directory itself is intact; the damage is at the very start, in the first local
  // header.
  firstHeaderGone[0] = 'X';
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {{"broken entry", brokenEntry}, {"cut", cut}, {"trailing data", trailing},
               {"first local header", firstHeaderGone}, {"empty", ""}, {"text", "PK but no zip"}};
  for (const Case& c : cases) {
    WriteHostFile(folder / "x.zip", c.bytes);
    // Starts with one member on purpose, so the emptiness check proves that the reader clears the
    // list on failure.
    std::vector<ZipMember> members(1);
    EXPECT_FALSE(ReadCentralDirectory(folder / "x.zip", members)) << c.name;
    EXPECT_TRUE(members.empty()) << c.name;
  }
}
