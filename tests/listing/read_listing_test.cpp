// Reading a directory into a listing: the parent entry, hidden and system
// entries, the filter, statistics, odd host names, and failures that leave
// the listing as it was.
#include "listing/read_listing.h"

#include "config/settings_record.h"
#include "listing/classify.h"
#include "support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/text.h"
#include "win16/user.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One message box as the hook in SetUp recorded it, so that tests can check its text without a
// dialog.
struct Box {
  std::string text;
  std::string caption;
  UINT type;
};

// The names of a listing in order, "|"-separated.
std::string Names(const EntryList& list) {
  std::string out;
  for (EntryNode* node = list.head(); node; node = node->next) out += (out.empty() ? "" : "|") + std::string(node->entry.name);
  return out;
}

// The names, sorted, for checks that do not depend on the host's order (the
// parent entry stays first).
std::string SortedNames(const EntryList& list) {
  std::vector<std::string> names;
  for (EntryNode* node = list.head(); node; node = node->next) names.push_back(node->entry.name);
  auto begin = names.begin();
  // The dot sorts before letters and digits, so a ".." further down would come out first as well.
  // A test that cares about its position has to look at head().
  if (begin != names.end() && *begin == "..") ++begin;
  std::sort(begin, names.end());
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : "|") + name;
  return out;
}

// Compares names exactly, case included, and gives null if none matches. The pointer leads into a
// node of the list, so it should not be used after another read has replaced the content.
const FileEntry* Find(const EntryList& list, const std::string& name) {
  for (EntryNode* node = list.head(); node; node = node->next)
    if (name == node->entry.name) return &node->entry;
  return nullptr;
}

class ReadListingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The record has no initializer, so it is zeroed before the few fields that matter here are
    // set. By default hidden and system entries are listed.
    std::memset(&settings, 0, sizeof settings);
    settings.FileHidden = 1;
    settings.FileSystem = 1;
    // Files matching this pattern get CLASS_USER1, which the statistics test checks on HELP.HLP.
    std::strcpy(settings.SortUserS1, "*.hlp");
    // The listing code keeps the address and not a copy: a test may change a field later and the
    // next read follows it.
    BindListingSettings(&settings);
    // The hook answers OK in place of a user. The caption can be null, which a std::string must
    // not be built from, so it is recorded as empty.
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text, caption ? caption : "", type});
      return IDOK;
    });
  }
  void TearDown() override {
    // The hook holds the fixture's address and the listing code that of its settings, so both are
    // released before the fixture is destroyed.
    HostSetMessageBoxHook({});
    BindListingSettings(nullptr);
  }

  // Fills `listing` with a marker content that a failed read must keep.
  void Prefill(Listing& listing) {
    FileEntry entry{};
    std::strcpy(entry.name, "KEEP.ME");
    listing.Append(entry);
    // The counts deliberately do not match the single entry, so a read that recomputes them or
    // resets the mode is noticed.
    listing.entryCount = 41;
    listing.totalSize = 42;
    listing.mode = LISTING_ARCHIVE;
  }
  void ExpectPrefilled(const Listing& listing) {
    EXPECT_EQ(Names(listing), "KEEP.ME");
    EXPECT_EQ(listing.entryCount, 41);
    EXPECT_EQ(listing.totalSize, 42);
    EXPECT_EQ(listing.mode, LISTING_ARCHIVE);
    // A failed read has to leave the listing free, or later reads into it would be refused.
    EXPECT_EQ(listing.notBusy, 1);
  }

  SandboxDrive drive{'T'};
  SettingsRecord settings;
  std::vector<Box> boxes;
};

TEST_F(ReadListingTest, ARootListsNoParentAndNoDot) {
  drive.writeFile("A.TXT");
  drive.makeDir("SUB");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\", "*.*", false));
  EXPECT_EQ(SortedNames(listing), "A.TXT|SUB");
  EXPECT_EQ(listing.entryCount, 2);
  EXPECT_EQ(listing.mode, LISTING_DIRECTORY);
  // After a read the index stands at 1, whether the first node is a real entry or, as in a later
  // test, the parent.
  EXPECT_EQ(listing.index(), 1);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadListingTest, ASubfolderStartsWithExactlyOneParentEntry) {
  drive.makeDir("SUB/INNER");
  drive.writeFile("SUB/A.TXT");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\SUB", "*.*", false));
  EXPECT_EQ(SortedNames(listing), "..|A.TXT|INNER");
  const FileEntry& parent = listing.head()->entry;
  EXPECT_STREQ(parent.name, "..");
  // The whole value is compared, so no other attribute or class bit may be set on the parent.
  EXPECT_EQ(parent.attributes, ATTR_DIRECTORY | CLASS_PARENT);
  EXPECT_EQ(parent.order, 0);
  EXPECT_EQ(listing.entryCount, 2);  // the parent entry is not counted
  // The kept entries are numbered in read order after the parent.
  int32_t expected = 1;
  for (EntryNode* node = listing.head()->next; node; node = node->next) EXPECT_EQ(node->entry.order, expected++);
}

TEST_F(ReadListingTest, APathTheFileSystemTreatsAsItsRootStillGetsAClearedParentEntry) {
  // "T:\." names the root, where no ".." comes back from the file system;
  // by its spelling it is no root, so the parent entry is made up.
  drive.writeFile("A.TXT");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\.", "*.*", false));
  // A single entry follows the parent, so the order is known and the unsorted names can be
  // compared.
  EXPECT_EQ(Names(listing), "..|A.TXT");
  const FileEntry& parent = listing.head()->entry;
  EXPECT_EQ(parent.attributes, ATTR_DIRECTORY | CLASS_PARENT);
  // No file system data stands behind this entry, so its stem, date and size must be cleared and
  // not left over from something else.
  EXPECT_STREQ(parent.stem, "");
  EXPECT_EQ(parent.extOffset, 0);
  EXPECT_EQ(parent.date, 0);
  EXPECT_EQ(parent.size, 0u);
  EXPECT_EQ(listing.index(), 1);
  // count() takes in the parent node, unlike entryCount.
  EXPECT_EQ(listing.count(), 2);
}

TEST_F(ReadListingTest, AnEmptySubfolderHoldsOnlyTheParentEntry) {
  drive.makeDir("EMPTY");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\EMPTY", "*.*", false));
  EXPECT_EQ(Names(listing), "..");
  // The list still has a node here, so entryCount and not the list's length tells whether a folder
  // is empty.
  EXPECT_EQ(listing.entryCount, 0);
}

TEST_F(ReadListingTest, HiddenAndSystemEntriesFollowTheSettings) {
  drive.makeDir("W/HIDDIR");
  drive.writeFile("W/H.TXT");
  drive.writeFile("W/S.TXT");
  drive.writeFile("W/N.TXT");
  // The directory gets the attribute too, since the settings hide directories just as they hide
  // files.
  ASSERT_EQ(_dos_setfileattr("T:\\W\\HIDDIR", _A_HIDDEN), 0u);
  ASSERT_EQ(_dos_setfileattr("T:\\W\\H.TXT", _A_HIDDEN), 0u);
  ASSERT_EQ(_dos_setfileattr("T:\\W\\S.TXT", _A_SYSTEM), 0u);
  struct Case {
    int16_t hidden, system;
    const char* names;
  } cases[] = {
      {1, 1, "..|H.TXT|HIDDIR|N.TXT|S.TXT"},
      {0, 1, "..|N.TXT|S.TXT"},
      {1, 0, "..|H.TXT|HIDDIR|N.TXT"},
      {0, 0, "..|N.TXT"},
  };
  for (const Case& c : cases) {
    // The settings are looked at in each read, so changing the bound record is enough and no new
    // BindListingSettings is needed.
    settings.FileHidden = c.hidden;
    settings.FileSystem = c.system;
    Listing listing;
    ASSERT_TRUE(ReadListing(listing, "T:\\W", "*.*", false));
    EXPECT_EQ(SortedNames(listing), c.names) << "hidden " << c.hidden << " system " << c.system;
  }
}

TEST_F(ReadListingTest, TheFilterHidesFilesButNeverDirectories) {
  drive.makeDir("F/SUB");
  drive.makeDir("F/SUB.DOC");
  drive.writeFile("F/A.TXT", "123");
  drive.writeFile("F/B.DOC", "4567");
  drive.writeFile("F/C.txt", "89");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\F", "*.TXT", false));
  // Matching ignores case, so C.txt passes *.TXT. SUB.DOC does not match but is a directory and
  // stays.
  EXPECT_EQ(SortedNames(listing), "..|A.TXT|C.txt|SUB|SUB.DOC");
  EXPECT_EQ(listing.entryCount, 4);
  // A.TXT has 3 bytes and C.txt has 2.
  EXPECT_EQ(listing.totalSize, 5);  // the hidden B.DOC is not counted
  // A semicolon separates patterns, and a file is kept if one of them matches.
  ASSERT_TRUE(ReadListing(listing, "T:\\F", "*.TXT;*.DOC", false));
  EXPECT_EQ(SortedNames(listing), "..|A.TXT|B.DOC|C.txt|SUB|SUB.DOC");
  // A null filter keeps all files: three files and two directories make 5.
  ASSERT_TRUE(ReadListing(listing, "T:\\F", nullptr, false));
  EXPECT_EQ(listing.entryCount, 5);
}

TEST_F(ReadListingTest, StatisticsCoverTheKeptEntries) {
  drive.makeDir("S/LONGDIRNAME");
  drive.writeFile("S/ABCDEFGH.TXT", std::string(1000, 'x'));
  drive.writeFile("S/X.HTML", std::string(24, 'x'));
  drive.writeFile("S/HELP.HLP");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\S", "*.*", false));
  EXPECT_EQ(listing.entryCount, 4);
  EXPECT_EQ(listing.totalSize, 1024);
  // LONGDIRNAME has 11 letters. Directory names have a maximum of their own, so the longest file
  // stem stays at the 8 of ABCDEFGH.
  EXPECT_EQ(listing.maxDirLength, 11);
  EXPECT_EQ(listing.maxStemLength, 8);
  // The length leaves out the dot: HTML has 4 letters.
  EXPECT_EQ(listing.maxExtLength, 4);
  // The date goes in the upper 16 bits and the time in the lower, so comparing the numbers
  // compares the dates first. The loop starts after the parent, whose date must not count.
  uint32_t newest = 0;
  for (EntryNode* node = listing.head()->next; node; node = node->next)
    newest = std::max(newest, static_cast<uint32_t>(node->entry.date) << 16 | node->entry.time);
  EXPECT_EQ(listing.newest, newest);
  EXPECT_NE(listing.newest, 0u);
  // The pattern is set in small letters as *.hlp, so the class is found without regard to case.
  EXPECT_NE(Find(listing, "HELP.HLP")->attributes & CLASS_USER1, 0u);
}

TEST_F(ReadListingTest, TheDirectoryStaysCurrentAndASecondReadReplacesTheContent) {
  drive.makeDir("ONE");
  drive.makeDir("TWO");
  drive.writeFile("ONE/A.TXT");
  drive.writeFile("TWO/B.TXT");
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\ONE", "*.*", false));
  // Changes the mode by hand to show that the next read sets it back.
  listing.mode = LISTING_ARCHIVE;
  ASSERT_TRUE(ReadListing(listing, "T:\\TWO", "*.*", false));
  EXPECT_EQ(Names(listing), "..|B.TXT");
  EXPECT_EQ(listing.mode, LISTING_DIRECTORY);
  EXPECT_EQ(listing.notBusy, 1);
  unsigned current = 0;
  _dos_getdrive(&current);
  // DOS counts drives from 1 for A, which makes T number 20.
  EXPECT_EQ(current, static_cast<unsigned>('T' - 'A' + 1));
  char cwd[DOS_PATH_SIZE];
  // Drive 0 stands for the current drive, so this relies on the read having made T: current.
  ASSERT_EQ(_dos_getdcwd(0, cwd, sizeof cwd), 0u);
  EXPECT_STREQ(cwd, "T:\\TWO");
}

// Whatever the host calls a file, its entry must carry a name that is not empty, fits the buffer
// and consists of whole CP932 characters. The four files cover a character without a CP932 form,
// bytes that are not UTF-8, and two names of 255 bytes on the host.
TEST_F(ReadListingTest, HostNamesWithoutACp932FormComeAsValidNames) {
  drive.makeDir("N");
  drive.writeFile("N/\xF0\x9F\x98\x80.txt");  // an emoji
  drive.writeFile("N/bad\xFF\xFE.txt");         // not UTF-8 at all
  std::string longAscii(251, 'L');
  drive.writeFile("N/" + longAscii + ".TXT");   // 255 bytes
  std::string longKana;
  for (int i = 0; i < 85; ++i) longKana += u8"ア";  // 255 bytes of UTF-8
  drive.writeFile("N/" + longKana);
  Listing listing;
  ASSERT_TRUE(ReadListing(listing, "T:\\N", "*.*", false));
  EXPECT_EQ(listing.entryCount, 4);
  for (EntryNode* node = listing.head()->next; node; node = node->next) {
    const FileEntry& e = node->entry;
    size_t length = std::strlen(e.name);
    EXPECT_GT(length, 0u);
    EXPECT_LE(length, 261u);
    std::string utf8;
    // An exact conversion back to UTF-8 shows that no name ends in half of a two-byte character.
    EXPECT_EQ(Cp932ToUtf8(std::string_view(e.name, length), utf8), TextConversion::Exact) << utf8;
    EXPECT_LE(std::strlen(e.stem), length);
    // The extension starts at most one byte, the dot, behind the end of the stem.
    EXPECT_LE(static_cast<size_t>(e.extOffset), std::strlen(e.stem) + 1);
  }
  EXPECT_NE(Find(listing, longAscii + ".TXT"), nullptr);
  const FileEntry* kana = Find(listing, sj(longKana));
  ASSERT_NE(kana, nullptr);
  // Each kana takes 3 bytes in UTF-8 but 2 in CP932, so 85 of them shrink from 255 to 170 bytes.
  EXPECT_EQ(std::strlen(kana->stem), 170u);
  EXPECT_STREQ(kana->ext(), "");
}

TEST_F(ReadListingTest, ABadDriveShowsItsBoxAndKeepsTheListing) {
  SandboxDrive gone('U');
  // U: was set up like T:, but its folder on the host is removed before the read.
  fs::remove_all(gone.host());
  Listing listing;
  Prefill(listing);
  EXPECT_FALSE(ReadListing(listing, "U:\\WORK", "*.*", false));
  ExpectPrefilled(listing);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, sj(u8"ドライブが正しくありません\n  U:\\WORK"));
  EXPECT_EQ(boxes[0].caption, "Error!");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  // Emptied so that the size check below counts the box of the second path alone. That path fails
  // because 9 is no drive letter.
  boxes.clear();
  EXPECT_FALSE(ReadListing(listing, "9:\\", "*.*", false));
  ExpectPrefilled(listing);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(ReadListingTest, AReadInProgressRefusesASecondOne) {
  drive.writeFile("A.TXT");
  Listing listing;
  Prefill(listing);
  // Zero marks a read as running. The second read is then refused without a box, unlike one with a
  // bad drive.
  listing.notBusy = 0;
  EXPECT_FALSE(ReadListing(listing, "T:\\", "*.*", false));
  // Set back by hand because ExpectPrefilled also expects the listing to be free.
  listing.notBusy = 1;
  ExpectPrefilled(listing);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadListingTest, APathThatIsNoDirectoryKeepsTheListing) {
  drive.writeFile("A.LZH", "not an archive");
  // The drive is good in both cases, once with a file and once with nothing at the path. Such a
  // read fails quietly, so the caller gets just the return value.
  for (const char* path : {"T:\\A.LZH", "T:\\GONE"}) {
    Listing listing;
    Prefill(listing);
    EXPECT_FALSE(ReadListing(listing, path, "*.*", false)) << path;
    ExpectPrefilled(listing);
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(ReadListingTest, AFolderThatCannotBeReadShowsABoxAndKeepsTheListing) {
  drive.makeDir("LOCKED");
  drive.writeFile("LOCKED/A.TXT");
  // Root reads any folder, so the read runs in a child process under an
  // ordinary user id; the sandbox itself must stay reachable for it.
  ASSERT_EQ(chmod(drive.host().c_str(), 0755), 0);
  // Mode 0 takes the rights from the owner as well, but does not stop root.
  ASSERT_EQ(chmod(drive.hostPath("LOCKED").c_str(), 0), 0);
  // EXPECT_EXIT runs the block in a child process, whose memory the parent does not see, so the
  // result comes back as an exit code: 10 if the user id could not be changed, 11 if the read
  // succeeded, 12 if the listing changed, 13 if the box was wrong. The group is changed first,
  // since the process may no longer do that once it has given up root. _exit ends the child
  // without running destructors, so it does not take down the sandbox that the parent still uses.
  EXPECT_EXIT(
      {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Listing listing;
        Prefill(listing);
        if (ReadListing(listing, "T:\\LOCKED", "*.*", false)) _exit(11);
        if (Names(listing) != "KEEP.ME" || listing.entryCount != 41 || listing.mode != LISTING_ARCHIVE ||
            listing.notBusy != 1)
          _exit(12);
        if (boxes.size() != 1 || boxes[0].text != sj(u8"ディレクトリを読めません\n  T:\\LOCKED") ||
            boxes[0].caption != "Error!" || boxes[0].type != static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION))
          _exit(13);
        _exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  // Gives the owner access again, without which the folder's content could not be deleted by an
  // ordinary user.
  chmod(drive.hostPath("LOCKED").c_str(), 0755);
}

}  // namespace
