// List line formatting: the name field, the items of directory listings, the
// rows of archive listings, and what drawing needs besides the text.
#include "listing/format.h"
#include "listing/format_draw.h"

#include "support/sandbox.h"
#include "support/sort_entries.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds the format used by most tests: a directory listing with separate extensions, no directory
// mark and a zero total. The parameters are ordered by how often tests change them, not as in
// ItemFormat.
ItemFormat Format(int16_t items, bool extSeparate = true, char dirEndMark = 0, int16_t mode = LISTING_DIRECTORY,
                  double total = 0) {
  // Positional initialisation: it depends on the member order mode, items, total, extension flag,
  // mark.
  return ItemFormat{mode, items, total, extSeparate, dirEndMark};
}

FileEntry Directory(const std::string& name, uint32_t extra = 0) { return MakeEntry(name, ATTR_DIRECTORY | extra); }

// The buffer starts full of "x", so a byte that FormatName leaves unwritten shows up in the
// comparison instead of passing as a blank or a NUL.
std::string Name(const ItemFormat& format, const FileEntry& entry) {
  char out[NAME_FIELD_SIZE];
  std::memset(out, 'x', sizeof out);
  FormatName(format, entry, out);
  // The field is twelve bytes plus a NUL. An early NUL would shorten the returned string and fail
  // the caller's comparison.
  EXPECT_EQ(out[12], '\0');
  return std::string(out);
}

std::string Item(const ItemFormat& format, const FileEntry& entry) {
  char out[FORMAT_ITEM_SIZE];
  const size_t length = FormatItem(format, entry, out);
  // The returned length excludes the NUL and must agree with the text, wherever in the row the
  // formatting stopped.
  EXPECT_EQ(length, std::strlen(out));
  return std::string(out, length);
}

// 1999-01-11 13:05:42 as MS-DOS date and time.
constexpr uint16_t kDate1999 = (19 << 9) | (1 << 5) | 11;
// MS-DOS stores seconds in units of two, so 21 here prints as 42.
constexpr uint16_t kTime = (13 << 11) | (5 << 5) | 21;

// The parent entry has a fixed text, directories are cut or padded as one string, and files follow
// the extension setting. Separate puts the stem in 8 bytes, then a dot, then the extension in 3.
// Joined keeps name and extension together and ends a name that is too long with a dot in byte 12.
TEST(FormatName, TheFieldIsAlwaysTwelveBytes) {
  const ItemFormat separate = Format(ITEM_NAME, true);
  const ItemFormat joined = Format(ITEM_NAME, false);
  // With the size column on, the mark is left out and a twelve-byte directory name keeps its last
  // byte.
  const ItemFormat separateSized = Format(ITEM_NAME | ITEM_SIZE, true, '\\');
  const ItemFormat markBackslash = Format(ITEM_NAME, true, '\\');
  struct Case {
    const char* what;
    ItemFormat format;
    FileEntry entry;
    std::string expected;
  };
  // The joined cut, traced: "ABCDEFGHI.TXT" has 13 bytes, so its first 11, "ABCDEFGHI.T", are kept
  // and a dot follows. If byte 11 is the lead byte of a double-byte character, a dot replaces it
  // too, which gives "ABCDEFGHIJ..". A name without an extension still gets its dot, as in
  // "DATA.".
  const std::vector<Case> cases = {
      {"parent", separate, MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT), " <..>       "},
      {"archive parent", joined, MakeEntry("..", CLASS_PACKED | CLASS_PARENT), " <..>       "},
      {"directory", separate, Directory("SUB"), "SUB         "},
      {"directory 8.3", joined, Directory("ABCDEFGH.IJK"), "ABCDEFGH.IJK"},
      {"long directory cut", separate, Directory("LONGDIRECTORY1"), "LONGDIRECTOR"},
      {"directory mark", markBackslash, Directory("ABCDEFGH.IJK"), "ABCDEFGH.IJ\\"},
      {"short directory mark", markBackslash, Directory("SUB"), "SUB        \\"},
      {"mark not with size", separateSized, Directory("ABCDEFGH.IJK"), "ABCDEFGH.IJK"},
      {"mark in archive", Format(ITEM_NAME, true, '\\', LISTING_ARCHIVE), Directory("SUB"), "SUB         "},
      {"mark of the parent", markBackslash, MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT), " <..>       "},
      // Never half a character: a character across byte 12 is left out, and
      // one in bytes 11-12 loses its lead byte to the mark as well.
      {"directory cut before a character", separate, Directory(sj(u8"ABCDEFGHIJK表")), "ABCDEFGHIJK "},
      {"directory mark after a character", markBackslash, Directory(sj(u8"ABCDEFGHIJ表")), "ABCDEFGHIJ \\"},
      {"directory mark after 0x5C trail", markBackslash, Directory(sj(u8"ABCDEFGH表")), sj(u8"ABCDEFGH表 ") + "\\"},

      {"separate", separate, MakeEntry("READ.ME"), "READ    .ME "},
      {"separate full", separate, MakeEntry("ABCDEFGH.TXT"), "ABCDEFGH.TXT"},
      {"separate long stem", separate, MakeEntry("ABCDEFGHI.TXT"), "ABCDEFGH.TXT"},
      {"separate long extension", separate, MakeEntry("A.TEXT"), "A       .TEX"},
      {"separate no extension", separate, MakeEntry("DATA"), "DATA    .   "},
      {"separate stem cut before a character", separate, MakeEntry(sj(u8"ABCDEFG表.TXT")), "ABCDEFG .TXT"},
      {"separate extension cut before a character", separate, MakeEntry(sj(u8"A.BC表")), "A       .BC "},
      {"separate double-byte", separate, MakeEntry(sj(u8"表ソ.能")), sj(u8"表ソ    .能 ")},

      {"joined", joined, MakeEntry("READ.ME"), "READ.ME     "},
      {"joined full", joined, MakeEntry("ABCDEFGH.TXT"), "ABCDEFGH.TXT"},
      {"joined 11 bytes", joined, MakeEntry("ABCDEFG.TXT"), "ABCDEFG.TXT "},
      {"joined no extension", joined, MakeEntry("DATA"), "DATA.       "},
      {"joined nine-byte stem", joined, MakeEntry("ABCDEFGHI.TXT"), "ABCDEFGHI.T."},
      {"joined long without extension", joined, MakeEntry("ABCDEFGHIJKLMN"), "ABCDEFGHIJK."},
      {"joined character at byte 11", joined, MakeEntry(sj(u8"ABCDEFGHIJ表.TXT")), "ABCDEFGHIJ.."},
      {"joined character at bytes 10-11", joined, MakeEntry(sj(u8"ABCDEFGHI表.TXT")), sj(u8"ABCDEFGHI表.")},
      {"joined character at byte 12", joined, MakeEntry(sj(u8"ABCDEFGHIJK表")), "ABCDEFGHIJK."},
      {"joined 0x5C trail bytes", joined, MakeEntry(sj(u8"表表表表表.TXT")), sj(u8"表表表表表..")},
      {"archive member", joined, MakeEntry("DIR\\SUB\\A.TXT"), "A.TXT       "},
      {"archive member separate", separate, MakeEntry("dir/sub/read.me"), "read    .me "},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(c.format, c.entry), c.expected) << c.what;
}

// Each low bit adds one column: 0x02 size, 0x04 date, 0x08 time, 0x10 attributes. The size column
// is ten bytes wide with no separator before it, while the others bring their own leading blank.
TEST(FormatItem, DirectoryItemsShowTheChosenColumnsInOrder) {
  FileEntry file = MakeEntry("README.TXT", ATTR_READONLY | ATTR_ARCHIVE);
  file.size = 1234;
  file.date = kDate1999;
  file.time = kTime;
  // A directory has no size to show, so that column reads <DIR>.
  FileEntry dir = Directory("SUB", ATTR_HIDDEN);
  dir.date = kDate1999;
  dir.time = kTime;
  // The parent's date and time stay zero and print as 80-00-00 00:00:00. Its size column shows the
  // listing total instead of its own size.
  FileEntry parent = MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT);
  struct Case {
    int16_t items;
    const FileEntry* entry;
    std::string expected;
  };
  // 0x3F prints the same text as 0x1F: the bit 0x20 changes the layout, not the columns.
  const std::vector<Case> cases = {
      {0x01, &file, "README  .TXT"},
      {0x03, &file, "README  .TXT      1234"},
      {0x05, &file, "README  .TXT 99-01-11"},
      {0x07, &file, "README  .TXT      1234 99-01-11"},
      {0x09, &file, "README  .TXT 13:05:42"},
      {0x0F, &file, "README  .TXT      1234 99-01-11 13:05:42"},
      {0x11, &file, "README  .TXT R--A- --"},
      {0x1F, &file, "README  .TXT      1234 99-01-11 13:05:42 R--A- --"},
      {0x3F, &file, "README  .TXT      1234 99-01-11 13:05:42 R--A- --"},
      {0x1F, &dir, "SUB              <DIR> 99-01-11 13:05:42 -H--D --"},
      {0x01, &dir, "SUB         "},
      {0x3F, &parent, " <..>        123456789 80-00-00 00:00:00 ----D --"},
  };
  for (const Case& c : cases) {
    // The total goes to each row, but only the parent row may show it.
    const ItemFormat format = Format(c.items, true, 0, LISTING_DIRECTORY, 123456789.0);
    EXPECT_EQ(Item(format, *c.entry), c.expected) << std::hex << c.items << " " << c.entry->name;
  }
}

// The year is printed modulo 100 from 1980: 20 gives 2000 and "00", 127 gives 2107 and "07". Class
// bits such as CLASS_EXEC have no letter in the attribute column.
TEST(FormatItem, DatesTimesAndAttributes) {
  struct Case {
    uint16_t date, time;
    uint32_t attributes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {(0 << 9) | (1 << 5) | 1, 0, CLASS_NORMAL, "A       .    80-01-01 00:00:00 ----- --"},
      {(20 << 9) | (2 << 5) | 29, (23 << 11) | (59 << 5) | 29, ATTR_SYSTEM, "A       .    00-02-29 23:59:58 --S-- --"},
      {(44 << 9) | (12 << 5) | 31, (1 << 11) | (2 << 5) | 3, ATTR_HIDDEN | ATTR_SYSTEM | ATTR_READONLY,
       "A       .    24-12-31 01:02:06 RHS-- --"},
      {(127 << 9) | (12 << 5) | 31, 0, ATTR_ARCHIVE | CLASS_EXEC, "A       .    07-12-31 00:00:00 ---A- --"},
      // A stored date beyond the calendar still prints two digits each.
      {(99 << 9) | (15 << 5) | 0, (31 << 11) | (63 << 5) | 31, ATTR_DIRECTORY | ATTR_READONLY,
       "A                <DIR> 79-15-00 31:63:62 R---D --"},
  };
  for (const Case& c : cases) {
    FileEntry e = MakeEntry("A", c.attributes);
    e.date = c.date;
    e.time = c.time;
    // Files drop the size bit to keep their rows short. Directories keep it, so <DIR> is checked
    // as well.
    const int16_t items = (c.attributes & ATTR_DIRECTORY) ? 0x1F : 0x1D;
    EXPECT_EQ(Item(Format(items), e), c.expected) << c.date;
  }
}

// Ten digits fill the column exactly. A longer number is never cut: it gets one blank in front and
// widens the row.
TEST(FormatItem, SizesArePrintedWhole) {
  struct Case {
    uint64_t size;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, "A.          " "         0"},
      {4294967295ull, "A.          " "4294967295"},
      {4886718345ull, "A.          " "4886718345"},    // past 32 bits, still ten digits
      // Wider than the column: whole, after a blank.
      {12345678901234ull, "A.          " " 12345678901234"},
      {18446744073709551615ull, "A.          " " 18446744073709551615"},
  };
  for (const Case& c : cases) {
    FileEntry e = MakeEntry("A");
    // The joined format turns the bare name "A" into "A." before padding, hence the dot in the
    // expected texts.
    e.size = c.size;
    EXPECT_EQ(Item(Format(ITEM_NAME | ITEM_SIZE, false), e), c.expected);
  }
  // A wide size pushes the later columns right.
  FileEntry e = MakeEntry("A");
  e.size = 12345678901ull;
  // Eleven digits and their blank take twelve bytes instead of ten, so the date starts two bytes
  // later.
  EXPECT_EQ(Item(Format(0x07, false), e), "A.           12345678901 80-00-00");
}

// The total is a double, so it can pass the range of 64-bit integers. 1e25 prints the exact value
// of the nearest double, not a one followed by zeros.
TEST(FormatItem, TheParentShowsTheListingTotalWithoutDecimals) {
  const FileEntry parent = MakeEntry("..", ATTR_DIRECTORY | CLASS_PARENT);
  struct Case {
    double total;
    std::string size;
  };
  const std::vector<Case> cases = {
      {0, "         0"},
      {1234.5, "      1234"},  // rounds half to even, as printf does
      {1235.5, "      1236"},
      {4294967296.0, "4294967296"},
      {123456789012.0, " 123456789012"},
      {1e25, " 10000000000000000905969664"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Item(Format(ITEM_NAME | ITEM_SIZE, true, 0, LISTING_DIRECTORY, c.total), parent), " <..>       " + c.size);
}

// Archive rows have a fixed set of columns: name, size, packed size, ratio, date, time, attribute
// text, method and, for a member in a folder, the folder with its trailing separator.
TEST(FormatItem, ArchiveRowsShowEveryColumn) {
  FileEntry member = MakeEntry("DOC\\README.TXT", CLASS_NORMAL | ATTR_ARCHIVE);
  member.size = 5000;
  member.packedSize = 2100;
  // Ratios are in tenths of a percent, so 420 prints as 42%. The fraction is dropped, not rounded:
  // 5 prints as 0%.
  member.ratio = 420;
  member.date = kDate1999;
  member.time = kTime;
  std::strcpy(member.attrText, "a---");
  std::strcpy(member.methodText, "-lh5-");

  // The later variants copy this entry, so each differs from the plain row just in the fields it
  // sets.
  FileEntry flat = member;
  std::strcpy(flat.name, "README.TXT");
  FileEntry unknown = flat;
  // Zero stands for unknown here, and the row shows question marks instead of a packed size of 0
  // and a ratio of 0%.
  unknown.packedSize = 0;
  unknown.ratio = 0;
  FileEntry full = flat;
  // 9998 gives 999, the widest value for three digits. From 9999 on, and below zero, the ratio
  // counts as unknown.
  full.ratio = 9998;
  FileEntry over = flat;
  over.ratio = 9999;
  FileEntry negative = flat;
  negative.ratio = -5;
  // The name starts after the last separator of either kind, and the folder column keeps the
  // separators before it as they were.
  FileEntry slashes = MakeEntry("a\\b/c/x.txt");
  std::strcpy(slashes.attrText, "--------");
  std::strcpy(slashes.methodText, "Deflated");
  slashes.packedSize = 1;
  slashes.ratio = 1000;
  // The first character ends in 0x5C and a real backslash follows. The split must fall after the
  // second of these two equal bytes, which takes a scan by whole characters.
  FileEntry trail = MakeEntry(sj(u8"表\\ソ.TXT"));
  trail.packedSize = 7;
  trail.ratio = 5;
  FileEntry trailOnly = MakeEntry(sj(u8"表ソ.TXT"));
  FileEntry big = flat;
  big.size = 20000000000ull;
  // 4294967296, one past the 32-bit range and exactly ten digits wide.
  big.packedSize = 0x100000000ull;
  // In an archive the parent is marked CLASS_PACKED instead of ATTR_DIRECTORY. It shows the
  // listing total as its size but its own packed size and ratio.
  FileEntry parent = MakeEntry("..", CLASS_PACKED | CLASS_PARENT);
  parent.packedSize = 2500;
  parent.ratio = 500;
  parent.date = kDate1999;
  parent.time = kTime;

  const std::string date = " 99-01-11 13:05:42";
  struct Case {
    const char* what;
    const FileEntry* entry;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"member in a folder", &member, "README.TXT        5000      2100  42%" + date + "  a---    -lh5-  DOC\\"},
      {"member at the top", &flat, "README.TXT        5000      2100  42%" + date + "  a---    -lh5-"},
      {"unknown packed size and ratio", &unknown, "README.TXT        5000       ???  ??%" + date + "  a---    -lh5-"},
      {"largest ratio", &full, "README.TXT        5000      2100 999%" + date + "  a---    -lh5-"},
      {"ratio past the largest", &over, "README.TXT        5000      2100  ??%" + date + "  a---    -lh5-"},
      {"negative ratio", &negative, "README.TXT        5000      2100  ??%" + date + "  a---    -lh5-"},
      {"last slash", &slashes,
       "x.txt                0         1 100% 80-00-00 00:00:00 -------- Deflated  a\\b/c/"},
      {"backslash after a 0x5C trail byte", &trail,
       sj(u8"ソ.TXT") + "               0         7   0% 80-00-00 00:00:00               " + sj(u8"  表\\")},
      {"0x5C trail bytes are no folder", &trailOnly,
       sj(u8"表ソ.TXT") + "             0       ???  ??% 80-00-00 00:00:00               "},
      // A ten-digit size fills its column and meets the one before it.
      {"sizes past 32 bits", &big, "README.TXT   200000000004294967296  42%" + date + "  a---    -lh5-"},
      {"parent", &parent, " <..>           123456      2500  50%" + date + "               "},
  };
  for (const Case& c : cases) {
    // Just the name is asked for here, yet the full rows are expected: in an archive listing the
    // chosen items have no say.
    const ItemFormat format = Format(ITEM_NAME, false, '\\', LISTING_ARCHIVE, 123456.0);
    EXPECT_EQ(Item(format, *c.entry), c.expected) << c.what;
  }
}

// The name takes 15 cells, size adds 10, and date, time and attributes add 9 each: 0x19 is 15 + 9
// + 9 = 33. FilePrec yields 0x3F whatever the other settings say, and its extra bit 0x20 adds no
// width.
TEST(DisplayItems, FromTheSettingsAndTheirWidths) {
  struct Case {
    int16_t size, date, time, attr, prec;
    int16_t items;
    int width;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 0x01, 15}, {1, 0, 0, 0, 0, 0x03, 25}, {0, 1, 0, 0, 0, 0x05, 24},
      {1, 1, 0, 0, 0, 0x07, 34}, {1, 1, 1, 0, 0, 0x0F, 43}, {1, 1, 1, 1, 0, 0x1F, 52},
      {0, 0, 1, 1, 0, 0x19, 33}, {0, 0, 0, 0, 1, 0x3F, 52}, {1, 0, 1, 0, 1, 0x3F, 52},
  };
  for (const Case& c : cases) {
    SettingsRecord s;
    // Switches that a case does not set must read as off.
    std::memset(&s, 0, sizeof s);
    s.FileSize = c.size;
    s.FileDate = c.date;
    s.FileTime = c.time;
    s.FileAttr = c.attr;
    s.FilePrec = c.prec;
    EXPECT_EQ(DisplayItemsFromSettings(s), c.items);
    EXPECT_EQ(ItemWidthCells(c.items), c.width) << c.items;
  }
  // An archive listing uses rows whatever its items. A directory listing needs the bit 0x20, so
  // 0x1F with its full set of columns is not enough.
  EXPECT_TRUE(IsRowLayout(LISTING_ARCHIVE, 0x01));
  EXPECT_TRUE(IsRowLayout(LISTING_DIRECTORY, 0x3F));
  EXPECT_FALSE(IsRowLayout(LISTING_DIRECTORY, 0x1F));
}

// Mode and total come from the listing, the items from the caller, and the extension flag and mark
// from the settings.
TEST(MakeItemFormat, TakesTheListingAndTheSettings) {
  Listing listing;
  listing.mode = LISTING_ARCHIVE;
  listing.totalSize = 77.0;
  SettingsRecord s;
  std::memset(&s, 0, sizeof s);
  s.ExtSeparate = 1;
  s.DirEndMark = '/';
  const ItemFormat f = MakeItemFormat(listing, 0x07, s);
  EXPECT_EQ(f.mode, LISTING_ARCHIVE);
  EXPECT_EQ(f.displayItems, 0x07);
  EXPECT_EQ(f.totalSize, 77.0);
  EXPECT_TRUE(f.extSeparate);
  EXPECT_EQ(f.dirEndMark, '/');
}

// Each field gets its own small number, so a wrong choice of colour is visible in the failure
// message. They serve as labels, not as meaningful colours.
SettingsRecord Colours() {
  SettingsRecord s;
  std::memset(&s, 0, sizeof s);
  s.ColorNormal = 1;
  s.ColorRDOnly = 2;
  s.ColorHidden = 3;
  s.ColorSystem = 4;
  s.ColorDirec = 5;
  s.ColorPack = 6;
  s.ColorExec = 7;
  s.ColorUser1 = 11;
  s.ColorUser2 = 12;
  s.ColorUser3 = 13;
  s.ColorUser4 = 14;
  s.ColorUser5 = 15;
  s.ColorUser6 = 16;
  s.ColorUser7 = 17;
  s.ColorUser8 = 18;
  s.ColorMark = 20;
  s.ColorBack = 21;
  s.ColorPkBack = 22;
  return s;
}

// System comes before hidden and read-only, and those three before the kind of entry: a read-only
// directory gets 2, not 5. Packed comes before executable. The archive and parent bits choose no
// colour, so an entry with nothing else falls back to the normal one.
TEST(CategoryColour, TheFirstMatchingKindWins) {
  const SettingsRecord s = Colours();
  struct Case {
    uint32_t attributes, colour;
  };
  const std::vector<Case> cases = {
      {CLASS_NORMAL, 1},
      {CLASS_NORMAL | CLASS_EXEC, 7},
      {ATTR_ARCHIVE, 1},
      {ATTR_SYSTEM | ATTR_HIDDEN | ATTR_READONLY | ATTR_DIRECTORY, 4},
      {ATTR_HIDDEN | CLASS_EXEC, 3},
      {ATTR_READONLY | ATTR_DIRECTORY, 2},
      {ATTR_DIRECTORY, 5},
      {ATTR_DIRECTORY | CLASS_PARENT, 5},
      {CLASS_PACKED | CLASS_PARENT, 6},
      {CLASS_PACKED | CLASS_EXEC | CLASS_PARENT, 6},
      {ATTR_ARCHIVE | CLASS_PACKED, 6},
      {ATTR_ARCHIVE | CLASS_EXEC, 7},
      {CLASS_NORMAL | CLASS_USER1, 11},
      {ATTR_ARCHIVE | CLASS_USER3, 13},
      {CLASS_USER6, 16},
      {CLASS_USER8, 18},
      {CLASS_PARENT, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(CategoryColour(c.attributes, s), c.colour) << std::hex << c.attributes;
}

// Inverse swaps the pair and turns opaque on: a directory goes from 5 on 21 to 21 on 5. In an
// archive listing 22 takes the place of 21 in both roles.
TEST(ItemColours, PlainInTheCategoryColourInverseOnIt) {
  const SettingsRecord s = Colours();
  struct Case {
    bool inverse, archive;
    ItemColours expected;
  };
  const std::vector<Case> cases = {
      {false, false, {5, 21, false}},
      {false, true, {5, 22, false}},
      {true, false, {21, 5, true}},
      {true, true, {22, 5, true}},
  };
  for (const Case& c : cases) {
    const ItemColours got = ItemColoursFor(ATTR_DIRECTORY, c.inverse, c.archive, s);
    EXPECT_EQ(got.text, c.expected.text);
    EXPECT_EQ(got.background, c.expected.background);
    EXPECT_EQ(got.opaque, c.expected.opaque);
  }
  // The empty part of the list must match the background of plain items, so it follows the same
  // choice.
  EXPECT_EQ(ListingBackground(false, s), 21u);
  EXPECT_EQ(ListingBackground(true, s), 22u);
}

// The first argument is the search cursor, the second the mark. Each result is two bytes wide so
// the text beside it stays in place: the cursor alone is one double-byte character, and with a
// mark it shrinks to a single-byte ">" to leave room for "@".
TEST(IndicatorText, MarksAndTheSearchCursor) {
  EXPECT_EQ(std::string(IndicatorText(true, true)), "@>");
  EXPECT_EQ(std::string(IndicatorText(true, false)), sj(u8"＞"));
  EXPECT_EQ(std::string(IndicatorText(false, true)), "@ ");
  EXPECT_EQ(std::string(IndicatorText(false, false)), "  ");
  EXPECT_EQ(TextIndentCells(false), 2);
  EXPECT_EQ(TextIndentCells(true), 3);
  EXPECT_EQ(std::string(EmptyListingText()), sj(u8"ファイルがありません"));
}

// If the typed text matches the start of the item, the text length is the whole item and the
// highlight is as long as the typing. Otherwise the text is limited to the twelve-byte name field,
// and a dot in both lines up the extensions: for "READ.M" the field's dot is at index 8, so the
// dot and "M" bring the highlight to 10 bytes.
TEST(SearchHighlight, CoversWhatWasTyped) {
  struct Case {
    const char* what;
    std::string item, typed;
    size_t textLength, length;
  };
  const std::string row = "READ    .ME       1234";  // 22 bytes
  // In the fallback the highlight never passes the name field, so 16 typed bytes give 12. A
  // highlight of one byte on 表 would split the character, so it shrinks to 0.
  const std::vector<Case> cases = {
      {"nothing typed", row, "", 22, 0},
      {"start matches", row, "rea", 22, 3},
      {"start matches, blanks included", row, "READ  ", 22, 6},
      {"dot in both", row, "READ.M", 12, 10},
      {"dot in both, nothing after it", row, "RE.", 12, 9},
      {"no dot typed", row, "XYZ", 12, 3},
      {"no dot in the field", "ABCDEFGHIJKL      <DIR>", "AB.C", 12, 4},
      {"longer than the field", " <..>            1234", "ABCDEFGHIJKLMNOP", 12, 12},
      {"full-width letters fold", sj(u8"ａｂ      .TXT"), sj(u8"ＡＢ"), 14, 4},
      {"never half a character", sj(u8"表表表表表表"), "X", 12, 0},
  };
  for (const Case& c : cases) {
    const SearchHighlight h = SearchHighlightFor(c.item.c_str(), c.typed.c_str());
    EXPECT_EQ(h.textLength, c.textLength) << c.what;
    EXPECT_EQ(h.length, c.length) << c.what;
  }
}

// With columns, just the end moves, by one full column: 40 + 20 = 60. With rows, both ends move by
// one item: 10 to 29 becomes 9 to 30, then 29 at the count. Results are held within 1 and the
// count.
TEST(PaintRange, OneMoreColumnOrOneMoreRowEachSide) {
  struct Case {
    bool rows;
    int32_t first, last, perColumn, count;
    PaintRange expected;
  };
  // The last case is an empty listing: the range {1, 0} has its end before its start, so a loop
  // from first to last does nothing.
  const std::vector<Case> cases = {
      {false, 1, 40, 20, 100, {1, 60}},
      {false, 0, 40, 20, 50, {1, 50}},
      {false, 21, 60, 20, 70, {21, 70}},
      {true, 1, 20, 20, 100, {1, 21}},
      {true, 10, 29, 20, 29, {9, 29}},
      {true, 0, 0, 20, 0, {1, 0}},
  };
  for (const Case& c : cases) {
    const PaintRange r = PaintRangeFor(c.rows, c.first, c.last, c.perColumn, c.count);
    EXPECT_EQ(r.first, c.expected.first);
    EXPECT_EQ(r.last, c.expected.last);
  }
}

}  // namespace
