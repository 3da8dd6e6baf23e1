// The instance's own data: temporary names, the drive table, the temporary
// directory and the fixed font's measures.
#include "app/startup/instance_data.h"

#include "tests/support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"
#include "win16/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Both the instance data and the drive map outlive a test, so TearDown restores them; a test that
// calls MapOnly would otherwise leave later tests without their usual drives.
class InstanceDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstanceData();
    HostSetMessageBoxHook([this](HWND, const char*, const char*, UINT) {
      ++boxes;
      return IDCANCEL;
    });
  }
  void TearDown() override {
    ResetInstanceData();
    HostSetMessageBoxHook({});
    HostUseDefaultDriveMap();
  }
  // Maps exactly the drives of `kinds` ("A" removable ... by letter), each to
  // its own folder of the sandbox.
  void MapOnly(const std::string& letters, const DriveKind* kinds) {
    // Dropping every letter first also unmaps the sandbox's own T:. Its folders stay reachable
    // because they are mapped below by host path.
    for (char letter = 'A'; letter <= 'Z'; ++letter) HostMapDrive(letter, "", DriveKind::None);
    // kinds is read in step with letters and needs one entry for each; with no letters the loop
    // never runs, so a null kinds is allowed.
    for (size_t i = 0; i < letters.size(); ++i) {
      std::string folder(1, letters[i]);
      // A second call within a test finds the folders of the first and reuses them.
      if (!sandbox.exists(folder)) sandbox.makeDir(folder);
      ASSERT_TRUE(HostMapDrive(letters[i], sandbox.hostPath(folder), kinds[i]));
    }
  }

  SandboxDrive sandbox{'T'};
  int boxes = 0;
};

}  // namespace

// A name is "kov", the instance number in at least two hex digits, then the counter in three:
// instance 10 and counter 0 give kov0a000.
TEST_F(InstanceDataTest, TempNamesCountUpUnderTheInstanceNumber) {
  InstanceData& instance = Instance();
  std::strcpy(instance.tempDir, "C:\\KOVRA\\kov_temp");
  instance.instanceNumber = 10;
  const char* expected[] = {"C:\\KOVRA\\kov_temp\\kov0a000", "C:\\KOVRA\\kov_temp\\kov0a001",
                            "C:\\KOVRA\\kov_temp\\kov0a002"};
  char name[DOS_PATH_SIZE];
  for (const char* want : expected) {
    ASSERT_TRUE(MakeTempName(name));
    EXPECT_STREQ(name, want);
  }
  // The counter holds the number for the next name, so after 000, 001 and 002 it stands at 3.
  EXPECT_EQ(instance.tempNameCounter, 3);
  instance.tempNameCounter = 0x2ab;
  instance.instanceNumber = 0;
  ASSERT_TRUE(MakeTempName(name));
  EXPECT_STREQ(name, "C:\\KOVRA\\kov_temp\\kov002ab");
  // Past two digits the number grows the name rather than repeat another instance's.
  instance.instanceNumber = 0x100;
  instance.tempNameCounter = 0;
  ASSERT_TRUE(MakeTempName(name));
  EXPECT_STREQ(name, "C:\\KOVRA\\kov_temp\\kov100000");
}

TEST_F(InstanceDataTest, TheDriveTableFollowsTheDriveMap) {
  // Kinds pair with the letters by position: A removable, C fixed, F remote, H CD-ROM.
  const DriveKind kinds[] = {DriveKind::Removable, DriveKind::Fixed, DriveKind::Remote, DriveKind::CdRom};
  MapOnly("ACFH", kinds);
  RefreshDriveTable();
  InstanceData& instance = Instance();
  // The CD-ROM drive H: answers as a network drive, yet the table knows it.
  const int16_t expectedKind[26] = {2, 0, 1, 0, 0, 4, 0, 8};
  for (int drive = 0; drive < 26; ++drive) {
    EXPECT_EQ(instance.driveKind[drive], expectedKind[drive]) << static_cast<char>('A' + drive);
    if (expectedKind[drive] == 0) {
      EXPECT_EQ(instance.lastDirByDrive[drive], nullptr) << static_cast<char>('A' + drive);
    } else {
      ASSERT_NE(instance.lastDirByDrive[drive], nullptr);
      EXPECT_EQ(std::string(instance.lastDirByDrive[drive]), std::string(1, static_cast<char>('A' + drive)) + ":\\");
    }
  }
  // lastDrive counts from one: H: has index 7 and gives 8, which leaves 0 free to mean no drive at
  // all.
  EXPECT_EQ(instance.lastDrive, 8);

  // A drive's remembered directory survives; a drive that went away loses
  // its entry, and the last drive follows.
  std::strcpy(instance.lastDirByDrive[2], "C:\\WORK");
  const DriveKind fewer[] = {DriveKind::Removable, DriveKind::Fixed};
  MapOnly("AC", fewer);
  RefreshDriveTable();
  EXPECT_STREQ(instance.lastDirByDrive[2], "C:\\WORK");
  EXPECT_EQ(instance.lastDirByDrive[5], nullptr);
  EXPECT_EQ(instance.lastDirByDrive[7], nullptr);
  EXPECT_EQ(instance.driveKind[7], 0);
  // C: at index 2 is now the highest drive, hence 3.
  EXPECT_EQ(instance.lastDrive, 3);

  MapOnly("", nullptr);
  RefreshDriveTable();
  EXPECT_EQ(instance.lastDrive, 0);
  for (char* entry : instance.lastDirByDrive) EXPECT_EQ(entry, nullptr);
}

TEST_F(InstanceDataTest, TheTempDirectoryIsCreatedOnceAndAFailureIsQuiet) {
  // CreateTempDirectory takes its path from the instance data, so tempDir has to be set before the
  // call.
  std::strcpy(Instance().tempDir, "T:\\kov_temp");
  EXPECT_TRUE(CreateTempDirectory());
  EXPECT_TRUE(sandbox.exists("kov_temp"));
  // The marker file shows that a second call accepts the existing directory without emptying or
  // recreating it.
  sandbox.writeFile("kov_temp/keep.pos", "kept");
  EXPECT_TRUE(CreateTempDirectory());
  EXPECT_EQ(sandbox.readFile("kov_temp/keep.pos"), "kept");
  // On a drive that is not there: no box, just false.
  std::strcpy(Instance().tempDir, "Q:\\kov_temp");
  EXPECT_FALSE(CreateTempDirectory());
  EXPECT_EQ(boxes, 0);
  // SetErrorMode returns the previous mode, so 0 here shows that the failed attempt left no
  // box-suppressing mode behind.
  EXPECT_EQ(SetErrorMode(0), 0u);
}

TEST_F(InstanceDataTest, ResettingFreesTheDriveEntriesAndClearsTheTexts) {
  // Fills the table first, so the reset has allocated entries to free.
  RefreshDriveTable();
  std::strcpy(Instance().lastWildcard, "*.TXT");
  std::strcpy(Instance().lastSearchPattern, "*.C");
  ResetInstanceData();
  // The pointers must become null as well as being freed, since a refresh keeps an entry that is
  // already there and would go on using freed memory.
  for (char* entry : Instance().lastDirByDrive) EXPECT_EQ(entry, nullptr);
  EXPECT_STREQ(Instance().lastWildcard, "");
  EXPECT_STREQ(Instance().lastSearchPattern, "");
  EXPECT_EQ(Instance().lastDrive, 0);
}

TEST_F(InstanceDataTest, TheFixedFontIsMeasuredOnTheWindow) {
  HostResetWindowSystem();
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "FontProbe";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The measuring needs a live window, so the class is registered and the window created first;
  // default message handling is enough for it.
  HWND window = CreateWindow("FontProbe", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  MeasureFixedFont(window);
  EXPECT_GT(Instance().fixedCharHeight, 0);
  EXPECT_GT(Instance().fixedCharWidth, 0);
  // Only sign and proportion are checked, which keeps the test independent of the font's exact
  // pixel size.
  EXPECT_LT(Instance().fixedCharWidth, Instance().fixedCharHeight);
  DestroyWindow(window);
  HostResetWindowSystem();
}
