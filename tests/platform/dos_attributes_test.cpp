// DOS attributes: read-only from the owner write bit, hidden from a leading dot
// or the stored bit, system and archive stored in "user.DOSATTRIB".
#include "support/sandbox.h"

#include "win16/dos.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <string>

namespace {

std::string StoredText(const std::string& host) {
  char value[64];
  ssize_t n = getxattr(host.c_str(), "user.DOSATTRIB", value, sizeof value);
  return n < 0 ? "<none>" : std::string(value, static_cast<size_t>(n));
}

// Starts from 0xFFFF, so a failed call that leaves the variable alone yields a value that no test
// expects.
unsigned AttributesOf(const std::string& dos) {
  unsigned attrib = 0xFFFF;
  EXPECT_EQ(_dos_getfileattr(dos.c_str(), &attrib), 0u) << dos;
  return attrib;
}

TEST(DosAttributes, EveryCombinationSurvivesSetAndGet) {
  SandboxDrive drive('T');
  drive.writeFile("FILE.TXT", "data");
  drive.makeDir("DIR");
  for (const char* name : {"FILE.TXT", "DIR"}) {
    unsigned kind = std::string(name) == "DIR" ? _A_SUBDIR : 0;
    // Runs through all six low bits, starting each round from the attributes the last one left, so
    // bits are cleared as well as set. For example 0x1B asks for read-only and hidden plus the
    // ignored 0x08 and 0x10: wanted is 0x03, and the directory reads back as 0x13.
    for (unsigned bits = 0; bits < 0x40; ++bits) {
      unsigned wanted = bits & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH);
      std::string dos = drive.dos(name);
      // 0x08 and 0x10 in the request are ignored, never an error.
      ASSERT_EQ(_dos_setfileattr(dos.c_str(), bits), 0u) << name << " " << bits;
      EXPECT_EQ(AttributesOf(dos), wanted | kind) << name << " " << bits;
    }
  }
  // The last round, 0x3F, leaves the file read-only, which does not hinder reading; the text must
  // have come through all the rounds unchanged.
  EXPECT_EQ(drive.readFile("FILE.TXT"), "data");
}

TEST(DosAttributes, TheHostSeesReadOnlyAsTheWriteBitAndTheRestAsSambaText) {
  SandboxDrive drive('T');
  drive.writeFile("A.TXT");
  std::string host = drive.hostPath("A.TXT");
  // System 0x04 and archive 0x20 make the stored 0x24; read-only 0x01 goes to the write bit
  // instead.
  ASSERT_EQ(_dos_setfileattr(drive.dos("A.TXT").c_str(), _A_RDONLY | _A_SYSTEM | _A_ARCH), 0u);
  struct stat info;
  ASSERT_EQ(stat(host.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(StoredText(host), "0x24") << "no NUL, no read-only bit";
  ASSERT_EQ(_dos_setfileattr(drive.dos("A.TXT").c_str(), _A_NORMAL), 0u);
  ASSERT_EQ(stat(host.c_str(), &info), 0);
  EXPECT_NE(info.st_mode & S_IWUSR, 0u);
  EXPECT_EQ(StoredText(host), "<none>") << "no H, S or A removes the attribute";
}

TEST(DosAttributes, StoredTextFromOtherWritersIsRead) {
  SandboxDrive drive('T');
  // The values are std::string with explicit lengths where they hold a NUL, since a plain literal
  // would be cut there.
  const struct {
    std::string value;
    unsigned attrib;
  } cases[] = {
      {"0x22", _A_HIDDEN | _A_ARCH},
      {std::string("0x4\0", 4), _A_SYSTEM},                        // with a trailing NUL
      {std::string("0x20\0\x03\x00\x03\x00", 10), _A_ARCH},        // a newer record after the text
      {"0x11", 0},                                                 // R and D are never taken from it
      {"junk", 0},
  };
  drive.writeFile("F");
  for (const auto& c : cases) {
    // Written past the DOS layer. Flags 0 mean create or replace, so one file serves every case in
    // turn.
    ASSERT_EQ(setxattr(drive.hostPath("F").c_str(), "user.DOSATTRIB", c.value.data(), c.value.size(), 0), 0);
    EXPECT_EQ(AttributesOf(drive.dos("F")), c.attrib) << c.value;
  }
}

TEST(DosAttributes, ALeadingDotIsHiddenWhateverIsStored) {
  SandboxDrive drive('T');
  drive.writeFile(".profile");
  EXPECT_EQ(AttributesOf(drive.dos(".profile")), (unsigned)_A_HIDDEN);
  // Clearing succeeds although the name alone still makes the file hidden.
  ASSERT_EQ(_dos_setfileattr(drive.dos(".profile").c_str(), _A_NORMAL), 0u);
  EXPECT_EQ(AttributesOf(drive.dos(".profile")), (unsigned)_A_HIDDEN);
}

TEST(DosAttributes, HostWriteBitIsReadOnly) {
  SandboxDrive drive('T');
  drive.writeFile("R.TXT");
  ASSERT_EQ(chmod(drive.hostPath("R.TXT").c_str(), 0444), 0);
  EXPECT_EQ(AttributesOf(drive.dos("R.TXT")), (unsigned)_A_RDONLY);
  // Mode 0200 has no read bit at all, yet the attributes can still be asked for and read-only is
  // gone.
  ASSERT_EQ(chmod(drive.hostPath("R.TXT").c_str(), 0200), 0);
  EXPECT_EQ(AttributesOf(drive.dos("R.TXT")), 0u) << "only the owner write bit counts";
}

TEST(DosAttributes, NewAndChangedFilesGetTheArchiveBit) {
  SandboxDrive drive('T');
  HFILE file = _lcreat(drive.dos("NEW.TXT").c_str(), 0);
  ASSERT_NE(file, HFILE_ERROR);
  _lclose(file);
  EXPECT_EQ(AttributesOf(drive.dos("NEW.TXT")), (unsigned)_A_ARCH);
  // Setting replaces the whole set, so this drops the archive bit that creation gave. Its return
  // below can then come only from the write.
  ASSERT_EQ(_dos_setfileattr(drive.dos("NEW.TXT").c_str(), _A_HIDDEN), 0u);
  file = _lopen(drive.dos("NEW.TXT").c_str(), WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  _lwrite(file, "x", 1);
  _lclose(file);
  EXPECT_EQ(AttributesOf(drive.dos("NEW.TXT")), (unsigned)(_A_HIDDEN | _A_ARCH)) << "other bits kept";
}

TEST(DosAttributes, SpecialFilesAndTheRootAnswerWithoutChanging) {
  SandboxDrive drive('T');
  ASSERT_EQ(mkfifo(drive.hostPath("PIPE").c_str(), 0644), 0);
  EXPECT_EQ(AttributesOf(drive.dos("PIPE")), (unsigned)_A_SYSTEM);
  // For a FIFO the request is accepted but has no effect, unlike the root below, which refuses it.
  EXPECT_EQ(_dos_setfileattr(drive.dos("PIPE").c_str(), _A_NORMAL), 0u);
  EXPECT_EQ(AttributesOf(drive.dos("PIPE")), (unsigned)_A_SYSTEM);
  EXPECT_EQ(AttributesOf("T:\\"), (unsigned)_A_SUBDIR);
  EXPECT_EQ(_dos_setfileattr("T:\\", _A_HIDDEN), (unsigned)ERROR_ACCESS_DENIED);
  unsigned attrib = 0;
  // A missing last name is "file not found"; a missing folder on the way to it is "path not
  // found".
  EXPECT_EQ(_dos_getfileattr(drive.dos("MISSING").c_str(), &attrib), (unsigned)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(_dos_setfileattr(drive.dos("NOPE\\MISSING").c_str(), 0), (unsigned)ERROR_PATH_NOT_FOUND);
}

// Where the file system keeps no extended attributes, only read-only and the
// dot's hidden bit exist, and setting the others still succeeds.
TEST(DosAttributes, WithoutExtendedAttributesOnlyReadOnlyAndTheDotRemain) {
  // The process id keeps test runs at the same time from sharing a probe file.
  std::string probe = "/dev/shm/kovra-xattr-probe-" + std::to_string(getpid());
  FILE* f = fopen(probe.c_str(), "w");
  if (!f) GTEST_SKIP() << "/dev/shm is not writable here";
  fclose(f);
  int r = setxattr(probe.c_str(), "user.probe", "1", 1, 0);
  // Saved before unlink, which may overwrite errno.
  int err = errno;
  unlink(probe.c_str());
  if (r == 0 || err != ENOTSUP)
    GTEST_SKIP() << "/dev/shm keeps user extended attributes on this host, so no file system without them is at hand";

  // The drive is placed on the file system just probed; elsewhere the stored bits might survive
  // and the expectations below would not hold.
  SandboxDrive drive('T', "/dev/shm");
  drive.writeFile("F.TXT");
  drive.writeFile(".dot");
  EXPECT_EQ(_dos_setfileattr(drive.dos("F.TXT").c_str(), _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH), 0u);
  EXPECT_EQ(AttributesOf(drive.dos("F.TXT")), (unsigned)_A_RDONLY);
  EXPECT_EQ(_dos_setfileattr(drive.dos(".dot").c_str(), _A_SYSTEM), 0u);
  EXPECT_EQ(AttributesOf(drive.dos(".dot")), (unsigned)_A_HIDDEN);
}

}  // namespace
