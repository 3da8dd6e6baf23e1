// Find first / find next: inclusive attribute masks, "." and "..", the volume
// label, patterns, links and special files, nested and abandoned enumerations.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using dostest::FindAll;
using dostest::Found;
using dostest::Names;

// Using a set drops order and repeats, so callers test membership only. Tests that care about
// order or count use the vector from Names directly.
std::set<std::string> NameSet(const std::string& pattern, unsigned mask) {
  std::vector<std::string> names = Names(pattern, mask);
  return {names.begin(), names.end()};
}

// Binding an AF_UNIX socket creates an entry in the file system, and that entry outlives the
// descriptor, so the socket can be closed at once. A failed ASSERT here returns from this helper
// only.
void MakeSocket(const std::string& path) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The strict comparison leaves at least one byte of the zeroed sun_path after the copy, which
  // ends the path. A path that fills the array fails here.
  ASSERT_LT(path.size(), sizeof address.sun_path);
  std::copy(path.begin(), path.end(), address.sun_path);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A folder with one entry of every kind the masks tell apart.
class FindMasks : public ::testing::Test {
 protected:
  // Entries are made first, because the attribute calls name existing ones. PLAIN.TXT, .dotfile,
  // FOLDER, FIFO and SOCKET get no attribute call: whatever bits they report must come from their
  // name or type.
  void SetUp() override {
    drive.makeDir("SUB");
    drive.writeFile("SUB/PLAIN.TXT");
    drive.writeFile("SUB/.dotfile");
    drive.writeFile("SUB/HIDDEN.TXT");
    drive.writeFile("SUB/SYSTEM.SYS");
    drive.writeFile("SUB/BOTH.SYS");
    drive.writeFile("SUB/READONLY.TXT");
    drive.writeFile("SUB/ARCHIVE.TXT");
    drive.makeDir("SUB/FOLDER");
    drive.makeDir("SUB/HIDDIR");
    ASSERT_EQ(mkfifo(drive.hostPath("SUB/FIFO").c_str(), 0644), 0);
    MakeSocket(drive.hostPath("SUB/SOCKET"));
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\HIDDEN.TXT").c_str(), _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\SYSTEM.SYS").c_str(), _A_SYSTEM), 0u);
    // With two bits set, this file appears only when the mask holds both. Mask 0x02 or 0x04 alone
    // leaves it out, 0x06 shows it.
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\BOTH.SYS").c_str(), _A_SYSTEM | _A_HIDDEN), 0u);
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\READONLY.TXT").c_str(), _A_RDONLY), 0u);
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\ARCHIVE.TXT").c_str(), _A_ARCH), 0u);
    ASSERT_EQ(_dos_setfileattr(drive.dos("SUB\\HIDDIR").c_str(), _A_HIDDEN), 0u);
  }
  // GoogleTest builds a new fixture object for each test, so each one starts with its own drive.
  SandboxDrive drive{'T'};
};

TEST_F(FindMasks, HiddenSystemAndDirectoryEntriesNeedTheirBits) {
  const std::set<std::string> plain = {"PLAIN.TXT", "READONLY.TXT", "ARCHIVE.TXT"};
  // Takes its set by value, so adding the plain names never alters the caller's list or `plain`.
  auto with = [&](std::set<std::string> more) {
    more.insert(plain.begin(), plain.end());
    return more;
  };
  // An entry is listed when each hidden, system and directory bit it carries is in the mask.
  // HIDDIR carries 0x12, so mask 0x10 lists FOLDER without it, and 0x12 lists both. Entries with
  // none of these bits are expected in every row.
  const struct {
    unsigned mask;
    std::set<std::string> names;
  } cases[] = {
      {0x00, plain},
      {_A_RDONLY | _A_ARCH, plain},  // these bits never narrow or widen a find
      {_A_HIDDEN, with({".dotfile", "HIDDEN.TXT"})},
      {_A_SYSTEM, with({"SYSTEM.SYS", "FIFO", "SOCKET"})},
      {_A_HIDDEN | _A_SYSTEM, with({".dotfile", "HIDDEN.TXT", "SYSTEM.SYS", "BOTH.SYS", "FIFO", "SOCKET"})},
      {_A_SUBDIR, with({".", "..", "FOLDER"})},
      {_A_SUBDIR | _A_HIDDEN, with({".", "..", "FOLDER", "HIDDIR", ".dotfile", "HIDDEN.TXT"})},
      {0x3F, with({".", "..", "FOLDER", "HIDDIR", ".dotfile", "HIDDEN.TXT", "SYSTEM.SYS", "BOTH.SYS", "FIFO", "SOCKET"})},
      {_A_SUBDIR | _A_VOLID, with({".", "..", "FOLDER"})},  // 0x08 with other bits is ignored
  };
  // The mask is printed in decimal, so a failure of the 0x3F row reads "mask 63".
  for (const auto& c : cases) EXPECT_EQ(NameSet(drive.dos("SUB\\*.*"), c.mask), c.names) << "mask " << c.mask;
}

TEST_F(FindMasks, ResultsCarryTheirAttributeBytes) {
  // Comparing whole maps also catches an entry that should not be there. Mask 0xFF holds every
  // attribute bit used here, so nothing is filtered out, and a newly written file is expected to
  // report 0, without the archive bit.
  const std::map<std::string, unsigned> expected = {
      {".", _A_SUBDIR},
      {"..", _A_SUBDIR},
      {"PLAIN.TXT", 0},
      {".dotfile", _A_HIDDEN},
      {"HIDDEN.TXT", _A_HIDDEN},
      {"SYSTEM.SYS", _A_SYSTEM},
      {"BOTH.SYS", _A_SYSTEM | _A_HIDDEN},
      {"READONLY.TXT", _A_RDONLY},
      {"ARCHIVE.TXT", _A_ARCH},
      {"FOLDER", _A_SUBDIR},
      {"HIDDIR", _A_SUBDIR | _A_HIDDEN},
      {"FIFO", _A_SYSTEM},
      {"SOCKET", _A_SYSTEM},
  };
  std::map<std::string, unsigned> got;
  for (const Found& f : FindAll(drive.dos("SUB\\*.*"), 0xFF)) got[f.name] = f.attrib;
  EXPECT_EQ(got, expected);
}

TEST_F(FindMasks, DotEntriesComeFirstInSubfoldersAndNeverInARoot) {
  std::vector<std::string> names = Names(drive.dos("SUB\\*.*"), 0x3F);
  // Stops the test before names[0] and names[1] could index past the end of a short list.
  ASSERT_GE(names.size(), 2u);
  EXPECT_EQ(names[0], ".");
  EXPECT_EQ(names[1], "..");
  EXPECT_EQ(std::count(names.begin(), names.end(), "."), 1);
  std::vector<std::string> root = Names(drive.dos("*.*"), 0x3F);
  // A root holding one folder must give exactly one name. Comparing the whole list proves that
  // neither dot entry was added, although the mask would admit them.
  EXPECT_EQ(root, std::vector<std::string>{"SUB"});
  // Patterns with letters do not match the dot entries.
  EXPECT_EQ(NameSet(drive.dos("SUB\\F*"), 0x10), (std::set<std::string>{"FOLDER"}));
}

// `error` receives the answer of the first find call and is overwritten by each lookup. An exact
// name that is absent or masked out gives "file not found", a missing folder gives "path not
// found", and a wildcard without matches gives "no more files".
TEST_F(FindMasks, ExactNamesAreLookupsThatHonourTheMask) {
  unsigned error = 0;
  // The name is typed in lower case but comes back in the spelling stored on the host.
  EXPECT_EQ(Names(drive.dos("SUB\\hidden.txt"), 0x02, &error), std::vector<std::string>{"HIDDEN.TXT"});
  EXPECT_EQ(error, 0u);
  // The file exists, but a hidden entry outside the mask is answered just like a missing one.
  Names(drive.dos("SUB\\HIDDEN.TXT"), 0x00, &error);
  EXPECT_EQ(error, (unsigned)ERROR_FILE_NOT_FOUND);
  Names(drive.dos("SUB\\NOPE.TXT"), 0xFF, &error);
  EXPECT_EQ(error, (unsigned)ERROR_FILE_NOT_FOUND);
  Names(drive.dos("NOPE\\*.*"), 0xFF, &error);
  EXPECT_EQ(error, (unsigned)ERROR_PATH_NOT_FOUND);
  Names(drive.dos("SUB\\*.XYZ"), 0xFF, &error);
  EXPECT_EQ(error, (unsigned)ERROR_NO_MORE_FILES);
  EXPECT_EQ(Names(drive.dos("SUB\\FOLDER"), 0x10), std::vector<std::string>{"FOLDER"});
  // The parent entry is found under the name "..", not under the name of the folder it leads to.
  EXPECT_EQ(Names(drive.dos("SUB\\.."), 0x10), std::vector<std::string>{".."});
}

TEST(FindLabel, VolumeLabelOnlyWithMaskEightInARoot) {
  SandboxDrive drive('T');  // labelled "SANDBOX"
  drive.makeDir("SUB");
  drive.writeFile("FILE.TXT");
  // The mask must be exactly 0x08 to ask for the label. FILE.TXT and SUB are in this root too, yet
  // the label is the single result.
  std::vector<Found> label = FindAll(drive.dos("*.*"), _A_VOLID);
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].name, "SANDBOX");
  EXPECT_EQ(label[0].attrib, (unsigned)_A_VOLID);
  unsigned error = 0;
  Names(drive.dos("SUB\\*.*"), _A_VOLID, &error);
  EXPECT_EQ(error, (unsigned)ERROR_NO_MORE_FILES) << "no label in a subfolder";
  // Adding the directory bit makes 0x18, which turns this back into an ordinary find: the folder
  // and the file appear and the label does not.
  EXPECT_EQ(NameSet(drive.dos("*.*"), _A_VOLID | _A_SUBDIR), (std::set<std::string>{"SUB", "FILE.TXT"}));

  // U: shares the host folder of T:, so the label is what sets the two drives apart in these
  // lookups.
  ASSERT_TRUE(HostMapDrive('U', drive.host(), DriveKind::Removable, ""));
  Names("U:\\*.*", _A_VOLID, &error);
  EXPECT_EQ(error, (unsigned)ERROR_NO_MORE_FILES) << "a drive without a label";
  // Mapping a letter that is already in use replaces its label, with no unmapping in between.
  ASSERT_TRUE(HostMapDrive('U', drive.host(), DriveKind::Removable, u8"データ"));
  EXPECT_EQ(Names("U:\\*.*", _A_VOLID), std::vector<std::string>{sj(u8"データ")});
  // The test mapped U: itself, so it also takes the mapping away.
  HostMapDrive('U', "", DriveKind::None);
}

TEST(FindRoot, ABareRootCannotBeFound) {
  SandboxDrive drive('T');
  unsigned error = 0;
  // A root path has no last name to search for, which makes it a path error rather than an empty
  // result.
  Names("T:\\", 0x3F, &error);
  EXPECT_EQ(error, (unsigned)ERROR_PATH_NOT_FOUND);
  unsigned attrib = 0;
  ASSERT_EQ(_dos_getfileattr("T:\\", &attrib), 0u);
  EXPECT_EQ(attrib, (unsigned)_A_SUBDIR) << "a root still reports a directory";
}

TEST(FindPatterns, WildcardsFollowMsDos) {
  SandboxDrive drive('T');
  for (const char* name : {"README", "READ.ME", "A.TXT", "ab.txt", "archive.tar.gz", "kov_1.pos", "kov_22.pos"})
    drive.writeFile(name);
  // In cp932 the second byte of 表 is 0x5C, the code of the backslash, so matching byte by byte
  // could take it for a separator.
  drive.writeFile(u8"表.TXT");
  drive.writeFile(u8"表示.TXT");
  // "*.*" also matches README, which has no dot, while "*." matches only names without an
  // extension. "?" stands for one character, so "?.TXT" takes A.TXT but not ab.txt, and letter
  // case is ignored.
  const struct {
    std::string pattern;
    std::set<std::string> names;
  } cases[] = {
      {"*.*", {"README", "READ.ME", "A.TXT", "ab.txt", "archive.tar.gz", "kov_1.pos", "kov_22.pos", sj(u8"表.TXT"), sj(u8"表示.TXT")}},
      {"*.txt", {"A.TXT", "ab.txt", sj(u8"表.TXT"), sj(u8"表示.TXT")}},
      {"*.", {"README"}},
      {"READ*.*", {"README", "READ.ME"}},
      {"README.*", {"README"}},
      {"?.TXT", {"A.TXT", sj(u8"表.TXT")}},  // one double-byte character is one "?"
      {"*.gz", {"archive.tar.gz"}},          // "*" spans dots
      {"kov_*.pos", {"kov_1.pos", "kov_22.pos"}},
      {sj(u8"表*"), {sj(u8"表.TXT"), sj(u8"表示.TXT")}},
  };
  for (const auto& c : cases) EXPECT_EQ(NameSet(drive.dos(c.pattern), 0), c.names) << c.pattern;
}

TEST(FindLinks, FileLinksActAsTheFileFolderLinksAsMarkedFoldersDanglingOnesAsMarkedFiles) {
  SandboxDrive drive('T');
  drive.writeFile("TARGET.TXT", "twelve bytes");
  drive.makeDir("DIR");
  drive.writeFile("DIR/INSIDE.TXT");
  // The hidden bit goes on the folder itself, so finding it on DIRLINK later shows that the link
  // reports its target's stored bits.
  ASSERT_EQ(_dos_setfileattr(drive.dos("DIR").c_str(), _A_HIDDEN), 0u);
  // Relative link texts are resolved from the folder that holds the link, here the root of the
  // drive.
  ASSERT_EQ(symlink("TARGET.TXT", drive.hostPath("FILELINK").c_str()), 0);
  ASSERT_EQ(symlink("DIR", drive.hostPath("DIRLINK").c_str()), 0);
  ASSERT_EQ(symlink("MISSING", drive.hostPath("DANGLING").c_str()), 0);
  std::map<std::string, Found> got;
  for (const Found& f : FindAll(drive.dos("*.*"), 0x3F)) got[f.name] = f;
  // Five entries are TARGET.TXT, DIR and the three links. The count is checked first because
  // indexing a map with a missing name would insert a blank result.
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got["FILELINK"].attrib, 0u);
  EXPECT_EQ(got["FILELINK"].size, 12u);
  // A linked folder is the folder (its stored bits too), marked as a link.
  EXPECT_EQ(got["DIRLINK"].attrib, (unsigned)(_A_SUBDIR | _A_HIDDEN | _A_LINK));
  EXPECT_EQ(got["DIRLINK"].size, 0u);
  EXPECT_EQ(got["DANGLING"].attrib, (unsigned)_A_LINK);
  EXPECT_EQ(got["DANGLING"].size, 0u);
  // Without _A_SUBDIR in the mask, a linked folder is left out like a folder.
  EXPECT_EQ(NameSet(drive.dos("*LINK"), 0), (std::set<std::string>{"FILELINK"}));
  // Looked up by name, the same answers.
  EXPECT_EQ(FindAll(drive.dos("DIRLINK"), _A_SUBDIR | _A_HIDDEN).at(0).attrib,
            (unsigned)(_A_SUBDIR | _A_HIDDEN | _A_LINK));
  unsigned attrib = 0;
  ASSERT_EQ(_dos_getfileattr(drive.dos("DIRLINK").c_str(), &attrib), 0u);
  EXPECT_EQ(attrib, (unsigned)(_A_SUBDIR | _A_HIDDEN | _A_LINK));
  ASSERT_EQ(_dos_getfileattr(drive.dos("DANGLING").c_str(), &attrib), 0u);
  EXPECT_EQ(attrib, (unsigned)_A_LINK);
  // A linked folder is entered, and paths through it resolve.
  EXPECT_EQ(Names(drive.dos("DIRLINK\\*.TXT"), 0), std::vector<std::string>{"INSIDE.TXT"});
  ASSERT_EQ(_dos_chdir(drive.dos("DIRLINK").c_str()), 0u);
  // Without a backslash after the colon, the pattern starts from the drive's current folder, which
  // the call above moved through the link.
  EXPECT_EQ(Names(std::string(1, drive.letter()) + ":*.TXT", 0), std::vector<std::string>{"INSIDE.TXT"});
  ASSERT_EQ(_dos_chdir(drive.dos().c_str()), 0u);
  // Deleting a link removes the link only.
  ASSERT_EQ(_dos_delete(drive.dos("FILELINK").c_str()), 0u);
  EXPECT_EQ(drive.readFile("TARGET.TXT"), "twelve bytes");
  ASSERT_EQ(_dos_delete(drive.dos("DANGLING").c_str()), 0u);
  EXPECT_FALSE(drive.exists("DANGLING"));
}

TEST(FindLinks, RemovingALinkedFolderRemovesTheLinkAndCopyingItCopiesTheLink) {
  SandboxDrive drive('T');
  drive.makeDir("DIR");
  drive.writeFile("DIR/INSIDE.TXT", "kept");
  ASSERT_EQ(symlink("DIR", drive.hostPath("DIRLINK").c_str()), 0);
  // This link leads out of the drive to the host's own root, so removing it must never reach past
  // the link.
  ASSERT_EQ(symlink("/", drive.hostPath("ROOTLINK").c_str()), 0);

  ASSERT_EQ(_dos_copylink(drive.dos("DIRLINK").c_str(), drive.dos("COPY").c_str()), 0u);
  char text[64] = {};
  // readlink writes no terminator. The zeroed buffer and the spared last byte supply it. The
  // result 3 is the length of "DIR", so the link's text was copied as it stands, still relative.
  ASSERT_EQ(readlink(drive.hostPath("COPY").c_str(), text, sizeof text - 1), 3);
  EXPECT_STREQ(text, "DIR");
  // An existing destination is refused, not replaced. The next call is refused for another reason:
  // its source is a real folder, not a link.
  EXPECT_EQ(_dos_copylink(drive.dos("ROOTLINK").c_str(), drive.dos("COPY").c_str()), (unsigned)ERROR_FILE_EXISTS);
  EXPECT_EQ(_dos_copylink(drive.dos("DIR").c_str(), drive.dos("NEW").c_str()), (unsigned)ERROR_INVALID_FUNCTION);
  EXPECT_FALSE(drive.exists("NEW"));

  // A non-empty folder behind the link does not stop the link going.
  ASSERT_EQ(_dos_rmdir(drive.dos("DIRLINK").c_str()), 0u);
  // A link to a folder can be removed by the delete call as well as by the rmdir call.
  ASSERT_EQ(_dos_delete(drive.dos("COPY").c_str()), 0u);
  ASSERT_EQ(_dos_rmdir(drive.dos("ROOTLINK").c_str()), 0u);
  EXPECT_EQ(drive.readFile("DIR/INSIDE.TXT"), "kept");
  struct stat info;
  // lstat examines the link itself, so a failure means the entry is gone, whatever became of its
  // target.
  EXPECT_NE(lstat(drive.hostPath("DIRLINK").c_str(), &info), 0);
  EXPECT_NE(lstat(drive.hostPath("ROOTLINK").c_str(), &info), 0);
  EXPECT_EQ(lstat("/", &info), 0);
}

TEST(FindEnumerations, NestedEnumerationsAreIndependentAndCopiesResume) {
  SandboxDrive drive('T');
  for (const char* dir : {"A", "B", "C"}) {
    drive.makeDir(dir);
    for (const char* file : {"1", "2", "3"}) drive.writeFile(std::string(dir) + "/" + file);
  }
  std::multiset<std::string> seen;
  find_t outer{};
  unsigned r = _dos_findfirst("T:\\*.*", _A_SUBDIR, &outer);
  while (r == 0) {
    find_t saved = outer;  // a copy resumes the enumeration later
    // A complete inner enumeration runs between two steps of the outer one, which would lose its
    // place if they shared state.
    for (const std::string& inner : Names(std::string("T:\\") + saved.name + "\\*.*", 0))
      seen.insert(std::string(saved.name) + "\\" + inner);
    r = _dos_findnext(&saved);
    outer = saved;
  }
  EXPECT_EQ(r, (unsigned)ERROR_NO_MORE_FILES);
  EXPECT_EQ(outer.handle, nullptr) << "released at its end";
  // Three folders with three files each give 9. The multiset keeps repeats, so a folder visited
  // twice would raise the count.
  EXPECT_EQ(seen.size(), 9u);
  EXPECT_EQ(seen.count("B\\2"), 1u);
}

TEST(FindEnumerations, AbandonedAndFinishedEnumerationsAreSafeToClose) {
  SandboxDrive drive('T');
  for (int i = 0; i < 10; ++i) drive.writeFile("F" + std::to_string(i));
  find_t f{};
  ASSERT_EQ(_dos_findfirst("T:\\*.*", 0, &f), 0u);
  // The copy keeps the handle value after `f` is closed, so the layer must notice that the
  // enumeration behind it has ended.
  find_t copy = f;
  _dos_findclose(&f);
  EXPECT_EQ(f.handle, nullptr);
  EXPECT_EQ(_dos_findnext(&copy), (unsigned)ERROR_NO_MORE_FILES) << "a stale copy ends instead of crashing";
  // This second close meets a null handle and must do nothing harmful.
  _dos_findclose(&f);
  EXPECT_EQ(_dos_findnext(&f), (unsigned)ERROR_NO_MORE_FILES);
}

TEST(FindLargeFolders, ThreadedMetadataMatchesAnEntryByEntryLookup) {
  SandboxDrive drive('T');
  const int count = 2000;
  // Sizes cycle from 0 to 16 bytes, so neighbours differ: F16 has 16 bytes, F17 none and F18 one.
  // Metadata attached to the wrong entry then shows as a size mismatch.
  for (int i = 0; i < count; ++i) drive.writeFile("F" + std::to_string(i) + ".DAT", std::string(i % 17, 'x'));
  for (int i = 0; i < count; i += 100)
    ASSERT_EQ(_dos_setfileattr(drive.dos("F" + std::to_string(i) + ".DAT").c_str(), _A_HIDDEN | _A_ARCH), 0u);
  std::vector<Found> all = FindAll(drive.dos("*.*"), 0x3F);
  ASSERT_EQ(all.size(), (size_t)count);
  for (const Found& f : all) {
    std::vector<Found> one = FindAll(drive.dos(f.name), 0x3F);
    ASSERT_EQ(one.size(), 1u) << f.name;
    EXPECT_EQ(one[0].attrib, f.attrib) << f.name;
    EXPECT_EQ(one[0].size, f.size) << f.name;
    EXPECT_EQ(one[0].date, f.date) << f.name;
    EXPECT_EQ(one[0].time, f.time) << f.name;
  }
  // Every hundredth file was hidden, 20 in all, so 1980 remain. The archive bit plays no part in
  // this.
  EXPECT_EQ(FindAll(drive.dos("*.*"), 0).size(), (size_t)(count - count / 100)) << "hidden ones left out";
}

TEST(FindDates, ModificationTimesInMsDosFormClamped) {
  SandboxDrive drive('T');
  auto stamp = [&](const char* name, int year, int month, int day, int hour, int minute, int second) {
    drive.writeFile(name);
    struct tm local {};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime decide whether summer time applies. The fields are local time, so the expected
    // values hold in any time zone.
    local.tm_isdst = -1;
    struct timespec times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drive.hostPath(name).c_str(), times, 0), 0);
  };
  stamp("MID", 2001, 9, 17, 13, 45, 31);
  stamp("EARLY", 1975, 6, 1, 12, 0, 0);
  stamp("LATE", 2150, 1, 1, 0, 0, 0);
  std::map<std::string, std::pair<WORD, WORD>> got;
  for (const Found& f : FindAll(drive.dos("*.*"), 0)) got[f.name] = {f.date, f.time};
  // The year from 1980 sits above bit 9, the month above bit 5 and the day below: 21, 9 and 17
  // pack to 11057.
  EXPECT_EQ(got["MID"].first, ((2001 - 1980) << 9) | (9 << 5) | 17);
  // Seconds are stored in steps of two, so 31 becomes 15 and would read back as 30.
  EXPECT_EQ(got["MID"].second, (13 << 11) | (45 << 5) | (31 / 2));
  // 1975 lies before the first year the format can hold, so date and time both become the start of
  // 1 January 1980.
  EXPECT_EQ(got["EARLY"], std::make_pair(WORD((0 << 9) | (1 << 5) | 1), WORD(0)));
  // Seven bits of year end at 1980 + 127 = 2107, so 2150 becomes 31 December 2107, 23:59:58, the
  // last moment that can be stored.
  EXPECT_EQ(got["LATE"], std::make_pair(WORD((127 << 9) | (12 << 5) | 31), WORD((23 << 11) | (59 << 5) | 29)));
}

}  // namespace
