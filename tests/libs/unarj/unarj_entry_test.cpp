// UNARJ.DLL through its exported entry points: the listing the program reads,
// the archive check, the "e" commands, and every kind of bad input.
#include "arj_test_support.h"
#include "support/small_tmpfs.h"

#include "archiver/archiver_api.h"
#include "win16/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Runs the library against archives copied into a sandbox drive and compares results on two sides:
// the return codes and text of the entry points, and the files found on the host. Copy places a
// fixture under a DOS name, List walks an archive through open, find and close, and Run executes a
// command line. ExpectFilesExtracted then checks the extracted tree against the table kFiles. Each
// test has its own library object and drive, but the time zone set in SetUp belongs to the whole
// process.
class UnarjEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test calls through a null
    // pointer.
    ASSERT_NE(dll.handle, nullptr) << dlerror();
    // DOS times carry no zone, so the zone is fixed to make the comparisons with host times
    // independent of the machine. The change takes effect through tzset.
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
  }

  void Copy(const std::string& fixture, const std::string& as) { drive.writeFile(as, ReadHostFile(ArjFixture(fixture))); }

  bool NoTemporaryFilesLeft() { return TemporaryFilesBelow(drive.host()).empty(); }

  using Record = MemberRecordFields;

  // FindFirst and FindNext return 0 while they deliver a member, and any other value ends the
  // loop. An archive that does not open gives an empty list, just like one without matches, so
  // callers check the size before they index.
  std::vector<Record> List(const std::string& archive, const char* pattern = "*.*") {
    std::vector<Record> records;
    HANDLE handle = dll.UnarjOpenArchive(nullptr, archive.c_str(), 0x800202);
    if (!handle) return records;
    ArchiverMember raw;
    for (int r = dll.UnarjFindFirst(handle, pattern, &raw); r == 0; r = dll.UnarjFindNext(handle, &raw))
      records.push_back(ParseMemberRecord(raw));
    EXPECT_EQ(dll.UnarjCloseArchive(handle), 0);
    return records;
  }

  UnarjDll dll;
  SandboxDrive drive{'T'};
};

struct ExpectedFile {
  const char* path;  // UTF-8
  uint32_t size;
  uint32_t crc;
  // Date in the high 16 bits, time in the low 16.
  uint32_t dosDateTime;
};

// The files of the arj_dos_* and arj_unixhost fixtures.
const ExpectedFile kFiles[] = {
    {u8"表示/ソース一覧.txt", 1090, 0xbce1a8a9, 0x279fbf7d}, {"sub/deep/level3.txt", 84, 0xd9cd0495, 0x785d6000},
    {"sub/empty.dat", 0, 0x00000000, 0x66a63905},          {u8"日本語ファイル.txt", 4668, 0x241a0f5f, 0x28210000},
    {"readonly.txt", 10, 0xfca84d94, 0x285d528f},
};

// Reads the results through host paths, not through the library, so an error in its own view of
// the drive can't hide a wrong file. The fixture name only labels failures.
void ExpectFilesExtracted(const SandboxDrive& drive, const std::string& folder, const char* fixture) {
  for (const ExpectedFile& f : kFiles) {
    std::string path = drive.hostPath(folder + "/" + f.path);
    std::string data = ReadHostFile(path);
    EXPECT_EQ(data.size(), f.size) << fixture << " " << f.path;
    EXPECT_EQ(Crc32(data.data(), data.size()), f.crc) << fixture << " " << f.path;
    EXPECT_EQ(HostDosDateTime(path), f.dosDateTime) << fixture << " " << f.path;
  }
  for (const char* dir : {"emptydir", "sub/deep", u8"表示"}) {
    struct stat st;
    // lstat does not follow a link in the last part of the path, so a link to a folder would not
    // pass as a folder here.
    EXPECT_EQ(lstat(drive.hostPath(folder + "/" + dir).c_str(), &st), 0) << dir;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << dir;
    // Creating an entry in a folder changes the folder's time, so this holds only if the stored
    // time is set after the contents are written.
    EXPECT_EQ(HostDosDateTime(drive.hostPath(folder + "/" + dir)), 0x2b2955d4u) << fixture << " " << dir;
  }
}

}  // namespace

TEST_F(UnarjEntry, ExportsTheElevenEntryPoints) {
  for (const char* name : {"Unarj", "UnarjGetVersion", "UnarjGetRunning", "UnarjSetBackGroundMode",
                           "UnarjGetBackGroundMode", "UnarjCheckArchive", "UnarjConfigDialog", "UnarjOpenArchive",
                           "UnarjFindFirst", "UnarjFindNext", "UnarjCloseArchive"})
    EXPECT_NE(dlsym(dll.handle, name), nullptr) << name;
  // A name from the decoder's internals must not be reachable through the library handle.
  EXPECT_EQ(dlsym(dll.handle, "lha_decoder_new"), nullptr);
  EXPECT_EQ(dll.UnarjGetVersion(), 158);
  EXPECT_FALSE(dll.UnarjGetRunning());
  EXPECT_TRUE(dll.UnarjSetBackGroundMode(FALSE));
}

TEST_F(UnarjEntry, TheListingFillsTheMemberRecord) {
  Copy("arj_dos_m1.arj", "A.ARJ");
  std::vector<Record> records = List(drive.dos("A.ARJ"));
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records[0].path, sj(u8"表示/ソース一覧.txt"));
  EXPECT_EQ(records[0].unpacked, 1090u);
  EXPECT_EQ(records[0].packed, 66u);
  // Packed size in thousandths of the original, rounded down: 66000 / 1090 = 60.
  EXPECT_EQ(records[0].ratio, 66u * 1000 / 1090);
  // The two halves of 0x279fbf7d, the first entry of kFiles.
  EXPECT_EQ(records[0].date, 0x279f);
  EXPECT_EQ(records[0].time, 0xbf7d);
  EXPECT_EQ(records[0].method, "-arj1-");
  EXPECT_EQ(records[0].attributes, "---A");
  // Folders end in "/"; the read-only file shows "R".
  EXPECT_EQ(records[3].path, "sub/deep/");
  EXPECT_EQ(records[7].path, "readonly.txt");
  EXPECT_EQ(records[7].attributes, "R--A");
  EXPECT_EQ(records[8].path, "sub/");
  // Another pattern selects by name.
  std::vector<Record> some = List(drive.dos("A.ARJ"), "SUB/*");
  EXPECT_EQ(some.size(), 4u);  // sub/deep/level3.txt, sub/empty.dat, sub/deep/, sub/
}

TEST_F(UnarjEntry, UnixHostTimesAreListedAsLocalDosTimes) {
  Copy("arj_unixhost.arj", "U.ARJ");
  std::vector<Record> records = List(drive.dos("U.ARJ"));
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records[0].path, sj(u8"表示/ソース一覧.txt"));
  // The date is widened to 32 bits before the shift and fills the high half. The result equals the
  // value listed from the DOS-made archive, so the conversion has to use the zone set in SetUp.
  EXPECT_EQ(uint32_t{records[0].date} << 16 | records[0].time, 0x279fbf7du);
}

TEST_F(UnarjEntry, BadHandlesAndDamagedArchivesNeverList) {
  ArchiverMember record;
  int dummy = 0;
  // The address of a local int is a handle that is not null but was not returned by an open call,
  // so a check for null alone would not refuse it.
  EXPECT_NE(dll.UnarjFindFirst(&dummy, "*.*", &record), 0);
  EXPECT_NE(dll.UnarjFindNext(nullptr, &record), 0);
  EXPECT_NE(dll.UnarjCloseArchive(&dummy), 0);
  for (const char* fixture : {"truncated.arj", "badheader.arj"}) {
    Copy(fixture, "D.ARJ");
    EXPECT_EQ(dll.UnarjOpenArchive(nullptr, drive.dos("D.ARJ").c_str(), 0x800202), nullptr) << fixture;
  }
  EXPECT_EQ(dll.UnarjOpenArchive(nullptr, drive.dos("NONE.ARJ").c_str(), 0x800202), nullptr);
}

// Neither mode may reject an archive for damaged member data; damaged headers or a cut-off end
// fail both.
TEST_F(UnarjEntry, CheckArchiveModes) {
  struct Case {
    const char* fixture;
    bool mode0, mode1;
  } cases[] = {{"arj_dos_m4.arj", true, true},
               {"arj_big.arj", true, true},
               {"badcrc.arj", true, true},  // the headers are intact
               {"badheader.arj", false, false},
               {"truncated.arj", false, false}};
  for (const Case& c : cases) {
    Copy(c.fixture, "C.ARJ");
    // The comparison with 0 reduces the result to yes or no, so its exact non-zero value is not
    // fixed here.
    EXPECT_EQ(dll.UnarjCheckArchive(drive.dos("C.ARJ").c_str(), 0) != 0, c.mode0) << c.fixture;
    EXPECT_EQ(dll.UnarjCheckArchive(drive.dos("C.ARJ").c_str(), 1) != 0, c.mode1) << c.fixture;
  }
  drive.writeFile("TEXT.ARJ", "plain text");
  EXPECT_FALSE(dll.UnarjCheckArchive(drive.dos("TEXT.ARJ").c_str(), 0));
  EXPECT_FALSE(dll.UnarjCheckArchive(drive.dos("NONE.ARJ").c_str(), 1));
}

TEST_F(UnarjEntry, ExtractsEveryMethodWithItsPathsBytesAndDates) {
  for (const char* fixture : {"arj_dos_m0.arj", "arj_dos_m1.arj", "arj_dos_m4.arj", "arj_unixhost.arj"}) {
    Copy(fixture, "A.ARJ");
    // A folder for each fixture, so files left by one round can't satisfy the checks of the next.
    std::string out = std::string("OUT_") + fixture;
    std::string text;
    EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("A.ARJ") + " " + drive.dos(out + "\\"), &text), 0) << fixture << text;
    ExpectFilesExtracted(drive, out, fixture);
  }
  Copy("arj_big.arj", "BIG.ARJ");
  EXPECT_EQ(dll.Run("e -c -jd -i " + drive.dos("BIG.ARJ") + " " + drive.dos("BIG\\")), 0);
  EXPECT_EQ(Crc32(ReadHostFile(drive.hostPath("BIG/random_256KiB.bin")).data(), 262144), 0xd889301fu);
  EXPECT_EQ(Crc32(ReadHostFile(drive.hostPath("BIG/zeros_256KiB.bin")).data(), 262144), 0xe20eea22u);
  // One look at the end covers all five extractions, since their targets are on the same drive.
  EXPECT_TRUE(NoTemporaryFilesLeft());
}

TEST_F(UnarjEntry, DosAttributesAreApplied) {
  // The DOS attributes are kept in extended attributes, so without these there is nothing to read
  // back.
  if (!KeepsStoredAttributes(drive)) GTEST_SKIP() << "no extended attributes on this file system";
  Copy("arj_dos_m0.arj", "A.ARJ");
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\")), 0);
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\readonly.txt")), unsigned{_A_RDONLY | _A_ARCH});
  EXPECT_EQ(HostDosDateTime(drive.hostPath("OUT/readonly.txt")), 0x285d528fu);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt").size(), 10u);
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub\\empty.dat")), unsigned{_A_ARCH});
  // arj -2d stores 0x20 for folders too.
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub")), unsigned{_A_SUBDIR | _A_ARCH});
  // Hidden and system, and a read-only folder that stays writable on the host.
  drive.writeFile("B.ARJ", ArjBuilder()
                               .Add("HS.SYS", "boot", 0x28210000, 0, _A_HIDDEN | _A_SYSTEM)
                               .Add("RO", "", 0x28210000, 3, _A_RDONLY | _A_HIDDEN)
                               .Add("RO/IN.TXT", "in", 0x28210000, 0, _A_RDONLY)
                               .Finish());
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("B.ARJ") + " " + drive.dos("OUT\\")), 0);
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\HS.SYS")), unsigned{_A_HIDDEN | _A_SYSTEM});
  // Stored as read-only and hidden, reported as folder and hidden: the read-only bit is dropped,
  // and RO\IN.TXT could be created inside.
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\RO")), unsigned{_A_SUBDIR | _A_HIDDEN});
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\RO\\IN.TXT")), unsigned{_A_RDONLY});
  // Hidden and system bits do not stop "-c" from replacing a file, while a read-only one does.
  // Only HS.SYS is named because RO\IN.TXT is read-only by now and would make the command fail.
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("B.ARJ") + " " + drive.dos("OUT\\") + " HS.SYS"), 0);
}

TEST_F(UnarjEntry, UnixHostMembersGetNoDosAttributes) {
  Copy("arj_unixhost.arj", "U.ARJ");
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("U.ARJ") + " " + drive.dos("OUT\\")), 0);
  // Not even the archive bit is set, although the same member from the DOS-made archive has it.
  EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub\\empty.dat")), 0u);
}

TEST_F(UnarjEntry, ListedMembersOnlyAndTheCurrentFolderWithoutTarget) {
  drive.makeDir("MY DIR");
  Copy("arj_dos_m4.arj", "MY DIR/A B.ARJ");
  std::string text;
  // The target ends in a backslash right before its closing quote. That backslash must not escape
  // the quote, or the target would run on into the member names.
  EXPECT_EQ(dll.Run("e -u -jd \"" + drive.dos("MY DIR\\A B.ARJ") + "\" \"" + drive.dos("OUT DIR\\") +
                        "\" sub/deep/level3.txt \"" + sj(u8"表示/ソース一覧.txt") + "\" ",
                    &text),
            0)
      << text;
  // Parent folders are made for the named members although nobody named them; emptydir and the
  // other members stay out.
  EXPECT_EQ(PathsBelow(drive.hostPath("OUT DIR")),
            (std::vector<std::string>{"sub/", "sub/deep/", "sub/deep/level3.txt", u8"表示/", u8"表示/ソース一覧.txt"}));
  // No target: the current directory of the DOS view.
  drive.makeDir("CUR");
  unsigned drives = 0;
  // Drives count from 1 for A, so T is 19 + 1 = 20. Each DOS drive has a current folder of its
  // own, so both the drive and the folder have to be set.
  _dos_setdrive(static_cast<unsigned>(drive.letter() - 'A' + 1), &drives);
  ASSERT_EQ(_dos_chdir(drive.dos("CUR").c_str()), 0u);
  // The last argument has no trailing backslash and is taken as a member, not as the target.
  EXPECT_EQ(dll.Run("e -c -jd \"" + drive.dos("MY DIR\\A B.ARJ") + "\" readonly.txt"), 0);
  EXPECT_TRUE(drive.exists("CUR/readonly.txt"));
}

TEST_F(UnarjEntry, OnlyWhenNewerAlwaysAndNeither) {
  Copy("arj_dos_m1.arj", "A.ARJ");
  drive.makeDir("OUT");
  drive.writeFile("OUT/readonly.txt", "newer");
  // One step above the stored 0x285d528f. DOS times count in units of two seconds, so this is the
  // smallest difference that still makes the file newer.
  struct timespec times[2] = {{HostTimeFromDosDateTime(0x285d5290), 0}, {HostTimeFromDosDateTime(0x285d5290), 0}};
  utimensat(AT_FDCWD, drive.hostPath("OUT/readonly.txt").c_str(), times, 0);
  EXPECT_EQ(dll.Run("e -u -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\") + " readonly.txt"), ARC_NEWER_EXISTS);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "newer");
  // With neither "-u" nor "-c" the existing file is also kept, but the command reports success
  // instead of ARC_NEWER_EXISTS.
  EXPECT_EQ(dll.Run("e -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\") + " readonly.txt"), 0);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "newer");
  EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\") + " readonly.txt"), 0);
  // The text "newer" has 5 bytes and the member 10, so the size shows that the file was replaced.
  EXPECT_EQ(drive.readFile("OUT/readonly.txt").size(), 10u);
  // Now read-only (from the archive) and in the way of "always".
  EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\") + " readonly.txt"), ARC_READONLY_TARGET);
}

TEST_F(UnarjEntry, HostileMemberPathsNeverLeaveTheTarget) {
  // Covers parent steps at the start and in the middle, an absolute path, and drive letters with
  // and without a separator. In Shift-JIS the second byte of 表 is 0x5C, the code of a backslash,
  // so a split by bytes would cut the last name inside a character.
  std::string archive = ArjBuilder()
                            .Add("..\\evil1.txt", "evil")
                            .Add("ok/../../evil2.txt", "evil")
                            .Add("/tmp/kovra_abs_evil.txt", "evil")
                            .Add("C:\\evil3.txt", "evil")
                            .Add("C:evil4.txt", "evil")
                            .Add(sj(u8"表\\safe.txt"), "safe")
                            .Finish();
  // The target lies two levels down, so both ".." names would land in deep/, still within the
  // sandbox, where the listing below would show them.
  drive.makeDir("deep/OUT");
  drive.writeFile("EVIL.ARJ", archive);
  std::string text;
  // The refused members decide the result, but the acceptable one is still extracted.
  EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("EVIL.ARJ") + " " + drive.dos("deep\\OUT\\"), &text), ARC_UNSAFE_PATH);
  EXPECT_EQ(PathsBelow(drive.host()),
            (std::vector<std::string>{"EVIL.ARJ", "deep/", "deep/OUT/", u8"deep/OUT/表/", u8"deep/OUT/表/safe.txt"}));
  // This path is outside the sandbox, so the listing above can't cover it.
  EXPECT_NE(access("/tmp/kovra_abs_evil.txt", F_OK), 0);
  // Named as listed, with "/" separators.
  for (const char* name : {"../evil1.txt", "ok/../../evil2.txt", "/tmp/kovra_abs_evil.txt", "C:/evil3.txt", "C:evil4.txt"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
}

TEST_F(UnarjEntry, DamagedArchivesReportTheirErrorAndLeaveNoPartialFile) {
  // Bad member data, a cut-off archive and a bad header each have their own code, so a caller can
  // tell them apart.
  struct Case {
    const char* fixture;
    int result;
  } cases[] = {{"badcrc.arj", ARC_BAD_DATA}, {"truncated.arj", ARC_ARCHIVE_TRUNCATED}, {"badheader.arj", ARC_BAD_HEADER}};
  for (const Case& c : cases) {
    Copy(c.fixture, "D.ARJ");
    // Separate folders keep the output of the first round in place for the check after the loop.
    std::string out = std::string("OUT_") + c.fixture;
    std::string text;
    EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("D.ARJ") + " " + drive.dos(out + "\\"), &text), c.result) << c.fixture;
    EXPECT_FALSE(drive.exists(out + u8"/表示/ソース一覧.txt")) << c.fixture;
    EXPECT_TRUE(NoTemporaryFilesLeft()) << c.fixture;
  }
  // After a bad CRC the other members are still written.
  EXPECT_EQ(Crc32(ReadHostFile(drive.hostPath("OUT_badcrc.arj/zeros_256KiB.bin")).data(), 262144), 0xe20eea22u);
}

TEST_F(UnarjEntry, SymbolicLinksAtTheTargetAreReplacedNeverFollowed) {
  Copy("arj_dos_m1.arj", "A.ARJ");
  drive.makeDir("OUT");
  drive.makeDir("ELSEWHERE");
  drive.writeFile("OUTSIDE.TXT", "precious");
  // Two kinds of link lie in the way: one where a file is to be written, one where a folder is
  // needed.
  ASSERT_EQ(symlink(drive.hostPath("OUTSIDE.TXT").c_str(), drive.hostPath("OUT/readonly.txt").c_str()), 0);
  ASSERT_EQ(symlink(drive.hostPath("ELSEWHERE").c_str(), drive.hostPath("OUT/sub").c_str()), 0);
  EXPECT_EQ(dll.Run("e -c -jd " + drive.dos("A.ARJ") + " " + drive.dos("OUT\\")), 0);
  EXPECT_EQ(drive.readFile("OUTSIDE.TXT"), "precious");
  // The members below sub/ would have landed here if the folder link had been used as the folder.
  EXPECT_TRUE(PathsBelow(drive.hostPath("ELSEWHERE")).empty());
  ExpectFilesExtracted(drive, "OUT", "arj_dos_m1.arj");
}

TEST_F(UnarjEntry, MalformedCommandsAreRefusedWithoutTouchingAnything) {
  Copy("arj_dos_m1.arj", "A.ARJ");
  std::string a = drive.dos("A.ARJ"), t = drive.dos("OUT\\");
  struct Case {
    std::string command;
    int result;
  } cases[] = {
      {"", ARC_BAD_COMMAND},
      {"l " + a, ARC_BAD_COMMAND},
      {"e", ARC_BAD_COMMAND},
      {"e -u -jd", ARC_BAD_COMMAND},
      {"e -u -c -jd " + a + " " + t, ARC_BAD_COMMAND},
      {"e -u -zz " + a + " " + t, ARC_BAD_COMMAND},
      {"e -u -jd " + drive.dos("NONE.ARJ") + " " + t, ARC_FILE_NOT_FOUND},
      {"e -u -jd " + drive.dos("A.ARJ") + " " + drive.dos("NO\\SUCH\\"), ARC_CANNOT_MAKE_DIR},
      {"e -c -jd \"" + a + " " + t, ARC_FILE_NOT_FOUND},  // the open quote swallows the target
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(dll.Run(c.command, &text), c.result) << c.command;
    // Each refusal must also give a message, not just a code.
    EXPECT_FALSE(text.empty()) << c.command;
  }
  // Checked once after the loop: if one of the cases had made a folder or file, it would still be
  // here.
  EXPECT_EQ(PathsBelow(drive.host()), std::vector<std::string>{"A.ARJ"});
  // Null pointers must give an error code, not a crash.
  EXPECT_EQ(dll.Unarj(nullptr, nullptr, 0), ARC_BAD_COMMAND);
  // A name that is not in the archive is reported after the rest.
  std::string text;
  // The missing name decides the result even though the other member was extracted.
  EXPECT_EQ(dll.Run("e -c -jd " + a + " " + t + " readonly.txt NOSUCH.TXT", &text), ARC_NO_FILES);
  EXPECT_TRUE(drive.exists("OUT/readonly.txt"));
  EXPECT_NE(text.find("NOSUCH.TXT"), std::string::npos);
}

TEST_F(UnarjEntry, ArchivesThatAreNoFilesAreMissingOrUnreadable) {
  Copy("arj_dos_m1.arj", "A.ARJ");
  drive.makeDir("DIR.ARJ");
  std::string t = drive.dos("OUT\\");
  struct Case {
    std::string archive;
    int result;
  } cases[] = {
      {drive.dos("A.ARJ\\INNER.ARJ"), ARC_FILE_NOT_FOUND},  // a path through a plain file
      {drive.dos("DIR.ARJ"), ARC_CANNOT_READ},               // there, but a folder
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(dll.Run("e -u -jd " + c.archive + " " + t, &text), c.result) << c.archive;
    EXPECT_FALSE(text.empty()) << c.archive;
  }
  // The target must not be created before the archive has proved readable, or a failed command
  // would leave an empty folder.
  EXPECT_FALSE(drive.exists("OUT"));
}

TEST_F(UnarjEntry, AFullDiskIsReportedAndLeavesNoPartialFile) {
  // 64 << 10 is 65536 bytes, a quarter of the 262144 that each of the two large members needs, so
  // neither fits however well it is packed.
  SmallTmpfs small(drive, "small", 64 << 10);
  // Mounting may not be permitted on the machine, so this skips instead of failing.
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  const std::string& mountPoint = small.path();
  Copy("arj_big.arj", "BIG.ARJ");
  std::string text;
  int result = dll.Run("e -c -jd " + drive.dos("BIG.ARJ") + " " + drive.dos("small\\"), &text);
  std::vector<std::string> left = PathsBelow(mountPoint);
  EXPECT_EQ(result, ARC_DISK_FULL) << text;
  // Neither a partly written member nor a temporary file may remain on the full disk.
  EXPECT_TRUE(left.empty()) << left.size();
}
