// Making entries: classification rules, entries from find results and from
// archive member records, and single-path lookups.
#include "listing/classify.h"

#include "config/settings_record.h"
#include "support/sandbox.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A find result for `name` with attribute byte `attrib`.
find_t Found(const std::string& name, BYTE attrib = 0) {
  // The braces zero the fields that are not set below, so nothing indeterminate reaches the code
  // under test.
  find_t found{};
  // The copy has no bound: a test name must fit found.name together with its NUL.
  std::strcpy(found.name, name.c_str());
  found.attrib = attrib;
  // Date and time get different values, so a conversion that swapped the two fields would be
  // caught.
  found.wr_date = 0x5A21;
  found.wr_time = 0x6C2F;
  // Above 4294967296 on purpose: cut to 32 bits it would read 705032704.
  found.size = 5000000000ULL;
  return found;
}

// Classification reads the bound settings and the openable formats at the moment of the call, so a
// test changes those first and then calls this. The order passed is a fixed 3, which the copying
// test expects back.
FileEntry FromFind(const std::string& name, BYTE attrib = 0) {
  FileEntry entry;
  std::memset(&entry, 0x55, sizeof entry);  // EntryFromFind must clear it
  EntryFromFind(entry, Found(name, attrib), 3);
  return entry;
}

// The listing code is given a pointer to `settings`, not a copy of the strings, so a test can
// rewrite a SortUserS field in place and the next FromFind follows it. That pointer and the
// openable formats outlive a single test, which is why both are set before and reset after each
// one.
class ClassifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fields that no test sets then hold zero instead of leftover memory.
    std::memset(&settings, 0, sizeof settings);
    std::strcpy(settings.SortUserS1, "*.hlp");
    std::strcpy(settings.SortUserS2, "*.h?p");
    // The same pattern stands in slots 3 and 5, so "A.___" shows that the lower slot wins.
    std::strcpy(settings.SortUserS3, "*.___");
    // An archive extension in a user slot: it shows whether the archive rule or the user rule
    // takes X.LZH.
    std::strcpy(settings.SortUserS4, "*.lzh");
    std::strcpy(settings.SortUserS5, "*.___");
    std::strcpy(settings.SortUserS6, "*");   // too short to name one
    std::strcpy(settings.SortUserS7, "*.tmp");
    std::strcpy(settings.SortUserS8, "*.bak");
    BindListingSettings(&settings);
    SetOpenableArchiveFormats(false, false, false);
  }
  void TearDown() override {
    // `settings` dies with the fixture, so the binding has to go first or it would dangle into the
    // next test.
    BindListingSettings(nullptr);
    SetOpenableArchiveFormats(false, false, false);
  }
  SettingsRecord settings;
};

// The offset is the byte index in the name where the extension starts. Without a dot it is the
// length of the name, so "DATA" gives 4 and an empty extension.
TEST_F(ClassifyTest, StemAndExtensionSplitAtTheLastDot) {
  struct Case {
    std::string name, stem, ext;
    // Counted in bytes: 表 takes two and the dot one, so the extension of 表.TXT starts at 3. Its
    // second byte has the value of a backslash and must not be treated as a separator.
    int extOffset;
  } cases[] = {
      {"DATA", "DATA", "", 4},
      {"DATA.", "DATA", "", 5},  // one past the dot: the old terminator
      {"A.B.C", "A.B", "C", 4},
      {"README.TXT", "README", "TXT", 7},
      {".PROFILE", "", "PROFILE", 1},
      {sj(u8"表.TXT"), sj(u8"表"), "TXT", 3},  // 表 ends in 0x5C
  };
  for (const Case& c : cases) {
    FileEntry entry = FromFind(c.name);
    // The split leaves the full name intact; the stem is a separate, terminated copy.
    EXPECT_STREQ(entry.name, c.name.c_str());
    EXPECT_STREQ(entry.stem, c.stem.c_str()) << c.name;
    EXPECT_STREQ(entry.ext(), c.ext.c_str()) << c.name;
    EXPECT_EQ(entry.extOffset, c.extOffset) << c.name;
  }
}

TEST_F(ClassifyTest, EntryFromFindCopiesTheResultAndClearsTheRest) {
  FileEntry entry = FromFind("A.TXT", ATTR_READONLY | ATTR_ARCHIVE);
  // A nonzero attribute byte passes through unchanged, and CLASS_NORMAL is not added to it.
  EXPECT_EQ(entry.attributes, ATTR_READONLY | ATTR_ARCHIVE);
  EXPECT_EQ(entry.date, 0x5A21);
  EXPECT_EQ(entry.time, 0x6C2F);
  EXPECT_EQ(entry.size, 5000000000ULL);  // past 4 GiB without wrapping
  EXPECT_EQ(entry.order, 3);
  // A find result has no source for the fields from here on, so they must come out zero despite
  // the 0x55 fill in FromFind.
  EXPECT_EQ(entry.packedSize, 0u);
  EXPECT_EQ(entry.ratio, 0);
  EXPECT_STREQ(entry.attrText, "");
  EXPECT_STREQ(entry.methodText, "");
  EXPECT_EQ(entry.marked, 0);
}

TEST_F(ClassifyTest, AttributeByteZeroBecomesTheNormalClass) {
  EXPECT_EQ(FromFind("A.TXT", 0).attributes, CLASS_NORMAL);
  EXPECT_EQ(FromFind("SUB", ATTR_DIRECTORY).attributes, ATTR_DIRECTORY);
}

// Each row is compared for equality, so a second class bit fails as surely as a missing one.
// Extensions compare whole and without regard to ASCII case: "A.Bat" is executable, while "A.EXE1"
// is not, although it begins with EXE.
TEST_F(ClassifyTest, TheFirstMatchingRuleGivesTheOnlyClassBit) {
  struct Case {
    const char* name;
    uint32_t expected;
  } cases[] = {
      {"PROG.cmd", CLASS_NORMAL | CLASS_EXEC},
      {"PROG.EXE", CLASS_NORMAL | CLASS_EXEC},
      {"prog.com", CLASS_NORMAL | CLASS_EXEC},
      {"A.PIF", CLASS_NORMAL | CLASS_EXEC},
      {"A.Bat", CLASS_NORMAL | CLASS_EXEC},
      {"A.EXE1", CLASS_NORMAL},
      {"A.HLP", CLASS_NORMAL | CLASS_USER1},
      {"A.HEP", CLASS_NORMAL},                 // *.h?p is compared literally...
      {"A.H?P", CLASS_NORMAL | CLASS_USER2},   // ...so only "h?p" matches it
      {"A.___", CLASS_NORMAL | CLASS_USER3},
      {"X.LZH", CLASS_NORMAL | CLASS_USER4},   // no LHA library: a user class
      {"X.ZIP", CLASS_NORMAL},
      {"A.TMP", CLASS_NORMAL | CLASS_USER7},
      {"A.bak", CLASS_NORMAL | CLASS_USER8},
      {"A.TXT", CLASS_NORMAL},
      {"DATA", CLASS_NORMAL},  // the setting "*" has no extension to compare
  };
  for (const auto& c : cases) EXPECT_EQ(FromFind(c.name).attributes, c.expected) << c.name;
}

TEST_F(ClassifyTest, ArchivesArePackedOnlyWhileTheirFormatCanBeOpened) {
  // Each call replaces the three flags together. X.LZH also fits user slot 4, but the archive rule
  // comes first and the user bit stays off.
  SetOpenableArchiveFormats(true, false, false);
  EXPECT_EQ(FromFind("X.LZH").attributes, CLASS_NORMAL | CLASS_PACKED);
  EXPECT_EQ(FromFind("X.ZIP").attributes, CLASS_NORMAL);
  EXPECT_EQ(FromFind("X.ARJ").attributes, CLASS_NORMAL);
  SetOpenableArchiveFormats(false, true, true);
  // With its format closed, the archive rule passes X.LZH on and slot 4 takes it.
  EXPECT_EQ(FromFind("X.LZH").attributes, CLASS_NORMAL | CLASS_USER4);
  EXPECT_EQ(FromFind("x.zip").attributes, CLASS_NORMAL | CLASS_PACKED);
  EXPECT_EQ(FromFind("X.ARJ").attributes, CLASS_NORMAL | CLASS_PACKED);
}

TEST_F(ClassifyTest, UserExtensionsFollowTheBoundSettings) {
  // No second BindListingSettings call is needed, because the binding refers to this record. A.HLP
  // loses its class at once, since "*.hlp" is gone from slot 1.
  std::strcpy(settings.SortUserS1, "*.doc");
  EXPECT_EQ(FromFind("A.DOC").attributes, CLASS_NORMAL | CLASS_USER1);
  EXPECT_EQ(FromFind("A.HLP").attributes, CLASS_NORMAL);
  // "*." leaves an empty extension to compare: entries without one.
  std::strcpy(settings.SortUserS5, "*.");
  EXPECT_EQ(FromFind("DATA").attributes, CLASS_NORMAL | CLASS_USER5);
  // User rules apply to directories too: the bit joins ATTR_DIRECTORY without replacing it.
  EXPECT_EQ(FromFind("SUB", ATTR_DIRECTORY).attributes, ATTR_DIRECTORY | CLASS_USER5);
  // Without settings the user slots match nothing, while the built-in executable rule keeps
  // working.
  BindListingSettings(nullptr);
  EXPECT_EQ(FromFind("A.DOC").attributes, CLASS_NORMAL);
  EXPECT_EQ(FromFind("A.EXE").attributes, CLASS_NORMAL | CLASS_EXEC);
}

TEST_F(ClassifyTest, ExtensionsFoldAsciiOnly) {
  // A double-byte extension matches only itself; its trail byte "a" (ヂ is
  // 0x83 0x61) is no letter to fold.
  std::strcpy(settings.SortUserS1, ("*." + sj(u8"ヂ")).c_str());
  EXPECT_EQ(FromFind("A." + sj(u8"ヂ")).attributes, CLASS_NORMAL | CLASS_USER1);
  // ア is 0x83 0x41 and differs from ヂ only in the trail byte, "A" against "a". Folding byte by
  // byte would make the two equal.
  EXPECT_EQ(FromFind("A." + sj(u8"ア")).attributes, CLASS_NORMAL);
}

// A member record as the archiver libraries fill it.
struct MemberRecord {
  // Zeroed first, so a text shorter than its field ends in a NUL.
  ArchiverMember record{};
  MemberRecord(const std::string& path, uint32_t unpacked, uint32_t packed, uint16_t ratio, uint16_t date,
               uint16_t time, const std::string& attr, const std::string& method) {
    // Copies no terminator and stops at the field's size, so a text that fills its field has no
    // NUL, just like the two texts copied below.
    std::memcpy(record.path, path.data(), std::min(path.size(), sizeof record.path));
    record.unpackedSize = unpacked;
    record.packedSize = packed;
    record.ratio = ratio;
    record.dosDate = date;
    record.dosTime = time;
    std::memcpy(record.attributes, attr.data(), std::min(attr.size(), sizeof record.attributes));
    std::memcpy(record.method, method.data(), std::min(method.size(), sizeof record.method));
  }
};

TEST_F(ClassifyTest, AMemberInASubfolderKeepsItsPathAndTakesItsLastComponentAsStem) {
  // The unpacked size has its top bit set: a signed 32-bit step on the way to the 64-bit field
  // would turn it into a huge number. The attribute letters mix cases because either case must set
  // its bit.
  MemberRecord record("DOCS/SUB/README.TXT", 0xFEDCBA98u, 1234, 345, 0x5A21, 0x6C2F, "rHsa", "-lh5-");
  FileEntry entry;
  std::memset(&entry, 0x55, sizeof entry);
  EntryFromArchiveMember(entry, record.record, 7);
  EXPECT_STREQ(entry.name, "DOCS/SUB/README.TXT");
  EXPECT_STREQ(entry.stem, "README");
  EXPECT_STREQ(entry.ext(), "TXT");
  // Members carry CLASS_NORMAL alongside their attribute bits, unlike find results, where a
  // nonzero byte keeps it out.
  EXPECT_EQ(entry.attributes, CLASS_NORMAL | ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_ARCHIVE);
  EXPECT_EQ(entry.size, 0xFEDCBA98u);
  EXPECT_EQ(entry.packedSize, 1234u);
  EXPECT_EQ(entry.ratio, 345);
  EXPECT_EQ(entry.date, 0x5A21);
  EXPECT_EQ(entry.time, 0x6C2F);
  EXPECT_STREQ(entry.attrText, "rHsa");
  EXPECT_STREQ(entry.methodText, "-lh5-");
  EXPECT_EQ(entry.order, 7);
  EXPECT_EQ(entry.marked, 0);
}

// A trailing separator is what makes a member a directory. Its stem is then the whole path,
// separator included, its extension is empty, and CLASS_NORMAL is absent.
TEST_F(ClassifyTest, MemberPathsSplitAtSlashOrBackslashAndDirectoriesEndInOne) {
  struct Case {
    std::string path;
    std::string stem, ext;
    uint32_t attributes;
  } cases[] = {
      {"SUB/", "SUB/", "", ATTR_DIRECTORY},
      {"A.B/SUB/", "A.B/SUB/", "", ATTR_DIRECTORY},  // the dot is a folder's
      {"SUB\\", "SUB\\", "", ATTR_DIRECTORY},
      {"DIR\\PROG.EXE", "PROG", "EXE", CLASS_NORMAL | CLASS_EXEC},
      {"A\\B/C.HLP", "C", "HLP", CLASS_NORMAL | CLASS_USER1},  // "/" wins over "\"
      {sj(u8"表"), sj(u8"表"), "", CLASS_NORMAL},  // 0x5C trail: no directory
      {sj(u8"表\\ソ.TXT"), sj(u8"ソ"), "TXT", CLASS_NORMAL},
      {"PLAIN", "PLAIN", "", CLASS_NORMAL},
  };
  for (const Case& c : cases) {
    MemberRecord record(c.path, 1, 1, 0, 0, 0, "", "");
    // Left uninitialised: the values checked below must all be written by the conversion.
    FileEntry entry;
    EntryFromArchiveMember(entry, record.record, 0);
    EXPECT_STREQ(entry.name, c.path.c_str());
    EXPECT_STREQ(entry.stem, c.stem.c_str()) << c.path;
    EXPECT_STREQ(entry.ext(), c.ext.c_str()) << c.path;
    EXPECT_EQ(entry.attributes, c.attributes) << c.path;
  }
}

// The member fields need not be terminated, so each copy must stop by count: 130 bytes of path, 4
// of attribute text and 8 of method.
TEST_F(ClassifyTest, MemberFieldsWithoutTheirNulStopAtTheirLimits) {
  MemberRecord record("", 0, 0, 0, 0, 0, "", "");
  std::memset(record.record.path, 'N', sizeof record.record.path);  // no NUL before the sizes
  std::memset(record.record.attributes, 'a', sizeof record.record.attributes);
  std::memset(record.record.method, 'M', sizeof record.record.method);
  FileEntry entry;
  EntryFromArchiveMember(entry, record.record, 0);
  EXPECT_EQ(std::strlen(entry.name), 130u);
  // The attribute text ends with its own five bytes, never reading into the method.
  EXPECT_EQ(std::string(entry.attrText), "aaaa");
  EXPECT_EQ(std::strlen(entry.methodText), 8u);

  // A path cut inside a double-byte character loses the lone lead byte.
  MemberRecord cut("", 0, 0, 0, 0, 0, "", "");
  // The lead byte lands at index 129, the last one kept, and its trail byte at 130, just past the
  // limit. Dropping the orphan leaves 129 bytes.
  std::memset(cut.record.path, 'N', 129);
  cut.record.path[129] = '\x95';
  cut.record.path[130] = 0x5C;
  EntryFromArchiveMember(entry, cut.record, 0);
  EXPECT_EQ(std::strlen(entry.name), 129u);
}

// Builds on ClassifyTest because a lookup classifies what it finds, and so needs the bound
// settings as well as a drive.
class LookupTest : public ClassifyTest {
 protected:
  SandboxDrive drive{'T'};
};

TEST_F(LookupTest, FindEntryFillsTheEntryOfAnExistingPath) {
  drive.writeFile("PROG.EXE", "12345");
  drive.makeDir("SUB");
  FileEntry entry;
  ASSERT_TRUE(FindEntry(&entry, "T:\\PROG.EXE", MASK_ALL));
  EXPECT_STREQ(entry.name, "PROG.EXE");
  EXPECT_EQ(entry.size, 5u);
  EXPECT_NE(entry.attributes & CLASS_EXEC, 0u);
  // A single lookup has no position in a listing, so the order is zero.
  EXPECT_EQ(entry.order, 0);
  // A null entry asks for the yes or no alone.
  EXPECT_TRUE(FindEntry(nullptr, "T:\\SUB", MASK_ALL));
  EXPECT_FALSE(FindEntry(nullptr, "T:\\NONE.TXT", MASK_ALL));
}

// The mask is tested against the classified attributes, so CLASS_NORMAL counts as a bit just like
// ATTR_DIRECTORY. One common bit is enough.
TEST_F(LookupTest, FindEntryRefusesRootsAndShortPathsAndNeedsAMaskBit) {
  drive.writeFile("A.TXT");
  drive.makeDir("SUB");
  // A root directory has no entry of its own in a parent directory, so there is nothing to find.
  EXPECT_FALSE(FindEntry(nullptr, "T:\\", MASK_ALL));
  EXPECT_FALSE(FindEntry(nullptr, "T:", MASK_ALL));
  EXPECT_FALSE(FindEntry(nullptr, "", MASK_ALL));
  // A plain file is CLASS_NORMAL: a mask without that bit does not find it.
  EXPECT_FALSE(FindEntry(nullptr, "T:\\A.TXT", ATTR_DIRECTORY));
  EXPECT_TRUE(FindEntry(nullptr, "T:\\A.TXT", CLASS_NORMAL));
  EXPECT_TRUE(FindEntry(nullptr, "T:\\SUB", ATTR_DIRECTORY));
}

TEST_F(LookupTest, PathExistsGivesTheBareName) {
  drive.makeDir("SUB");
  drive.writeFile("SUB/NOTE.TXT");
  char name[DOS_NAME_SIZE] = "x";
  ASSERT_TRUE(PathExists(name, "T:\\SUB\\NOTE.TXT", MASK_ALL));
  EXPECT_STREQ(name, "NOTE.TXT");
  // Wildcards are accepted, and the name buffer may be null.
  EXPECT_TRUE(PathExists(nullptr, "T:\\SUB\\*.TXT", MASK_ALL));
  EXPECT_FALSE(PathExists(name, "T:\\SUB\\*.DOC", MASK_ALL));
}

TEST_F(LookupTest, PathExistsWithTheVolumeBitGivesTheLabel) {
  // The pattern below names neither drive nor folder, so the current ones decide where the search
  // looks. A volume label belongs to the root directory.
  ASSERT_EQ(_dos_chdir("T:\\"), 0u);
  unsigned drives = 0;
  // Drive numbers start at 1 for A, so T is 20.
  _dos_setdrive('T' - 'A' + 1, &drives);
  char label[DOS_NAME_SIZE] = "";
  ASSERT_TRUE(PathExists(label, "*.*", ATTR_VOLUME));
  EXPECT_STREQ(label, "SANDBOX");
}

}  // namespace
