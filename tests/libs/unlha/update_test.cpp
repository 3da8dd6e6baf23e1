// "u", "a" and "m" through the entry points: archives we write are read by
// lhasa and 7-Zip with identical bytes, archives jlha writes are read by us,
// the overwrite modes, moving, paths, and failures that leave all unchanged.
#include "archiver/archiver_api.h"
#include "common/dos_time.h"
#include "support/sandbox.h"
#include "support/small_tmpfs.h"
#include "unlha/format/lzh_archive.h"
#include "unlha_test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <utime.h>

using namespace lhatest;

namespace {

// Drives the archiver's commands on a sandbox drive and checks the archives and source files they
// leave behind. MakeSources lays out a tree below SRC, a test runs a command on it through
// Dll().Run, and the result is read back in one or more ways: by ListThroughDll through the
// library's entry points, by Members with the format reader, by extraction, or by outside tools.
// Commands take DOS paths from drive.dos, while host calls and peer tools take drive.hostPath.
// SetUp fixes the time zone first, since the stored dates depend on it.
class Update : public ::testing::Test {
 protected:
  void SetUp() override {
    UseJapanTime();
    // A failed assertion here keeps the test body from running, so no test calls through a null
    // pointer. dlerror gives the loader's reason.
    ASSERT_TRUE(Dll().ok()) << dlerror();
  }

  // A source tree with compressible, incompressible, empty and nested files,
  // an empty folder and cp932 names (表示 and ソ carry a 0x5C trail byte).
  void MakeSources(const std::string& under = "SRC") {
    std::string text;
    // About 135 KB in which the lines repeat after 97, so a compressor finds plenty of long
    // matches.
    for (int i = 0; i < 4000; ++i) text += "line " + std::to_string(i % 97) + " of some compressible text\n";
    // The fixed seed makes the noise the same in each run; mt19937's sequence is set by the C++
    // standard.
    std::mt19937 rng(7);
    std::string noise(100000, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    drive.makeDir(under + "/sub/deep");
    drive.makeDir(under + "/emptydir");
    drive.makeDir(under + "/" + u8"表示");
    drive.writeFile(under + "/text.txt", text);
    drive.writeFile(under + "/noise.bin", noise);
    drive.writeFile(under + "/empty.dat", "");
    drive.writeFile(under + "/sub/deep/level3.txt", text.substr(0, 5000));
    drive.writeFile(under + "/" + u8"日本語.txt", text.substr(100, 3000));
    drive.writeFile(under + "/" + u8"表示/ソース.txt", text.substr(7, 2000));
    // DOS times count in steps of two seconds, so an even second survives storing unchanged. It
    // has to be set after the file is written, as writing updates the time.
    struct utimbuf t = {946652398, 946652398};  // 1999-12-31 23:59:58 in Japan
    utime(drive.hostPath(under + "/text.txt").c_str(), &t);
  }
  // Relative to SRC and in the order in which the members are later expected. The folders sub,
  // emptydir and 表示 are named without their contents.
  std::string SourceNames() {
    return "text.txt noise.bin empty.dat sub emptydir " + sj(u8"日本語.txt") + " " + sj(u8"表示") + " ";
  }
  // The members of an archive as our reader sees them.
  std::vector<lzh::Header> Members(const std::string& relative) {
    // Held in a local because the source is built on a pointer to these bytes.
    std::string bytes = drive.readFile(relative);
    lzh::MemorySource src(bytes.data(), bytes.size());
    lzh::Archive a;
    // A failed check is recorded but does not return, so the caller still gets the members read so
    // far.
    EXPECT_EQ(lzh::ReadArchive(src, a), lzh::ArchiveStatus::Ok);
    return a.members;
  }
  // The path is in DOS form, with a trailing backslash for a folder. No match gives an empty
  // string, which equals no method name, so a missing member fails the caller's check.
  std::string MethodOf(const std::string& archive, const std::string& path) {
    for (const auto& r : ListThroughDll(drive.dos(archive)))
      if (r.path == path) return r.method;
    return "";
  }
  SandboxDrive drive{'T'};
};

// The files below a folder, keyed by UTF-8 path.
std::map<std::string, std::string> Files(const std::string& root) {
  std::map<std::string, std::string> out;
  for (const auto& e : TreeOf(root))
    if (e.first.back() != '/') out[e.first] = e.second;
  return out;
}

}  // namespace

TEST_F(Update, ArchivesWeWriteAreReadByLhasaAnd7ZipWithIdenticalBytes) {
  MakeSources();
  // Taken from the disk before the first command, so each extraction is measured against the
  // sources themselves.
  std::map<std::string, std::string> expected = Files(drive.hostPath("SRC"));
  // The method is the one expected for text.txt. Without a -jm switch it is the same as with -jm2,
  // and the last two cases add -h to show that the method stays as chosen.
  struct Case { const char* switches; const char* method; } cases[] = {
      {"-jm2", "-lh5-"}, {"-jm3", "-lh6-"}, {"-jm4", "-lh7-"}, {"", "-lh5-"}, {"-jm0", "-lh0-"},
      {"-jm4 -h0", "-lh7-"}, {"-jm3 -h1", "-lh6-"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.switches);
    // n is raised here, so archive A0.LZH is extracted to OUT1 and A1.LZH to OUT2; each case has
    // its own folder.
    std::string archive = "A" + std::to_string(n++) + ".LZH";
    std::string text;
    ASSERT_EQ(Dll().Run(std::string("u -c1 -n1a2r2x1 ") + c.switches + " " + drive.dos(archive) + " " + drive.dos("SRC") +
                            "\\ " + SourceNames(), &text), 0) << text;
    EXPECT_EQ(MethodOf(archive, "text.txt"), c.method);
    EXPECT_EQ(MethodOf(archive, "noise.bin"), "-lh0-");  // not smaller: stored
    // A folder is a member of its own, listed with a trailing backslash.
    EXPECT_EQ(MethodOf(archive, "emptydir\\"), "-lhd-");
    // Our own extraction gives back the tree.
    ASSERT_EQ(Dll().Run("x -c1 " + drive.dos(archive) + " " + drive.dos("OUT" + std::to_string(n)) + "\\"), 0);
    EXPECT_EQ(Files(drive.hostPath("OUT" + std::to_string(n))), expected);
    // The peers: both test it clean and extract the same bytes (7-Zip and
    // lhasa do not read cp932 names, so only whole ASCII names are compared).
    if (HavePeer("lhasa")) {
      std::string out;
      EXPECT_EQ(RunTool({"lhasa", "t", drive.hostPath(archive)}, "", &out), 0) << out;
      TempDir peer;
      ASSERT_EQ(RunTool({"lhasa", "xq", drive.hostPath(archive)}, peer.path), 0);
      // These keys use "/" as Files does, so the same string finds the expected bytes and the
      // extracted file.
      for (const char* f : {"text.txt", "noise.bin", "empty.dat", "sub/deep/level3.txt"})
        EXPECT_EQ(ReadFile(peer.path + "/" + f), expected[f]) << "lhasa " << f;
      // Byte comparison cannot show an empty folder, so it is looked for directly.
      EXPECT_TRUE(fs::is_directory(peer.path + "/emptydir"));
    }
    if (HavePeer("7zz")) {
      std::string out;
      EXPECT_EQ(RunTool({"7zz", "t", drive.hostPath(archive)}, "", &out), 0) << out;
      TempDir peer;
      ASSERT_EQ(RunTool({"7zz", "x", "-y", "-o" + peer.path, drive.hostPath(archive)}, "", &out), 0) << out;
      for (const char* f : {"text.txt", "noise.bin", "empty.dat", "sub/deep/level3.txt"})
        EXPECT_EQ(ReadFile(peer.path + "/" + f), expected[f]) << "7zz " << f;
    }
  }
}

TEST_F(Update, NamesAndDatesAreStoredAsTheDosViewShowsThem) {
  MakeSources();
  // No switches at all, so the checks below describe the defaults.
  ASSERT_EQ(Dll().Run("u " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ " + SourceNames()), 0);
  std::vector<Record> records = ListThroughDll(drive.dos("A.LZH"));
  std::vector<std::string> paths;
  for (const Record& r : records) paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"text.txt", "noise.bin", "empty.dat", "sub\\", "sub\\deep\\",
                                             "sub\\deep\\level3.txt", "emptydir\\", sj(u8"日本語.txt"),
                                             sj(u8"表示") + "\\", sj(u8"表示\\ソース.txt")}));
  // text.txt: 1999-12-31 23:59:58 local time.
  EXPECT_EQ(records[0].date, 0x279F);
  // The time word is 23 << 11 | 59 << 5 | 58 / 2 = 0xBF7D. The date word above is (1999 - 1980) <<
  // 9 | 12 << 5 | 31 = 0x279F.
  EXPECT_EQ(records[0].time, 0xBF7D);
  // Level 2 by default, with the header CRC, in cp932 with 0xFF directory separators.
  for (const lzh::Header& h : Members("A.LZH")) {
    EXPECT_EQ(h.level, 2);
    EXPECT_TRUE(h.headerCrcPresent);
  }
  // Member 9 is the file inside 表示. The first character ends in the byte 0x5C, the backslash, so a
  // split by bytes would cut the folder name in half.
  EXPECT_EQ(Members("A.LZH")[9].directory, sj(u8"表示") + "\xFF");
}

TEST_F(Update, ArchivesJlhaWritesAreListedAndExtractedByUs) {
  // Both the Java runtime and the jar are needed; without either the test is skipped, not failed.
  if (!HavePeer("java") || !fs::exists("/usr/share/java/jlhafrontend.jar")) GTEST_SKIP() << "jlha-utils missing";
  MakeSources();
  for (const char* options : {"a0o5", "a1o6", "a2o7"}) {
    SCOPED_TRACE(options);
    // The peer gets the host path, while the library below reaches the same file through its DOS
    // path.
    std::string archive = drive.hostPath(std::string(options) + ".lzh");
    std::string out;
    // Without its performance data the JVM leaves no hsperfdata folder in /tmp.
    ASSERT_EQ(RunTool({"java", "-XX:-UsePerfData", "-Dlha.encoding=MS932", "-jar", "/usr/share/java/jlhafrontend.jar",
                       options, archive, "text.txt", "noise.bin", "sub/deep/level3.txt", u8"日本語.txt",
                       u8"表示/ソース.txt"},
                      drive.hostPath("SRC"), &out), 0) << out;
    std::vector<Record> records = ListThroughDll(drive.dos(std::string(options) + ".lzh"));
    std::map<std::string, Record> byPath;
    // Looking members up by path makes the test independent of the order in which the peer stored
    // them.
    for (const Record& r : records) byPath[r.path] = r;
    for (const char* f : {"text.txt", "noise.bin", "sub/deep/level3.txt", u8"日本語.txt", u8"表示/ソース.txt"}) {
      SCOPED_TRACE(f);
      std::string dosPath = sj(f);
      // Replacing single bytes is fine here: "/" is 0x2F, which never occurs as the second byte of
      // a cp932 character.
      for (char& c : dosPath)
        if (c == '/') c = '\\';
      ASSERT_TRUE(byPath.count(dosPath));
      struct stat st;
      ASSERT_EQ(stat(drive.hostPath(std::string("SRC/") + f).c_str(), &st), 0);
      EXPECT_EQ(byPath[dosPath].unpacked, static_cast<uint32_t>(st.st_size));
      // The date is in the upper 16 bits and the time in the lower 16, and the record holds them
      // as two fields.
      uint32_t dt = DosDateTimeFromHost(st.st_mtime);
      EXPECT_EQ(byPath[dosPath].date, dt >> 16);
      EXPECT_EQ(byPath[dosPath].time, dt & 0xFFFF);
    }
    std::string outDir = std::string("X_") + options;
    ASSERT_EQ(Dll().Run("x -c1 " + drive.dos(std::string(options) + ".lzh") + " " + drive.dos(outDir) + "\\"), 0);
    std::map<std::string, std::string> got = Files(drive.hostPath(outDir));
    // Without the count, an extraction that produced nothing would pass the loop below.
    EXPECT_EQ(got.size(), 5u);
    for (const auto& e : got) EXPECT_EQ(e.second, drive.readFile("SRC/" + e.first)) << e.first;
  }
}

TEST_F(Update, OverwriteModesDecideOverMembersAndOtherMembersStayByteForByte) {
  MakeSources();
  ASSERT_EQ(Dll().Run("u " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ text.txt empty.dat sub"), 0);
  std::string before = drive.readFile("A.LZH");
  // The reference for the members that must come through untouched.
  std::vector<lzh::Header> old = Members("A.LZH");
  // Seven bytes, far shorter than the stored text; the size alone later tells whether the member
  // was replaced.
  drive.writeFile("SRC/text.txt", "changed");
  // MakeSources gave the stored member the time 946652398, so `older` lies 398 seconds before it
  // and `newer` years after it.
  struct utimbuf older = {946652000, 946652000}, newer = {1700000000, 1700000000};
  struct Case {
    const char* mode;
    struct utimbuf* time;
    bool replaced;
    int result;
  } cases[] = {
      {"-jn1", &newer, false, 0},
      {"-c0", &older, false, ARC_NEWER_EXISTS},
      {"-c0", &newer, true, 0},
      {"-c1", &older, true, 0},
  };
  // -jn1 keeps the member even against a newer file, -c0 replaces only with a newer one and
  // otherwise reports ARC_NEWER_EXISTS, and -c1 replaces even with an older one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case starts from the same archive, so a replacement in one cannot influence the next.
    drive.writeFile("A.LZH", before);
    // Writing the file gave it the current time, so the time under test is set just before the
    // command.
    utime(drive.hostPath("SRC/text.txt").c_str(), c.time);
    std::string text;
    EXPECT_EQ(Dll().Run(std::string("u ") + c.mode + " " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ text.txt",
                        &text), c.result) << text;
    std::vector<lzh::Header> now = Members("A.LZH");
    ASSERT_EQ(now.size(), old.size());
    // Also shows that a replaced member keeps its place: text.txt was stored first and is still at
    // index 0.
    EXPECT_EQ(now[0].originalSize == 7, c.replaced);
    // Starts at 1 because member 0 is the one in dispute.
    for (size_t i = 1; i < old.size(); ++i) EXPECT_EQ(now[i].raw, old[i].raw);
    if (!c.replaced) {
      EXPECT_EQ(drive.readFile("A.LZH"), before);
    }
  }
  // "a" always replaces; a new file goes to the end.
  drive.writeFile("A.LZH", before);
  drive.writeFile("SRC/new.txt", "new");
  EXPECT_EQ(Dll().Run("a " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ text.txt new.txt"), 0);
  std::vector<lzh::Header> now = Members("A.LZH");
  // text.txt takes its old slot, so only new.txt adds to the count. The last loop case left
  // text.txt older than the member, which does not stop "a".
  ASSERT_EQ(now.size(), old.size() + 1);
  EXPECT_EQ(now.back().name, "new.txt");
}

TEST_F(Update, AbsolutePathsAreStoredBelowTheSourceFolderOrByTheirLastName) {
  MakeSources();
  drive.makeDir("OTHER");
  drive.writeFile("OTHER/far.txt", "far");
  // One path below the source folder, one outside it and one empty folder. The first keeps
  // sub\deep\, the second shrinks to far.txt.
  std::string names = drive.dos("SRC\\sub\\deep\\level3.txt") + " " + drive.dos("OTHER\\far.txt") + " " +
                      drive.dos("SRC\\emptydir");
  ASSERT_EQ(Dll().Run("u " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ " + names), 0);
  std::vector<std::string> paths;
  for (const Record& r : ListThroughDll(drive.dos("A.LZH"))) paths.push_back(r.path);
  // Naming a single file adds no members for its parent folders, unlike naming sub itself.
  EXPECT_EQ(paths, (std::vector<std::string>{"sub\\deep\\level3.txt", "far.txt", "emptydir\\"}));
}

TEST_F(Update, MoveDeletesOnlyWhatWasStoredAndOnlyAfterwards) {
  MakeSources();
  ASSERT_EQ(Dll().Run("u " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ text.txt"), 0);
  // text.txt is in the archive already and not newer: -jn1 keeps the member and the file.
  std::string text;
  // The file's time equals the member's, and text.txt is the one name here that is not stored, so
  // it alone must survive the move.
  EXPECT_EQ(Dll().Run("m -jn1 " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ text.txt sub empty.dat", &text), 0)
      << text;
  EXPECT_TRUE(drive.exists("SRC/text.txt"));
  EXPECT_FALSE(drive.exists("SRC/empty.dat"));
  EXPECT_FALSE(drive.exists("SRC/sub"));  // its files went in, then the emptied folders
  // text.txt, sub\, sub\deep\, sub\deep\level3.txt and empty.dat.
  EXPECT_EQ(Members("A.LZH").size(), 5u);
  // A missing name is reported; what could be stored is stored and moved.
  EXPECT_EQ(Dll().Run("m " + drive.dos("A.LZH") + " " + drive.dos("SRC") + "\\ noise.bin gone.txt"), ARC_FILE_NOT_FOUND);
  // The error code reports gone.txt, yet noise.bin was stored and so is deleted.
  EXPECT_FALSE(drive.exists("SRC/noise.bin"));
}

TEST_F(Update, FailuresLeaveTheArchiveAndTheSourcesUnchanged) {
  MakeSources();
  // Not an archive: never overwritten.
  drive.writeFile("TEXT.LZH", "this is a letter, not an archive");
  EXPECT_EQ(Dll().Run("u " + drive.dos("TEXT.LZH") + " " + drive.dos("SRC") + "\\ text.txt"), ARC_NOT_ARCHIVE);
  EXPECT_EQ(drive.readFile("TEXT.LZH"), "this is a letter, not an archive");
  // A damaged archive is not rewritten.
  drive.writeFile("BAD.LZH", ReadFile(TestData("lzh/truncated.lzh")));
  // "m" rather than "u", so a source deleted in spite of the failure would be noticed below.
  EXPECT_EQ(Dll().Run("m " + drive.dos("BAD.LZH") + " " + drive.dos("SRC") + "\\ text.txt"), ARC_ARCHIVE_TRUNCATED);
  EXPECT_EQ(drive.readFile("BAD.LZH"), ReadFile(TestData("lzh/truncated.lzh")));
  EXPECT_TRUE(drive.exists("SRC/text.txt"));
  // A read-only archive.
  drive.writeFile("RO.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  // The mode is changed after the contents are written, as the file has to be writable until then.
  chmod(drive.hostPath("RO.LZH").c_str(), 0444);
  EXPECT_EQ(Dll().Run("u " + drive.dos("RO.LZH") + " " + drive.dos("SRC") + "\\ text.txt"), ARC_READONLY_TARGET);
  // Nothing to store.
  EXPECT_EQ(Dll().Run("u " + drive.dos("NEW.LZH") + " " + drive.dos("SRC") + "\\ nothing.txt"), ARC_FILE_NOT_FOUND);
  // A failed first store must not leave an empty archive behind.
  EXPECT_FALSE(drive.exists("NEW.LZH"));
}

TEST_F(Update, AFullDiskGivesDiskFullAndKeepsTheOldArchiveAndTheSources) {
  MakeSources();
  // 64 << 10 is 65536 bytes. noise.bin has 100000 and -jm0 stores it unpacked, so it cannot fit
  // whatever the old archive takes up.
  SmallTmpfs small(drive, "SMALL", 64 << 10);
  if (!small.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here";
  drive.writeFile("SMALL/A.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  std::string text;
  EXPECT_EQ(Dll().Run("m -jm0 " + drive.dos("SMALL\\A.LZH") + " " + drive.dos("SRC") + "\\ noise.bin", &text),
            ARC_DISK_FULL) << text;
  EXPECT_EQ(drive.readFile("SMALL/A.LZH"), ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  EXPECT_TRUE(drive.exists("SRC/noise.bin"));
  std::vector<std::string> left;
  for (const auto& e : TreeOf(drive.hostPath("SMALL"))) left.push_back(e.first);
  // Reading the whole folder also reveals a partly written temporary file, which checking A.LZH
  // alone would miss.
  EXPECT_EQ(left, std::vector<std::string>{"A.LZH"});
}
