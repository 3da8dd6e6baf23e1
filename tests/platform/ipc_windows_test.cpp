// Another process's windows as the calls of this one see them: the window
// under a point found down to that process's child, its styles and parent,
// its client rectangle and the point conversions, its children; each an
// answer of its process under the bounded wait.
#include "ipc_child.h"

#include <signal.h>

namespace {

using ipc_test::Desktop;
using ipc_test::Instance;

POINT Origin(HWND hwnd) {
  POINT p{0, 0};
  ClientToScreen(hwnd, &p);
  return p;
}

TEST_F(Desktop, AnotherProcessWindowsAnswerTheirStylesParentsAndGeometry) {
  Instance& a = Start(1);
  ASSERT_NE(a.child, nullptr);
  EXPECT_TRUE(GetWindowLong(a.child, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(GetWindowLong(a.child, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(GetWindowLong(a.main, GWL_STYLE) & WS_CHILD);
  EXPECT_EQ(GetWindowLong(a.child, GWL_ID), 1);
  // An address means nothing here: never handed over.
  EXPECT_EQ(GetWindowLong(a.child, GWL_WNDPROC), 0);
  EXPECT_EQ(GetParent(a.child), a.main);
  EXPECT_EQ(GetParent(a.main), nullptr);
  EXPECT_EQ(GetWindow(a.main, GW_CHILD), a.child);

  RECT client{};
  ASSERT_TRUE(GetClientRect(a.child, &client));
  EXPECT_EQ(client.right, 100);
  EXPECT_EQ(client.bottom, 100);
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(a.main, &frame));
  // The child sits at the main window's client origin, inside its frame.
  POINT main = Origin(a.main), child = Origin(a.child);
  EXPECT_EQ(child.x, main.x);
  EXPECT_EQ(child.y, main.y);
  EXPECT_GE(main.x, frame.left);
  EXPECT_GT(main.y, frame.top);
  POINT back{main.x + 7, main.y + 9};
  ScreenToClient(a.child, &back);
  EXPECT_EQ(back.x, 7);
  EXPECT_EQ(back.y, 9);

  // Its hit test: inside the child's client area, and on the main window's
  // caption above it.
  EXPECT_EQ(SendMessage(a.child, WM_NCHITTEST, 0, MAKELONG(main.x + 5, main.y + 5)), HTCLIENT);
  EXPECT_EQ(SendMessage(a.main, WM_NCHITTEST, 0, MAKELONG(main.x + 150, frame.top + 8)), HTCAPTION);
  // Down to the child under the point; beside it, the main window.
  EXPECT_EQ(WindowFromPoint(POINT{main.x + 10, main.y + 10}), a.child);
  EXPECT_EQ(WindowFromPoint(POINT{main.x + 200, main.y + 150}), a.main);
  EXPECT_EQ(WindowFromPoint(POINT{frame.right + 500, frame.bottom + 500}), nullptr);
}

TEST_F(Desktop, TheTopmostProcessWindowTakesThePoint) {
  Instance& a = Start(1);
  Instance& b = Start(2);
  RECT ra{}, rb{};
  ASSERT_TRUE(GetWindowRect(a.main, &ra));
  ASSERT_TRUE(GetWindowRect(b.main, &rb));
  // Where both lie, the one raised last.
  POINT both{std::max(ra.left, rb.left) + 150, std::max(ra.top, rb.top) + 150};
  ASSERT_TRUE(BringWindowToTop(a.main));
  EXPECT_EQ(WindowFromPoint(both), a.main);
  ASSERT_TRUE(BringWindowToTop(b.main));
  EXPECT_EQ(WindowFromPoint(both), b.main);
}

TEST_F(Desktop, AStoppedProcessAnswersNothingWithinTheBound) {
  setenv("KOVRA_SEND_TIMEOUT_MS", "300", 1);
  Instance& a = Start(1);
  ASSERT_TRUE(GetWindowLong(a.child, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  kill(a.pid, SIGSTOP);
  auto started = ipc_test::Clock::now();
  EXPECT_EQ(GetWindowLong(a.child, GWL_EXSTYLE), 0);
  EXPECT_EQ(GetParent(a.child), nullptr);
  RECT r{1, 1, 1, 1};
  EXPECT_FALSE(GetClientRect(a.child, &r));
  POINT p{5, 5};
  ScreenToClient(a.child, &p);
  EXPECT_EQ(p.x, 5);
  EXPECT_LT(ipc_test::Clock::now() - started, std::chrono::seconds(4));
  kill(a.pid, SIGCONT);
}

}  // namespace
