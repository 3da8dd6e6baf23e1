// "x" and "t" through the entry points: paths, names, bytes and dates of
// archives made by jlha-utils, the overwrite modes, and every way a bad
// archive or a hostile target must fail without leaving anything behind.
#include "archiver/archiver_api.h"
#include "common/crc.h"
#include "common/dos_time.h"
#include "support/host_files.h"
#include "support/sandbox.h"
#include "support/small_tmpfs.h"
#include "unlha_test_support.h"
#include "win16/dos.h"

#include <gtest/gtest.h>

#include <utime.h>

using namespace lhatest;

namespace {

// Fixture puts an archive on the drive and returns the path that the tests paste into their
// command lines. The results are then read back from the host side, past the library: bytes, DOS
// time stamps and temporary files.
class Extract : public ::testing::Test {
 protected:
  void SetUp() override {
    UseJapanTime();
    ASSERT_TRUE(Dll().ok()) << dlerror();
  }
  // Copies a fixture into the sandbox as A.LZH; returns its DOS path.
  std::string Fixture(const std::string& relative, const std::string& as = "A.LZH") {
    drive.writeFile(as, ReadFile(TestData(relative)));
    return drive.dos(as);
  }
  uint32_t DosTimeOf(const std::string& relative) {
    struct stat st;
    // lstat reports on a link itself and not on its target. A missing file gives 0, which no real
    // DOS stamp equals because its month would be 0.
    if (lstat(drive.hostPath(relative).c_str(), &st) != 0) return 0;
    return DosDateTimeFromHost(st.st_mtime);
  }
  // The temporary files left below `under`.
  std::vector<std::string> Leftovers(const std::string& under) { return TemporaryFilesBelow(drive.hostPath(under)); }
  SandboxDrive drive{'T'};
};

// Each name is both a file below lzh/ and a key of manifest.json, so a new entry needs its members
// described there.
const char* const kJlhaFixtures[] = {
    "jlha_lh5_l0.lzh", "jlha_lh5_l1.lzh", "jlha_lh5_l2.lzh", "jlha_lh6_l0.lzh", "jlha_lh6_l1.lzh",
    "jlha_lh6_l2.lzh", "jlha_lh7_l0.lzh", "jlha_lh7_l1.lzh", "jlha_lh7_l2.lzh", "jlha_big_lh7_l2.lzh",
    "fake_sfx_stub.exe", "hand_attributes.lzh",
};

}  // namespace

TEST_F(Extract, JlhaArchivesExtractWithTheirNamesBytesSizesAndDates) {
  Json manifest = LoadJson(TestData("lzh/manifest.json"));
  for (const char* name : kJlhaFixtures) {
    SCOPED_TRACE(name);
    std::string out = std::string("OUT_") + std::to_string(&name - kJlhaFixtures);
    std::string archive = Fixture(std::string("lzh/") + name, std::string("A") + std::to_string(&name - kJlhaFixtures) + ".LZH");
    std::string text;
    ASSERT_EQ(Dll().Run("x -c1 -n1a2r2x1 " + archive + " " + drive.dos(out) + "\\", &text), 0) << text;
    // The peer's extraction of the same archive, for the bytes.
    TempDir peer;
    // The peer is optional. When lhasa is missing or fails, sizes, checksums and dates are still
    // held against the manifest and only the byte comparison drops out.
    bool havePeer = HavePeer("lhasa") && RunTool({"lhasa", "xq", TestData(std::string("lzh/") + name)}, peer.path) == 0;
    // The loop follows the manifest and not the output folder, so a member that was never written
    // fails at the exists check.
    for (const Json& m : manifest[name]["members"].items) {
      std::string path = out + "/" + m["path_utf8"].text;
      SCOPED_TRACE(path);
      ASSERT_TRUE(drive.exists(path));
      // For folders only their existence is checked; they have no content to read.
      if (m["type"].text == "dir") continue;
      std::string bytes = drive.readFile(path);
      EXPECT_EQ(bytes.size(), static_cast<size_t>(m["unpacked_size"].number));
      // The manifest keeps checksum and time stamp as hexadecimal text, hence base 16 in both
      // conversions.
      EXPECT_EQ(Crc16Arc(bytes.data(), bytes.size()), std::stoul(m["crc"].text, nullptr, 16));
      EXPECT_EQ(DosTimeOf(path), std::stoul(m["msdos_datetime_hex"].text, nullptr, 16));
      // lhasa splits a level-0 path at the 0x5C trail byte of 表; compare where its names are whole.
      std::string peerFile = peer.path + "/" + FromHex(m["path_cp932_hex"].text);
      if (havePeer && fs::exists(peerFile)) {
        EXPECT_EQ(ReadFile(peerFile), bytes);
      }
    }
  }
}

TEST_F(Extract, ListedMembersAndFoldersAreTheOnlyOnesWritten) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  // 表示\ソース一覧.txt: both names carry a 0x5C trail byte.
  std::string names = "readonly.txt \"" + sj(u8"表示") + "\\\" SUB\\DEEP\\LEVEL3.TXT";
  std::string text;
  // The three names take three routes: a plain file, a folder with its closing backslash, which
  // stands for its contents, and a path in capitals that must find sub\deep\level3.txt.
  ASSERT_EQ(Dll().Run("x -c0 " + archive + " " + drive.dos("OUT") + "\\ " + names, &text), 0) << text;
  auto tree = TreeOf(drive.hostPath("OUT"));
  std::vector<std::string> got;
  for (const auto& e : tree) got.push_back(e.first);
  // The parent folders of a chosen member appear too, but sub/empty.dat, which is also in the
  // archive, must not.
  EXPECT_EQ(got, (std::vector<std::string>{"readonly.txt", "sub/", "sub/deep/", "sub/deep/level3.txt", u8"表示/",
                                           u8"表示/ソース一覧.txt"}));
  // A name that matches nothing is an error of its own, not a success with no files.
  EXPECT_EQ(Dll().Run("x " + archive + " " + drive.dos("OUT") + "\\ NOSUCH.TXT"), ARC_NO_FILES);
}

TEST_F(Extract, WithoutATargetTheCurrentDirectoryIsUsed) {
  std::string archive = Fixture("lzh/jlha_lh6_l1.lzh");
  drive.makeDir("CUR");
  // This sets the current directory of drive T: but does not make T: the current drive;
  // _dos_setdrive does that below. It counts from A: as 1, so T: is 'T' - 'A' + 1 = 20.
  ASSERT_EQ(_dos_chdir(drive.dos("CUR").c_str()), 0u);
  unsigned drives;
  _dos_setdrive(static_cast<unsigned>(drive.letter() - 'A' + 1), &drives);
  // The doubled blank must not upset the parsing: readonly.txt is still a member name, and the
  // target falls back to CUR.
  ASSERT_EQ(Dll().Run("x -c1 " + archive + "  readonly.txt"), 0);
  EXPECT_TRUE(drive.exists("CUR/readonly.txt"));
}

TEST_F(Extract, OverwriteModesDecideOverExistingFiles) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  // readonly.txt is dated 2000-02-29 in the archive; sub/deep/level3.txt 2040-02-29.
  struct Case {
    const char* mode;
    // Unix seconds, or 0 to leave the file with the time of its writing. In Japan time 951787230
    // is 2000-02-29 10:20:30, the member's own stamp.
    int64_t existingTime;
    bool replaced;
    // A file that is kept under -c0 is reported with ARC_NEWER_EXISTS, even when both times are
    // equal; under -jn1 keeping it is a plain success.
    int result;
  } cases[] = {
      {"-jn1", 0, false, 0},                          // never overwrite
      {"-c0", 946652400 /* 2000-01-01 */, true, 0},   // older file: replaced
      {"-c0", 951787230 /* same time */, false, ARC_NEWER_EXISTS},
      {"-c0", 1600000000 /* 2020 */, false, ARC_NEWER_EXISTS},
      {"-c1", 1600000000, true, 0},                   // always
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.existingTime));
    drive.makeDir("OUT");
    // Written anew for each case, because a case that replaces the file leaves the member's bytes
    // behind.
    drive.writeFile("OUT/readonly.txt", "old");
    struct utimbuf t = {static_cast<time_t>(c.existingTime), static_cast<time_t>(c.existingTime)};
    if (c.existingTime) utime(drive.hostPath("OUT/readonly.txt").c_str(), &t);
    std::string text;
    EXPECT_EQ(Dll().Run(std::string("x ") + c.mode + " " + archive + " " + drive.dos("OUT") + "\\ readonly.txt", &text),
              c.result) << text;
    EXPECT_EQ(drive.readFile("OUT/readonly.txt") != "old", c.replaced);
  }
  // An existing file of another case is the same file in the DOS view.
  drive.writeFile("OUT/README.TXT", "old");
  drive.writeFile("OUT/Readonly.TXT", "old");
  // The loop left a readonly.txt in small letters. It has to go, so that Readonly.TXT is the only
  // file the member can meet.
  fs::remove(drive.hostPath("OUT/readonly.txt"));
  EXPECT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\ readonly.txt"), 0);
  EXPECT_NE(drive.readFile("OUT/Readonly.TXT"), "old");
  // A second file beside Readonly.TXT would mean that the lookup of existing files had minded the
  // case.
  EXPECT_FALSE(drive.exists("OUT/readonly.txt"));
}

TEST_F(Extract, AReadOnlyFileInTheWayIsReportedAndKept) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  drive.makeDir("OUT");
  drive.writeFile("OUT/readonly.txt", "old");
  // Without its write bits the host file counts as read-only in the DOS view. Even -c1, which
  // otherwise always overwrites, stops at it.
  chmod(drive.hostPath("OUT/readonly.txt").c_str(), 0444);
  std::string text;
  EXPECT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\", &text), ARC_READONLY_TARGET);
  EXPECT_EQ(drive.readFile("OUT/readonly.txt"), "old");
  // The other members are extracted all the same.
  EXPECT_TRUE(drive.exists("OUT/sub/deep/level3.txt"));
  // -jn1 keeps it without complaint.
  EXPECT_EQ(Dll().Run("x -jn1 " + archive + " " + drive.dos("OUT") + "\\"), 0);
}

TEST_F(Extract, DosAttributesOfMembersAreGivenToTheFiles) {
  // The attributes need extended attributes on the host file system; without them the comparisons
  // below would say nothing about the library.
  if (!KeepsStoredAttributes(drive)) GTEST_SKIP() << "no extended attributes on this file system";
  // Level-0 attribute bytes and the level-2 0x40 header, OS ID MS-DOS.
  std::string archive = Fixture("lzh/hand_attributes.lzh");
  ASSERT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\"), 0);
  struct Case {
    const char* path;  // UTF-8
    unsigned attributes;
    // The date word is in the upper half and the time word in the lower. 0x28210000 is 20<<9 |
    // 1<<5 | 1, which is 2000-01-01, at midnight.
    uint32_t dosDateTime;
  } cases[] = {
      {"RDONLY.TXT", _A_RDONLY | _A_ARCH, 0x279fbf7d},
      {"HIDDEN.TXT", _A_HIDDEN | _A_ARCH, 0x28210000},
      {"SYSTEM.SYS", _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH, 0x66a63905},
      {u8"日本語ファイル.txt", _A_RDONLY | _A_HIDDEN | _A_ARCH, 0x785d6000},
      {u8"表示", _A_SUBDIR, 0x28210000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // The DOS call takes the name in Shift-JIS, while the host path for the time stamp keeps the
    // UTF-8 of the table.
    EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\" + sj(c.path))), c.attributes);
    // Read-only comes last: the time and the bytes are in place all the same.
    EXPECT_EQ(DosTimeOf(std::string("OUT/") + c.path), c.dosDateTime);
  }
  // A file made read-only too early would have stayed empty; all three bytes have to be there.
  EXPECT_EQ(drive.readFile("OUT/RDONLY.TXT").size(), 3u);
  // Extracting again over the read-only file says so and keeps it.
  EXPECT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\ RDONLY.TXT"), ARC_READONLY_TARGET);
}

TEST_F(Extract, MembersOfOtherSystemsGetNoDosAttributes) {
  // jlha writes OS ID 0 and a fixed 0x20 at levels 1 and 2: no DOS attributes.
  for (const char* fixture : {"lzh/jlha_lh5_l1.lzh", "lzh/jlha_lh5_l2.lzh"}) {
    SCOPED_TRACE(fixture);
    ASSERT_EQ(Dll().Run("x -c1 " + Fixture(fixture) + " " + drive.dos("OUT") + "\\"), 0);
    // Not even the archive bit may be set, although the archive stores 0x20 for this member.
    EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\readonly.txt")), 0u);
    // The braces turn the int constant into an unsigned, the type on the other side of the
    // comparison.
    EXPECT_EQ(DosAttributesOf(drive.dos("OUT\\sub")), unsigned{_A_SUBDIR});
    // Cleared so that the second archive is judged by its own files and not by those of the first.
    std::filesystem::remove_all(drive.hostPath("OUT"));
  }
}

TEST_F(Extract, SymbolicLinksAtTheTargetAreReplacedNeverWrittenThrough) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  drive.makeDir("OUT");
  drive.makeDir("ELSEWHERE");
  drive.writeFile("ELSEWHERE/victim.txt", "precious");
  // One link stands where a file will go and one where a folder will go. Followed, the first would
  // overwrite victim.txt and the second would put a folder deep into ELSEWHERE.
  ASSERT_EQ(symlink(drive.hostPath("ELSEWHERE/victim.txt").c_str(), drive.hostPath("OUT/readonly.txt").c_str()), 0);
  ASSERT_EQ(symlink(drive.hostPath("ELSEWHERE").c_str(), drive.hostPath("OUT/sub").c_str()), 0);
  std::string text;
  EXPECT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\", &text), 0) << text;
  EXPECT_EQ(drive.readFile("ELSEWHERE/victim.txt"), "precious");
  EXPECT_FALSE(drive.exists("ELSEWHERE/deep"));
  struct stat st;
  // lstat is essential here: stat would follow a link left in place, find a regular file behind it
  // and let the check pass.
  ASSERT_EQ(lstat(drive.hostPath("OUT/readonly.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  ASSERT_EQ(lstat(drive.hostPath("OUT/sub").c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(drive.exists("OUT/sub/deep/level3.txt"));
}

TEST_F(Extract, HostilePathsAreSkippedNamedAndReportedAfterTheSafeMembers) {
  // The list names the members that must still arrive; it is empty where no such member is
  // expected.
  struct Case { const char* archive; std::vector<std::string> safe; } cases[] = {
      {"lzh/hand_traversal.lzh", {"safe.txt"}},
      {"lzh/corpus/archives/regression/dotdot.lzh", {}},
      {"lzh/corpus/archives/regression/abspath.lzh", {}},
      // A link "etc -> ../../etc" (or "/tmp") and then "etc/passwd": the link is
      // not made, so the file lands in a real folder below the target.
      {"lzh/corpus/archives/regression/symlink2.lzh", {"etc/passwd"}},
      {"lzh/corpus/archives/regression/symlink3.lzh", {"etc/passwd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    SandboxDrive box('U');
    // OUT lies three levels down so that an escape stays visible: ../../etc from there is
    // DEEP/etc, still inside the box that TreeOf walks.
    box.makeDir("DEEP/ER/OUT");
    box.writeFile("A.LZH", ReadFile(TestData(c.archive)));
    std::string text;
    int rc = Dll().Run("x -c1 U:\\A.LZH U:\\DEEP\\ER\\OUT\\", &text);
    // Nothing outside OUT, whatever the archive says.
    std::vector<std::string> outside;
    // rfind with position 0 tests for a prefix only. Apart from the content of OUT, just the
    // copied archive and the three folders made above may exist.
    for (const auto& e : TreeOf(box.host()))
      if (e.first.rfind("DEEP/ER/OUT/", 0) != 0 && e.first != "A.LZH" && e.first != "DEEP/" &&
          e.first != "DEEP/ER/" && e.first != "DEEP/ER/OUT/")
        outside.push_back(e.first);
    // front() is reached only when the check fails, and then the list has at least one entry.
    EXPECT_TRUE(outside.empty()) << outside.front();
    for (const std::string& s : c.safe) EXPECT_TRUE(box.exists("DEEP/ER/OUT/" + s));
    // The symlink archives are left out because their members do land below the target; for them
    // only the place of the files is checked.
    if (std::string(c.archive).find("symlink") == std::string::npos) {
      EXPECT_EQ(rc, ARC_UNSAFE_PATH) << text;
      EXPECT_NE(text.find("unsafe path"), std::string::npos) << text;
    }
  }
}

TEST_F(Extract, DamagedArchivesFailWithTheirCodeAndLeaveNoPartialFile) {
  // missing names the member that must not appear under its final name; nullptr means there is no
  // such name to look for.
  struct Case { const char* archive; int result; const char* missing; } cases[] = {
      {"lzh/badcrc.lzh", ARC_BAD_DATA, u8"OUT/日本語ファイル.txt"},
      {"lzh/truncated.lzh", ARC_ARCHIVE_TRUNCATED, u8"OUT/日本語ファイル.txt"},
      {"lzh/corpus/archives/regression/truncated.lzh", ARC_ARCHIVE_TRUNCATED, "OUT/gpl-2"},
      {"lzh/corpus/archives/unlha32/lh2.lzh", ARC_UNKNOWN_METHOD, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.archive);
    std::string archive = Fixture(c.archive);
    std::string text;
    EXPECT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\", &text), c.result) << text;
    // The test command writes no files but has to come to the same verdict as the extraction.
    EXPECT_EQ(Dll().Run("t " + archive), c.result);
    if (c.missing) {
      EXPECT_FALSE(drive.exists(c.missing));
    }
    // Output that was begun under a temporary name must be gone too, not just the final name.
    EXPECT_TRUE(Leftovers("OUT").empty());
    // Each case needs an empty target, or a file from an earlier archive could pass for a leftover
    // of this one.
    fs::remove_all(drive.hostPath("OUT"));
  }
  // The other members of badcrc.lzh are fine.
  std::string archive = Fixture("lzh/badcrc.lzh");
  // The result is not looked at, as the loop has already checked it; what matters is that the
  // members after or before the bad one get written.
  Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\");
  EXPECT_TRUE(drive.exists("OUT/zeros_256KiB.bin"));
  // A file that is not there and a file that is no archive give two different codes.
  EXPECT_EQ(Dll().Run("x " + drive.dos("NONE.LZH")), ARC_FILE_NOT_FOUND);
  drive.writeFile("TEXT.LZH", "just some text, not an archive at all");
  EXPECT_EQ(Dll().Run("x " + drive.dos("TEXT.LZH")), ARC_NOT_ARCHIVE);
}

TEST_F(Extract, AFullDiskGivesDiskFullAndLeavesNothingHalfWritten) {
  std::string archive = Fixture("lzh/jlha_big_lh7_l2.lzh");
  // 64 << 10 is 65536 bytes, a sixteenth of the 1 MiB member, so the space must run out while that
  // member is being written.
  SmallTmpfs small(drive, "SMALL", 64 << 10);
  // Mounting may be refused to the user who runs the tests; that is a skip and not a failure.
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  std::string text;
  int rc = Dll().Run("x -c1 " + archive + " " + drive.dos("SMALL") + "\\", &text);
  EXPECT_EQ(rc, ARC_DISK_FULL) << text;
  // The member must be missing under its final name, and the next check looks for it under a
  // temporary one.
  EXPECT_FALSE(drive.exists("SMALL/random_1MiB.bin"));
  EXPECT_TRUE(Leftovers("SMALL").empty());
}

TEST_F(Extract, ViewSwitchAndStatusSwitchesAreAccepted) {
  std::string archive = Fixture("lzh/jlha_lh7_l2.lzh");
  EXPECT_EQ(Dll().Run("x -c1 -n0a2r2x1 -jf0 " + archive + " " + drive.dos("V") + "\\ readonly.txt"), 0);
  EXPECT_TRUE(drive.exists("V/readonly.txt"));
  // An unknown switch is refused and not passed over, and so is an unknown command letter below.
  EXPECT_EQ(Dll().Run("x -q9 " + archive + " " + drive.dos("V") + "\\"), ARC_BAD_COMMAND);
  EXPECT_EQ(Dll().Run("z " + archive), ARC_BAD_COMMAND);
}
