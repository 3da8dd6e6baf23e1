// The "-v" listing text: byte for byte against the expected listings, and read
// back by a copy of the program's column rules.
#include "listing_parser.h"
#include "unzip/zip_archive.h"
#include "unzip/zip_listing.h"
#include "unzip_test_support.h"

#include "archiver/archiver_api.h"

#include <gtest/gtest.h>

namespace {

// Checks the "-v" listing from two sides: its exact bytes against stored expected listings, and
// the values ParseZipListing gets back from it. ListingOf reads fixtures through ZipArchive
// directly, without the DLL, while Member and DosStamp build single records for sizes and dates
// that are easier to state in code. A line tested alone is wrapped in two dummy header lines and a
// closing " ------" line, because the parser skips the first two lines and stops at a "-" at index
// 3. The last tests cover method names and the conversion of member names.
std::string ListingOf(const std::string& fixture) {
  ZipArchive archive;
  EXPECT_EQ(archive.Open(ZipFixture(fixture)), ARC_OK) << fixture;
  return ZipListing(archive.members());
}

// Builds a record without an archive. The CRC is a fixed value because the parser never returns
// it.
ZipMember Member(uint64_t unpacked, uint64_t packed, uint16_t method, uint32_t dosDateTime, const std::string& name) {
  ZipMember m;
  m.unpackedSize = unpacked;
  m.packedSize = packed;
  m.method = method;
  m.dosDateTime = dosDateTime;
  m.crc = 0x1a2b3c4d;
  m.name = name;
  return m;
}

// Packs a date and time the way ZIP stores them; the year must be 1980 or later and odd seconds
// round down. 2000-01-01 00:00 gives 20 << 9 | 1 << 5 | 1 = 0x2821, so 0x28210000. Tests take the
// date with >> 16 and the time with & 0xFFFF, filling the unused half with any valid value.
constexpr uint32_t DosStamp(unsigned y, unsigned mo, unsigned d, unsigned h, unsigned mi, unsigned s) {
  return ((y - 1980) << 9 | mo << 5 | d) << 16 | (h << 11 | mi << 5 | s / 2);
}

}  // namespace

TEST(ZipListing, MatchesTheExpectedListingsByteForByte) {
  for (const char* fixture : {"infozip_cp932.zip", "infozip_big.zip", "hand_dosattrs.zip", "hand_traversal.zip",
                              "badcrc.zip"}) {
    EXPECT_EQ(ListingOf(fixture), ReadHostFile(ZipFixture(std::string(fixture) + ".v50.txt"))) << fixture;
  }
}

TEST(ZipListing, Utf8NamesAreListedAsCp932) {
  // The expected listing keeps the stored UTF-8 bytes; ours converts them,
  // and nothing else differs (the names are last on their lines).
  std::string expected = sj(ReadHostFile(ZipFixture("7z_utf8.zip.v50.txt")));
  EXPECT_EQ(ListingOf("7z_utf8.zip"), expected);
  EXPECT_NE(expected.find(sj(u8"表示/ソース一覧.txt\n")), std::string::npos);
}

TEST(ZipListing, TheProgramsParserReadsNamesSizesAndDates) {
  std::vector<ParsedZipMember> parsed = ParseZipListing(ListingOf("infozip_cp932.zip"));
  // Folders count as members, so the list has all eleven entries. The check is fatal because fixed
  // indexes follow.
  ASSERT_EQ(parsed.size(), 11u);
  EXPECT_EQ(parsed[0].name, sj(u8"日本語ファイル.txt"));
  EXPECT_EQ(parsed[0].unpacked, 4668u);
  EXPECT_EQ(parsed[0].packed, 83u);
  EXPECT_EQ(parsed[0].method, "Deflate");
  EXPECT_EQ(parsed[0].dosDate, DosStamp(2000, 1, 1, 0, 0, 0) >> 16);
  EXPECT_EQ(parsed[1].name, sj(u8"表示/"));
  EXPECT_EQ(parsed[2].name, sj(u8"表示/ソース一覧.txt"));
  EXPECT_EQ(parsed[2].dosDate, DosStamp(1999, 12, 31, 0, 0, 0) >> 16);
  // The member's time is 23:59:58, but the listing has no seconds, so 23:59:00 comes back.
  EXPECT_EQ(parsed[2].dosTime, DosStamp(1980, 1, 1, 23, 59, 0) & 0xFFFF);
  EXPECT_EQ(parsed[6].name, "sub/deep/level3.txt");
  EXPECT_EQ(parsed[6].dosDate, DosStamp(2040, 2, 29, 0, 0, 0) >> 16);
  // Per mille of packed to unpacked size, cut to a whole number: 17000 / 84 gives 202.
  EXPECT_EQ(parsed[6].ratio, 17u * 1000 / 84);
  EXPECT_EQ(parsed[10].name, "zeros_256KiB.bin");
  EXPECT_EQ(parsed[10].unpacked, 262144u);
  EXPECT_EQ(parsed[10].method, "Deflate");
}

TEST(ZipListing, TwoDigitYearsReadBackAsTheRightCentury) {
  struct Case {
    unsigned year;
    const char* shown;
    unsigned readAs;  // two digits cannot tell 1980 from 2080: a ZIP date is never before 1980
  } cases[] = {{1996, "96-12-31", 1996}, {2005, "05-12-31", 2005}, {1981, "81-12-31", 1981},
               {1980, "80-12-31", 1980}, {2080, "80-12-31", 1980}, {2079, "79-12-31", 2079},
               {2000, "00-12-31", 2000}};
  for (const Case& c : cases) {
    ZipMember m = Member(10, 10, 0, DosStamp(c.year, 12, 31, 23, 59, 58), "A.TXT");
    std::string line = ZipListingLine(m);
    // Fifteen characters from column 30: eight for the date, two blanks and five for the time.
    EXPECT_EQ(line.substr(30, 15), std::string(c.shown) + "  23:59") << c.year;
    // The line from ZipListingLine already ends in a line feed, so the closing line can follow
    // directly.
    auto parsed = ParseZipListing("h\nh\n" + line + " ------\n");
    ASSERT_EQ(parsed.size(), 1u);
    // The parser adds 20 to years up to 79 and subtracts 80 from the rest, counting from 1980: 05
    // becomes 25, which is 2005; 79 becomes 99, which is 2079; 80 becomes 0, which is 1980.
    EXPECT_EQ(parsed[0].dosDate, DosStamp(c.readAs, 12, 31, 0, 0, 0) >> 16) << c.year;
    EXPECT_EQ(parsed[0].dosTime, DosStamp(1980, 1, 1, 23, 59, 0) & 0xFFFF) << c.year;
  }
  // The program's own examples: 96-12-31 and 05-01-02.
  auto parsed = ParseZipListing(
      "h\nh\n"
      "  12345 Deflated   4567  63%  96-12-31  23:59  1a2b3c4d   DOC/README.TXT\n"
      "  12345 Deflated   4567  63%  05-01-02  00:01  1a2b3c4d   B.TXT\n ------\n");
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].dosDate, DosStamp(1996, 12, 31, 0, 0, 0) >> 16);
  EXPECT_EQ(parsed[1].dosDate, DosStamp(2005, 1, 2, 0, 0, 0) >> 16);
}

TEST(ZipListing, SizesOfTenMillionBytesOrMoreAreShownWhole) {
  // The line widens as UnZip's does; a reader takes it by its fields.
  std::string text = ListingOf("listing_overflow.zip");
  EXPECT_EQ(text, ReadHostFile(ZipFixture("listing_overflow.zip.v50.txt")));
  std::vector<ParsedZipMember> parsed = ParseZipListing(text);
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_EQ(parsed[0].name, "huge_zeros.bin");
  // Eight digits reach into column 7, which is otherwise blank, and that sends the parser to its
  // reading by fields.
  EXPECT_EQ(parsed[0].unpacked, 12345678u);
  EXPECT_EQ(parsed[0].packed, 11992u);
  EXPECT_EQ(parsed[0].method, "Deflate");
  EXPECT_EQ(parsed[0].dosDate, DosStamp(2000, 1, 1, 0, 0, 0) >> 16);
  EXPECT_EQ(parsed[1].name, "readonly.txt");
  // A short line after a wide one is still read by columns; the choice is made for each line.
  EXPECT_EQ(parsed[1].unpacked, 10u);
}

// The sizes sit around the seven-column limit. 9999999 just fits and is read by columns, 10000001
// does not, and 5368709120 also exceeds 32 bits, which only the reading by fields can return. The
// name with a leading blank must keep it, because the name starts a fixed three characters after
// the CRC.
TEST(ZipListing, WideSizesOfEitherFieldReadBack) {
  struct Case {
    uint64_t unpacked, packed;
    const char* name;
  } cases[] = {{10000001, 9000, "TEN.BIN"},
               {5368709120ull, 5368709120ull, "FIVE GIB.BIN"},
               {9999999, 9999999, "EDGE.BIN"},
               {12000000, 11000000, " LEADING.BIN"}};
  for (const Case& c : cases) {
    std::string line = ZipListingLine(Member(c.unpacked, c.packed, 0, DosStamp(2001, 2, 3, 4, 5, 6), c.name));
    std::vector<ParsedZipMember> parsed = ParseZipListing("h\nh\n" + line + " ------\n");
    ASSERT_EQ(parsed.size(), 1u) << line;
    EXPECT_EQ(parsed[0].name, c.name);
    EXPECT_EQ(parsed[0].unpacked, c.unpacked);
    EXPECT_EQ(parsed[0].packed, c.packed);
    EXPECT_EQ(parsed[0].method, "Stored");
    EXPECT_EQ(parsed[0].dosDate, DosStamp(2001, 2, 3, 0, 0, 0) >> 16);
    EXPECT_EQ(parsed[0].dosTime, DosStamp(1980, 1, 1, 4, 5, 0) & 0xFFFF);
  }
}

// The ratio has four columns, 24 to 27. Packing 84 bytes into 17 saves 79.8 percent, shown as "
// 80%". Growing from 1 byte to 30 would be -2900 percent and is held at "-99%", and an empty
// member shows "  0%" without a division by zero.
TEST(ZipListing, TheRatioNeverPushesTheDateOutOfItsColumns) {
  struct Case {
    uint64_t unpacked, packed;
    const char* ratio;
  } cases[] = {{84, 17, " 80%"}, {262144, 271, "100%"}, {47, 49, " -3%"}, {1, 30, "-99%"},
               {0, 2, "  0%"},   {3000000, 2999999, "  0%"}};
  for (const Case& c : cases) {
    std::string line = ZipListingLine(Member(c.unpacked, c.packed, 8, DosStamp(2010, 10, 10, 10, 10, 10), "X"));
    EXPECT_EQ(line.substr(24, 4), c.ratio) << c.unpacked << "/" << c.packed;
    EXPECT_EQ(line.substr(30, 8), "10-10-10");
    EXPECT_EQ(line.substr(58), "X\n");
  }
}

TEST(ZipListing, MethodNamesFollowTheClassicTable) {
  EXPECT_EQ(ZipMethodName(0), "Stored");
  EXPECT_EQ(ZipMethodName(6), "Implode");
  EXPECT_EQ(ZipMethodName(8), "Deflate");
  // The number is padded to three digits, which keeps the name at seven characters, within the
  // eight method columns.
  EXPECT_EQ(ZipMethodName(12), "Unk:012");
  EXPECT_EQ(ZipMethodName(99), "Unk:099");
}

TEST(ZipNames, Utf8AndRawNamesBecomeCp932) {
  // Starts as true so that the first call has to clear it; a function that only ever set the flag
  // would fail.
  bool replaced = true;
  EXPECT_EQ(ZipDisplayName("abc/d.txt", "abc/d.txt", replaced), "abc/d.txt");
  EXPECT_FALSE(replaced);
  // Bit 11: libzip's strict reading is the UTF-8 itself.
  EXPECT_EQ(ZipDisplayName(u8"表示/ソ.txt", u8"表示/ソ.txt", replaced), sj(u8"表示/ソ.txt"));
  EXPECT_FALSE(replaced);
  // Raw cp932: the strict reading (CP437) differs, the bytes are kept.
  std::string raw = sj(u8"表示.txt");
  // The second argument only has to differ from the raw bytes for them to be taken as cp932.
  EXPECT_EQ(ZipDisplayName(raw, "something else", replaced), raw);
  // A character without a cp932 form and a control byte both become "_".
  EXPECT_EQ(ZipDisplayName(u8"a\U0001F600b", u8"a\U0001F600b", replaced), "a_b");
  EXPECT_TRUE(replaced);
  EXPECT_EQ(ZipDisplayName("a\nb", "a\nb", replaced), "a_b");
  EXPECT_TRUE(replaced);
}

TEST(ZipListing, ANameWithALineFeedCannotForgeALine) {
  ZipMember m = Member(5, 5, 0, DosStamp(2000, 1, 1, 0, 0, 0), "");
  bool replaced = false;
  m.name = ZipDisplayName("a\n  999 Stored", "a\n  999 Stored", replaced);
  auto parsed = ParseZipListing(ZipListing({m}));
  // A line feed left in the name would end the line early, and "  999 Stored" would be read as a
  // second member.
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0].name, "a_  999 Stored");
}
