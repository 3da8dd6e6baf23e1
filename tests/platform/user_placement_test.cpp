// Placement: show states, minimized and maximized rectangles, moving and
// sizing messages, z-order, coordinates, hit windows, metrics and colours.
#include "user_recorder.h"

#include <functional>
#include <set>
#include <vector>

using rec::kAny;
using rec::Row;
using PlacementTest = rec::Fixture;

namespace {

struct State {
  bool visible, iconic, zoomed;
};

State StateOf(HWND h) { return State{IsWindowVisible(h) != FALSE, IsIconic(h) != FALSE, IsZoomed(h) != FALSE}; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(PlacementTest, ShowCommandsMoveBetweenTheStates) {
  struct Case {
    std::vector<int> commands;
    State expected;
    const char* what;
  };
  // Each row runs its commands in order on a new, hidden window, and only the state after the last
  // one is checked. Minimizing a maximized window clears the maximized flag: {true, true, false},
  // not {true, true, true}.
  const Case cases[] = {
      {{SW_SHOW}, {true, false, false}, "shown"},
      {{SW_SHOWMAXIMIZED, SW_SHOW}, {true, false, true}, "SW_SHOW leaves a maximized window so"},
      {{SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED, SW_SHOW}, {true, true, false}, "shown maximized, then minimized"},
      {{SW_SHOWMINIMIZED, SW_SHOWNORMAL}, {true, false, false}, "restored"},
      {{SW_SHOWMAXIMIZED, SW_RESTORE}, {true, false, false}, "restored from maximized"},
      {{SW_MINIMIZE}, {true, true, false}, "minimized"},
      {{SW_SHOWMINNOACTIVE, SW_SHOWNA}, {true, true, false}, "SW_SHOWNA keeps the state"},
      {{SW_SHOW, SW_HIDE}, {false, false, false}, "hidden"},
      {{SW_SHOWMAXIMIZED, SW_HIDE}, {false, false, true}, "hidden while maximized"},
      {{SW_SHOWNOACTIVATE}, {true, false, false}, "shown without activation"},
  };
  for (const Case& c : cases) {
    HWND w = Make("w", WS_OVERLAPPEDWINDOW, nullptr, 50, 60, 300, 200);
    for (int cmd : c.commands) ShowWindow(w, cmd);
    State s = StateOf(w);
    EXPECT_EQ(s.visible, c.expected.visible) << c.what;
    EXPECT_EQ(s.iconic, c.expected.iconic) << c.what;
    EXPECT_EQ(s.zoomed, c.expected.zoomed) << c.what;
    DestroyWindow(w);
  }
}

// The answer is the visibility before the call, not success: showing a hidden window gives FALSE,
// hiding a visible one TRUE.
TEST_F(PlacementTest, ShowWindowAnswersWhetherTheWindowWasVisible) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW);
  EXPECT_FALSE(ShowWindow(w, SW_SHOW));
  EXPECT_TRUE(ShowWindow(w, SW_SHOW));
  EXPECT_TRUE(ShowWindow(w, SW_HIDE));
  EXPECT_FALSE(ShowWindow(w, SW_HIDE));
}

TEST_F(PlacementTest, RestoringGivesBackTheNormalRectangle) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW, nullptr, 50, 60, 300, 200);
  RECT normal;
  GetWindowRect(w, &normal);
  for (int first : {SW_SHOWMAXIMIZED, SW_SHOWMINIMIZED}) {
    ShowWindow(w, first);
    RECT r;
    GetWindowRect(w, &r);
    EXPECT_FALSE(SameRect(r, normal)) << first;
    ShowWindow(w, SW_SHOWNORMAL);
    GetWindowRect(w, &r);
    EXPECT_TRUE(SameRect(r, normal)) << first;
  }
  // The normal rectangle has to survive two changes of state in a row. SW_SHOWNORMAL goes straight
  // back to it and does not stop at the maximized one.
  ShowWindow(w, SW_SHOWMAXIMIZED);
  ShowWindow(w, SW_SHOWMINIMIZED);
  ShowWindow(w, SW_SHOWNORMAL);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_TRUE(SameRect(r, normal));
}

TEST_F(PlacementTest, MaximizingFillsTheScreenWithTheClientAreaAndCaption) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW, nullptr, 50, 60, 300, 200);
  rec::Take();
  ShowWindow(w, SW_SHOWMAXIMIZED);
  int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
  // SM_CYCAPTION counts a border line, so the visible caption is 20 - 1 = 19 rows. The client area
  // starts at (0, 19), which puts the sizing frame outside the screen, and it is cy - 19 high.
  int caption = GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  rec::ExpectSequence(rec::Take({WM_SHOWWINDOW, WM_MOVE, WM_SIZE, WM_ACTIVATE}), {
      {"w", WM_SHOWWINDOW, TRUE},
      {"w", WM_MOVE, 0, MAKELONG(0, caption)},
      {"w", WM_SIZE, SIZE_MAXIMIZED, MAKELONG(cx, cy - caption)},
      {"w", WM_ACTIVATE, WA_ACTIVE},
  });
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, cx);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(w, &fb));
  EXPECT_EQ(fb.width, cx);
  ShowWindow(w, SW_RESTORE);
  // Back to 300 by 200 outside: 300 - 2 * 4 = 292 wide and 200 - 23 - 4 = 173 high, where 23 is
  // the top frame of 4 and the caption of 19.
  rec::ExpectSequence(rec::Take({WM_SIZE}), {{"w", WM_SIZE, SIZE_RESTORED, MAKELONG(292, 173)}});
}

TEST_F(PlacementTest, MinimizingTheActiveWindowActivatesTheNextOne) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The last window made is the active one, so minimizing it has to hand activation to a.
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  rec::Take();
  ShowWindow(b, SW_MINIMIZE);
  EXPECT_EQ(GetActiveWindow(), a);
  rec::ExpectSequence(rec::Take({WM_SIZE}), {{"b", WM_SIZE, SIZE_MINIMIZED}});
  EXPECT_TRUE(CloseWindow(a));  // minimizes; does not close
  EXPECT_TRUE(IsWindow(a));
  EXPECT_TRUE(IsIconic(a));
}

TEST_F(PlacementTest, OpenIconAsksWithQueryOpenFirst) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ShowWindow(w, SW_MINIMIZE);
  bool allow = false;
  // allow is captured by reference, so changing it below changes the answer without a new handler.
  // FALSE keeps the window an icon.
  On(w, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_QUERYOPEN) return false;
    *r = allow;
    return true;
  });
  EXPECT_FALSE(OpenIcon(w));
  EXPECT_TRUE(IsIconic(w));
  allow = true;
  rec::Take();
  EXPECT_TRUE(OpenIcon(w));
  EXPECT_FALSE(IsIconic(w));
  std::vector<rec::Logged> got = rec::Take({WM_QUERYOPEN, WM_SIZE});
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, static_cast<UINT>(WM_QUERYOPEN));
  EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST_F(PlacementTest, MoveWindowSendsMoveAndSizeBeforeItReturns) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main, 0, 0, 10, 10);
  rec::Take();
  // The log is read without pumping messages, so both must be sent during the call and not posted.
  // WM_MOVE carries the position in the parent's client area, WM_SIZE the client size.
  MoveWindow(child, 20, 30, 100, 50, TRUE);
  rec::ExpectSequence(rec::Take({WM_MOVE, WM_SIZE}), {
      {"child", WM_MOVE, 0, MAKELONG(20, 30)},
      {"child", WM_SIZE, SIZE_RESTORED, MAKELONG(100, 50)},
  });
  MoveWindow(child, 20, 30, 100, 50, TRUE);  // no change, no messages
  rec::ExpectSequence(rec::Take({WM_MOVE, WM_SIZE}), {});
  // A child hidden by giving it no size.
  MoveWindow(child, 0, 0, 0, 0, TRUE);
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 0);
}

TEST_F(PlacementTest, SetWindowPosMovesWithoutSizingOrReordering) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW, nullptr, 10, 10, 300, 200);
  // b is made last and so stands first in z-order; GW_CHILD of the desktop names the topmost
  // window.
  HWND b = Make("b", WS_OVERLAPPEDWINDOW, nullptr, 20, 20, 300, 200);
  rec::Take();
  // HWND_TOP is also a null handle, so SWP_NOZORDER is what keeps a below b; the zero size is
  // ignored because of SWP_NOSIZE.
  EXPECT_TRUE(SetWindowPos(a, nullptr, 40, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
  RECT r;
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
  rec::ExpectSequence(rec::Take({WM_MOVE, WM_SIZE}), {{"a", WM_MOVE}});
  SetWindowPos(a, HWND_TOP, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOACTIVATE);
  GetWindowRect(a, &r);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right - r.left, 100);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), b);
  // Without SWP_NOACTIVATE, showing a window this way activates it too.
  SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(a));
  EXPECT_EQ(GetActiveWindow(), a);
  SetWindowPos(a, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(a));
}

TEST_F(PlacementTest, CoordinatesBetweenClientWindowAndScreen) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW, nullptr, 100, 50, 300, 200);
  HWND child = Make("child", WS_CHILD | WS_BORDER, main, 10, 20, 50, 40);
  RECT r;
  GetWindowRect(main, &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 250);
  GetWindowRect(child, &r);
  // Main's client area starts 4 right and 23 below its corner, at (104, 73), and the child sits at
  // (10, 20) in it.
  EXPECT_EQ(r.left, 100 + 4 + 10);
  EXPECT_EQ(r.top, 50 + 23 + 20);
  POINT p{0, 0};
  ClientToScreen(child, &p);
  EXPECT_EQ(p.x, 115);  // inside the child's border
  EXPECT_EQ(p.y, 94);
  // The child's client origin (115, 94) lies 11 right and 21 below main's client origin (104, 73):
  // its place plus one pixel of border.
  ScreenToClient(main, &p);
  EXPECT_EQ(p.x, 11);
  EXPECT_EQ(p.y, 21);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 48);
  EXPECT_EQ(r.bottom, 38);
}

TEST_F(PlacementTest, WindowFromPointSkipsHiddenAndDisabledWindows) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND shown = Make("shown", WS_CHILD | WS_VISIBLE, main, 10, 10, 50, 50);
  HWND hidden = Make("hidden", WS_CHILD, main, 100, 10, 50, 50);
  HWND off = Make("off", WS_CHILD | WS_VISIBLE | WS_DISABLED, main, 10, 100, 50, 50);
  Make("other", WS_POPUP | WS_VISIBLE, nullptr, 500, 500, 10, 10);
  // WindowFromPoint goes through hidden and disabled children to the window behind, and gives null
  // where no top-level window lies. ChildWindowFromPoint takes such children as they are, answers
  // the parent where no child lies, and null outside the parent.
  EXPECT_EQ(WindowFromPoint(POINT{20, 20}), shown);
  EXPECT_EQ(WindowFromPoint(POINT{120, 20}), main);
  EXPECT_EQ(WindowFromPoint(POINT{20, 120}), main);
  EXPECT_EQ(WindowFromPoint(POINT{300, 300}), nullptr);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{120, 20}), hidden);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{20, 120}), off);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{190, 190}), main);
  EXPECT_EQ(ChildWindowFromPoint(main, POINT{250, 10}), nullptr);
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELONG(5, 5)), HTCLIENT);
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELONG(300, 5)), HTNOWHERE);
}

TEST_F(PlacementTest, TheDesktopIsTheScreen) {
  RECT r;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &r));
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(r.bottom, GetSystemMetrics(SM_CYSCREEN));
  HostSetScreenSize(640, 480);
  GetClientRect(GetDesktopWindow(), &r);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  // Puts the screen at 1024 by 768 for what follows. The checks since the change are EXPECTs,
  // which do not leave the function, so this line is reached even when one fails.
  HostSetScreenSize(1024, 768);
}

TEST_F(PlacementTest, SystemMetricsOfTheClassicDisplay) {
  struct Case {
    int index, value;
  };
  // Other tests rest on these values: a frame of 4 and a caption of 20 - 1 make the 23 rows above
  // a client area. An unknown index such as 999 gives 0.
  for (Case c : {Case{SM_CYCAPTION, 20}, Case{SM_CXFRAME, 4}, Case{SM_CYFRAME, 4}, Case{SM_CYMENU, 18},
                 Case{SM_CXVSCROLL, 17}, Case{SM_CYHSCROLL, 17}, Case{SM_CXICON, 32}, Case{SM_CXCURSOR, 32},
                 Case{SM_CXBORDER, 1}, Case{SM_MOUSEPRESENT, 1}, Case{SM_DBCSENABLED, 1}, Case{999, 0}}) {
    EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
  }
}

TEST_F(PlacementTest, SystemColourChangesReachTopLevelWindowsOnly) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  Make("child", WS_CHILD, main);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), RGB(0xFF, 0xFF, 0xFF));
  rec::Take();
  int index = COLOR_BTNFACE;
  COLORREF teal = RGB(0, 0x80, 0x80);
  EXPECT_TRUE(SetSysColors(1, &index, &teal));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), teal);
  rec::ExpectSequence(rec::Take({WM_SYSCOLORCHANGE}), {{"main", WM_SYSCOLORCHANGE}});
  // The first index is valid and the second is not. The whole call must be refused before any
  // colour is stored, or COLOR_WINDOW would have turned black.
  int bad[] = {COLOR_WINDOW, 99};
  COLORREF two[] = {0, 0};
  EXPECT_FALSE(SetSysColors(2, bad, two));
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(0xFF, 0xFF, 0xFF));  // nothing changed
  EXPECT_EQ(GetSysColor(-1), 0u);
}

TEST_F(PlacementTest, MessageBeepIsCounted) {
  // The check compares with the count before the call, as the counter need not start at zero.
  unsigned before = HostBeepCount();
  MessageBeep(MB_ICONEXCLAMATION);
  EXPECT_EQ(HostBeepCount(), before + 1);
}

TEST_F(PlacementTest, SystemCommandsMinimizeMaximizeAndRestore) {
  struct Case {
    WPARAM command;
    State expected;
  };
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // One window goes through all rows, each starting from the state the one before left. SC_RESTORE
  // from an icon that was maximized gives the normal state, and SC_KEYMENU changes nothing.
  for (Case c : {Case{SC_MAXIMIZE, {true, false, true}}, Case{SC_MINIMIZE, {true, true, false}},
                 Case{SC_RESTORE, {true, false, false}}, Case{SC_KEYMENU, {true, false, false}}}) {
    SendMessage(w, WM_SYSCOMMAND, c.command, 0);
    State s = StateOf(w);
    EXPECT_EQ(s.iconic, c.expected.iconic) << std::hex << c.command;
    EXPECT_EQ(s.zoomed, c.expected.zoomed) << std::hex << c.command;
  }
}

TEST_F(PlacementTest, AWindowMayLimitItsMaximizedRectangle) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW, nullptr, 50, 60, 300, 200);
  // lParam points at a MINMAXINFO that the window fills in place; returning true with a result of
  // 0 ends the handling there.
  On(w, [](HWND, UINT m, WPARAM, LPARAM lp, LRESULT* r) {
    if (m != WM_GETMINMAXINFO) return false;
    auto* mmi = reinterpret_cast<MINMAXINFO*>(lp);
    mmi->ptMaxSize = POINT{500, 400};
    mmi->ptMaxPosition = POINT{10, 20};
    *r = 0;
    return true;
  });
  ShowWindow(w, SW_SHOWMAXIMIZED);
  RECT r;
  GetWindowRect(w, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  // The limits describe the outer rectangle: 10 + 500 = 510 and 20 + 400 = 420. The window still
  // counts as maximized, although its rectangle is of its own choosing.
  EXPECT_EQ(r.right, 510);
  EXPECT_EQ(r.bottom, 420);
  EXPECT_TRUE(IsZoomed(w));
}

TEST_F(PlacementTest, AChangedFrameMovesTheClientAreaAfterFrameChanged) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 300);
  HWND c = Make("c", WS_CHILD | WS_VISIBLE, main, 0, 0, 100, 100);
  SetWindowLong(c, GWL_STYLE, GetWindowLong(c, GWL_STYLE) | WS_VSCROLL);
  RECT r;
  GetClientRect(c, &r);
  EXPECT_EQ(r.right, 100);  // not until the frame is recomputed
  rec::Take();
  // Every flag but SWP_FRAMECHANGED says that nothing changes, yet WM_SIZE follows, since the
  // scroll bar takes 17 of the 100 columns and leaves a client width of 83.
  SetWindowPos(c, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  GetClientRect(c, &r);
  EXPECT_EQ(r.right, 100 - GetSystemMetrics(SM_CXVSCROLL));
  rec::ExpectSequence(rec::Take({WM_NCCALCSIZE, WM_SIZE}), {
      {"c", WM_NCCALCSIZE}, {"c", WM_SIZE, SIZE_RESTORED, MAKELONG(83, 100)}});
}

TEST_F(PlacementTest, HugeWindowsAreClampedNotAllocatedWhole) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100000, 100000);
  ASSERT_NE(w, nullptr);
  RECT r;
  GetClientRect(w, &r);
  EXPECT_EQ(r.right, 32767);  // a 16-bit size
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(w, &fb));
  // The surface has a limit of its own, well below the window's 32767.
  EXPECT_LE(fb.width, 4096);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);  // paints safely
  EXPECT_TRUE(MoveWindow(w, -50000, 0, -5, 70000, TRUE));
  GetWindowRect(w, &r);
  // Each value is held to its range: x goes from -50000 to -32768, the width from -5 to 0, the
  // height from 70000 to 32767.
  EXPECT_EQ(r.left, -32768);
  EXPECT_EQ(r.right - r.left, 0);
  EXPECT_EQ(r.bottom - r.top, 32767);
}

// ---- Window-position messages ----------------------------------------------

namespace {

// Painting and activation messages also reach the log; keeping to this set lets the rows below
// list just the messages about place.
const std::set<UINT> kPlaceMessages = {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_NCCALCSIZE, WM_MOVE,
                                       WM_SIZE, WM_SHOWWINDOW, WM_GETMINMAXINFO};

}  // namespace

TEST_F(PlacementTest, EveryChangeOfPlaceIsFramedByWindowPosMessages) {
  struct Case {
    const char* what;
    DWORD style;  // of "w", a child of a visible popup unless WS_OVERLAPPEDWINDOW
    std::function<void(HWND)> action;
    std::vector<Row> expected;
  };
  const int cx = GetSystemMetrics(SM_CXSCREEN);
  // WM_WINDOWPOSCHANGING comes before the change and WM_WINDOWPOSCHANGED after it, with WM_MOVE
  // and WM_SIZE last. WM_NCCALCSIZE comes between the pair only when the window moves or changes
  // size, so the unchanged place, showing and hiding leave it out. Maximizing sends
  // WM_GETMINMAXINFO twice: before the pair and again inside it, where sizing a sizeable window
  // sends it too.
  const Case cases[] = {
      {"MoveWindow moves and sizes", WS_CHILD | WS_VISIBLE, [](HWND w) { MoveWindow(w, 20, 30, 100, 50, TRUE); },
       {{"w", WM_WINDOWPOSCHANGING},
        {"w", WM_NCCALCSIZE},
        {"w", WM_WINDOWPOSCHANGED},
        {"w", WM_MOVE, 0, MAKELONG(20, 30)},
        {"w", WM_SIZE, SIZE_RESTORED, MAKELONG(100, 50)}}},
      {"SetWindowPos only moves", WS_CHILD | WS_VISIBLE,
       [](HWND w) { SetWindowPos(w, nullptr, 7, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {{"w", WM_WINDOWPOSCHANGING}, {"w", WM_NCCALCSIZE}, {"w", WM_WINDOWPOSCHANGED}, {"w", WM_MOVE, 0, MAKELONG(7, 8)}}},
      {"the same place again moves nothing", WS_CHILD | WS_VISIBLE, [](HWND w) { MoveWindow(w, 0, 0, 200, 100, TRUE); },
       {{"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}}},
      {"showing", WS_CHILD, [](HWND w) { ShowWindow(w, SW_SHOW); },
       {{"w", WM_SHOWWINDOW, TRUE}, {"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}}},
      {"hiding", WS_CHILD | WS_VISIBLE, [](HWND w) { ShowWindow(w, SW_HIDE); },
       {{"w", WM_SHOWWINDOW, FALSE}, {"w", WM_WINDOWPOSCHANGING}, {"w", WM_WINDOWPOSCHANGED}}},
      {"maximizing asks for the limits, then moves and sizes", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       [](HWND w) { ShowWindow(w, SW_SHOWMAXIMIZED); },
       {{"w", WM_GETMINMAXINFO},
        {"w", WM_WINDOWPOSCHANGING},
        {"w", WM_GETMINMAXINFO},
        {"w", WM_NCCALCSIZE},
        {"w", WM_WINDOWPOSCHANGED},
        {"w", WM_MOVE},
        {"w", WM_SIZE, SIZE_MAXIMIZED, kAny}}},
      {"a sizeable window is held to its smallest tracking size", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
       [](HWND w) {
         // 10 by 10 is below the smallest tracking size, so both sides are raised to it.
         MoveWindow(w, 5, 5, 10, 10, TRUE);
         RECT r;
         GetWindowRect(w, &r);
         EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXMINTRACK));
         EXPECT_EQ(r.bottom - r.top, GetSystemMetrics(SM_CYMINTRACK));
       },
       {{"w", WM_WINDOWPOSCHANGING},
        {"w", WM_GETMINMAXINFO},
        {"w", WM_NCCALCSIZE},
        {"w", WM_WINDOWPOSCHANGED},
        {"w", WM_MOVE},
        {"w", WM_SIZE}}},
      {"a popup is not", WS_POPUP | WS_VISIBLE,
       [cx](HWND w) {
         // Wider than the screen and 4 high: for a window without a sizing frame neither limit
         // applies, and WM_GETMINMAXINFO is not sent.
         MoveWindow(w, 3, 0, cx + 50, 4, TRUE);
         RECT r;
         GetWindowRect(w, &r);
         EXPECT_EQ(r.right - r.left, cx + 50);
         EXPECT_EQ(r.bottom - r.top, 4);
       },
       {{"w", WM_WINDOWPOSCHANGING},
        {"w", WM_NCCALCSIZE},
        {"w", WM_WINDOWPOSCHANGED},
        {"w", WM_MOVE, 0, MAKELONG(3, 0)},
        {"w", WM_SIZE, SIZE_RESTORED, MAKELONG(cx + 50, 4)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND parent = Make("parent", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
    bool child = (c.style & WS_CHILD) != 0;
    // The row about the same place depends on this start at 0, 0 with 200 by 100.
    HWND w = Make("w", c.style, child ? parent : nullptr, 0, 0, 200, 100);
    Pump();
    rec::Take();
    c.action(w);
    rec::ExpectSequence(rec::Take(kPlaceMessages), c.expected);
    DestroyWindow(w);
    DestroyWindow(parent);
  }
}

TEST_F(PlacementTest, WindowPosChangingMayAlterThePlaceBeforeItIsMade) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
  HWND w = Make("w", WS_CHILD | WS_VISIBLE, main, 10, 10, 50, 50);
  std::vector<WINDOWPOS> changed;
  On(w, [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT*) {
    // lParam is a WINDOWPOS only for the two messages tested below, so the pointer is not followed
    // for others.
    auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
    if (m == WM_WINDOWPOSCHANGING) {
      // Changes made here count, because the structure is used again after the message: the
      // requested 200 by 90 becomes 77 by 33, and SWP_NOMOVE overrides the move to 100, 120.
      pos->cx = 77;  // a size of the window's own choosing
      pos->cy = 33;
      pos->flags |= SWP_NOMOVE;  // and it stays where it is
    }
    // Copied, because the pointer is good only during the message.
    if (m == WM_WINDOWPOSCHANGED) changed.push_back(*pos);
    return false;
  });
  rec::Take();
  MoveWindow(w, 100, 120, 200, 90, TRUE);
  RECT r;
  GetWindowRect(w, &r);
  POINT o{0, 0};
  // GetWindowRect answers in screen coordinates; taking off main's client origin gives the place
  // within the parent.
  ClientToScreen(main, &o);
  EXPECT_EQ(r.left - o.x, 10);
  EXPECT_EQ(r.top - o.y, 10);
  EXPECT_EQ(r.right - r.left, 77);
  EXPECT_EQ(r.bottom - r.top, 33);
  rec::ExpectSequence(rec::Take({WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), {
      {"w", WM_WINDOWPOSCHANGING},
      {"w", WM_WINDOWPOSCHANGED},
      {"w", WM_SIZE, SIZE_RESTORED, MAKELONG(77, 33)},
  });
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].hwnd, w);
  // Reports where the window is, not the 100 that was asked for, and the flags below say sized but
  // not moved.
  EXPECT_EQ(changed[0].x, 10);
  EXPECT_EQ(changed[0].cx, 77);
  EXPECT_EQ(changed[0].flags & (SWP_NOMOVE | SWP_NOSIZE), static_cast<UINT>(SWP_NOMOVE));
}

TEST_F(PlacementTest, AWindowThatTakesWindowPosChangedItselfGetsNoMoveOrSize) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
  HWND w = Make("w", WS_CHILD | WS_VISIBLE, main, 0, 0, 50, 50);
  // WM_MOVE and WM_SIZE come from the default handling of WM_WINDOWPOSCHANGED. Returning true
  // keeps the message from getting there, so neither is sent.
  On(w, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_WINDOWPOSCHANGED) return false;
    *r = 0;
    return true;
  });
  rec::Take();
  SetWindowPos(w, nullptr, 30, 40, 60, 70, SWP_NOZORDER);
  rec::ExpectSequence(rec::Take({WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}), {{"w", WM_WINDOWPOSCHANGED}});
  RECT c;
  GetClientRect(w, &c);
  EXPECT_EQ(c.right, 60) << "the change is made all the same";
}
