// The home directory: from "/H=" or the program file's directory, and the
// check that the program lives there, with its error box.
#include "app/startup/home_dir.h"

#include "app/startup/instance_data.h"
#include "base/drives.h"
#include "tests/support/sandbox.h"
#include "win16/dos.h"
#include "win16/host.h"
#include "win16/user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies of one box's texts, so a test can still compare them after the call that showed the box
// has returned.
struct Box {
  std::string text;
  std::string caption;
  UINT type;
};

// Home resolution writes to the process-wide Instance(), so the fixture resets it on both sides of
// each test; otherwise a homeDir left by one test could satisfy or break another.
class HomeDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstanceData();
    // Every box is answered with Cancel, which ends the absent-drive retry. Null texts become ""
    // because building a std::string from a null pointer is undefined.
    HostSetMessageBoxHook([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text ? text : "", caption ? caption : "", type});
      return IDCANCEL;
    });
  }
  void TearDown() override {
    HostSetMessageBoxHook({});
    ResetInstanceData();
  }
  std::string Resolve(const char* commandLine, const char* modulePath) {
    char out[DOS_PATH_SIZE];
    ResolveHomeDirectory(out, commandLine, modulePath);
    return out;
  }

  SandboxDrive drive{'K'};
  std::vector<Box> boxes;
};

}  // namespace

TEST_F(HomeDirTest, ComesFromTheProgramFilesDirectoryOrTheOption) {
  drive.makeDir("WORK");
  // Makes K:\WORK the current directory, which the last three cases expect as their fallback.
  ASSERT_TRUE(ChangeDirectory("K:\\WORK", false));
  struct Case {
    const char* commandLine;
    const char* modulePath;
    const char* home;
  };
  // The program path is cut at its last backslash: K:\KOVRA\KOVRA16.EXE gives K:\KOVRA. Directly
  // under the root the backslash stays, because "K:" alone would mean the drive's current
  // directory. An "/H=" value replaces the program path altogether, even when it is empty.
  const Case cases[] = {
      {"", "K:\\KOVRA\\KOVRA16.EXE", "K:\\KOVRA"},
      {"C:\\A", "K:\\KOVRA16.EXE", "K:\\"},
      {"/H=D:\\HOME C:\\A", "K:\\KOVRA\\KOVRA16.EXE", "D:\\HOME"},
      {"-h=\"D:\\MY HOME\" C:\\A", "K:\\KOVRA\\KOVRA16.EXE", "D:\\MY HOME"},
      // Nothing left: the current directory.
      {"/H=", "K:\\KOVRA\\KOVRA16.EXE", "K:\\WORK"},
      {"", "KOVRA16.EXE", "K:\\WORK"},
      {"", "", "K:\\WORK"},
  };
  for (const Case& c : cases) EXPECT_EQ(Resolve(c.commandLine, c.modulePath), c.home) << c.commandLine;
  // A trail byte that is a backslash ("表" is 0x95 0x5C) is no cut point.
  const std::string module = sj(u8"K:\\表\\表.EXE");
  EXPECT_EQ(Resolve("", module.c_str()), sj(u8"K:\\表"));
}

TEST_F(HomeDirTest, IsUsableOnlyWhenItCanBeEnteredAndHoldsTheProgram) {
  drive.makeDir("HOME");
  drive.writeFile("HOME/KOVRA16.EXE");
  drive.makeDir("EMPTY");
  EXPECT_EQ(CheckHomeDirectory("K:\\HOME"), HomeCheck::Usable);
  EXPECT_EQ(CheckHomeDirectory("K:\\EMPTY"), HomeCheck::ProgramMissing);
  EXPECT_EQ(CheckHomeDirectory("K:\\NONE"), HomeCheck::CannotEnter);
  // An absent drive offers the retry box; Cancel gives up.
  EXPECT_EQ(CheckHomeDirectory("Q:\\HOME"), HomeCheck::CannotEnter);
  // The count covers all four calls, so a missing directory on a present drive, K:\NONE, fails
  // without a box.
  ASSERT_EQ(boxes.size(), 1u);
}

TEST_F(HomeDirTest, EnteringSetsHomeAndTempAndCreatesTemp) {
  drive.makeDir("HOME");
  drive.writeFile("HOME/KOVRA16.EXE");
  ASSERT_TRUE(EnterHomeDirectory("", "K:\\HOME\\KOVRA16.EXE"));
  EXPECT_STREQ(Instance().homeDir, "K:\\HOME");
  EXPECT_STREQ(Instance().tempDir, "K:\\HOME\\kov_temp");
  EXPECT_TRUE(drive.exists("HOME/kov_temp"));
  // Again, with kov_temp already there: still fine.
  ASSERT_TRUE(EnterHomeDirectory("", "K:\\HOME\\KOVRA16.EXE"));
  EXPECT_TRUE(boxes.empty());
}

TEST_F(HomeDirTest, AtADriveRootTheTempDirectoryGetsNoDoubledBackslash) {
  drive.writeFile("KOVRA16.EXE");
  // The home "K:\" already ends in a backslash, so joining kov_temp must not add another, while
  // K:\HOME above needs one.
  ASSERT_TRUE(EnterHomeDirectory("", "K:\\KOVRA16.EXE"));
  EXPECT_STREQ(Instance().homeDir, "K:\\");
  EXPECT_STREQ(Instance().tempDir, "K:\\kov_temp");
  EXPECT_TRUE(drive.exists("kov_temp"));
}

TEST_F(HomeDirTest, WithoutTheProgramFileTheErrorBoxIsShownAndNothingIsSet) {
  drive.makeDir("ELSEWHERE");
  // The option wins over the program path: ELSEWHERE exists and can be entered, but it lacks
  // KOVRA16.EXE.
  EXPECT_FALSE(EnterHomeDirectory("/H=K:\\ELSEWHERE", "K:\\HOME\\KOVRA16.EXE"));
  ASSERT_EQ(boxes.size(), 1u);
  // "実行時ディレクトリーが正しくありません\nKOVRA16.EXE のあるディレクトリーから実行して下さい"
  EXPECT_EQ(boxes[0].text, sj(u8"実行時ディレクトリーが正しくありません\nKOVRA16.EXE のあるディレクトリーから実行して下さい"));
  EXPECT_EQ(boxes[0].caption, "Error!");
  // The type also carries button bits, so the mask isolates the icon before comparing.
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONEXCLAMATION));
  // Both texts are still empty from the reset in SetUp, so a failed check must leave the instance
  // data and the disk untouched.
  EXPECT_STREQ(Instance().homeDir, "");
  EXPECT_STREQ(Instance().tempDir, "");
  EXPECT_FALSE(drive.exists("ELSEWHERE/kov_temp"));
}
