// Archives written by Info-ZIP zip: listed and extracted with the same bytes,
// names, sizes and MS-DOS dates as the files they were made from, and as
// Info-ZIP unzip extracts them.
#include "listing_parser.h"
#include "support/peer_programs.h"
#include "unzip_test_support.h"

#include "archiver/archiver_api.h"
#include "win16/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>
#include <random>

namespace {

// Compares the DLL with Info-ZIP's own programs on archives made during the test. SetUp writes the
// files of kSources with fixed contents and dates and packs them into P.ZIP with zip; the tests
// then list or extract that archive and check against the source files, and in one case against
// what unzip produces. Source and unzip paths carry raw cp932 bytes, whereas files extracted by
// the DLL are looked up under UTF-8 names, so sj appears only on the former. Without zip and unzip
// installed the tests are skipped.
struct SourceFile {
  const char* path;  // UTF-8; stored as cp932 bytes
  size_t size;
  uint32_t dosDateTime;
};

// 表, ソ, 能 and 予 all have 0x5C, the backslash byte, as their second cp932 byte, so these names
// break code that splits paths byte by byte. An empty file and a long run of zeros cover the
// extremes of compression.
const SourceFile kSources[] = {
    {u8"日本語ファイル.txt", 4668, 0x28210000},   // 2000-01-01 00:00:00
    {u8"表示/ソース一覧.txt", 1090, 0x279fbf7d},  // 1999-12-31 23:59:58
    {u8"能力/予定.bin", 70000, 0x785d6000},        // 2040-02-29 12:00:00
    {"sub/deep/level3.txt", 84, 0x2b2955d4},
    {"sub/empty.dat", 0, 0x66a63905},
    {"zeros.bin", 300000, 0x46cf79e7},
};

// The same seed always gives the same bytes, so a failure can be repeated.
std::string Content(size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string data(size, '\0');
  // Half text-like, half random: both deflate paths get used.
  for (size_t i = 0; i < size; ++i) data[i] = i % 2 ? static_cast<char>(rng()) : static_cast<char>('a' + i % 7);
  // The size itself selects the all-zero content; it has to stay equal to the size of zeros.bin in
  // kSources.
  if (size == 300000) data.assign(size, '\0');
  return data;
}

void SetDosTime(const std::string& path, uint32_t dos) {
  struct timespec times[2] = {{HostTimeFromDosDateTime(dos), 0}, {HostTimeFromDosDateTime(dos), 0}};
  utimensat(AT_FDCWD, path.c_str(), times, 0);
}

class ZipPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(dll.handle, nullptr) << dlerror();
    // Skipping in SetUp also keeps the test body from running.
    if (!HavePeer("zip") || !HavePeer("unzip")) GTEST_SKIP() << "zip and unzip are needed";
    // The source tree with cp932 names, as a Japanese system writes them.
    drive.makeDir("src");
    unsigned seed = 1;
    for (const SourceFile& f : kSources) {
      std::string rel = sj(f.path);
      // Searching the cp932 bytes for "/" works because 0x2F is never the second byte of a
      // character. A file at the top level has no slash and needs no folder.
      size_t slash = rel.rfind('/');
      if (slash != std::string::npos) std::filesystem::create_directories(drive.hostPath("src/" + rel.substr(0, slash)));
      WriteHostFile(drive.hostPath("src/" + rel), Content(f.size, seed++));
      // Must follow the writing, which would otherwise leave the current time on the file.
      SetDosTime(drive.hostPath("src/" + rel), f.dosDateTime);
    }
    // Run from inside src so that the stored names are relative to it; the archive goes one level
    // up, outside the tree being packed. With -X zip leaves out its extra time fields, so the
    // dates rest on the two-second DOS stamp.
    ASSERT_EQ(RunPeer({"zip", "-r", "-q", "-X", "../P.ZIP", "."}, drive.hostPath("src")), 0);
  }

  UnzipDll dll;
  SandboxDrive drive{'T'};
};

}  // namespace

TEST_F(ZipPeer, TheListingReadsBackAsTheSourceFiles) {
  std::string text;
  ASSERT_EQ(dll.Run("-v " + drive.dos("P.ZIP"), &text), 0);
  // Keyed by name because zip stores the files in the order it meets them, not in the order of
  // kSources.
  std::map<std::string, ParsedZipMember> byName;
  for (const ParsedZipMember& m : ParseZipListing(text)) byName[m.name] = m;
  for (const SourceFile& f : kSources) {
    auto found = byName.find(sj(f.path));
    ASSERT_NE(found, byName.end()) << f.path;
    EXPECT_EQ(found->second.unpacked, f.size) << f.path;
    EXPECT_EQ(found->second.dosDate, f.dosDateTime >> 16) << f.path;
    // The listing shows minutes only.
    EXPECT_EQ(found->second.dosTime, (f.dosDateTime & 0xFFFF) & ~31u) << f.path;
  }
  EXPECT_NE(byName.find(sj(u8"表示/")), byName.end());
}

TEST_F(ZipPeer, ExtractionMatchesTheSourceAndInfoZipUnzip) {
  ASSERT_EQ(dll.Run("-x " + drive.dos("P.ZIP") + " " + drive.dos("OUT\\")), 0);
  drive.makeDir("PEER");
  // unzip extracts into its current folder, which is why PEER is made first.
  ASSERT_EQ(RunPeer({"unzip", "-q", "../P.ZIP"}, drive.hostPath("PEER")), 0);
  for (const SourceFile& f : kSources) {
    std::string ours = drive.hostPath(std::string("OUT/") + f.path);
    std::string source = ReadHostFile(drive.hostPath("src/" + sj(f.path)));
    EXPECT_EQ(ReadHostFile(ours), source) << f.path;
    EXPECT_EQ(ReadHostFile(drive.hostPath("PEER/" + sj(f.path))), source) << f.path;
    EXPECT_EQ(HostDosDateTime(ours), f.dosDateTime) << f.path;
    // Agreement with unzip shows that both turn a DOS stamp into the same local time.
    EXPECT_EQ(HostDosDateTime(ours), HostDosDateTime(drive.hostPath("PEER/" + sj(f.path)))) << f.path;
  }
}

TEST_F(ZipPeer, AnArchiveAfterOtherDataIsListedAndExtracted) {
  std::string archive = ReadHostFile(drive.hostPath("P.ZIP"));
  // The prefix moves the whole archive by 4099 bytes. In RAW.ZIP the stored offsets are then too
  // small by that amount and have to be corrected while reading; in FIXED.ZIP zip has already
  // rewritten them.
  std::string stub(4099, 'M');  // a self-extracting stub or any other prefix
  struct Case {
    const char* name;
    bool fixOffsets;  // zip -A: offsets counted from the file's start
  } cases[] = {{"RAW.ZIP", false}, {"FIXED.ZIP", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteHostFile(drive.hostPath(c.name), stub + archive);
    if (c.fixOffsets) {
      ASSERT_EQ(RunPeer({"zip", "-A", "-q", c.name}, drive.host()), 0);
    }
    EXPECT_NE(dll.UnZipCheckArchive(drive.dos(c.name).c_str(), 1), 0);
    std::string text;
    ASSERT_EQ(dll.Run("-v " + drive.dos(c.name), &text), 0) << text;
    // Compares only the number of members with the listing of the archive without a prefix; the
    // extraction below checks the contents.
    EXPECT_EQ(ParseZipListing(text).size(), ParseZipListing([&] {
                                                std::string plain;
                                                dll.Run("-v " + drive.dos("P.ZIP"), &plain);
                                                return plain;
                                              }()).size());
    // The first letter of the archive's name keeps the two outputs apart, as OUT_R and OUT_F.
    std::string out = std::string("OUT_") + c.name[0];
    ASSERT_EQ(dll.Run("-x " + drive.dos(c.name) + " " + drive.dos(out + "\\"), &text), 0) << text;
    for (const SourceFile& f : kSources)
      EXPECT_EQ(ReadHostFile(drive.hostPath(out + "/" + f.path)), ReadHostFile(drive.hostPath("src/" + sj(f.path))))
          << f.path;
  }
}

TEST_F(ZipPeer, UnixPermissionsAreKeptWithoutTheSetIdBits) {
  drive.makeDir("perm");
  struct Case {
    const char* name;
    mode_t mode;
    mode_t expected;  // before the creation mask
  } cases[] = {
      {"tool.sh", 0755, 0755},     // executable stays executable
      {"ro.txt", 0444, 0444},      // no owner write bit: read-only
      {"suid.bin", 06755, 0755},   // set-user-id and set-group-id never applied
      {"plain.txt", 0644, 0644},
  };
  for (const Case& c : cases) {
    WriteHostFile(drive.hostPath(std::string("perm/") + c.name), "data\n");
    // chmod sets the mode exactly, whereas a mode given when creating a file is reduced by the
    // process's mask.
    chmod(drive.hostPath(std::string("perm/") + c.name).c_str(), c.mode);
  }
  ASSERT_EQ(RunPeer({"zip", "-q", "-X", "../PERM.ZIP", "tool.sh", "ro.txt", "suid.bin", "plain.txt"},
                    drive.hostPath("perm")),
            0);
  ASSERT_EQ(dll.Run("-x " + drive.dos("PERM.ZIP") + " " + drive.dos("POUT\\")), 0);
  // The mask can only be read by setting it, so it is put back at once. It applies to the whole
  // process.
  mode_t mask = umask(0);
  umask(mask);
  for (const Case& c : cases) {
    struct stat st;
    ASSERT_EQ(stat(drive.hostPath(std::string("POUT/") + c.name).c_str(), &st), 0) << c.name;
    // 07777 includes the set-id bits, so one that survived would make the comparison fail. With a
    // mask of 022 the expected 0755 stays 0755; with 077 it becomes 0700.
    EXPECT_EQ(st.st_mode & 07777, c.expected & ~mask) << c.name;
  }
  unsigned attributes = 0;
  ASSERT_EQ(_dos_getfileattr(drive.dos("POUT\\ro.txt").c_str(), &attributes), 0u);
  EXPECT_TRUE(attributes & _A_RDONLY);
  ASSERT_EQ(_dos_getfileattr(drive.dos("POUT\\plain.txt").c_str(), &attributes), 0u);
  EXPECT_FALSE(attributes & _A_RDONLY);
  for (const Case& c : cases) chmod(drive.hostPath(std::string("POUT/") + c.name).c_str(), 0644);
}

TEST_F(ZipPeer, OnlyWhenNewerReportsAnyFileItKept) {
  ASSERT_EQ(dll.Run("-x " + drive.dos("P.ZIP") + " " + drive.dos("OUT\\")), 0);
  // One file made older: it is replaced, the others are kept, and the result
  // says some were kept, so a move never takes them out of the archive.
  std::string older = drive.hostPath("OUT/zeros.bin");
  WriteHostFile(older, "old");
  // This moment lies at the turn of 1999 to 2000, well before the member's date of 2015-06-15, so
  // "-u" has to replace the file.
  struct timespec times[2] = {{946652400, 0}, {946652400, 0}};
  utimensat(AT_FDCWD, older.c_str(), times, 0);
  EXPECT_EQ(dll.Run("-u " + drive.dos("P.ZIP") + " " + drive.dos("OUT\\")), ARC_NEWER_EXISTS);
  // The full size shows the three-byte file was replaced, although the result code reports kept
  // files.
  EXPECT_EQ(ReadHostFile(older).size(), 300000u);
}
