// Reading an archive into a listing through ReadListing: the members as
// entries, directories left out, the filter on whole member paths, the
// archive's totals on the ".." entry, and a listing left as it was when the
// archive cannot be read.
#include "archive_test_support.h"

#include "listing/read_listing.h"

#include <gtest/gtest.h>

namespace {

class ArchiveListing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(libraries.loaded, 4);
    drive.writeFile("A.LZH", ReadHostFile(Fixture("lzh/jlha_lh5_l2.lzh")));
    drive.writeFile("C.ZIP", ReadHostFile(Fixture("zip/infozip_cp932.zip")));
    drive.writeFile("D.ARJ", ReadHostFile(Fixture("arj/arj_dos_m1.arj")));
  }

  std::vector<std::string> Names() {
    std::vector<std::string> names;
    if (listing.count() == 0) return names;
    listing.GoTo(1);
    for (int i = 1; i <= listing.count(); ++i) {
      listing.GoTo(i);
      names.push_back(listing.current()->name);
    }
    return names;
  }

  LoadedArchivers libraries;
  SandboxDrive drive{'T'};
  Listing listing;
};

}  // namespace

TEST_F(ArchiveListing, MembersBecomeEntriesAfterTheParentEntry) {
  ASSERT_TRUE(ReadListing(listing, drive.dos("A.LZH").c_str(), "*.*", false));
  EXPECT_EQ(listing.mode, LISTING_ARCHIVE);
  // UNLHA lists paths with backslashes.
  EXPECT_EQ(Names(), (std::vector<std::string>{"..", sj(u8"日本語ファイル.txt"), sj(u8"表示\\ソース一覧.txt"),
                                               "sub\\empty.dat", "sub\\deep\\level3.txt", "readonly.txt",
                                               ".hidden_unix", "zeros_256KiB.bin"}));
  EXPECT_EQ(listing.entryCount, 7);
  EXPECT_EQ(listing.totalSize, 4668 + 1090 + 0 + 84 + 10 + 15 + 262144);
  listing.GoTo(1);
  const FileEntry& parent = *listing.current();
  EXPECT_EQ(parent.attributes & (CLASS_PACKED | CLASS_PARENT), CLASS_PACKED | CLASS_PARENT);
  EXPECT_EQ(parent.size, 4668u + 1090 + 84 + 10 + 15 + 262144);
  EXPECT_EQ(parent.packedSize, 78u + 65 + 24 + 10 + 15 + 138);
  EXPECT_EQ(parent.ratio, static_cast<int16_t>(parent.packedSize * 1000 / parent.size));
  EXPECT_STREQ(parent.ext(), "LZH");
  // A member in a folder has its whole path as name and its last part as stem.
  listing.GoTo(5);
  EXPECT_STREQ(listing.current()->stem, "level3");
  EXPECT_STREQ(listing.current()->ext(), "txt");
  EXPECT_EQ(listing.current()->order, 3);
}

TEST_F(ArchiveListing, TheFilterHidesMembersButTheParentKeepsTheTotals) {
  ASSERT_TRUE(ReadListing(listing, drive.dos("A.LZH").c_str(), "*.bin;*.dat", false));
  EXPECT_EQ(Names(), (std::vector<std::string>{"..", "sub\\empty.dat", "zeros_256KiB.bin"}));
  listing.GoTo(1);
  EXPECT_EQ(listing.current()->size, 4668u + 1090 + 84 + 10 + 15 + 262144);
}

TEST_F(ArchiveListing, EveryKindIsRead) {
  ASSERT_TRUE(ReadListing(listing, drive.dos("C.ZIP").c_str(), "*.*", false));
  EXPECT_EQ(listing.entryCount, 7);
  ASSERT_TRUE(ReadListing(listing, drive.dos("D.ARJ").c_str(), "*.*", false));
  EXPECT_GT(listing.entryCount, 0);
}

TEST_F(ArchiveListing, AnArchiveThatCannotBeReadLeavesTheListingAsItWas) {
  ASSERT_TRUE(ReadListing(listing, drive.dos("A.LZH").c_str(), "*.*", false));
  std::vector<std::string> before = Names();
  drive.writeFile("BAD.LZH", "this is no archive");
  drive.writeFile("EMPTY.ZIP", "");
  drive.writeFile("CUT.ZIP", ReadHostFile(Fixture("zip/truncated.zip")));
  drive.writeFile("NOTE.TXT", "text");
  for (const char* name : {"BAD.LZH", "EMPTY.ZIP", "CUT.ZIP", "NOTE.TXT", "NONE.LZH"}) {
    EXPECT_FALSE(ReadListing(listing, drive.dos(name).c_str(), "*.*", false)) << name;
    EXPECT_EQ(Names(), before) << name;
  }
  // Without the library the archive cannot be read either.
  ZipObject().Unload();
  EXPECT_FALSE(ReadListing(listing, drive.dos("C.ZIP").c_str(), "*.*", false));
  EXPECT_EQ(listing.notBusy, 1);
}
