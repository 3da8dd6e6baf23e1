// Reading the ZIP "-v" text: the fixed columns, lines widened by large
// sizes, short lines, carriage returns, the century of two-digit years and
// the end of the member lines.
#include "archive/zip_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The dashes under the titles resemble those that end the list. The reader has to pass these and
// stop at the ones in kFoot.
const char kHead[] =
    " Length  Method   Size  Ratio   Date    Time   CRC-32     Name\n"
    " ------  ------   ----  -----   ----    ----   ------     ----\n";
const char kFoot[] =
    " ------          ------  ---                              -------\n"
    "     10              10   0%                              1      \n";

// Collects the members in listing order. The same m is filled by First and then by each Next, so
// it is copied into the vector before the next call overwrites it.
std::vector<ArchiveMember> Read(const std::string& text, const char* pattern = "*.*") {
  std::vector<ArchiveMember> members;
  ZipListingReader reader(text.c_str());
  ArchiveMember m;
  for (bool more = reader.First(pattern, m); more; more = reader.Next(m)) members.push_back(m);
  return members;
}

// A DOS date holds the years since 1980 from bit 9 up, the month from bit 5 and the day below:
// 1996-12-31 is 16 * 512 + 12 * 32 + 31 = 8607.
constexpr uint16_t Date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}

}  // namespace

TEST(ZipListingReader, FixedColumnsGiveEveryField) {
  std::string text = std::string(kHead) +
                     "  12345  Deflate   4567  63%  96-12-31  23:59  1a2b3c4d   DOC/README.TXT\n"
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   with blank.txt\n" + kFoot;
  std::vector<ArchiveMember> m = Read(text);
  ASSERT_EQ(m.size(), 2u);
  EXPECT_STREQ(m[0].path, "DOC/README.TXT");
  EXPECT_EQ(m[0].unpackedSize, 12345u);
  EXPECT_EQ(m[0].packedSize, 4567u);
  // In thousandths and rounded down, here 369. It follows from the two sizes, not from the 63% in
  // the text.
  EXPECT_EQ(m[0].ratio, 4567u * 1000 / 12345);
  EXPECT_STREQ(m[0].method, "Deflate");
  // The attribute text stays in its own field; the method is whole.
  EXPECT_STREQ(m[0].attributes, "-??" "?-");
  EXPECT_EQ(m[0].dosDate, Date(1996, 12, 31));
  // Hours start at bit 11 and minutes at bit 5. The listing has no seconds, so the lowest bits
  // stay 0.
  EXPECT_EQ(m[0].dosTime, 23 * 2048 + 59 * 32);
  EXPECT_EQ(m[1].dosDate, Date(2005, 1, 2));
  EXPECT_STREQ(m[1].path, "with blank.txt");
}

TEST(ZipListingReader, TwoDigitYearsFrom80Are1980s) {
  struct Case {
    int year;
    int full;
  } cases[] = {{80, 1980}, {81, 1981}, {99, 1999}, {0, 2000}, {79, 2079}, {40, 2040}};
  // The century turns between 79 and 80: 79 is 2079, 80 is 1980.
  for (const Case& c : cases) EXPECT_EQ(ZipListingDosDate(c.year, 6, 15), Date(c.full, 6, 15)) << c.year;
}

TEST(ZipListingReader, WideSizesAreReadByFields) {
  std::string text = std::string(kHead) +
                     "10000001  Stored  10000001   0%  00-01-01  00:00  00000000   ten.bin\n"
                     "5368709120  Deflate  1234   0%  00-01-01  12:30  00000000    leading blank.bin\n"
                     "     84  Deflate  12345678  80%  40-02-29  12:00  d9cd0495   packed wide.txt\n" + kFoot;
  // Sizes of eight digits and more are wider than their columns and push the rest of the line to
  // the right, so fixed positions would cut it in the wrong places.
  std::vector<ArchiveMember> m = Read(text);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].unpackedSize, 10000001u);
  EXPECT_STREQ(m[0].path, "ten.bin");
  // 5368709120 needs more than 32 bits.
  EXPECT_EQ(m[1].unpackedSize, 5ull << 30);
  EXPECT_EQ(m[1].packedSize, 1234u);
  // Three blanks part the checksum from the name; the fourth belongs to the name.
  EXPECT_STREQ(m[1].path, " leading blank.bin");
  EXPECT_EQ(m[1].dosTime, 12 * 2048 + 30 * 32);
  EXPECT_EQ(m[2].packedSize, 12345678u);
  EXPECT_EQ(m[2].dosDate, Date(2040, 2, 29));
}

TEST(ZipListingReader, ShortLinesAndCarriageReturnsAreHarmless) {
  std::string text = std::string(kHead) + "\n" + "short\n" +
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   crlf.txt\r\n" +
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   \n" + kFoot;
  std::vector<ArchiveMember> m = Read(text);
  // Of the four lines one counts. The empty and the short line are passed over, and so is the
  // last, which has no name.
  ASSERT_EQ(m.size(), 1u);
  EXPECT_STREQ(m[0].path, "crlf.txt");
}

TEST(ZipListingReader, TheMembersEndAtTheDashLineOrAnUnfinishedLine) {
  std::string unfinished = std::string(kHead) +
                           "     10  Stored      10   0%  05-01-02  00:01  fca84d94   one.txt\n"
                           "     10  Stored      10   0%  05-01-02  00:01  fca84d94   two.txt";
  // The line of two.txt has no line end, so it is not taken as a member.
  EXPECT_EQ(Read(unfinished).size(), 1u);
  EXPECT_TRUE(Read("only one line\n").empty());
  EXPECT_TRUE(Read("").empty());
  std::string text = std::string(kHead) + "     10  Stored      10   0%  05-01-02  00:01  fca84d94   a.txt\n" + kFoot +
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   after.txt\n";
  // The line of after.txt has the form of a member but stands behind the closing dashes.
  EXPECT_EQ(Read(text).size(), 1u);
}

TEST(ZipListingReader, APatternSelectsMembers) {
  std::string text = std::string(kHead) +
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   a.txt\n"
                     "     10  Stored      10   0%  05-01-02  00:01  fca84d94   b.doc\n" + kFoot;
  // The pattern is matched without regard to case: *.DOC finds b.doc.
  std::vector<ArchiveMember> m = Read(text, "*.DOC");
  ASSERT_EQ(m.size(), 1u);
  EXPECT_STREQ(m[0].path, "b.doc");
}
