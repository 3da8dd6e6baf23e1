// The temporary extraction directories: the first free name made there and
// then, the safety of member paths, and removal limited to the temporary root.
#include "archive/temp_dirs.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

TEST(TempDirs, TheFirstFreeNameIsMadeAndTheCounterMovesOn) {
  SandboxDrive drive{'T'};
  drive.makeDir("kov_temp");
  // A crashed run left its folders behind, and another has a file there.
  drive.makeDir("kov_temp/kov01000");
  drive.writeFile("kov_temp/kov01001", "");
  int counter = 0;
  char dir[304];
  ASSERT_TRUE(MakeExtractionDir(dir, drive.dos("kov_temp").c_str(), 1, counter));
  EXPECT_EQ(std::string(dir), drive.dos("kov_temp\\kov01002"));
  EXPECT_EQ(counter, 3);
  EXPECT_TRUE(std::filesystem::is_directory(drive.hostPath("kov_temp/kov01002")));
  ASSERT_TRUE(MakeExtractionDir(dir, drive.dos("kov_temp").c_str(), 1, counter));
  EXPECT_EQ(std::string(dir), drive.dos("kov_temp\\kov01003"));
  // No temporary root: nothing made.
  EXPECT_FALSE(MakeExtractionDir(dir, drive.dos("NONE").c_str(), 1, counter));
  EXPECT_STREQ(dir, "");
}

TEST(TempDirs, MemberPathsThatLeaveTheirDirectoryAreRefused) {
  struct Case {
    const char* member;
    bool safe;
  } cases[] = {
      {"README.TXT", true},
      {"DOC/README.TXT", true},
      {"DOC\\README.TXT", true},
      {"DOC/", true},
      {"\x95\x5C/a.txt", true},  // a trail byte 0x5C is no separator
      {"../x", false},
      {"..\\..\\x", false},
      {"a/../../x", false},
      {"/etc/passwd", false},
      {"\\x", false},
      {"C:\\x", false},
      {"C:x", false},
      {"a//b", false},
      {"a/./b", false},
      {"a/./", false},
      {"..", false},
      {".", false},
      {"", false},
      {"a\x01" "b", false},
  };
  char out[304];
  for (const Case& c : cases) {
    EXPECT_EQ(IsSafeMemberPath(c.member), c.safe) << c.member;
    EXPECT_EQ(MemberPathInside(out, "T:\\kov_temp\\kov00000", c.member), c.safe) << c.member;
    if (!c.safe) {
      EXPECT_STREQ(out, "");
    }
  }
  ASSERT_TRUE(MemberPathInside(out, "T:\\kov_temp\\kov00000", "DOC/README.TXT"));
  EXPECT_STREQ(out, "T:\\kov_temp\\kov00000\\DOC\\README.TXT");
  ASSERT_TRUE(MemberPathInside(out, "T:\\K", "\x95\x5C/a.txt"));
  EXPECT_STREQ(out, "T:\\K\\\x95\x5C\\a.txt");
}

TEST(TempDirs, OnlyDirectoriesInTheTemporaryRootAreRemoved) {
  SandboxDrive drive{'T'};
  drive.makeDir("kov_temp/kov00000/DOC/DEEP");
  drive.writeFile("kov_temp/kov00000/DOC/DEEP/A.TXT", "x");
  drive.writeFile("kov_temp/kov00000/RO.TXT", "x");
  chmod(drive.hostPath("kov_temp/kov00000/RO.TXT").c_str(), 0444);
  drive.makeDir("outside");
  drive.writeFile("outside/KEEP.TXT", "keep");
  // A link inside points out of the tree: the link goes, never its target.
  std::filesystem::create_directory_symlink(drive.hostPath("outside"), drive.hostPath("kov_temp/kov00000/LINK"));
  std::vector<std::string> list = {drive.dos("kov_temp\\kov00000"), drive.dos("outside"),
                                   drive.dos("kov_temp\\..\\outside"), drive.dos("kov_temp")};
  RemoveTempDirs(list, drive.dos("kov_temp").c_str());
  EXPECT_TRUE(list.empty());
  EXPECT_FALSE(drive.exists("kov_temp/kov00000"));
  EXPECT_TRUE(drive.exists("kov_temp"));
  EXPECT_EQ(drive.readFile("outside/KEEP.TXT"), "keep");
}

TEST(TempDirs, AHandedOverDirectoryOutlivesTheWindowAndGoesAtTheEndWhenNoOtherInstanceRuns) {
  SandboxDrive drive{'T'};
  ConfigureExtractionDirs(drive.dos("kov_temp").c_str(), 0);
  for (const char* name : {"kov00000", "kov00001", "kov00002"}) {
    drive.makeDir(std::string("kov_temp/") + name);
    drive.writeFile(std::string("kov_temp/") + name + "/A.TXT", "a");
  }
  const std::string dropped = drive.dos("kov_temp\\kov00001");
  std::vector<std::string> window = {drive.dos("kov_temp\\kov00000"), dropped};
  HandOverTempDir(window, dropped);
  HandOverTempDir(window, drive.dos("kov_temp\\kov00009"));  // none of the window's: nothing
  EXPECT_EQ(window, std::vector<std::string>{drive.dos("kov_temp\\kov00000")});
  // The window moves on: its own directory goes, the handed-over one stays.
  RemoveTempDirs(window, ExtractionRoot());
  EXPECT_FALSE(drive.exists("kov_temp/kov00000"));
  EXPECT_EQ(drive.readFile("kov_temp/kov00001/A.TXT"), "a");
  ASSERT_EQ(HandedOverTempDirs(), std::vector<std::string>{dropped});

  // The end while another instance runs: left for a later first start.
  RemoveHandedOverTempDirs(true);
  EXPECT_TRUE(HandedOverTempDirs().empty());
  EXPECT_EQ(drive.readFile("kov_temp/kov00001/A.TXT"), "a");

  // The end of the last instance: it goes, and only it.
  std::vector<std::string> again = {dropped};
  HandOverTempDir(again, dropped);
  RemoveHandedOverTempDirs(false);
  EXPECT_TRUE(HandedOverTempDirs().empty());
  EXPECT_FALSE(drive.exists("kov_temp/kov00001"));
  EXPECT_EQ(drive.readFile("kov_temp/kov00002/A.TXT"), "a");
  ConfigureExtractionDirs("", 0);
}
