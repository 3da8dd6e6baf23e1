// Instances on one desktop: enumeration in z-order over every process,
// sending and posting to other processes' windows, placing them, and the
// registry's view of each.
#include "ipc_child.h"

#include "win16/host.h"
#include "win16/keys.h"

#include <algorithm>
#include <functional>

namespace {

using ipc_test::Desktop;
using ipc_test::Instance;
using ipc_test::kNumberCommand;

// Titles longer than 511 characters come back cut, since the buffer also holds the terminator.
std::string TextOf(HWND h) {
  char text[512];
  GetWindowText(h, text, sizeof text);
  return text;
}

TEST_F(Desktop, InstancesAreEnumeratedTopmostFirstAndAnswerTheirNumbers) {
  Instance& a = Start(7);
  Instance& b = Start(8);
  Instance& c = Start(9);
  // Only the first one started alone.
  EXPECT_FALSE(a.previous);
  EXPECT_TRUE(b.previous);
  EXPECT_TRUE(c.previous);

  // Each new main window opens above the earlier ones, so the list runs against the start order:
  // 9, 8, 7.
  EXPECT_EQ(MainWindows(), (std::vector<HWND>{c.main, b.main, a.main}));
  // The answer is the number given to Start, so it shows which process handled the send.
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 7);
  EXPECT_EQ(SendMessage(b.main, WM_COMMAND, kNumberCommand, 0), 8);
  EXPECT_EQ(SendMessage(c.main, WM_COMMAND, kNumberCommand, 0), 9);

  EXPECT_EQ(TextOf(b.main), "Kovra - 8");
  // The length leaves out the terminator: "Kovra - 8" is nine characters.
  EXPECT_EQ(GetWindowTextLength(b.main), 9);
  char cls[8];
  // A short buffer gets the cut name.
  EXPECT_EQ(GetClassName(a.main, cls, sizeof cls), 7);
  EXPECT_STREQ(cls, "KovraMa");
  EXPECT_TRUE(IsWindow(a.main));
  EXPECT_EQ(FindWindow("KovraMainWin", "Kovra - 8"), b.main);
  // A null title matches any window of the class and case does not count, so the topmost of the
  // three is found.
  EXPECT_EQ(FindWindow("kovramainwin", nullptr), c.main);
  EXPECT_EQ(FindWindow("KovraMainWin", "Kovra - 5"), nullptr);

  // Raising one in its own process puts it on top of the desktop.
  EXPECT_TRUE(BringWindowToTop(a.main));
  // Only the raised window moves: c, b, a becomes a, c, b, with c still above b.
  EXPECT_EQ(MainWindows(), (std::vector<HWND>{a.main, c.main, b.main}));
  SetActiveWindow(b.main);
  EXPECT_EQ(MainWindows(), (std::vector<HWND>{b.main, a.main, c.main}));
  // The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE, so only the z-order changes.
  // SWP_NOACTIVATE matters because activating a window raises it, as the step before shows.
  EXPECT_TRUE(SetWindowPos(b.main, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_EQ(MainWindows(), (std::vector<HWND>{a.main, c.main, b.main}));
}

TEST_F(Desktop, OfTwoInstancesStartingTogetherExactlyOneSeesTheOther) {
  for (int round = 0; round < 3; ++round) {
    // Both are launched before either is awaited, so their startups overlap. Either may win, so
    // the check is only that the two answers differ.
    Instance& a = Launch(2 * round);
    Instance& b = Launch(2 * round + 1);
    Await(a);
    Await(b);
    EXPECT_NE(a.previous, b.previous) << "round " << round;
    // Both must be gone before the next round, or its two instances would each find a previous
    // one.
    Kill(a, true);
    Kill(b, true);
  }
}

TEST_F(Desktop, AnInstanceThatJoinedFirstHasNoPreviousOneEvenWhenItAsksLate) {
  // The first one is on the desktop before the second starts, but asks
  // only after the second has asked and found it.
  Instance& a = Start(1, 0, {{"KOVRA_IPC_ASK_LATER", "1"}});
  Instance& b = Start(2);
  EXPECT_TRUE(b.previous);
  // The second instance is already running when the first asks, so an answer of 0 has to come from
  // the order of joining, not from who is present.
  ASSERT_TRUE(PostMessage(a.main, ipc_test::kAskPrevious, 0, 0));
  EXPECT_EQ(WaitForLine(a, "previous "), "previous 0");
  ASSERT_TRUE(PostMessage(b.main, ipc_test::kAskPrevious, 0, 0));
  EXPECT_EQ(WaitForLine(b, "previous "), "previous 1");
  // Once the first is gone, the second has none either.
  Kill(a, true);
  ASSERT_TRUE(PostMessage(b.main, ipc_test::kAskPrevious, 0, 0));
  // The 0 is part of the text waited for, because the second instance has already written
  // "previous 1" and the bare prefix would fit that line too.
  ASSERT_NE(WaitForLine(b, "previous 0"), "");
}

TEST_F(Desktop, AnInstanceBusyInAMessageBoxStillAnswers) {
  Instance& a = Start(4);
  // Posted rather than sent, so the test does not wait for a handler that stays in the box until
  // it closes.
  ASSERT_TRUE(PostMessage(a.main, ipc_test::kOpenBox, 0, 0));
  ASSERT_NE(WaitForLine(a, "box opened"), "");
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 4);
  // The box is one of the desktop's top-level windows, above its owner.
  std::vector<HWND> tops;
  EnumWindows(
      [](HWND h, LPARAM list) -> BOOL {
        // The lambda captures nothing, as a plain callback must, so the vector travels in the
        // LPARAM. Returning FALSE would end the enumeration at the first window.
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&tops));
  // Stops the test here if a window is missing, since both elements are indexed below.
  ASSERT_EQ(tops.size(), 2u);
  EXPECT_EQ(tops[1], a.main);
  EXPECT_EQ(TextOf(tops[0]), "Kovra");
  // Return presses the box's default button, and the 1 in the closing line is the value of IDOK.
  EXPECT_TRUE(PostMessage(tops[0], WM_KEYDOWN, VK_RETURN, 0));
  EXPECT_EQ(WaitForLine(a, "box closed"), "box closed 1");
}

TEST_F(Desktop, AnInstanceWaitingForAnAutomatedBoxAnswerStillAnswers) {
  // Under automation a box waits for its client's answer, not for input.
  Instance& a = Start(5, 0, {{"KOVRA_AUTOMATION", root_ + "/automation"}});
  ASSERT_TRUE(PostMessage(a.main, ipc_test::kOpenBox, 0, 0));
  ASSERT_NE(WaitForLine(a, "box opened"), "");
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 5);
  // The answer came from inside the box's wait.
  EXPECT_EQ(WaitForLine(a, "box closed", 200), "");
}

TEST_F(Desktop, PostedCommandsArriveInTheirOrder) {
  Instance& a = Start(1);
  for (UINT code : {45312u, 45313u, 45328u, 45335u}) EXPECT_TRUE(PostMessage(a.main, WM_COMMAND, code, 0));
  // Waiting for the last code is enough: if order is kept, the other three are already written.
  ASSERT_NE(WaitForLine(a, "command 45335"), "");
  std::vector<std::string> commands;
  for (const std::string& line : Lines(a)) {
    if (line.compare(0, 8, "command ") == 0) commands.push_back(line);
  }
  // Comparing the whole list also catches a lost or repeated command, not just a swapped one.
  EXPECT_EQ(commands, (std::vector<std::string>{"command 45312", "command 45313", "command 45328", "command 45335"}));
}

TEST_F(Desktop, AChildWindowOfAnotherProcessTakesMessagesButIsNotEnumerated) {
  Instance& a = Start(6);
  ASSERT_NE(a.child, nullptr);
  EXPECT_TRUE(IsWindow(a.child));
  EXPECT_EQ(SendMessage(a.child, WM_COMMAND, kNumberCommand, 0), 6);
  EXPECT_TRUE(PostMessage(a.child, WM_COMMAND, 45312, 0));
  EXPECT_NE(WaitForLine(a, "command 45312"), "");
  // EnumWindows lists top-level windows only, so the child is left out although its handle works
  // for sends and posts.
  EXPECT_EQ(MainWindows(), std::vector<HWND>{a.main});
  Kill(a, true);
  EXPECT_FALSE(IsWindow(a.child));
  EXPECT_FALSE(PostMessage(a.child, WM_COMMAND, 45312, 0));
}

TEST_F(Desktop, MessagesCarryingPointersDoNotCross) {
  Instance& a = Start(3);
  // The address is valid only in this process, so the send answers 0 and the text is not set.
  EXPECT_EQ(SendMessage(a.main, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("changed")), 0);
  char buffer[64] = "untouched";
  EXPECT_EQ(SendMessage(a.main, WM_GETTEXT, sizeof buffer, reinterpret_cast<LPARAM>(buffer)), 0);
  EXPECT_STREQ(buffer, "untouched");
  // The instance is alive and its title unchanged.
  EXPECT_EQ(SendMessage(a.main, WM_COMMAND, kNumberCommand, 0), 3);
  // GetWindowText does read a title across processes, unlike the raw WM_GETTEXT above.
  EXPECT_EQ(TextOf(a.main), "Kovra - 3");
}

TEST_F(Desktop, AnotherProcessesWindowIsPlacedOnItsSide) {
  Instance& a = Start(2);
  HWND h = a.main;
  // The steps run in order, each starting from the state the last one left: OpenIcon has an icon
  // to open only because the window was just minimized. A minimized window still counts as
  // visible.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool iconic, zoomed, visible;
  };
  std::vector<Step> steps = {
      {"minimize", [&] { ShowWindow(h, SW_MINIMIZE); }, true, false, true},
      {"open the icon", [&] { EXPECT_TRUE(OpenIcon(h)); }, false, false, true},
      {"maximize", [&] { ShowWindow(h, SW_SHOWMAXIMIZED); }, false, true, true},
      {"restore", [&] { ShowWindow(h, SW_RESTORE); }, false, false, true},
      {"hide", [&] { ShowWindow(h, SW_HIDE); }, false, false, false},
      {"show", [&] { ShowWindow(h, SW_SHOWNORMAL); }, false, false, true},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(IsIconic(h) != 0, s.iconic) << s.what;
    EXPECT_EQ(IsZoomed(h) != 0, s.zoomed) << s.what;
    EXPECT_EQ(IsWindowVisible(h) != 0, s.visible) << s.what;
  }
  RECT r{};
  EXPECT_TRUE(MoveWindow(h, 10, 20, 300, 200, TRUE));
  ASSERT_TRUE(GetWindowRect(h, &r));
  // MoveWindow takes a width and height, the rectangle holds edges: 10 + 300 = 310 and 20 + 200 =
  // 220.
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{10, 20, 310, 220}));
  // SWP_NOSIZE keeps 300 by 200 despite the zeros, so the edges become 330 and 240.
  EXPECT_TRUE(SetWindowPos(h, nullptr, 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  ASSERT_TRUE(GetWindowRect(h, &r));
  EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}), (std::vector<LONG>{30, 40, 330, 240}));
  // A hidden window is still enumerated.
  ShowWindow(h, SW_HIDE);
  EXPECT_EQ(MainWindows(), std::vector<HWND>{h});
}

TEST_F(Desktop, HandlesAreUniqueAcrossProcesses) {
  std::vector<unsigned> all;
  for (long n = 0; n < 3; ++n) {
    Instance& i = Start(n, 30);
    all.push_back(static_cast<unsigned>(HANDLE_VALUE(i.main)));
    all.insert(all.end(), i.handles.begin(), i.handles.end());
  }
  // This process takes its own block as well.
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "Here";
  RegisterClass(&wc);
  for (int k = 0; k < 30; ++k) {
    HWND h = CreateWindow("Here", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    all.push_back(static_cast<unsigned>(HANDLE_VALUE(h)));
  }
  std::vector<unsigned> sorted = all;
  std::sort(sorted.begin(), sorted.end());
  // Sorting puts equal handles side by side, so finding no equal neighbours means there is no
  // duplicate among all four processes.
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
  // Handles must also fit in 16 bits, the width of a Win16 handle.
  for (unsigned v : all) EXPECT_LE(v, 0xFFFFu);
  HostResetWindowSystem();
}

}  // namespace
