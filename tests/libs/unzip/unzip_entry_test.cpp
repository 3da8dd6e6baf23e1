// UNZIP.DLL through its exported entry points: the calls the program makes,
// extraction of the shared fixtures, and every kind of bad input.
#include "unzip_test_support.h"
#include "support/small_tmpfs.h"

#include "archiver/archiver_api.h"
#include "common/crc.h"
#include "win16/dos.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace {

// Runs the UNZIP.DLL entry points against archives copied onto a sandbox drive and judges them by
// result code, message text and what then lies on the host disk. Each test gets a freshly loaded
// library object and its own drive T. Most tests copy a fixture, build a command line through
// Extract, and compare the resulting tree with literal paths or with the kCp932Members table.
// Commands name files in DOS form and cp932, while the checks on the host use UTF-8 paths, so a
// wrong name conversion shows up as a missing file.
class UnzipEntry : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test calls through the entry
  // pointers, which stay null when the library did not load. The loader's own reason is printed.
  void SetUp() override { ASSERT_NE(dll.handle, nullptr) << dlerror(); }

  // Extracts with `command` + " " + archive + " " + target [+ names].
  int Extract(const std::string& command, const std::string& archive, const std::string& target,
              const std::string& names = "", std::string* text = nullptr) {
    // The parts are joined with single blanks and nothing is quoted here. A caller whose path or
    // member name holds a blank has to pass the quotes as part of the string.
    std::string line = command + " " + archive + " " + target;
    // An empty list adds nothing, not even a trailing blank, and the command then asks for all
    // members.
    if (!names.empty()) line += " " + names;
    return dll.Run(line, text);
  }

  // Searches the whole drive, so a temporary file left beside the archive is found as well as one
  // in the target folder.
  bool NoTemporaryFilesLeft() { return TemporaryFilesBelow(drive.host()).empty(); }

  // Members are destroyed in reverse order: the drive goes first, while the library object still
  // exists.
  UnzipDll dll;
  SandboxDrive drive{'T'};
};

// What one member has to look like on disk. Folder paths end in "/" and carry size and CRC 0,
// which are not checked for them.
struct ExpectedMember {
  const char* path;  // UTF-8
  bool directory;
  uint32_t size;
  uint32_t crc;
  // Date in the high 16 bits, time in the low 16. For 0x285d528f the date 0x285d is year 20 after
  // 1980, month 2, day 29, and the time 0x528f is 10 h, 20 min and 15 two-second units: 2000-02-29
  // 10:20:30.
  uint32_t dosDateTime;
};

// From the fixture's manifest.
const ExpectedMember kCp932Members[] = {
    {u8"日本語ファイル.txt", false, 4668, 0x241a0f5f, 0x28210000},
    {u8"表示/", true, 0, 0x00000000, 0x2b2955d4},
    {u8"表示/ソース一覧.txt", false, 1090, 0xbce1a8a9, 0x279fbf7d},
    {u8"sub/", true, 0, 0x00000000, 0x2b2955d4},
    {u8"sub/empty.dat", false, 0, 0x00000000, 0x66a63905},
    {u8"sub/deep/", true, 0, 0x00000000, 0x2b2955d4},
    {u8"sub/deep/level3.txt", false, 84, 0xd9cd0495, 0x785d6000},
    {u8"emptydir/", true, 0, 0x00000000, 0x2b2955d4},
    {u8"readonly.txt", false, 10, 0xfca84d94, 0x285d528f},
    {u8".hidden_unix", false, 15, 0x8ebd1416, 0x3d4a5145},
    {u8"zeros_256KiB.bin", false, 262144, 0xe20eea22, 0x46cf79e7},
};

// Checks every row of the table below the given folder. The ASSERT lines leave only this helper,
// so after a missing file the remaining rows go unchecked while the calling test carries on.
void ExpectMembersExtracted(const SandboxDrive& drive, const std::string& folder) {
  for (const ExpectedMember& m : kCp932Members) {
    std::string path = drive.hostPath(folder + "/" + m.path);
    struct stat st;
    // lstat does not follow a link in the last part of the path, so a symbolic link standing where
    // a file belongs fails the regular-file check below.
    ASSERT_EQ(lstat(path.c_str(), &st), 0) << m.path;
    if (m.directory) {
      EXPECT_TRUE(S_ISDIR(st.st_mode)) << m.path;
    } else {
      // Fatal, so that the content is read only from a regular file.
      ASSERT_TRUE(S_ISREG(st.st_mode)) << m.path;
      std::string data = ReadHostFile(path);
      EXPECT_EQ(data.size(), m.size) << m.path;
      EXPECT_EQ(Crc32(data.data(), data.size()), m.crc) << m.path;
    }
    // Folders are compared too. Creating a file inside a folder changes the folder's own time, so
    // this holds only if folder dates are set after their contents are written.
    EXPECT_EQ(HostDosDateTime(path), m.dosDateTime) << m.path;
  }
}

}  // namespace

// Looks at the pointers bound by name when the library was loaded; a name that is not exported
// would leave its pointer null. These checks are fatal because the calls further down go through
// the pointers.
TEST_F(UnzipEntry, ExportsTheEntryPointsTheProgramLooksUp) {
  ASSERT_NE(dll.UnZip, nullptr);
  ASSERT_NE(dll.UnZipGetVersion, nullptr);
  ASSERT_NE(dll.UnZipGetRunning, nullptr);
  ASSERT_NE(dll.UnZipSetBackGroundMode, nullptr);
  ASSERT_NE(dll.UnZipGetBackGroundMode, nullptr);
  ASSERT_NE(dll.UnZipCheckArchive, nullptr);
  ASSERT_NE(dll.UnZipConfigDialog, nullptr);
  EXPECT_EQ(dll.UnZipGetVersion(), 65);
  EXPECT_FALSE(dll.UnZipGetRunning());
  // Setting the mode reports success as a true value, even when the mode being set is FALSE; the
  // next call reads the mode back.
  EXPECT_TRUE(dll.UnZipSetBackGroundMode(FALSE));
  EXPECT_FALSE(dll.UnZipGetBackGroundMode());
  // Only the program's own names are exported.
  EXPECT_EQ(dlsym(dll.handle, "RunZipCommand"), nullptr);
}

// Five inputs, each tried in modes 0 and 1, which must agree. NONE.ZIP is never written and stands
// for a missing file.
TEST_F(UnzipEntry, CheckArchiveAcceptsOnlyReadableZips) {
  CopyFixture(drive, "infozip_cp932.zip", "GOOD.ZIP");
  CopyFixture(drive, "truncated.zip", "CUT.ZIP");
  // Starts with the two letters that open ZIP records but holds no record, so a check of the first
  // bytes alone would wrongly accept it.
  drive.writeFile("TEXT.ZIP", "PK but not really a zip file");
  drive.writeFile("EMPTY.ZIP", "");
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {{"GOOD.ZIP", true}, {"CUT.ZIP", false}, {"TEXT.ZIP", false}, {"EMPTY.ZIP", false}, {"NONE.ZIP", false}};
  for (const Case& c : cases) {
    for (int mode : {0, 1}) {
      // Only zero against non-zero is compared, since the call answers as a truth value.
      EXPECT_EQ(dll.UnZipCheckArchive(drive.dos(c.name).c_str(), mode) != 0, c.accepted) << c.name << " " << mode;
    }
  }
}

// For a listing of n bytes, a buffer of n must fail because the closing zero byte has no room, and
// n + 1 must succeed. The pair pins the limit to the exact byte.
TEST_F(UnzipEntry, TheListingGrowsWithTheProgramsBufferLoop) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  std::string command = "-v " + drive.dos("A.ZIP");
  std::string expected = ReadHostFile(ZipFixture("infozip_cp932.zip.v50.txt"));
  // Too small: non-zero, so the program grows the buffer and runs again.
  std::vector<char> small(expected.size());
  EXPECT_NE(dll.UnZip(command.c_str(), small.data(), static_cast<DWORD>(small.size())), 0);
  std::vector<char> exact(expected.size() + 1);
  EXPECT_EQ(dll.UnZip(command.c_str(), exact.data(), static_cast<DWORD>(exact.size())), 0);
  // Built from a C string, so the text is taken up to its first zero byte; a stray zero inside the
  // listing would show as a shorter string.
  EXPECT_EQ(std::string(exact.data()), expected);
  // No buffer at all: the text goes nowhere.
  EXPECT_EQ(dll.UnZip(command.c_str(), nullptr, 0), 0);
}

// The full round trip: all eleven rows of the table are checked after a first extraction and again
// after a "-u" run that has nothing to write.
TEST_F(UnzipEntry, ExtractsEveryMemberWithItsBytesNamesAndDates) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  std::string text;
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\"), "", &text), 0) << text;
  ExpectMembersExtracted(drive, "OUT");
  EXPECT_TRUE(NoTemporaryFilesLeft());
  // Messages name members in cp932, so the UTF-8 literal is converted before the search.
  EXPECT_NE(text.find(sj(u8"表示/ソース一覧.txt")), std::string::npos);
  // A second run with "only when newer" finds every file as new: nothing to do.
  EXPECT_EQ(Extract("-u", drive.dos("A.ZIP"), drive.dos("OUT\\")), ARC_NEWER_EXISTS);
  // Checking again shows that a run which keeps the files also leaves contents and dates, folder
  // dates included, as they were.
  ExpectMembersExtracted(drive, "OUT");
}

TEST_F(UnzipEntry, Utf8NamedMembersAreWrittenUnderTheirCp932Names) {
  CopyFixture(drive, "7z_utf8.zip", "U.ZIP");
  EXPECT_EQ(Extract("-x", drive.dos("U.ZIP"), drive.dos("OUT\\")), 0);
  // The same CRC as this member's row in the table, although it comes from another archive with
  // UTF-8 names.
  EXPECT_EQ(Crc32(ReadHostFile(drive.hostPath(u8"OUT/表示/ソース一覧.txt")).data(), 1090), 0xbce1a8a9u);
  EXPECT_TRUE(drive.exists(u8"OUT/日本語ファイル.txt"));
  // The program names members as they were listed: cp932.
  drive.makeDir("ONE");
  // In cp932 表 is 0x95 0x5C and ソ is 0x83 0x5C, so both end in the byte of a backslash. Code that
  // walks the name byte by byte would see path separators in the middle of characters.
  EXPECT_EQ(Extract("-x", drive.dos("U.ZIP"), drive.dos("ONE\\"), "\"" + sj(u8"表示/ソース一覧.txt") + "\""), 0);
  // The parent folder is made although only the file was named, and no other member is written.
  EXPECT_EQ(PathsBelow(drive.hostPath("ONE")), (std::vector<std::string>{u8"表示/", u8"表示/ソース一覧.txt"}));
}

TEST_F(UnzipEntry, ExtractsOnlyTheListedMembersAndNamesWithBlanks) {
  drive.makeDir("MY DIR");
  CopyFixture(drive, "infozip_cp932.zip", "MY DIR/A B.ZIP");
  std::string text;
  // The quoted target ends in a backslash right before its closing quote, so a backslash must not
  // escape a quote in this command syntax. The list also mixes an unquoted name with backslashes,
  // which has to match a member stored with slashes, a quoted cp932 name and a trailing blank.
  int result = Extract("-x", "\"" + drive.dos("MY DIR\\A B.ZIP") + "\"", "\"" + drive.dos("OUT DIR\\") + "\"",
                       "sub\\deep\\level3.txt \"" + sj(u8"表示/ソース一覧.txt") + "\" ", &text);
  EXPECT_EQ(result, 0) << text;
  // Comparing the complete tree proves both that the two files and their parents exist and that no
  // unlisted member was written.
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT DIR")),
            (std::vector<std::string>{"sub/", "sub/deep/", "sub/deep/level3.txt", u8"表示/", u8"表示/ソース一覧.txt"}));
}

TEST_F(UnzipEntry, AListedNameMissingFromTheArchiveIsReportedAfterTheRest) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  std::string text;
  // The missing name decides the result even though the other file was extracted; the next lines
  // check both halves.
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\"), "readonly.txt NOSUCH.TXT", &text), ARC_NO_FILES);
  EXPECT_TRUE(drive.exists("OUT/readonly.txt"));
  EXPECT_NE(text.find("NOSUCH.TXT"), std::string::npos);
}

TEST_F(UnzipEntry, HostileMemberPathsNeverLeaveTheTarget) {
  CopyFixture(drive, "hand_traversal.zip", "EVIL.ZIP");
  // The target lies one folder below "deep" so that an escape stays visible: "../evil.txt" would
  // land in deep/, inside the drive, where the tree comparison finds it.
  drive.makeDir("deep/OUT");
  std::string text;
  EXPECT_EQ(Extract("-x", drive.dos("EVIL.ZIP"), drive.dos("deep\\OUT\\"), "", &text), ARC_UNSAFE_PATH);
  // The harmless member is still written in full; refusing the others does not stop the run.
  EXPECT_EQ(ReadHostFile(drive.hostPath("deep/OUT/safe.txt")).size(), 5u);
  // Taken from the drive's root, not from the target. It also shows that no "ok/" folder was made
  // for the path that begins inside the target and then climbs out.
  EXPECT_EQ(PathsBelow(drive.host()), (std::vector<std::string>{"EVIL.ZIP", "deep/", "deep/OUT/", "deep/OUT/safe.txt"}));
  // An absolute path would leave the sandbox altogether, where the tree comparison cannot see it.
  EXPECT_NE(access("/tmp/abs_evil.txt", F_OK), 0);
  // Each refused member has to appear in the message text under its stored name.
  for (const char* name : {"../evil.txt", "ok/../../evil2.txt", "/tmp/abs_evil.txt"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(UnzipEntry, ABadCrcLeavesNoFileOfThatMemberAndTheRestIsWritten) {
  CopyFixture(drive, "badcrc.zip", "BAD.ZIP");
  std::string text;
  EXPECT_EQ(Extract("-x", drive.dos("BAD.ZIP"), drive.dos("OUT\\"), "", &text), ARC_BAD_DATA);
  // The CRC is known only after all the data has been unpacked, so a bad member must not remain
  // under its final name.
  EXPECT_FALSE(drive.exists(u8"OUT/日本語ファイル.txt"));
  EXPECT_TRUE(drive.exists("OUT/zeros_256KiB.bin"));
  EXPECT_TRUE(NoTemporaryFilesLeft());
  EXPECT_NE(text.find(sj(u8"日本語ファイル.txt")), std::string::npos);
}

TEST_F(UnzipEntry, ATruncatedArchiveIsReportedAndNothingIsWritten) {
  CopyFixture(drive, "truncated.zip", "CUT.ZIP");
  EXPECT_EQ(Extract("-x", drive.dos("CUT.ZIP"), drive.dos("OUT\\")), ARC_ARCHIVE_TRUNCATED);
  EXPECT_EQ(dll.Run("-v " + drive.dos("CUT.ZIP")), ARC_ARCHIVE_TRUNCATED);
  // Not even the target folder exists: the archive is rejected before anything is created.
  EXPECT_FALSE(drive.exists("OUT"));
  // Data without any ZIP record gets a different code from a ZIP that was cut short.
  drive.writeFile("JUNK.ZIP", std::string(3000, 'x'));
  EXPECT_EQ(Extract("-x", drive.dos("JUNK.ZIP"), drive.dos("OUT\\")), ARC_NOT_ARCHIVE);
}

// Three files cover the three outcomes of the date comparison: older, newer and equal. Each starts
// with a text whose length differs from the member's size, so the size alone tells whether it was
// replaced.
TEST_F(UnzipEntry, OnlyWhenNewerKeepsNewerAndEqualFilesAndReplacesOlderOnes) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  drive.makeDir("OUT/sub/deep");
  // readonly.txt is 2000-02-29 10:20:30 in the archive.
  drive.writeFile("OUT/readonly.txt", "older");
  drive.writeFile("OUT/sub/deep/level3.txt", "newer");
  drive.writeFile("OUT/zeros_256KiB.bin", "same time");
  // Sets access and modification time alike. It has to run after the files are written, because
  // writing gives them the current time.
  auto setTime = [&](const std::string& rel, uint32_t dos) {
    struct timespec times[2] = {{HostTimeFromDosDateTime(dos), 0}, {HostTimeFromDosDateTime(dos), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, drive.hostPath(rel).c_str(), times, 0), 0);
  };
  // The lowest five bits count two-second units, so one step down from 10:20:30 is 10:20:28, the
  // smallest difference a DOS time can express.
  setTime("OUT/readonly.txt", 0x285d528f - 1);     // two seconds older
  setTime("OUT/sub/deep/level3.txt", 0x785d6001);  // two seconds newer
  setTime("OUT/zeros_256KiB.bin", 0x46cf79e7);     // the same
  std::string names = "readonly.txt sub/deep/level3.txt zeros_256KiB.bin";
  // Files were kept: the result says so, though one was written.
  EXPECT_EQ(Extract("-u", drive.dos("A.ZIP"), drive.dos("OUT\\"), names), ARC_NEWER_EXISTS);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt").size(), 10u);
  EXPECT_EQ(drive.readFile("OUT/sub/deep/level3.txt"), "newer");
  EXPECT_EQ(drive.readFile("OUT/zeros_256KiB.bin"), "same time");
  // Always: every one is replaced (readonly.txt is read-only now, as its
  // mode in the archive says, and stays).
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\"), "sub/deep/level3.txt zeros_256KiB.bin"), 0);
  EXPECT_EQ(drive.readFile("OUT/sub/deep/level3.txt").size(), 84u);
  EXPECT_EQ(drive.readFile("OUT/zeros_256KiB.bin").size(), 262144u);
}

// One file that cannot be replaced sets the result code, yet the rest of the archive is still
// extracted.
TEST_F(UnzipEntry, AReadOnlyFileInTheWayIsKeptAndReported) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  drive.makeDir("OUT");
  drive.writeFile("OUT/readonly.txt", "keep me");
  // Linux lets a file be replaced by renaming another over it whatever its own mode is, so the
  // missing write bit has to be noticed by looking at the file.
  chmod(drive.hostPath("OUT/readonly.txt").c_str(), 0444);
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\")), ARC_READONLY_TARGET);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "keep me");
  EXPECT_TRUE(drive.exists("OUT/sub/deep/level3.txt"));
}

TEST_F(UnzipEntry, ExistingNamesAreMatchedIgnoringCaseAsDosDoes) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  drive.makeDir("OUT/SUB");
  drive.writeFile("OUT/READONLY.TXT", "old");
  // 100000000 seconds after 1970 falls in 1973, before the first DOS year 1980, so "-u" finds the
  // member newer and replaces the file.
  struct timespec times[2] = {{100000000, 0}, {100000000, 0}};
  utimensat(AT_FDCWD, drive.hostPath("OUT/READONLY.TXT").c_str(), times, 0);
  EXPECT_EQ(Extract("-u", drive.dos("A.ZIP"), drive.dos("OUT\\"), "readonly.txt sub/empty.dat"), 0);
  // The existing spellings stay: no second "readonly.txt" or "sub/" appears beside the upper-case
  // names, as a case-sensitive host would allow.
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT")), (std::vector<std::string>{"READONLY.TXT", "SUB/", "SUB/empty.dat"}));
  // The old text had 3 bytes and the member has 10, so the upper-case file really received the new
  // content.
  EXPECT_EQ(drive.readFile("OUT/READONLY.TXT").size(), 10u);
}

// One link stands in the place of a file and another in the place of a folder. Writing through the
// first would change OUTSIDE.TXT, and through the second would fill ELSEWHERE.
TEST_F(UnzipEntry, SymbolicLinksAtTheTargetAreReplacedNeverFollowed) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  drive.makeDir("OUT");
  drive.makeDir("ELSEWHERE");
  drive.writeFile("OUTSIDE.TXT", "precious");
  ASSERT_EQ(symlink(drive.hostPath("OUTSIDE.TXT").c_str(), drive.hostPath("OUT/readonly.txt").c_str()), 0);
  ASSERT_EQ(symlink(drive.hostPath("ELSEWHERE").c_str(), drive.hostPath("OUT/sub").c_str()), 0);
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\")), 0);
  EXPECT_EQ(drive.readFile("OUTSIDE.TXT"), "precious");
  EXPECT_TRUE(PathsBelow(drive.hostPath("ELSEWHERE")).empty());
  // The files must now exist as ordinary files in OUT, with the right bytes and dates.
  ExpectMembersExtracted(drive, "OUT");
}

TEST_F(UnzipEntry, FilesBehindALinkedFolderNeverDecideWhatIsWritten) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  drive.makeDir("OUT");
  drive.makeDir("ELSEWHERE");
  // A newer file seen through the link would make "only when newer" keep it.
  drive.writeFile("ELSEWHERE/empty.dat", "outside");
  // The member is dated 0x66a63905, which is 2031-05-06, so a time in 2100 is newer than it.
  struct timespec times[2] = {{4102444800, 0}, {4102444800, 0}};  // 2100-01-01
  utimensat(AT_FDCWD, drive.hostPath("ELSEWHERE/empty.dat").c_str(), times, 0);
  ASSERT_EQ(symlink(drive.hostPath("ELSEWHERE").c_str(), drive.hostPath("OUT/sub").c_str()), 0);
  // Result 0 and not ARC_NEWER_EXISTS: the file behind the link must not count as one that was
  // kept.
  EXPECT_EQ(Extract("-u", drive.dos("A.ZIP"), drive.dos("OUT\\"), "sub/empty.dat"), 0);
  EXPECT_EQ(drive.readFile("ELSEWHERE/empty.dat"), "outside");
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT")), (std::vector<std::string>{"sub/", "sub/empty.dat"}));
}

TEST_F(UnzipEntry, DosAttributesOfMsDosArchivesAreApplied) {
  // Hidden and system have no counterpart among Unix mode bits and need extended attributes, which
  // some file systems lack.
  if (!KeepsStoredAttributes(drive)) GTEST_SKIP() << "no extended attributes on this file system";
  CopyFixture(drive, "hand_dosattrs.zip", "ATTR.ZIP");
  EXPECT_EQ(Extract("-x", drive.dos("ATTR.ZIP"), drive.dos("OUT\\")), 0);
  struct Case {
    const char* path;  // UTF-8
    unsigned attributes;
    uint32_t dosDateTime;
  } cases[] = {
      {u8"日本語ファイル.txt", _A_RDONLY, 0x28210000},
      {"HIDDEN.TXT", _A_HIDDEN | _A_ARCH, 0x279fbf7d},
      {"SYSTEM.SYS", _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH, 0x66a63905},
      {u8"表示/ソース一覧.txt", _A_ARCH, 0x785d6000},
      {u8"表示", _A_SUBDIR, 0x285d6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string dos = sj(c.path);
    // Done after the conversion to cp932. Replacing in the other direction would not work
    // bytewise, because 0x5C does occur as a second byte.
    for (char& ch : dos)
      if (ch == '/') ch = '\\';  // "/" is never a trail byte
    // Compared for equality, so an attribute too many fails as well as one too few.
    EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\" + dos)), c.attributes);
    // Read-only comes last: the time is in place all the same.
    EXPECT_EQ(HostDosDateTime(drive.hostPath(std::string("OUT/") + c.path)), c.dosDateTime);
  }
  EXPECT_EQ(drive.readFile(u8"OUT/日本語ファイル.txt").size(), 4668u);
  // Replacing the read-only file is refused; the others are replaced.
  std::string text;
  // Relies on the first extraction having left read-only files in OUT.
  EXPECT_EQ(Extract("-x", drive.dos("ATTR.ZIP"), drive.dos("OUT\\"), "", &text), ARC_READONLY_TARGET) << text;
}

TEST_F(UnzipEntry, UnixMadeArchivesGiveOnlyTheReadOnlyBitOfTheirMode) {
  // Info-ZIP on Linux: host Unix, the external attributes hold a file mode;
  // readonly.txt has no owner write bit.
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("OUT\\")), 0);
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\readonly.txt")), unsigned{_A_RDONLY});
  // Exactly zero: not even the archive bit may be derived from a Unix mode.
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub\\empty.dat")), 0u);
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub")), unsigned{_A_SUBDIR});
}

TEST_F(UnzipEntry, AMissingTargetFolderIsMadeButNotAMissingParent) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("NEW\\"), "readonly.txt"), 0);
  EXPECT_TRUE(drive.exists("NEW/readonly.txt"));
  // Only the last folder of the target may be created. With "NO" missing the command fails, and
  // "NO" must not be left behind as a half-made path.
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("NO\\SUCH\\"), "readonly.txt"), ARC_CANNOT_MAKE_DIR);
  EXPECT_FALSE(drive.exists("NO"));
  drive.writeFile("FILE", "x");
  // A plain file that already has the target's name gives the same code as a folder that cannot be
  // made.
  EXPECT_EQ(Extract("-x", drive.dos("A.ZIP"), drive.dos("FILE\\"), "readonly.txt"), ARC_CANNOT_MAKE_DIR);
}

TEST_F(UnzipEntry, MalformedCommandsAreRefusedWithoutTouchingAnything) {
  CopyFixture(drive, "infozip_cp932.zip", "A.ZIP");
  std::string a = drive.dos("A.ZIP"), t = drive.dos("OUT\\");
  // The rows cover empty and blank lines, unknown or missing switches, too few arguments, a
  // surplus argument or switch, archives that do not exist, and an unclosed quote.
  struct Case {
    std::string command;
    int result;
  } cases[] = {
      {"", ARC_BAD_COMMAND},
      {"   ", ARC_BAD_COMMAND},
      {"-q " + a + " " + t, ARC_BAD_COMMAND},
      {"x " + a + " " + t, ARC_BAD_COMMAND},
      {"-x", ARC_BAD_COMMAND},
      {"-x " + a, ARC_BAD_COMMAND},
      {"-x -o " + a + " " + t, ARC_BAD_COMMAND},
      {"-v", ARC_BAD_COMMAND},
      {"-v " + a + " " + t, ARC_BAD_COMMAND},
      {"-v -z " + a, ARC_BAD_COMMAND},
      {"-x " + drive.dos("NONE.ZIP") + " " + t, ARC_FILE_NOT_FOUND},
      {"-v " + drive.dos("NONE.ZIP"), ARC_FILE_NOT_FOUND},
      {"-x Q:\\NO\\DRIVE.ZIP " + t, ARC_FILE_NOT_FOUND},
      {"-x \"" + a + " " + t, ARC_BAD_COMMAND},  // the open quote swallows the target
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(dll.Run(c.command, &text), c.result) << c.command;
    // A refusal has to explain itself in the text as well as in the code.
    EXPECT_FALSE(text.empty()) << c.command;
  }
  // Checked once after all the rows: the archive is still alone on the drive, so none of them
  // created the target.
  EXPECT_EQ(PathsBelow(drive.host()), std::vector<std::string>{"A.ZIP"});
  // A null command counts as malformed, here without an output buffer either.
  EXPECT_EQ(dll.UnZip(nullptr, nullptr, 0), ARC_BAD_COMMAND);
}

TEST_F(UnzipEntry, AFullDiskIsReportedAndLeavesNoPartialFile) {
  // 64 << 10 is 65536 bytes. Being local to the test, this object is destroyed before the
  // fixture's drive.
  SmallTmpfs small(drive, "small", 64 << 10);
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  const std::string& mountPoint = small.path();
  CopyFixture(drive, "infozip_big.zip", "BIG.ZIP");
  std::string text;
  int result = Extract("-x", drive.dos("BIG.ZIP"), drive.dos("small\\"), "", &text);
  std::vector<std::string> left = PathsBelow(mountPoint);
  EXPECT_EQ(result, ARC_DISK_FULL) << text;
  // The file system must end up empty, so nothing written before the space ran out may remain.
  EXPECT_TRUE(left.empty()) << left.size() << " " << (left.empty() ? "" : left[0]);
}
