// The small entry points: version, busy flag, background mode, settings,
// the archive check, and the member record of Open/FindFirst/FindNext.
#include "archiver/archiver_api.h"
#include "support/sandbox.h"
#include "unlha_test_support.h"

#include <gtest/gtest.h>

using namespace lhatest;

namespace {

// Every test gets its own T: drive, so the archives written by one test are never seen by another.
class EntryPoints : public ::testing::Test {
 protected:
  void SetUp() override {
    UseJapanTime();
    // A fatal failure in SetUp keeps the test body from running, so no test calls entry points of
    // a library that did not load.
    ASSERT_TRUE(Dll().ok()) << dlerror();
  }
  SandboxDrive drive{'T'};
};

}  // namespace

TEST_F(EntryPoints, VersionBackgroundModeAndSettingsAnswerAsTheProgramExpects) {
  EXPECT_EQ(Dll().GetVersion(), 62);
  EXPECT_FALSE(Dll().GetRunning());
  EXPECT_TRUE(Dll().SetBackGroundMode(0));
  EXPECT_FALSE(Dll().GetBackGroundMode());
  EXPECT_TRUE(Dll().SetBackGroundMode(1));
  EXPECT_TRUE(Dll().GetBackGroundMode());
  // The mode is a setting that outlives the call, so it goes back to 0 before the next test.
  Dll().SetBackGroundMode(0);
}

TEST_F(EntryPoints, TheOutputTextIsCutToTheBufferAndMayGoNowhere) {
  drive.writeFile("A.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  // A null buffer of size 0 drops the listing but does not turn the command into a failure.
  EXPECT_EQ(Dll().Unlha("l T:\\A.LZH", nullptr, 0), 0);
  char small[16];
  // The X filling makes a missing terminator show: strnlen would then give 16. With 16 bytes of
  // room the text is cut to 15 characters plus the NUL.
  std::memset(small, 'X', sizeof small);
  EXPECT_EQ(Dll().Unlha("l T:\\A.LZH", small, sizeof small), 0);
  EXPECT_EQ(strnlen(small, sizeof small), 15u);
  std::string text;
  EXPECT_EQ(Dll().Run("l T:\\A.LZH", &text), 0);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  // With no carriage return in the text, this match also proves that the name ends its line.
  EXPECT_NE(text.find("zeros_256KiB.bin\n"), std::string::npos);
  EXPECT_EQ(Dll().Unlha("", nullptr, 0), ARC_BAD_COMMAND);
}

TEST_F(EntryPoints, TheMemberRecordHoldsEveryFieldAtItsOffset) {
  drive.writeFile("A.LZH", ReadFile(TestData("lzh/hand_attributes.lzh")));
  std::vector<Record> r = ListThroughDll("T:\\A.LZH");
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].path, "RDONLY.TXT");
  EXPECT_EQ(r[0].attributes, "R--A");
  EXPECT_EQ(r[1].attributes, "-H-A");
  EXPECT_EQ(r[2].attributes, "RHSA");
  EXPECT_EQ(r[3].path, sj(u8"日本語ファイル.txt"));
  EXPECT_EQ(r[3].attributes, "RH-A");
  // A folder is marked by a closing backslash. 表 ends in the byte 0x5C as well, so a split at that
  // byte would break the name.
  EXPECT_EQ(r[4].path, sj(u8"表示") + "\\");
  EXPECT_EQ(r[4].method, "-lhd-");
  // 1999-12-31 23:59:58.
  EXPECT_EQ(r[0].date, 0x279F);
  // The date word is (1999-1980)<<9 | 12<<5 | 31 = 0x279F. The time word counts seconds in pairs:
  // 23<<11 | 59<<5 | 29 = 0xBF7D.
  EXPECT_EQ(r[0].time, 0xBF7D);

  drive.writeFile("B.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  r = ListThroughDll("T:\\B.LZH");
  ASSERT_EQ(r.size(), 11u);
  const Record& zeros = r.back();
  EXPECT_EQ(zeros.path, "zeros_256KiB.bin");
  EXPECT_EQ(zeros.unpacked, 262144u);
  EXPECT_EQ(zeros.packed, 138u);
  EXPECT_EQ(zeros.ratio, 0);  // 138 / 262144 is below one per mille
  EXPECT_EQ(zeros.method, "-lh5-");
  // The ratio is in per mille and is cut, not rounded: 78 * 1000 / 4668 is 16.7 and gives 16. The
  // 0.53 of the zeros file likewise gives 0.
  EXPECT_EQ(r[0].ratio, 16);  // 78 / 4668
}

TEST_F(EntryPoints, FindFirstMatchesPatternsAndBadHandlesAreRefused) {
  drive.writeFile("A.LZH", ReadFile(TestData("lzh/jlha_lh5_l2.lzh")));
  void* h = Dll().OpenArchive(nullptr, "T:\\A.LZH", 0x800202);
  ASSERT_NE(h, nullptr);
  ArchiverMember record;
  struct Case { const char* pattern; std::vector<std::string> paths; } cases[] = {
      {"*.bin", {"zeros_256KiB.bin"}},
      {"SUB\\*", {"sub\\", "sub\\empty.dat", "sub\\deep\\", "sub\\deep\\level3.txt"}},
      {"readonly.???", {"readonly.txt"}},
      {"nothing*", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    std::vector<std::string> got;
    // All patterns share one handle, so FindFirst has to start a new search each time. A nonzero
    // result ends the loop; without a match it comes from FindFirst itself and the list stays
    // empty.
    for (int rc = Dll().FindFirst(h, c.pattern, &record); rc == 0; rc = Dll().FindNext(h, &record))
      got.push_back(ParseMemberRecord(record).path);
    EXPECT_EQ(got, c.paths);
  }
  EXPECT_EQ(Dll().CloseArchive(h), 0);
  // From here on h is a closed handle: both a search and a second close have to answer with an
  // error.
  EXPECT_NE(Dll().FindFirst(h, "*.*", &record), 0);
  EXPECT_NE(Dll().CloseArchive(h), 0);
  EXPECT_EQ(Dll().OpenArchive(nullptr, "T:\\NONE.LZH", 0), nullptr);
  drive.writeFile("TEXT.LZH", "no archive");
  EXPECT_EQ(Dll().OpenArchive(nullptr, "T:\\TEXT.LZH", 0), nullptr);
}

TEST_F(EntryPoints, CheckAcceptsArchivesAndSelfExtractorsAndRejectsPrograms) {
  // Every self-extracting file of the corpus, in modes 0 and 1.
  size_t sfx = 0;
  for (auto& e : fs::recursive_directory_iterator(TestData("lzh/corpus/archives"))) {
    std::string ext = e.path().extension().string();
    if (ext != ".exe" && ext != ".com" && ext != ".run" && ext != ".tos" && ext != ".x") continue;
    SCOPED_TRACE(e.path().string());
    drive.writeFile("S.EXE", ReadFile(e.path().string()));
    EXPECT_TRUE(Dll().CheckArchive("T:\\S.EXE", 0));
    EXPECT_TRUE(Dll().CheckArchive("T:\\S.EXE", 1));
    ++sfx;
  }
  // The exact count keeps the loop honest: if the folder walk matched no files, all the checks
  // inside it would pass unseen.
  EXPECT_EQ(sfx, 15u);
  // Ordinary programs, whatever their name.
  for (const char* program : {"/bin/ls", "/bin/bash", UNLHA_DLL_PATH, UNLHA_STUB_PATH}) {
    SCOPED_TRACE(program);
    drive.writeFile("P.EXE", ReadFile(program));
    // The copy is named P.EXE each time, so the answer has to come from the bytes and not from the
    // name.
    for (int mode : {0, 1, 2}) EXPECT_FALSE(Dll().CheckArchive("T:\\P.EXE", mode));
  }
  // Damage: mode 0 looks at the first header, 1 at all headers, 2 at all data.
  struct Case { const char* file; bool mode0, mode1, mode2; } cases[] = {
      {"lzh/jlha_lh7_l1.lzh", true, true, true},
      {"lzh/badcrc.lzh", true, true, false},
      {"lzh/truncated.lzh", false, false, false},
      {"lzh/corpus/archives/unlha32/lh2.lzh", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    drive.writeFile("C.LZH", ReadFile(TestData(c.file)));
    // Any nonzero answer means yes; the comparison brings it down to the bool of the table.
    EXPECT_EQ(Dll().CheckArchive("T:\\C.LZH", 0) != 0, c.mode0);
    EXPECT_EQ(Dll().CheckArchive("T:\\C.LZH", 1) != 0, c.mode1);
    EXPECT_EQ(Dll().CheckArchive("T:\\C.LZH", 2) != 0, c.mode2);
  }
  // A header damaged behind the first one.
  std::string bytes = ReadFile(TestData("lzh/jlha_lh5_l2.lzh"));
  // XOR with 0x55 flips four bits, so the byte changes whatever it held. Mode 0 still accepts the
  // file because its first header is intact.
  bytes[200] ^= 0x55;
  drive.writeFile("D.LZH", bytes);
  EXPECT_TRUE(Dll().CheckArchive("T:\\D.LZH", 0));
  EXPECT_FALSE(Dll().CheckArchive("T:\\D.LZH", 2));
  EXPECT_FALSE(Dll().CheckArchive("T:\\NONE.LZH", 0));
  EXPECT_FALSE(Dll().CheckArchive(nullptr, 0));
}
