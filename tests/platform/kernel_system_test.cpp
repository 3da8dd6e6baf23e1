// The version, the tick count, and the Windows and system folders.
#include "support/sandbox.h"
#include "support/saved_env.h"

#include "win16/host.h"
#include "win16/kernel.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

TEST(Version, AnswersWindows310) {
  // The version packs the major number into the low byte and the minor into the high byte of the
  // low word, so 3.10 is 0x0A03 there.
  DWORD version = GetVersion();
  EXPECT_EQ(LOBYTE(LOWORD(version)), 3);
  EXPECT_EQ(HIBYTE(LOWORD(version)), 10);
}

TEST(TickCount, CountsMillisecondsForward) {
  DWORD before = GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  // Unsigned subtraction stays right even if the counter wraps between the two readings. The lower
  // bound leaves 10 ms of slack under the sleep, the upper one plenty for a busy machine.
  DWORD elapsed = GetTickCount() - before;
  EXPECT_GE(elapsed, 50u);
  EXPECT_LT(elapsed, 10000u);
}

// Sets KOVRA_WINDOWS_DIR for one test and restores it afterwards.
class WindowsFolderTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The drive map outlives a test, and one test below unmaps C:, so the default map is put back
    // after each.
    HostUseDefaultDriveMap();
  }

  SavedEnv windowsDir_{"KOVRA_WINDOWS_DIR"};
};

TEST_F(WindowsFolderTest, TheEnvironmentNamesTheWindowsFolder) {
  SandboxDrive drive('T');
  drive.makeDir("WIN/system");
  setenv("KOVRA_WINDOWS_DIR", drive.hostPath("WIN").c_str(), 1);
  char buffer[DOS_PATH_SIZE];
  // On success the answer is the length without the terminator: 6 here, 13 for the system folder.
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), std::strlen("T:\\WIN"));
  EXPECT_STREQ(buffer, "T:\\WIN");
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), std::strlen("T:\\WIN\\system"));
  EXPECT_STREQ(buffer, "T:\\WIN\\system");
}

TEST_F(WindowsFolderTest, WithoutTheEnvironmentItIsTheFolderAboveTheLayer) {
  unsetenv("KOVRA_WINDOWS_DIR");
  char windows[DOS_PATH_SIZE], system[DOS_PATH_SIZE];
  // More than 3 rules out both a failure (0) and the bare root "C:\".
  ASSERT_GT(GetWindowsDirectory(windows, sizeof windows), 3u);
  ASSERT_GT(GetSystemDirectory(system, sizeof system), 3u);
  // The build tree holds the layer in windows/system/.
  std::string folder = windows;
  EXPECT_EQ(folder.substr(folder.rfind('\\') + 1), "windows");
  EXPECT_EQ(std::string(system), folder + "\\system");
  std::string host;
  ASSERT_EQ(HostPathFromDos(windows, host), 0u);
  // Test executables live in tests/ of the same build tree.
  char exe[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(length, 0);
  std::string tree(exe, static_cast<size_t>(length));
  // The first cut drops the program's name, the second its folder: /b/tests/prog becomes /b/tests,
  // then /b.
  tree = tree.substr(0, tree.rfind('/'));
  tree = tree.substr(0, tree.rfind('/'));
  EXPECT_EQ(host, tree + "/windows");
}

TEST_F(WindowsFolderTest, AFolderNoDriveReachesGivesTheRootOfC) {
  SandboxDrive drive('T');
  setenv("KOVRA_WINDOWS_DIR", "/kovra-nowhere/windows", 1);
  HostMapDrive('C', "", DriveKind::None);  // "/" is no longer mapped
  char buffer[DOS_PATH_SIZE];
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "C:\\");
  EXPECT_EQ(GetSystemDirectory(buffer, sizeof buffer), 3u);
  EXPECT_STREQ(buffer, "C:\\");
}

TEST_F(WindowsFolderTest, ASmallBufferIsToldTheSizeItNeeds) {
  SandboxDrive drive('T');
  drive.makeDir("WIN");
  setenv("KOVRA_WINDOWS_DIR", drive.hostPath("WIN").c_str(), 1);
  char buffer[4];
  // When the buffer is too small the answer counts the terminator, 7 instead of 6, and the buffer
  // still gets a terminated prefix: three characters and the null fill its four bytes.
  EXPECT_EQ(GetWindowsDirectory(buffer, sizeof buffer), std::strlen("T:\\WIN") + 1);
  EXPECT_STREQ(buffer, "T:\\");
}

}  // namespace
