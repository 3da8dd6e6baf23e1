// The layer's services for safe copies: the fast byte copy, permission bits,
// unnamed files published whole, file identity, free room per folder, CD-ROM
// drives and a folder's stored read-only bit.
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks the copy services on a sandbox drive T:, where d() gives the DOS path of a file and the
// drive object reaches the same file from the host side. Handles from OpenFile or
// CreateUnnamedFile go into the calls under test, and GetLastDosError tells why a call refused.
// Contents, mode bits and times are then read back on the host, mostly once the handles are
// closed. Tests that need a second letter or a CD-ROM map it for themselves.
class FileCopy : public ::testing::Test {
 protected:
  std::string d(const std::string& relative) const { return drive.dos(relative); }
  // A new fixture is built for each test, and the directory counts further down need the drive to
  // start empty.
  SandboxDrive drive{'T'};
};

TEST_F(FileCopy, BytesGoInOneCallAndTheCountStopsAtTheSourcesEnd) {
  std::string data(3 << 20, '\0');
  // The i / 4096 term makes neighbouring 4096-byte blocks differ: byte 0 holds 0, while byte 4096
  // holds 28672 + 1, which is 1 in the low eight bits. A block written twice in a row or swapped
  // with its neighbour would show.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + i / 4096);
  drive.writeFile("src", data);
  OFSTRUCT info;
  HFILE in = OpenFile(d("src").c_str(), &info, OF_READ);
  HFILE out = OpenFile(d("dst").c_str(), &info, OF_CREATE | OF_WRITE);
  ASSERT_NE(in, HFILE_ERROR);
  ASSERT_NE(out, HFILE_ERROR);
  EXPECT_EQ(CopyFileBytes(in, out, 1 << 20), 1 << 20);
  // Both handles keep their positions between calls, so this one starts at 1 MiB. It asks for 10
  // MiB and gets the 2 MiB that are left, which is a short count and not an error.
  EXPECT_EQ(CopyFileBytes(in, out, 10 << 20), static_cast<int64_t>(data.size() - (1 << 20)));
  EXPECT_EQ(CopyFileBytes(in, out, 10), 0) << "at the end of the source";
  // The handles are swapped, so the target is the one opened with OF_READ. The answer is -1, which
  // keeps a failure apart from the 0 that means the source has ended.
  EXPECT_EQ(CopyFileBytes(out, in, 10), -1) << "a read-only handle is never written";
  EXPECT_EQ(GetLastDosError(), static_cast<unsigned>(ERROR_ACCESS_DENIED));
  _lclose(in);
  _lclose(out);
  EXPECT_EQ(drive.readFile("dst"), data);
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(d("dst").c_str(), &attributes), 0u);
  EXPECT_TRUE(attributes & _A_ARCH);
}

TEST_F(FileCopy, AFullDiskIsReportedAsSuch) {
  std::string mount = drive.hostPath("small");
  std::filesystem::create_directories(mount);
  // Mounting needs rights that the user running the tests may lack, so a refusal skips the test
  // and does not fail it.
  if (::mount("tmpfs", mount.c_str(), "tmpfs", 0, "size=65536") != 0) GTEST_SKIP() << "mounting a tmpfs was refused";
  drive.writeFile("big", std::string(256 << 10, 'x'));
  OFSTRUCT info;
  HFILE in = OpenFile(d("big").c_str(), &info, OF_READ);
  HFILE out = OpenFile(d("small\\big").c_str(), &info, OF_CREATE | OF_WRITE);
  // The source is 256 KiB and the file system holds 64 KiB, so the copy cannot finish. The result
  // is -1 and not the number of bytes that did fit.
  EXPECT_EQ(CopyFileBytes(in, out, 256 << 10), -1);
  EXPECT_EQ(GetLastDosError(), static_cast<unsigned>(ERROR_HANDLE_DISK_FULL));
  uint64_t room = 1;
  EXPECT_EQ(_dos_getfolderfree(d("small\\big").c_str(), &room), 0u);
  EXPECT_LT(room, 65536u) << "the room of the file system inside the drive, not the drive's";
  uint64_t outside = 0;
  // The path need not exist: the answer is for the folder that would hold the new name, here the
  // drive's root.
  EXPECT_EQ(_dos_getfolderfree(d("new-name").c_str(), &outside), 0u);
  EXPECT_GT(outside, 1u << 20);
  _lclose(in);
  _lclose(out);
  // MNT_DETACH takes the mount out of the tree at once, even if something still has it in use.
  umount2(mount.c_str(), MNT_DETACH);
}

TEST_F(FileCopy, TheStampGoesOverOnlyWhenBothLengthsAreTheOneCopied) {
  drive.writeFile("run", "#!");
  chmod(drive.hostPath("run").c_str(), 0555);
  // UTIME_OMIT leaves the access time alone. The modification time is an odd second plus 500 ns,
  // so rounding down to an even second can be seen.
  struct timespec stamp[2] = {{0, UTIME_OMIT}, {1700000001, 500}};
  utimensat(AT_FDCWD, drive.hostPath("run").c_str(), stamp, 0);
  // The copy starts once without execute bits and once with them; both must end with the same
  // mode.
  for (mode_t fresh : {0644u, 0755u}) {
    drive.writeFile("copy", "#!");
    chmod(drive.hostPath("copy").c_str(), fresh);
    OFSTRUCT info;
    HFILE in = OpenFile(d("run").c_str(), &info, OF_READ);
    HFILE out = OpenFile(d("copy").c_str(), &info, OF_READWRITE);
    // Both files are two bytes long, so a claimed length of 3 matches neither.
    EXPECT_FALSE(CopyFileStamp(in, out, 3)) << "a length that differs";
    EXPECT_EQ(GetLastDosError(), static_cast<unsigned>(ERROR_READ_FAULT));
    struct stat st;
    stat(drive.hostPath("copy").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, fresh) << "nothing changes on a refusal";
    EXPECT_TRUE(CopyFileStamp(in, out, 2));
    _lclose(in);
    _lclose(out);
    stat(drive.hostPath("copy").c_str(), &st);
    // 0555 from the source plus the owner's write bit 0200 gives 0755.
    EXPECT_EQ(st.st_mode & 0777, 0755u) << "the bits go over and the owner keeps writing";
    EXPECT_EQ(st.st_mtime, 1700000000) << "to the two seconds MS-DOS keeps";
  }
}

TEST_F(FileCopy, AnUnnamedFileAppearsOnlyWholeAndNeverOverAnother) {
  HFILE file = CreateUnnamedFile(d("NEW.TXT").c_str());
  ASSERT_NE(file, HFILE_ERROR);
  _lwrite(file, "whole", 5);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.host()), {}), 0) << "nothing to be seen yet";
  drive.writeFile("NEW.TXT", "other");
  // FALSE forbids replacing. The refusal leaves the handle usable, and the same file is published
  // below with TRUE.
  EXPECT_FALSE(PublishFile(file, d("NEW.TXT").c_str(), FALSE));
  EXPECT_EQ(GetLastDosError(), static_cast<unsigned>(ERROR_FILE_EXISTS));
  EXPECT_EQ(drive.readFile("NEW.TXT"), "other");
  EXPECT_TRUE(PublishFile(file, d("NEW.TXT").c_str(), TRUE));
  EXPECT_EQ(drive.readFile("NEW.TXT"), "whole");
  _lclose(file);
  // One entry means the new file took the place of the old one and left no second name behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.host()), {}), 1) << "no temporary left";

  // Closed before it was published, it is gone.
  file = CreateUnnamedFile(d("GONE.TXT").c_str());
  _lwrite(file, "part", 4);
  _lclose(file);
  EXPECT_FALSE(drive.exists("GONE.TXT"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive.host()), {}), 1);

  // A read-only file is not replaced; its folder must hold the file.
  ASSERT_EQ(_dos_setfileattr(d("NEW.TXT").c_str(), _A_RDONLY), 0u);
  file = CreateUnnamedFile(d("NEW.TXT").c_str());
  // TRUE allows replacing, but not of a file whose read-only bit is set.
  EXPECT_FALSE(PublishFile(file, d("NEW.TXT").c_str(), TRUE));
  _lclose(file);
  EXPECT_EQ(drive.readFile("NEW.TXT"), "whole");
  // A missing folder is reported when the file is created, before any data is written.
  EXPECT_EQ(CreateUnnamedFile(d("NODIR\\X").c_str()), HFILE_ERROR);
}

TEST_F(FileCopy, OneFileUnderTwoSpellingsIsTheSameFile) {
  drive.writeFile("Long Name.txt", "x");
  // The same content as the first file, so equal bytes cannot pass for the same file.
  drive.writeFile("other.txt", "x");
  SandboxDrive second('U');
  // U: now shows the same host folder as T:, which gives each file a second path.
  HostMapDrive('U', drive.host(), DriveKind::Fixed);
  EXPECT_TRUE(IsSameFile(d("Long Name.txt").c_str(), "U:\\LONG NAME.TXT"));
  EXPECT_TRUE(IsSameFile("T:\\", "U:\\"));
  EXPECT_FALSE(IsSameFile(d("Long Name.txt").c_str(), d("other.txt").c_str()));
  // A path that names nothing is not even the same as itself.
  EXPECT_FALSE(IsSameFile(d("missing").c_str(), d("missing").c_str()));
  // A link to a file is the file; a link to a folder is itself.
  symlink(drive.hostPath("other.txt").c_str(), drive.hostPath("to-file").c_str());
  drive.makeDir("F");
  symlink(drive.hostPath("F").c_str(), drive.hostPath("to-folder").c_str());
  EXPECT_TRUE(IsSameFile(d("to-file").c_str(), d("other.txt").c_str()));
  EXPECT_FALSE(IsSameFile(d("to-folder").c_str(), d("F").c_str()));
}

TEST_F(FileCopy, ACdRomDriveIsKnownAsOne) {
  SandboxDrive cd('V');
  HostMapDrive('V', cd.host(), DriveKind::CdRom);
  EXPECT_TRUE(IsCdRomDrive('V' - 'A'));
  // GetDriveType reports a CD-ROM as a remote drive, so IsCdRomDrive is needed to tell the two
  // apart.
  EXPECT_EQ(GetDriveType('V' - 'A'), static_cast<UINT>(DRIVE_REMOTE));
  EXPECT_FALSE(IsCdRomDrive('T' - 'A'));
  EXPECT_FALSE(IsCdRomDrive('Q' - 'A'));
}

TEST_F(FileCopy, AFoldersReadOnlyBitIsStoredAndFilesStillGoIn) {
  drive.makeDir("R");
  ASSERT_EQ(_dos_setfileattr(d("R").c_str(), _A_RDONLY | _A_HIDDEN), 0u);
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(d("R").c_str(), &attributes), 0u);
  EXPECT_EQ(attributes, static_cast<unsigned>(_A_SUBDIR | _A_RDONLY | _A_HIDDEN));
  struct stat st;
  stat(drive.hostPath("R").c_str(), &st);
  // The bit is stored apart from the host's mode: the owner's write bit stays on, which lets the
  // file below be created inside.
  EXPECT_TRUE(st.st_mode & S_IWUSR);
  OFSTRUCT info;
  HFILE file = OpenFile(d("R\\IN.TXT").c_str(), &info, OF_CREATE | OF_WRITE);
  EXPECT_NE(file, HFILE_ERROR);
  _lclose(file);
  // Cleared, it is gone from the stored bits and a folder without its host
  // write bit gets it back.
  chmod(drive.hostPath("R").c_str(), 0555);
  ASSERT_EQ(_dos_setfileattr(d("R").c_str(), 0), 0u);
  ASSERT_EQ(_dos_getfileattr(d("R").c_str(), &attributes), 0u);
  EXPECT_EQ(attributes, static_cast<unsigned>(_A_SUBDIR));
  stat(drive.hostPath("R").c_str(), &st);
  EXPECT_TRUE(st.st_mode & S_IWUSR);
}

}  // namespace
