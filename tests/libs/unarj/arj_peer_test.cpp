// Archives written by arj -2d (methods 1 to 4): listed and extracted with
// the same bytes, names, sizes and MS-DOS dates as the files they were made from.
#include "arj_test_support.h"
#include "support/peer_programs.h"

#include "archiver/archiver_api.h"
#include "win16/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <map>
#include <random>

namespace {

struct SourceFile {
  const char* path;  // UTF-8; stored as cp932 bytes
  size_t size;
  // Date in the high 16 bits, time in the low 16. 0x2821 is year 20 after 1980, month 1, day 1.
  // Seconds are stored halved (29 stands for 58), so an exact comparison needs even seconds.
  uint32_t dosDateTime;
};

const SourceFile kSources[] = {
    {u8"日本語ファイル.txt", 4668, 0x28210000},  // 2000-01-01 00:00:00
    {u8"表示/ソース一覧.txt", 30000, 0x279fbf7d},  // 1999-12-31 23:59:58
    {u8"能力/予定.bin", 70000, 0x785d6000},        // 2040-02-29 12:00:00
    {"sub/deep/level3.txt", 84, 0x2b2955d4},
    {"sub/empty.dat", 0, 0x66a63905},
    {"zeros.bin", 300000, 0x46cf79e7},
};

// The same seed gives the same bytes everywhere, because the output of mt19937 is fixed by the C++
// standard and no library distribution is used.
std::string Content(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  const char* words[] = {"kovra ", "archive ", "member ", "\x95\x5c\x8e\xa6 ", "\n", "folder "};
  std::string data;
  while (data.size() < size) {
    // Mostly words, some noise: long and short matches, literals.
    if (rng() % 8 == 0) data += static_cast<char>(rng());
    else data += words[rng() % 6];
  }
  // The last word may run past the end, so the surplus is cut off. A size of 0 skips the loop and
  // gives an empty file.
  data.resize(size);
  // The size itself selects the all-zero content. Changing the size of zeros.bin in the table
  // without changing it here would turn that file into words.
  if (size == 300000) data.assign(size, '\0');
  return data;
}

// The parameter is the digit put behind arj's -m switch. SetUp builds the sources and the archive
// anew for each digit.
class ArjPeer : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    ASSERT_NE(dll.handle, nullptr) << dlerror();
    // The library is checked before this, so a failure to load is reported even on a machine
    // without arj. The skip ends SetUp, and the test body does not run.
    if (!HavePeer("arj")) GTEST_SKIP() << "arj is needed";
    drive.makeDir("src");
    unsigned seed = 7;
    for (const SourceFile& f : kSources) {
      std::string rel = sj(f.path);
      size_t slash = rel.rfind('/');
      // Everything before the last slash is the folder: "sub/deep/level3.txt" needs
      // "src/sub/deep". Names without a slash go straight into src.
      if (slash != std::string::npos) std::filesystem::create_directories(drive.hostPath("src/" + rel.substr(0, slash)));
      WriteHostFile(drive.hostPath("src/" + rel), Content(f.size, seed++));
      time_t when = HostTimeFromDosDateTime(f.dosDateTime);
      struct timespec times[2] = {{when, 0}, {when, 0}};
      // The times are set after the writing, which would otherwise replace them with the current
      // time.
      utimensat(AT_FDCWD, drive.hostPath("src/" + rel).c_str(), times, 0);
    }
    // arj runs inside src, so the stored names are relative to it, and ../P.ARJ puts the archive
    // outside the folder being packed.
    ASSERT_EQ(RunPeer({"arj", "a", "-r", "-a1", "-2d", std::string("-m") + GetParam(), "-y", "../P.ARJ", "*"},
                      drive.hostPath("src")),
              0);
  }

  UnarjDll dll;
  SandboxDrive drive{'T'};
};

}  // namespace

TEST_P(ArjPeer, ListedAndExtractedAsTheSourceFiles) {
  HANDLE handle = dll.UnarjOpenArchive(nullptr, drive.dos("P.ARJ").c_str(), 0x800202);
  ASSERT_NE(handle, nullptr);
  std::map<std::string, std::pair<uint32_t, uint32_t>> listed;  // name -> size, DOS date/time
  ArchiverMember raw;
  // The loop stops at the first nonzero result, be it the end or an error. A listing cut short is
  // noticed below, when a source name is not found.
  for (int r = dll.UnarjFindFirst(handle, "*.*", &raw); r == 0; r = dll.UnarjFindNext(handle, &raw))
    listed[raw.path] = {uint32_t{raw.unpackedSize}, uint32_t{raw.dosDate} << 16 | raw.dosTime};
  dll.UnarjCloseArchive(handle);
  std::string text;
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("P.ARJ") + " " + drive.dos("OUT\\"), &text), 0) << text;
  for (const SourceFile& f : kSources) {
    auto found = listed.find(sj(f.path));
    // ASSERT, because the next lines dereference the iterator.
    ASSERT_NE(found, listed.end()) << f.path;
    EXPECT_EQ(found->second.first, f.size) << f.path;
    EXPECT_EQ(found->second.second, f.dosDateTime) << f.path;
    // The extracted file is looked up under its UTF-8 name, the source under the cp932 bytes it
    // was packed with. The library must therefore convert names when it writes to the host.
    std::string ours = drive.hostPath(std::string("OUT/") + f.path);
    EXPECT_EQ(ReadHostFile(ours), ReadHostFile(drive.hostPath("src/" + sj(f.path)))) << f.path;
    EXPECT_EQ(HostDosDateTime(ours), f.dosDateTime) << f.path;
  }
  // Folders are listed as members of their own, with a slash at the end.
  EXPECT_NE(listed.find(sj(u8"表示/")), listed.end());
}

INSTANTIATE_TEST_SUITE_P(Methods, ArjPeer, ::testing::Values("0", "1", "2", "3", "4"));

TEST(ArjPeerModes, UnixPermissionsAreKeptWithoutTheSetIdBits) {
  if (!HavePeer("arj")) GTEST_SKIP() << "arj is needed";
  UnarjDll dll;
  ASSERT_NE(dll.handle, nullptr) << dlerror();
  SandboxDrive drive{'T'};
  drive.makeDir("perm");
  struct Case {
    const char* name;
    mode_t mode;
    // With a mask of 022, 0755 stays as it is; with 077 the file should end up as 0700.
    mode_t expected;  // before the creation mask
    bool readOnly;
  } cases[] = {
      {"tool.sh", 0755, 0755, false},  // executable stays executable
      {"ro.txt", 0444, 0444, true},    // no owner write bit: read-only
      {"suid.bin", 06755, 0755, false},
      {"plain.txt", 0644, 0644, false},
  };
  for (const Case& c : cases) {
    WriteHostFile(drive.hostPath(std::string("perm/") + c.name), "data\n");
    // The mode is set after writing, since 0444 would forbid the write, and by chmod, which the
    // process mask does not affect.
    chmod(drive.hostPath(std::string("perm/") + c.name).c_str(), c.mode);
  }
  ASSERT_EQ(RunPeer({"arj", "a", "-y", "../PERM.ARJ", "tool.sh", "ro.txt", "suid.bin", "plain.txt"},
                    drive.hostPath("perm")),
            0);
  std::string text;
  ASSERT_EQ(dll.Run("e -c -jd " + drive.dos("PERM.ARJ") + " " + drive.dos("POUT\\"), &text), 0) << text;
  // umask can only be read by setting it, so it is put to 0 for a moment and restored at once.
  mode_t mask = umask(0);
  umask(mask);
  for (const Case& c : cases) {
    struct stat st;
    std::string path = drive.hostPath(std::string("POUT/") + c.name);
    ASSERT_EQ(stat(path.c_str(), &st), 0) << c.name;
    // 07777 keeps the set-id bits in the comparison; with 0777 a surviving 06000 would pass
    // unnoticed.
    EXPECT_EQ(st.st_mode & 07777, c.expected & ~mask) << c.name;
    unsigned attributes = 0;
    ASSERT_EQ(_dos_getfileattr(drive.dos(std::string("POUT\\") + c.name).c_str(), &attributes), 0u);
    EXPECT_EQ((attributes & _A_RDONLY) != 0, c.readOnly) << c.name;
  }
}
