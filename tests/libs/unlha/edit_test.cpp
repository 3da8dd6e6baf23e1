// "d", "n", "s" and "j" through the entry points: members removed or renamed
// with the others kept byte for byte, a self-extracting file that runs here,
// and its way back to a plain archive.
#include "archiver/archiver_api.h"
#include "support/sandbox.h"
#include "unlha/format/lzh_archive.h"
#include "unlha_test_support.h"

#include <gtest/gtest.h>

using namespace lhatest;

namespace {

// Runs the editing commands on fixture copies in a sandbox drive and compares the archive before
// and after. Fixture places a fresh copy and returns its DOS path, Members parses the headers
// directly from the bytes, and Paths asks the library for its own listing, so the two views can
// check each other. The rename tests install a prompt callback that takes its answer from
// g_newName, which must be set before the command runs. TearDown removes the callback, because it
// is set through Dll() and not through the fixture object.
class Edit : public ::testing::Test {
 protected:
  void SetUp() override {
    UseJapanTime();
    ASSERT_TRUE(Dll().ok()) << dlerror();
  }
  void TearDown() override { Dll().SetRenamePrompt(nullptr); }
  std::string Fixture(const std::string& relative, const std::string& as = "A.LZH") {
    drive.writeFile(as, ReadFile(TestData(relative)));
    return drive.dos(as);
  }
  // Returns the members found even when reading ends in an error; a caller that cares passes
  // status.
  std::vector<lzh::Header> Members(const std::string& relative, lzh::ArchiveStatus* status = nullptr) {
    std::string bytes = drive.readFile(relative);
    lzh::MemorySource src(bytes.data(), bytes.size());
    lzh::Archive a;
    lzh::ArchiveStatus s = lzh::ReadArchive(src, a);
    if (status) *status = s;
    return a.members;
  }
  std::vector<std::string> Paths(const std::string& dos) {
    std::vector<std::string> out;
    for (const Record& r : ListThroughDll(dos)) out.push_back(r.path);
    return out;
  }
  // lhasa's verdict on an archive (0 when it tests clean).
  int PeerTest(const std::string& relative) {
    // Without the tool the answer is 0, so these checks pass on machines that lack it.
    if (!HavePeer("lhasa")) return 0;
    std::string out;
    return RunTool({"lhasa", "t", drive.hostPath(relative)}, "", &out);
  }
  SandboxDrive drive{'T'};
};

// A global, because the callback is a plain function with no parameter for its own data.
std::string g_newName;
int AnswerNewName(const char*, char* buffer, uint32_t size) {
  // Returning 0 cancels the rename, and 1 accepts the name in the buffer.
  if (g_newName.empty()) return 0;
  snprintf(buffer, size, "%s", g_newName.c_str());
  return 1;
}

}  // namespace

TEST_F(Edit, DeleteRemovesTheNamedMembersAndKeepsTheOthersByteForByte) {
  for (const char* fixture : {"lzh/jlha_lh5_l0.lzh", "lzh/jlha_lh6_l1.lzh", "lzh/jlha_lh7_l2.lzh"}) {
    SCOPED_TRACE(fixture);
    std::string archive = Fixture(fixture);
    std::vector<lzh::Header> before = Members("A.LZH");
    std::string text;
    // A folder name takes what is below it; names are matched without case.
    ASSERT_EQ(Dll().Run("d -n1a2r2x1 " + archive + " SUB README.TXT READONLY.TXT", &text), 0) << text;
    std::vector<lzh::Header> after = Members("A.LZH");
    std::vector<std::string> kept;
    size_t j = 0;
    for (const lzh::Header& h : before) {
      std::string path = h.StoredPath();
      // rfind with position 0 tests whether the path begins with "sub", which covers the folder
      // and what lies below it.
      if (path.rfind("sub", 0) == 0 || h.name == "readonly.txt" || path == "readonly.txt") continue;
      ASSERT_LT(j, after.size());
      // raw compares the headers; the packed data behind them is left to the lhasa test below.
      EXPECT_EQ(after[j].raw, h.raw);
      ++j;
    }
    // Catches members in the new archive that match none of the kept ones.
    EXPECT_EQ(j, after.size());
    EXPECT_EQ(PeerTest("A.LZH"), 0);
    EXPECT_EQ(Dll().Run("d " + archive + " NOSUCH.TXT"), ARC_NO_FILES);
  }
}

TEST_F(Edit, DeletingEveryMemberDeletesTheArchive) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  ASSERT_EQ(Dll().Run("d " + archive + " *.*"), 0);
  EXPECT_FALSE(drive.exists("A.LZH"));
  archive = Fixture("lzh/truncated.lzh");
  // A damaged archive is refused and stays. Emptying it on the strength of an incomplete member
  // list would delete data that was not read.
  EXPECT_EQ(Dll().Run("d " + archive + " *.*"), ARC_ARCHIVE_TRUNCATED);
  EXPECT_TRUE(drive.exists("A.LZH"));
}

TEST_F(Edit, RenameAsksForTheNewNameAndRewritesOnlyThatHeader) {
  Dll().SetRenamePrompt(AnswerNewName);
  for (const char* fixture : {"lzh/jlha_lh5_l0.lzh", "lzh/jlha_lh6_l1.lzh", "lzh/jlha_lh7_l2.lzh"}) {
    SCOPED_TRACE(fixture);
    std::string archive = Fixture(fixture);
    std::vector<lzh::Header> before = Members("A.LZH");
    g_newName = sj(u8"新しい\\表示.txt");
    std::string text;
    ASSERT_EQ(Dll().Run("n -n1a2r2x1 " + archive + " readonly.txt", &text), 0) << text;
    std::vector<lzh::Header> after = Members("A.LZH");
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::string> paths = Paths(archive);
    size_t renamed = 0;
    // Renaming keeps the order, so the same index means the same member in before, after and
    // paths.
    for (size_t i = 0; i < before.size(); ++i) {
      if (paths[i] == g_newName) {
        ++renamed;
        EXPECT_EQ(after[i].crc, before[i].crc);
        EXPECT_EQ(after[i].packedSize, before[i].packedSize);
        EXPECT_EQ(after[i].level, before[i].level);
      } else {
        EXPECT_EQ(after[i].raw, before[i].raw);
      }
    }
    // Exactly one match also shows that the command did rename something; without it, an untouched
    // archive would pass the loop.
    EXPECT_EQ(renamed, 1u);
    EXPECT_EQ(PeerTest("A.LZH"), 0);
    // Extracts under the new name, whose backslash becomes a folder level. The 10 bytes are those
    // of readonly.txt.
    ASSERT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("OUT") + "\\ " + g_newName), 0);
    EXPECT_EQ(drive.readFile(u8"OUT/新しい/表示.txt").size(), 10u);
  }
}

TEST_F(Edit, RenameRefusesCancelledUnsafeAndDuplicateNames) {
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  std::string before = drive.readFile("A.LZH");
  Dll().SetRenamePrompt(AnswerNewName);
  // The last case differs from the existing member in case and separator, and still counts as a
  // duplicate.
  struct Case { const char* name; int result; } cases[] = {
      {"", ARC_CANCELLED},  // the prompt was cancelled
      {"..\\..\\evil.txt", ARC_BAD_COMMAND},
      {"C:\\evil.txt", ARC_BAD_COMMAND},
      {"SUB\\EMPTY.DAT", ARC_BAD_COMMAND},  // another member has that name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_newName = c.name;
    EXPECT_EQ(Dll().Run("n " + archive + " readonly.txt"), c.result);
    EXPECT_EQ(drive.readFile("A.LZH"), before);
  }
  g_newName = "x.txt";
  EXPECT_EQ(Dll().Run("n " + archive + " nosuch.txt"), ARC_NO_FILES);
  // A level-0 path holds at most 233 bytes.
  archive = Fixture("lzh/jlha_lh5_l0.lzh", "B.LZH");
  // The header length at level 0 is a single byte, and 22 of its 255 go to other fields, which
  // leaves 233; 240 is too long.
  g_newName = std::string(240, 'a');
  EXPECT_EQ(Dll().Run("n " + archive + " readonly.txt"), ARC_BAD_COMMAND);
}

TEST_F(Edit, RenameWaitsWhileBusyAndOtherCommandsAreRefused) {
  // Static, because a lambda that serves as a plain function pointer can't capture locals.
  static int busyResult = 0, running = 0;
  Dll().SetRenamePrompt([](const char*, char* buffer, uint32_t size) -> int {
    // Calls back into the library while the rename is waiting for its answer. The path is fixed to
    // drive T, where the fixture places A.LZH.
    busyResult = Dll().Run("l T:\\A.LZH");
    running = Dll().GetRunning();
    snprintf(buffer, size, "renamed.txt");
    return 1;
  });
  std::string archive = Fixture("lzh/jlha_lh5_l2.lzh");
  ASSERT_EQ(Dll().Run("n " + archive + " readonly.txt"), 0);
  EXPECT_EQ(busyResult, ARC_BUSY);
  EXPECT_TRUE(running);
  // The busy state must end with the command, or later ones would be refused.
  EXPECT_FALSE(Dll().GetRunning());
}

TEST_F(Edit, SelfExtractingFilesCarryTheMarkListAndRunHere) {
  std::string archive = Fixture("lzh/jlha_lh7_l2.lzh", "TOOL.LZH");
  std::string text;
  for (const char* type : {"-jw0", "-jw2", "-jw1"}) {
    SCOPED_TRACE(type);
    // The command does not write over an existing file, so the result of the round before has to
    // go first.
    fs::remove(drive.hostPath("TOOL.exe"));
    ASSERT_EQ(Dll().Run(std::string("s ") + type + " -a2r2x1 " + archive, &text), 0) << text;
    ASSERT_TRUE(drive.exists("TOOL.exe"));
  }
  // Made once it is not made again.
  EXPECT_EQ(Dll().Run("s -jw2 -a2r2x1 " + archive), ARC_CANNOT_WRITE);
  std::string sfx = drive.readFile("TOOL.exe");
  // Searches the first 48 bytes. The mark has 9 characters, so at offset 38 it ends at byte 46.
  size_t mark = sfx.substr(0, 48).find("LHA's SFX");
  ASSERT_NE(mark, std::string::npos);
  EXPECT_LE(mark, 38u);
  EXPECT_TRUE(Dll().CheckArchive(drive.dos("TOOL.exe").c_str(), 0));
  EXPECT_TRUE(Dll().CheckArchive(drive.dos("TOOL.exe").c_str(), 1));
  EXPECT_TRUE(Dll().CheckArchive(drive.dos("TOOL.exe").c_str(), 2));
  EXPECT_EQ(Paths(drive.dos("TOOL.exe")), Paths(archive));
  // Run it in an empty folder: it extracts every member there.
  TempDir run;
  std::string out;
  ASSERT_EQ(RunTool({drive.hostPath("TOOL.exe")}, run.path, &out), 0) << out;
  ASSERT_EQ(Dll().Run("x -c1 " + archive + " " + drive.dos("REF") + "\\"), 0);
  // The library's own extraction is the reference, so names and folders need not be listed here.
  EXPECT_EQ(TreeOf(run.path), TreeOf(drive.hostPath("REF")));
  // Existing files are kept on a second run.
  lhatest::WriteFile(run.path + "/readonly.txt", "mine");
  // The result is ignored; what counts is that the changed file survives.
  RunTool({drive.hostPath("TOOL.exe")}, run.path, &out);
  EXPECT_EQ(ReadFile(run.path + "/readonly.txt"), "mine");
}

TEST_F(Edit, TheSelfExtractorRefusesHostilePaths) {
  std::string archive = Fixture("lzh/hand_traversal.lzh", "EVIL.LZH");
  ASSERT_EQ(Dll().Run("s -jw0 " + archive), 0);
  TempDir outer;
  // Three levels deep, so paths that climb two or three levels end up in a/ or in outer itself,
  // where the checks below look for them.
  fs::create_directories(outer.path + "/a/b/run");
  std::string out;
  // The exit code is 1 because of the refused members, although safe.txt is still extracted.
  EXPECT_EQ(RunTool({drive.hostPath("EVIL.exe")}, outer.path + "/a/b/run", &out), 1) << out;
  EXPECT_TRUE(fs::exists(outer.path + "/a/b/run/safe.txt"));
  EXPECT_FALSE(fs::exists(outer.path + "/evil_l0.txt"));
  EXPECT_FALSE(fs::exists(outer.path + "/a/evil_l2.txt"));
  EXPECT_NE(out.find("unsafe path"), std::string::npos) << out;
}

TEST_F(Edit, JoinTurnsASelfExtractingFileBackIntoThePlainArchive) {
  std::string original = ReadFile(TestData("lzh/jlha_lh6_l1.lzh"));
  std::string archive = Fixture("lzh/jlha_lh6_l1.lzh", "TOOL.LZH");
  ASSERT_EQ(Dll().Run("s -jw2 -a2r2x1 " + archive), 0);
  // Joining does not replace an existing file, so the source archive has to go first.
  fs::remove(drive.hostPath("TOOL.LZH"));
  std::string text;
  ASSERT_EQ(Dll().Run("j " + drive.dos("TOOL.LZH") + " " + drive.dos("TOOL.exe"), &text), 0) << text;
  // Equality with the fixture shows that the program part was cut off at the right byte and
  // nothing was added.
  EXPECT_EQ(drive.readFile("TOOL.LZH"), original);
  // Never over an existing file; other people's self-extractors work too.
  EXPECT_EQ(Dll().Run("j " + drive.dos("TOOL.LZH") + " " + drive.dos("TOOL.exe")), ARC_CANNOT_WRITE);
  EXPECT_EQ(drive.readFile("TOOL.LZH"), original);
  std::string other = Fixture("lzh/fake_sfx_stub.exe", "OTHER.EXE");
  ASSERT_EQ(Dll().Run("j " + drive.dos("OTHER.LZH") + " " + other), 0);
  EXPECT_EQ(drive.readFile("OTHER.LZH"), ReadFile(TestData("lzh/jlha_lh5_l1.lzh")));
}
