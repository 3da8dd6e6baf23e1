// The running instances: finding their main windows, this instance's number,
// the cascade offset, and the status file written at close and at the end of
// the session.
#include "app/startup/instances.h"

#include "app/startup/instance_data.h"
#include "app/startup/session.h"
#include "base/command_codes.h"
#include "base/main_window_class.h"
#include "config/status_file.h"
#include "tests/support/sandbox.h"
#include "win16/host.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Exercises how several running copies of the program tell each other apart, on a simulated window
// system where plain windows stand in for the other instances. InstanceProc answers the
// CMD_INSTANCE_NUMBER command with the number in its window's title, so a test picks an instance's
// number by picking a title. The fixture resets the window system and the shared Instance() record
// before and after its tests, and points tempDir at a sandbox drive where the status and number
// files land. The two tests ahead of the fixture check plain arithmetic and need none of this.
TEST(NextInstanceNumber, IsOneMoreThanTheLargestAnswer) {
  struct Case {
    std::vector<int32_t> answers;
    int32_t next;
  };
  // The result is the largest answer plus one, or 0 without answers. {0, 2} gives 3 and not the
  // free 1, so a gap is not filled, and {2, 0} and {7, 3, 5} show that the order of the answers
  // has no influence.
  const Case cases[] = {
      {{}, 0}, {{0}, 1}, {{0, 1, 2}, 3}, {{0, 2}, 3}, {{2, 0}, 3}, {{7, 3, 5}, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(NextInstanceNumber(c.answers), c.next) << c.answers.size();
}

TEST(CascadePosition, StepsDownAndRightByTheNumberModFive) {
  const int step = 21;
  // The offset is (number mod 5) * 21: number 4 gives 84, number 5 wraps back to 0 and number 6
  // gives 21 again.
  const int offsets[] = {0, 21, 42, 63, 84, 0, 21};
  for (int number = 0; number < 7; ++number) {
    POINT point = CascadePosition(100, 50, number, step);
    EXPECT_EQ(point.x, 100 + offsets[number]) << number;
    EXPECT_EQ(point.y, 50 + offsets[number]) << number;
  }
}

namespace {

// Main windows of other instances: each answers the number request with the
// number in its title.
LRESULT InstanceProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && wParam == CMD_INSTANCE_NUMBER) {
    char title[16];
    GetWindowText(window, title, sizeof title);
    return std::atoi(title);
  }
  return DefWindowProc(window, message, wParam, lParam);
}

class InstancesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    ResetInstanceData();
    // Both classes share InstanceProc, so an "OtherApp" window would answer the number request
    // too; only its class name keeps it from counting as an instance.
    for (const char* name : {kMainWindowClass, "OtherApp"}) {
      WNDCLASS wc{};
      wc.lpfnWndProc = InstanceProc;
      wc.lpszClassName = name;
      ASSERT_NE(RegisterClass(&wc), 0);
    }
    drive.makeDir("kov_temp");
    // The same directory under its DOS name: what the code under test writes to T:\kov_temp is
    // what the tests look up as kov_temp/ on the drive object.
    std::strcpy(Instance().tempDir, "T:\\kov_temp");
  }
  void TearDown() override {
    HostResetWindowSystem();
    ResetInstanceData();
  }
  // A parent makes the window a child, which is how a test gets a window of the right class that
  // is not top-level. The fixed place, left 40 and width 300, comes back in the saved status
  // record.
  static HWND MakeInstance(const char* number, const char* cls = kMainWindowClass, HWND parent = nullptr) {
    DWORD style = parent ? WS_CHILD : WS_OVERLAPPEDWINDOW;
    return CreateWindow(cls, number, style, 40, 30, 300, 200, parent, nullptr, nullptr, nullptr);
  }

  SandboxDrive drive{'T'};
};

}  // namespace

TEST_F(InstancesTest, OnlyTopLevelMainWindowsCount) {
  EXPECT_EQ(CountInstances(), 0);
  HWND zero = MakeInstance("0");
  HWND two = MakeInstance("2");
  MakeInstance("9", "OtherApp");
  MakeInstance("8", kMainWindowClass, zero);
  EXPECT_EQ(CountInstances(), 2);
  // The window made last comes first, so callers must not take the list as sorted by number.
  EXPECT_EQ(FindInstanceWindows(), (std::vector<HWND>{two, zero}));
  DestroyWindow(two);
  EXPECT_EQ(CountInstances(), 1);
}

TEST_F(InstancesTest, ANewInstanceNumbersItselfAfterTheRunningOnes) {
  // No previous instance: 0, whatever windows there are.
  MakeInstance("4");
  EXPECT_EQ(FindInstanceNumber(nullptr), 0);
  HostResetWindowSystem();
  // SetUp is run again by hand because the windows made below need their classes registered in the
  // freshly reset window system.
  SetUp();

  // A made-up non-null handle is enough to say that another instance was already running.
  HINSTANCE previous = reinterpret_cast<HINSTANCE>(1);
  // A previous instance without a window yet (still starting) takes 0.
  EXPECT_EQ(FindInstanceNumber(previous), 1);
  MakeInstance("0");
  HWND one = MakeInstance("1");
  MakeInstance("2");
  EXPECT_EQ(AskInstanceNumbers(), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(FindInstanceNumber(previous), 3);
  // With 1 gone the next is still 3.
  DestroyWindow(one);
  EXPECT_EQ(FindInstanceNumber(previous), 3);
}

TEST_F(InstancesTest, TheCascadeStepComesFromTheCaptionAndFrame) {
  EXPECT_EQ(CascadeStep(), GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - 2);
  // With a step of 0 cascaded windows would cover each other exactly.
  EXPECT_GT(CascadeStep(), 0);
}

TEST_F(InstancesTest, OnlyTheLastInstanceWritesItsStatusAtClose) {
  // The count includes the closing instance itself, so 1 means that it is the last one. The flag
  // has to be set as well.
  EXPECT_FALSE(StatusWantedAtClose(false, 1));
  EXPECT_TRUE(StatusWantedAtClose(true, 1));
  EXPECT_FALSE(StatusWantedAtClose(true, 2));

  Instance().instanceNumber = 3;
  HWND self = MakeInstance("3");
  HWND other = MakeInstance("0");
  // Refused although the flag is set, because window "0" is still there. Once that window is
  // destroyed, the flag alone decides.
  EXPECT_FALSE(WriteStatusAtClose(self, "T:\\SHOWN", true));
  EXPECT_FALSE(drive.exists("kov_temp/kov_003.pos"));
  DestroyWindow(other);
  EXPECT_FALSE(WriteStatusAtClose(self, "T:\\SHOWN", false));
  EXPECT_FALSE(drive.exists("kov_temp/kov_003.pos"));
  ASSERT_TRUE(WriteStatusAtClose(self, "T:\\SHOWN", true));
  ASSERT_TRUE(drive.exists("kov_temp/kov_003.pos"));
  StatusRecord saved = ReadStatusFile("T:\\kov_temp\\kov_003.pos");
  EXPECT_STREQ(saved.dirName, "T:\\SHOWN");
  EXPECT_EQ(saved.left, 40);
  // The record keeps edges and not sizes: left 40 plus width 300 gives 340.
  EXPECT_EQ(saved.right, 340);
}

TEST_F(InstancesTest, TheEndOfTheSessionWritesEveryInstancesStatus) {
  Instance().instanceNumber = 10;
  HWND self = MakeInstance("10");
  MakeInstance("0");
  // The answer is true in both calls; the last argument only decides whether the status is
  // written. Unlike at close, the other running instance does not prevent the writing.
  EXPECT_TRUE(AnswerQueryEndSession(self, "T:\\A", false));
  // The file name carries the number as three hexadecimal digits, so instance 10 owns kov_00a.pos.
  EXPECT_FALSE(drive.exists("kov_temp/kov_00a.pos"));
  EXPECT_TRUE(AnswerQueryEndSession(self, "T:\\A", true));
  ASSERT_TRUE(drive.exists("kov_temp/kov_00a.pos"));
  EXPECT_STREQ(ReadStatusFile("T:\\kov_temp\\kov_00a.pos").dirName, "T:\\A");
}

TEST_F(InstancesTest, ADirectoryInstanceIsDroppedWithABoxWhenHomeCannotBeEntered) {
  std::vector<std::string> boxes;
  // The hook answers in place of a user, so no box can block the test, and it keeps the texts for
  // counting.
  HostSetMessageBoxHook([&](HWND, const char* text, const char*, UINT) {
    boxes.push_back(text);
    return IDCANCEL;
  });
  std::strcpy(Instance().homeDir, "T:\\GONE");
  EXPECT_FALSE(StartInstanceForDirectory("T:\\A"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], sj(u8"Kovra のディレクトリが不適切です"));
  // A home without the program file starts nothing, and says nothing.
  drive.makeDir("HOME");
  std::strcpy(Instance().homeDir, "T:\\HOME");
  EXPECT_FALSE(StartInstance(""));
  EXPECT_FALSE(StartInstanceForDirectory("T:\\A"));
  EXPECT_EQ(boxes.size(), 1u);
  HostSetMessageBoxHook({});
}

TEST_F(InstancesTest, ANumberFileKeepsASilentInstancesNumberAndAGoneOnesFileGoes) {
  HWND silent = MakeInstance("5");
  HWND gone = MakeInstance("6");
  HWND other = MakeInstance("7", "OtherApp");
  ASSERT_TRUE(HoldInstanceNumber(Instance().tempDir, 5, silent));
  ASSERT_TRUE(HoldInstanceNumber(Instance().tempDir, 6, gone));
  ASSERT_TRUE(HoldInstanceNumber(Instance().tempDir, 0x17, other));
  // The file holds the owner's window handle in decimal, which is what ties a number to a window
  // later on.
  EXPECT_EQ(drive.readFile("kov_temp/kov_005.num"), std::to_string(HANDLE_VALUE(silent)) + "\r\n");
  DestroyWindow(gone);
  // Reading the held numbers also tidies up. Of the three files only the one belonging to the
  // window passed in survives, and its number 5 is returned; those of the destroyed window and of
  // the "OtherApp" window are deleted.
  EXPECT_EQ(HeldInstanceNumbers(Instance().tempDir, {silent}), std::vector<int32_t>{5});
  EXPECT_TRUE(drive.exists("kov_temp/kov_005.num"));
  EXPECT_FALSE(drive.exists("kov_temp/kov_006.num")) << "the file of a gone instance stays";
  EXPECT_FALSE(drive.exists("kov_temp/kov_017.num")) << "a window of another program holds a number";
  // Releasing removes only the instance's own file.
  ReleaseInstanceNumber(Instance().tempDir, 5, other);
  EXPECT_TRUE(drive.exists("kov_temp/kov_005.num"));
  ReleaseInstanceNumber(Instance().tempDir, 5, silent);
  EXPECT_FALSE(drive.exists("kov_temp/kov_005.num"));
}
