// The main window's place at start-up: the cascade offset and the start
// state's rectangle, maximized and minimized looks.
#include "app/startup/window_state.h"

#include "app/startup/instances.h"
#include "win16/host.h"
#include "win16/user.h"
#include "win16/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class WindowStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Windows and classes are cleared on both sides of a test, so that StartProbe can be
    // registered anew each time.
    HostResetWindowSystem();
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "StartProbe";
    ASSERT_NE(RegisterClass(&wc), 0);
  }
  void TearDown() override { HostResetWindowSystem(); }
  static HWND Make() {
    // The window covers 100, 50 to 400, 250. It is created without WS_VISIBLE, so a visible window
    // later is the work of the code under test.
    return CreateWindow("StartProbe", "", WS_OVERLAPPEDWINDOW, 100, 50, 300, 200, nullptr, nullptr, nullptr,
                        nullptr);
  }
  static RECT RectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  static StatusRecord Start(int left, int top, int right, int bottom, int maximized, int minimized) {
    StatusRecord start;
    std::memset(&start, 0, sizeof start);
    start.left = static_cast<int16_t>(left);
    start.top = static_cast<int16_t>(top);
    start.right = static_cast<int16_t>(right);
    start.bottom = static_cast<int16_t>(bottom);
    start.maximized = static_cast<int16_t>(maximized);
    start.minimized = static_cast<int16_t>(minimized);
    return start;
  }
};

// EnumWindows visits the top-level windows from the top of the stack down, so two equal lists mean
// an unchanged stacking order. The list travels through the LPARAM.
std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> windows;
  EnumWindows([](HWND window, LPARAM list) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

}  // namespace

TEST_F(WindowStateTest, TheCascadeMovesTheWindowButKeepsItsSizeAndPlaceInTheStack) {
  const int step = CascadeStep();
  for (int number : {0, 1, 3, 4, 5, 7}) {
    HWND window = Make();
    // The second window lies above the first, so a move that also raised the first would change
    // the order.
    HWND above = Make();
    const std::vector<HWND> order = TopLevelWindows();
    MoveToCascadePosition(window, 20, 30, number);
    RECT rect = RectOf(window);
    // The cascade wraps after five places: number 5 is back at 20, 30, and number 7 stands two
    // steps on, like number 2.
    const int k = number % 5;
    EXPECT_EQ(rect.left, 20 + k * step) << number;
    EXPECT_EQ(rect.top, 30 + k * step) << number;
    EXPECT_EQ(rect.right - rect.left, 300) << number;
    EXPECT_EQ(rect.bottom - rect.top, 200) << number;
    EXPECT_EQ(TopLevelWindows(), order) << number;
    DestroyWindow(window);
    DestroyWindow(above);
  }
}

TEST_F(WindowStateTest, TheStartStatesRectangleAndLookAreApplied) {
  HWND plain = Make();
  // A right edge of 0 means no rectangle, so the other three values are ignored and the window
  // keeps its place.
  ShowInStartState(plain, Start(10, 20, 0, 460, 0, 0));
  EXPECT_TRUE(IsWindowVisible(plain));
  EXPECT_EQ(RectOf(plain).left, 100);
  EXPECT_EQ(RectOf(plain).right, 400);
  EXPECT_FALSE(IsZoomed(plain));

  HWND placed = Make();
  ShowInStartState(placed, Start(10, 20, 630, 460, 0, 0));
  RECT rect = RectOf(placed);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.top, 20);
  // The record holds edges and not a size: 630 less 10 gives a width of 620.
  EXPECT_EQ(rect.right - rect.left, 620);
  EXPECT_EQ(rect.bottom - rect.top, 440);

  HWND maximized = Make();
  ShowInStartState(maximized, Start(10, 20, 630, 460, 1, 0));
  EXPECT_TRUE(IsZoomed(maximized));
  EXPECT_FALSE(IsIconic(maximized));
  ShowWindow(maximized, SW_RESTORE);
  // Restoring brings out the start state's rectangle, so it must be set as the normal place even
  // when the window opens maximized.
  EXPECT_EQ(RectOf(maximized).right, 630);

  HWND both = Make();
  // With both marks set, minimized wins. An iconic window still counts as visible.
  ShowInStartState(both, Start(10, 20, 630, 460, 1, 1));
  EXPECT_TRUE(IsIconic(both));
  EXPECT_TRUE(IsWindowVisible(both));
}
