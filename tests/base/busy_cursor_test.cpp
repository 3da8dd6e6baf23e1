// The busy cursor: the capture and the wait cursor while it lives, both put
// back as they were when it ends.
#include "base/busy_cursor.h"

#include "win16/host.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <gtest/gtest.h>

namespace {

class BusyCursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = "BusyCursorTest";
    ASSERT_NE(RegisterClass(&wc), 0);
    window = Make(0);
    other = Make(200);
    arrow = LoadCursor(nullptr, IDC_ARROW);
    wait = LoadCursor(nullptr, IDC_WAIT);
    ASSERT_NE(arrow, wait);
    SetCursor(arrow);
  }
  void TearDown() override { HostResetWindowSystem(); }

  static HWND Make(int x) {
    HWND w = CreateWindow("BusyCursorTest", "busy", WS_POPUP | WS_VISIBLE, x, 0, 150, 100, nullptr, nullptr,
                          nullptr, nullptr);
    EXPECT_NE(w, nullptr);
    return w;
  }
  static void Pump() {
    MSG msg;
    for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
  }

  HWND window = nullptr, other = nullptr;
  HCURSOR arrow = nullptr, wait = nullptr;
};

TEST_F(BusyCursorTest, CapturesAndShowsTheWaitCursorUntilItEnds) {
  {
    BusyCursor busy(window);
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(GetCursor(), wait);
    // The mouse moving over the window and over another keeps the wait cursor.
    HostHeadlessMouse(50, 50);
    Pump();
    HostHeadlessMouse(250, 50);
    Pump();
    EXPECT_EQ(GetCursor(), wait);
    EXPECT_EQ(GetCapture(), window);
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(BusyCursorTest, GivesTheCaptureBackToTheWindowThatHeldIt) {
  SetCapture(other);
  {
    BusyCursor busy(window);
    EXPECT_EQ(GetCapture(), window);
  }
  EXPECT_EQ(GetCapture(), other);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(BusyCursorTest, NestedBusyStatesEndInTurn) {
  {
    BusyCursor outer(window);
    {
      BusyCursor inner(window);
      EXPECT_EQ(GetCapture(), window);
    }
    // The inner one ending leaves the outer one's state.
    EXPECT_EQ(GetCapture(), window);
    EXPECT_EQ(GetCursor(), wait);
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(BusyCursorTest, WithoutAWindowOnlyTheCursorChanges) {
  SetCapture(other);
  HWND gone = Make(400);
  DestroyWindow(gone);
  for (HWND owner : {static_cast<HWND>(nullptr), gone}) {
    {
      BusyCursor busy(owner);
      EXPECT_EQ(GetCursor(), wait);
      EXPECT_EQ(GetCapture(), other);
    }
    EXPECT_EQ(GetCursor(), arrow);
    EXPECT_EQ(GetCapture(), other);
  }
}

TEST_F(BusyCursorTest, AnOwnerDestroyedWhileBusyLeavesNoCapture) {
  {
    BusyCursor busy(window);
    DestroyWindow(window);
  }
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(BusyCursorTest, ABoxOverTheBusyWindowTakesTheMouse) {
  {
    BusyCursor busy(window);
    // A modal box disables its owner, which ends the owner's capture.
    EnableWindow(window, FALSE);
    EXPECT_EQ(GetCapture(), nullptr);
    EnableWindow(window, TRUE);
  }
  // The end of the busy state takes nothing from whoever captured since.
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
