// The drive map: its file format, malformed lines, drive kinds, labels, the
// default map, host paths back to DOS paths, and disk figures.
#include "support/sandbox.h"

#include "tests/platform/dos_helpers.h"
#include "win16/dos.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <sys/statvfs.h>

#include <fstream>
#include <string>

namespace {

using dostest::Names;

// A map file in the sandbox; restores the default map when done.
class DriveMap : public ::testing::Test {
 protected:
  // Runs after each test, even one that stopped at a failed ASSERT, and while box still exists.
  // The map has no owner object, so a letter left mapped here would be seen by the next test.
  void TearDown() override { HostUseDefaultDriveMap(); }
  // Binary mode keeps the bytes as given, "\r\n" included. The unnamed stream closes at the end of
  // its statement, so the file is complete before the path is returned; a second call replaces the
  // first text.
  std::string Write(const std::string& text) {
    std::string path = box.hostPath("drives.map");
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  SandboxDrive box{'T'};
};

// Each line of the text varies something the parser must accept: a lower-case letter, a colon, a
// quoted folder, a CR LF ending, tabs, blanks around the line, a label with inner blanks, a kind
// in capitals.
TEST_F(DriveMap, AWellFormedFileMapsEveryLine) {
  box.makeDir("with blanks");
  box.makeDir("data");
  box.writeFile("with blanks/IN.TXT", "x");
  std::string map = Write(
      "# drives for the tests\n"
      "\n"
      "D " + box.hostPath("data") + " fixed DATA\n"
      "e: \"" + box.hostPath("with blanks") + "\" removable " + u8"ディスク１" + "\r\n"
      "  F\t" + box.host() + "\tremote   Share Name  \n"
      "G " + box.host() + " cdrom\n"
      "h: " + box.host() + " FIXED\n");
  // Preset to a value that no line has, so the check after the load shows that success leaves it
  // alone. The reason is only printed if the load fails.
  int line = -1;
  std::string reason = "untouched";
  ASSERT_EQ(HostLoadDriveMap(map, &line, &reason), 0u) << reason;
  EXPECT_EQ(line, -1);
  const struct {
    int drive;
    UINT type;
    std::string label;
  } cases[] = {
      {'D' - 'A', DRIVE_FIXED, "DATA"},
      {'E' - 'A', DRIVE_REMOVABLE, sj(u8"ディスク１")},
      {'F' - 'A', DRIVE_REMOTE, "Share Name"},
      {'G' - 'A', DRIVE_REMOTE, ""},  // CD-ROM drives answer as network drives
      {'H' - 'A', DRIVE_FIXED, ""},
      {'C' - 'A', 0, ""},  // the file replaced the default map
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, char('A' + c.drive)));
    EXPECT_EQ(GetDriveType(c.drive), c.type);
    // Type 0 is a letter without a drive, so there is no root to search for a label.
    if (!c.type) continue;
    std::string root = std::string(1, char('A' + c.drive)) + ":\\*.*";
    std::vector<std::string> label = Names(root, _A_VOLID);
    // A drive without a label may answer with no entry at all; that counts as the empty label.
    EXPECT_EQ(label.empty() ? "" : label[0], c.label);
  }
  std::string host;
  ASSERT_EQ(HostPathFromDos("E:\\IN.TXT", host), 0u);
  EXPECT_EQ(host, box.hostPath("with blanks/IN.TXT"));
}

TEST_F(DriveMap, EachMalformedLineIsReportedWithItsNumberAndSkipped) {
  const std::string folder = box.host();
  const struct {
    std::string line;
    // A fragment the reason must contain, so its wording may change around it.
    const char* reasonHas;
  } cases[] = {
      {"1 " + folder + " fixed", "drive letter"},
      {"DD " + folder + " fixed", "drive letter"},
      {"D", "folder"},
      {"D " + folder, "kind"},
      {"D " + folder + " floppy", "floppy"},
      {"D \"" + folder + " fixed", "quote"},
      {"D relative/path fixed", "absolute"},
      {"D " + folder + " fixed TWELVE_BYTES", "11"},
      {"D " + folder + u8" fixed 한국", "cp932"},
      {"K " + folder + " fixed", "twice"},  // K is mapped on the line before
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    std::string map = Write("# header\nJ " + folder + " fixed\nK " + folder + " removable\n" + c.line +
                            "\nL " + folder + " remote\n" + c.line + "\n");
    int line = 0;
    std::string reason;
    EXPECT_EQ(HostLoadDriveMap(map, &line, &reason), (unsigned)ERROR_BAD_FORMAT);
    EXPECT_EQ(line, 4) << "the first bad line";
    EXPECT_NE(reason.find(c.reasonHas), std::string::npos) << reason;
    EXPECT_EQ(GetDriveType('J' - 'A'), (UINT)DRIVE_FIXED) << "good lines still apply";
    EXPECT_EQ(GetDriveType('K' - 'A'), (UINT)DRIVE_REMOVABLE);
    EXPECT_EQ(GetDriveType('L' - 'A'), (UINT)DRIVE_REMOTE);
    EXPECT_EQ(GetDriveType('D' - 'A'), 0u) << "the bad line mapped nothing";
  }
}

TEST_F(DriveMap, AMissingFileLeavesTheDefaultMap) {
  int line = 0;
  EXPECT_EQ(HostLoadDriveMap(box.hostPath("no-such.map"), &line), (unsigned)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetDriveType('C' - 'A'), (UINT)DRIVE_FIXED);
  std::string host;
  ASSERT_EQ(HostPathFromDos("C:\\tmp", host), 0u);
  EXPECT_EQ(host, "/tmp");
  // GetDriveType counts from 0 for A, so Z is 25; 26 and -1 lie just outside on either side.
  EXPECT_EQ(GetDriveType(26), 0u);
  EXPECT_EQ(GetDriveType(-1), 0u);
}

// The label limit is 11 bytes: "TWELVE_BYTES" has 12 and is refused, "ELEVEN_BYTE" has exactly 11
// and passes. The accepted call also shows that a lower-case letter and trailing slashes do no
// harm.
TEST_F(DriveMap, HostMapDriveRefusesBadLettersFoldersAndLabels) {
  EXPECT_FALSE(HostMapDrive('1', box.host(), DriveKind::Fixed));
  EXPECT_FALSE(HostMapDrive('Q', "relative", DriveKind::Fixed));
  EXPECT_FALSE(HostMapDrive('Q', box.host(), DriveKind::Fixed, "TWELVE_BYTES"));
  EXPECT_EQ(GetDriveType('Q' - 'A'), 0u);
  EXPECT_TRUE(HostMapDrive('q', box.host() + "//", DriveKind::CdRom, "ELEVEN_BYTE"));
  EXPECT_EQ(GetDriveType('Q' - 'A'), (UINT)DRIVE_REMOTE);
}

// T holds the whole sandbox and U only its Inner folder, so Inner/Deep could be T:\Inner\Deep or
// U:\Deep. The mapping with the longest folder must win.
TEST_F(DriveMap, HostPathsGoBackToTheLongestMapping) {
  box.makeDir("Inner/Deep");
  ASSERT_TRUE(HostMapDrive('U', box.hostPath("Inner"), DriveKind::Fixed));
  char dos[DOS_PATH_SIZE];
  ASSERT_TRUE(HostPathToDos(box.hostPath("Inner/Deep"), dos, sizeof dos));
  EXPECT_STREQ(dos, "U:\\Deep");
  ASSERT_TRUE(HostPathToDos(box.hostPath("Inner"), dos, sizeof dos));
  EXPECT_STREQ(dos, "U:\\");
  // Dot segments are resolved before the drives are compared, so this is Inner/Deep again.
  ASSERT_TRUE(HostPathToDos(box.host() + "/./Inner/../Inner/Deep", dos, sizeof dos));
  EXPECT_STREQ(dos, "U:\\Deep");
  // C is mapped to "/" and would hold every absolute path, so it has to go before a path can be
  // without a drive.
  HostMapDrive('C', "", DriveKind::None);
  EXPECT_FALSE(HostPathToDos("/usr", dos, sizeof dos)) << "no drive holds it";
  // "U:\Deep" needs 8 bytes with its terminator; with 5 the call fails rather than give a cut
  // path.
  EXPECT_FALSE(HostPathToDos(box.hostPath("Inner/Deep"), dos, 5)) << "too small a buffer";
}

TEST_F(DriveMap, DiskFiguresComeFromTheHostIn64Bits) {
  diskfree_t figures{};
  ASSERT_EQ(_dos_getdiskfree('T' - 'A' + 1, &figures), 0u);
  struct statvfs host;
  ASSERT_EQ(statvfs(box.host().c_str(), &host), 0);
  EXPECT_EQ(figures.bytes_per_sector, 512u);
  uint64_t cluster = uint64_t(figures.sectors_per_cluster) * 512;
  // The host's block size rounded down to whole sectors, but at least one sector: 4096 gives 4096,
  // or 8 sectors, while 256 would round to 0 and so becomes 512.
  EXPECT_EQ(cluster, std::max<uint64_t>(512, host.f_frsize / 512 * 512));
  EXPECT_EQ(figures.total_clusters, uint64_t(host.f_blocks) * host.f_frsize / cluster);
  // Free space moves while the test runs; a tenth of a percent is plenty.
  EXPECT_NEAR(double(figures.avail_clusters), double(uint64_t(host.f_bavail) * host.f_frsize / cluster),
              double(figures.total_clusters) / 1000 + 16);
  EXPECT_LE(figures.avail_clusters, figures.total_clusters);
  // Drive numbers here count from 1 for A, and 0 means the current drive, so T must be made
  // current before the call with 0.
  _dos_setdrive('T' - 'A' + 1, nullptr);
  diskfree_t current{};
  ASSERT_EQ(_dos_getdiskfree(0, &current), 0u);
  EXPECT_EQ(current.total_clusters, figures.total_clusters);
  EXPECT_EQ(_dos_getdiskfree('Q' - 'A' + 1, &figures), (unsigned)ERROR_INVALID_DRIVE);
}

// The text stands in for the system's mount table. "\040" is an escaped blank, /home and /mediafoo
// get no letter because only folders at or under the media places count, and the label is the last
// part of the mount point.
TEST(DefaultDrives, CIsTheRootThenMountedMediaInMountOrder) {
  const std::string mountInfo =
      "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
      "30 22 8:17 / /media/me/USB\\040STICK rw,nosuid shared:2 - vfat /dev/sdb1 rw\n"
      "31 22 11:0 / /media/me/CDROM ro shared:3 master:1 - iso9660 /dev/sr0 ro\n"
      "32 22 0:50 / /mnt/share rw - cifs //server/share rw\n"
      "33 22 0:51 / /mnt/remote rw - fuse.sshfs me@host: rw\n"
      "34 22 0:52 / /home rw - ext4 /dev/sda2 rw\n"
      "35 22 0:53 / /run/media/me/DISK rw - udf /dev/sr1 ro\n"
      "36 22 0:54 / /mnt/share rw - nfs4 server:/share rw\n"
      "37 22 0:55 / /mediafoo rw - ext4 /dev/sda3 rw\n"
      "38 22 0:56 / /mnt rw - ext4 /dev/sdc1 rw\n"
      "garbage line\n";
  const struct {
    std::string folder;
    DriveKind kind;
    std::string label;
  } expected[] = {
      {"/", DriveKind::Fixed, ""},
      {"/media/me/USB STICK", DriveKind::Removable, "USB STICK"},
      {"/media/me/CDROM", DriveKind::CdRom, "CDROM"},
      {"/mnt/share", DriveKind::Remote, "share"},  // mounted again later: still one drive
      {"/mnt/remote", DriveKind::Remote, "remote"},
      {"/run/media/me/DISK", DriveKind::CdRom, "DISK"},
      {"/mnt", DriveKind::Removable, "mnt"},
  };
  HostUseDefaultDriveMap(mountInfo);
  for (size_t i = 0; i < std::size(expected); ++i) {
    HostDrive drive = HostDriveMapping(static_cast<char>('C' + i));
    EXPECT_EQ(drive.folder, expected[i].folder) << i;
    EXPECT_EQ(drive.kind, expected[i].kind) << i;
    EXPECT_EQ(drive.label, expected[i].label) << i;
  }
  // Seven drives fill C to I, so 'C' + 7 is J, the first letter that must be free; A and B are not
  // handed out.
  for (char letter : {'A', 'B', static_cast<char>('C' + std::size(expected))})
    EXPECT_EQ(HostDriveMapping(letter).kind, DriveKind::None) << letter;
  // A plain TEST has no TearDown, so the default map is put back by hand.
  HostUseDefaultDriveMap();
}

}  // namespace
