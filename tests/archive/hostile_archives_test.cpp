// Hostile archives in the archive view: members named to climb out, with
// absolute paths, drive letters, names that are no cp932, and a member named
// like the archive itself never write outside their target, the view's
// temporary extraction directories included.
#include "archive_test_support.h"
#include "archive_window_double.h"

#include "archive/archive_ops.h"
#include "archive/archive_view.h"
#include "archive/temp_dirs.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>

namespace {

// GoogleTest makes a new object of this class for each test. Its members are built before SetUp
// and destroyed after TearDown in reverse order, so the libraries outlive the drive.
class HostileArchives : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(libraries.loaded, 4);
    // Everything stands in deep, so a member that climbs one or two steps out of deep\OUT still
    // lands on the drive, where ExpectNothingOutside sees it.
    drive.makeDir("deep/kov_temp");
    drive.makeDir("deep/OUT");
    // With 3 here the directories are named kov03000, kov03001 and so on.
    ConfigureExtractionDirs(drive.dos("deep\\kov_temp").c_str(), 3);
    drive.writeFile("deep/EVIL.LZH", ReadHostFile(Fixture("lzh/hand_traversal.lzh")));
    drive.writeFile("deep/EVIL.ZIP", ReadHostFile(Fixture("zip/hand_traversal.zip")));
  }
  // The root is kept outside the fixture, so it is cleared here, or a later test would start with
  // the path of this one.
  void TearDown() override { ConfigureExtractionDirs("", 0); }

  // Nothing but what the test made, the temporary root and the target.
  void ExpectNothingOutside(const std::vector<std::string>& allowedPrefixes) {
    for (const std::string& path : PathsBelow(drive.host())) {
      bool allowed = path == "deep/" || path == "deep/EVIL.LZH" || path == "deep/EVIL.ZIP";
      // Searching backwards from position 0 tests for a leading prefix: deep/OUT/safe.txt passes
      // with deep/OUT/, while deep/safe.txt matches nothing and fails.
      for (const std::string& prefix : allowedPrefixes) allowed = allowed || path.rfind(prefix, 0) == 0;
      EXPECT_TRUE(allowed) << path;
    }
    // Members with absolute paths would land on the host itself, beyond what PathsBelow lists for
    // the drive.
    for (const char* outside : {"/tmp/abs_l2.txt", "/tmp/abs_evil.txt"}) EXPECT_NE(access(outside, F_OK), 0) << outside;
  }

  LoadedArchivers libraries;
  SandboxDrive drive{'T'};
  QuestionsDouble questions;
};

}  // namespace

TEST_F(HostileArchives, ExtractingWholeWritesOnlyTheSafeMembersIntoTheTarget) {
  for (const char* archive : {"deep\\EVIL.LZH", "deep\\EVIL.ZIP"}) {
    ArchiveBoxes boxes;
    EXPECT_TRUE(ExtractWhole(questions, drive.dos(archive).c_str(), drive.dos("deep\\OUT").c_str())) << archive;
    EXPECT_TRUE(drive.exists("deep/OUT/safe.txt")) << archive;
  }
  ExpectNothingOutside({"deep/OUT/", "deep/kov_temp/"});
}

TEST_F(HostileArchives, TheViewRefusesMembersThatLeaveItsDirectoryBeforeMakingAnything) {
  for (const char* archive : {"deep\\EVIL.LZH", "deep\\EVIL.ZIP"}) {
    WindowDouble window(drive.dos(archive));
    ASSERT_TRUE(window.read) << archive;
    for (const std::string& name : window.Names()) {
      // Every other name in these two archives has to be refused.
      if (name == ".." || name == "safe.txt") continue;
      ArchiveBoxes boxes;
      ASSERT_TRUE(window.CursorTo(name));
      char file[304];
      EXPECT_FALSE(ExtractCursorMemberToTemp(window, ARC_MODE_ALWAYS, ARC_FLAG_VIEW, file)) << name;
      // An ASSERT, because the next check reads the first box.
      ASSERT_EQ(boxes.boxes.size(), 1u) << name;
      EXPECT_NE(boxes.boxes[0].text.find(name), std::string::npos);
      EXPECT_TRUE(window.temps.empty()) << name;
    }
    // Marked together with the safe one: only the safe one comes out.
    window.Mark(window.Names());
    ArchiveBoxes boxes;
    char dir[304];
    EXPECT_TRUE(ExtractMarkedToTemp(window, dir)) << archive;
    ASSERT_EQ(window.temps.size(), 1u);
    // The window keeps DOS paths. Of T:\deep\kov_temp\kov03000 the part after the last backslash,
    // kov03000, is put behind deep/kov_temp/ to find the same directory on the host.
    std::string host = drive.hostPath("deep/kov_temp/" + window.temps[0].substr(window.temps[0].rfind('\\') + 1));
    EXPECT_EQ(PathsBelow(host), std::vector<std::string>{"safe.txt"});
    RemoveWindowTempDirs(window);
    EXPECT_TRUE(window.temps.empty());
  }
  ExpectNothingOutside({"deep/OUT/", "deep/kov_temp/"});
  // RemoveWindowTempDirs must have run for both windows, or their directories would still be here.
  EXPECT_TRUE(PathsBelow(drive.hostPath("deep/kov_temp")).empty());
}

TEST_F(HostileArchives, AMemberNamedLikeTheArchiveStaysInsideTheViewsDirectory) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("deep/src");
  drive.writeFile("deep/src/SELF.ZIP", "i am a member");
  // Run from deep/src, so the member is stored under the bare name SELF.ZIP while the archive goes
  // one level up.
  ASSERT_EQ(RunPeer({"zip", "-q", "../SELF.ZIP", "SELF.ZIP"}, drive.hostPath("deep/src")), 0);
  std::string before = drive.readFile("deep/SELF.ZIP");
  WindowDouble window(drive.dos("deep\\SELF.ZIP"));
  ASSERT_TRUE(window.CursorTo("SELF.ZIP"));
  ArchiveBoxes boxes;
  char file[304];
  ASSERT_TRUE(ExtractCursorMemberToTemp(window, ARC_MODE_ALWAYS, ARC_FLAG_VIEW, file));
  // The rest of the directory's name depends on the counter, so the start alone is compared. A
  // member written beside the archive would fail here and change the bytes compared next.
  EXPECT_EQ(std::string(file).rfind(drive.dos("deep\\kov_temp\\kov03"), 0), 0u) << file;
  EXPECT_EQ(drive.readFile("deep/SELF.ZIP"), before);
  RemoveWindowTempDirs(window);
}

TEST_F(HostileArchives, NamesThatAreNoCp932AreListedAndExtractedUnderTheirShownNames) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("deep/src");
  // A Latin-1 byte that is no cp932 lead or trail pair, and a UTF-8 emoji.
  WriteHostFile(drive.hostPath("deep/src") + "/caf\xE9.txt", "latin");
  // The last hex escape ends at the dot, which is no hex digit. A name going on with a letter from
  // a to f would need the literal split there.
  WriteHostFile(drive.hostPath("deep/src") + "/smile\xF0\x9F\x98\x80.txt", "emoji");
  // The folder is given as a dot, so the odd names do not have to pass through the argument list.
  ASSERT_EQ(RunPeer({"zip", "-q", "-r", "../ODD.ZIP", "."}, drive.hostPath("deep/src")), 0);
  WindowDouble window(drive.dos("deep\\ODD.ZIP"));
  ASSERT_TRUE(window.read);
  EXPECT_EQ(window.listing.entryCount, 2);
  window.Mark(window.Names());
  ArchiveBoxes boxes;
  char dir[304];
  ExtractMarkedToTemp(window, dir);
  ExpectNothingOutside({"deep/OUT/", "deep/kov_temp/", "deep/src/", "deep/ODD.ZIP"});
  RemoveWindowTempDirs(window);
}

TEST_F(HostileArchives, AViewedMemberOpensFromAFreshDirectoryThatGoesAfterwards) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("deep/src/DOC");
  drive.writeFile("deep/src/DOC/README.TXT", "read me");
  ASSERT_EQ(RunPeer({"zip", "-q", "-r", "../DOCS.ZIP", "DOC"}, drive.hostPath("deep/src")), 0);
  // A crashed run left the first name behind: the next free one is taken.
  drive.makeDir("deep/kov_temp/kov03000");
  WindowDouble window(drive.dos("deep\\DOCS.ZIP"));
  ASSERT_TRUE(window.CursorTo("DOC/README.TXT")) << ::testing::PrintToString(window.Names());
  std::vector<std::string> opened;
  ArchiveBoxes boxes;
  // The callback takes the place of the application: true means that the file was opened, false
  // that nothing could open it.
  EXPECT_TRUE(ViewMembers(window, false, [&](const char* path) {
    opened.emplace_back(path);
    return true;
  }));
  ASSERT_EQ(opened.size(), 1u);
  ASSERT_EQ(window.temps.size(), 1u);
  EXPECT_NE(window.temps[0], drive.dos("deep\\kov_temp\\kov03000"));
  // The member's slash has become a backslash, and its folder is kept below the temporary
  // directory.
  EXPECT_EQ(opened[0], window.temps[0] + "\\DOC\\README.TXT");
  std::string host = drive.hostPath("deep/kov_temp/" + window.temps[0].substr(window.temps[0].rfind('\\') + 1));
  EXPECT_EQ(ReadHostFile(host + "/DOC/README.TXT"), "read me");
  // No application for it: the box, and the directory is still registered.
  EXPECT_FALSE(ViewMembers(window, false, [](const char*) { return false; }));
  EXPECT_EQ(boxes.Texts().back(), sj(u8"拡張子に対応づけられたアプリケーションがありません"));
  // Takes away the directory of the first call too, so its contents had to be read before this.
  RemoveWindowTempDirs(window);
  EXPECT_FALSE(std::filesystem::exists(host));
  EXPECT_TRUE(window.temps.empty());
}

TEST_F(HostileArchives, MembersDraggedOutAreTheirFilesAloneNeverTheirFolders) {
  if (!HavePeer("zip")) GTEST_SKIP() << "zip is needed";
  drive.makeDir("deep/src/DOC");
  drive.writeFile("deep/src/DOC/README.TXT", "read me");
  drive.writeFile("deep/src/A.TXT", "a");
  // With -r, zip stores an entry for the folder DOC as well as for the file in it, so a folder
  // member is marked too.
  ASSERT_EQ(RunPeer({"zip", "-q", "-r", "../TWO.ZIP", "A.TXT", "DOC"}, drive.hostPath("deep/src")), 0);
  WindowDouble window(drive.dos("deep\\TWO.ZIP"));
  ASSERT_TRUE(window.read);
  window.Mark(window.Names());
  ArchiveBoxes boxes;
  std::vector<std::string> files;
  // Starts false, so the true expected below has to come from the call.
  bool all = false;
  ASSERT_TRUE(ExtractMarkedFilesToTemp(window, files, &all));
  EXPECT_TRUE(all);
  ASSERT_EQ(window.temps.size(), 1u);
  const std::string dir = window.temps[0];
  std::sort(files.begin(), files.end());
  // Neither the extraction folder nor the folder member is handed on.
  EXPECT_EQ(files, (std::vector<std::string>{dir + "\\A.TXT", dir + "\\DOC\\README.TXT"}));
  RemoveWindowTempDirs(window);
}
