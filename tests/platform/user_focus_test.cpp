// Activation and focus with the other window in each message, mouse routing,
// capture, double clicks and the cursor.
#include "user_recorder.h"

#include <set>

using rec::kAny;
using rec::Row;
using FocusTest = rec::Fixture;

namespace {

// Creates recording windows, acts on them through window calls or headless mouse input, and
// compares the logged messages, in order, with tables of expected rows. A test usually calls
// rec::Take once to throw away the messages of its setup, performs the action, runs Drain if input
// or posted messages are involved, and takes the log again through a filter. A message that passes
// the filter but has no row is a failure, so the filters also prove what was not sent. Rows that
// leave out wParam or lParam do not check them.
const std::set<UINT> kActivation = {WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_ACTIVATEAPP};
// Holds the hit-test, cursor and activation queries besides the button messages, so a test can
// also show that routing asked no window anything.
const std::set<UINT> kMouse = {WM_MOUSEMOVE,   WM_LBUTTONDOWN, WM_LBUTTONUP,    WM_LBUTTONDBLCLK,
                               WM_RBUTTONDOWN, WM_RBUTTONUP,   WM_SETCURSOR,    WM_NCHITTEST,
                               WM_MOUSEACTIVATE, WM_NCLBUTTONDOWN, WM_NCMOUSEMOVE};

// The limit of 200 keeps a test from hanging if handling messages keeps producing new ones, such
// as paint requests for an area that is never validated.
void Drain() {
  MSG msg;
  for (int i = 0; i < 200 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

// Only feeds the host. The windows see nothing until messages are pumped, so several clicks can be
// lined up before one Drain.
void Click(int x, int y, HostMouseButton b = HostMouseButton::Left) {
  HostHeadlessMouse(x, y, b, true);
  HostHeadlessMouse(x, y, b, false);
}

// Builds the lParam of WM_ACTIVATE: the low word is the other window's handle cut to 16 bits, and
// the high word is the minimised flag, 0 by default.
intptr_t Other(HWND h, WORD high = 0) { return MAKELONG(static_cast<WORD>(HANDLE_VALUE(h)), high); }

}  // namespace

TEST_F(FocusTest, ActivatingAnotherWindowTellsBothSidesAboutEachOther) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  rec::Take();
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The side that loses is told before the side that gains, and activation is settled before focus
  // moves. Each message names the opposite window: b's handle goes to a, and a's handle to b.
  rec::ExpectSequence(rec::Take(kActivation), {
      {"a", WM_NCACTIVATE, FALSE},
      {"a", WM_ACTIVATE, WA_INACTIVE, Other(b)},
      {"b", WM_NCACTIVATE, TRUE},
      {"b", WM_ACTIVATE, WA_ACTIVE, Other(a)},
      {"a", WM_KILLFOCUS, rec::H(b)},
      {"b", WM_SETFOCUS, rec::H(a)},
  });
  EXPECT_EQ(SetActiveWindow(a), b);
  rec::ExpectSequence(rec::Take(kActivation), {
      {"b", WM_NCACTIVATE, FALSE},
      {"b", WM_ACTIVATE, WA_INACTIVE, Other(a)},
      {"a", WM_NCACTIVATE, TRUE},
      {"a", WM_ACTIVATE, WA_ACTIVE, Other(b)},
      {"b", WM_KILLFOCUS, rec::H(a)},
      {"a", WM_SETFOCUS, rec::H(b)},
  });
  EXPECT_EQ(SetActiveWindow(a), a);  // already active: nothing happens
  rec::ExpectSequence(rec::Take(kActivation), {});
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), a);  // and it came to the top
}

TEST_F(FocusTest, SetFocusNamesTheOtherWindowOnBothSides) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main);
  rec::Take();
  EXPECT_EQ(SetFocus(child), main);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(SetFocus(nullptr), child);
  EXPECT_EQ(GetFocus(), nullptr);
  // Nothing had the focus, so the previous window is null and the last WM_SETFOCUS row carries 0.
  // No WM_KILLFOCUS goes with it.
  EXPECT_EQ(SetFocus(main), nullptr);
  rec::ExpectSequence(rec::Take(kActivation), {
      {"main", WM_KILLFOCUS, rec::H(child)},
      {"child", WM_SETFOCUS, rec::H(main)},
      {"child", WM_KILLFOCUS, 0},
      {"main", WM_SETFOCUS, 0},
  });
}

TEST_F(FocusTest, FocusingAWindowOfAnInactiveTopLevelWindowActivatesItFirst) {
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND bc = Make("bc", WS_CHILD | WS_VISIBLE, b);
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  rec::Take();
  SetFocus(bc);
  // The focus reaches bc in two steps. Activating b first gives b itself the focus, taken from a,
  // and then b loses it to bc, so b gets both WM_SETFOCUS and WM_KILLFOCUS.
  rec::ExpectSequence(rec::Take(kActivation), {
      {"a", WM_NCACTIVATE, FALSE},
      {"a", WM_ACTIVATE, WA_INACTIVE, Other(b)},
      {"b", WM_NCACTIVATE, TRUE},
      {"b", WM_ACTIVATE, WA_ACTIVE, Other(a)},
      {"a", WM_KILLFOCUS, rec::H(b)},
      {"b", WM_SETFOCUS, rec::H(a)},
      {"b", WM_KILLFOCUS, rec::H(bc)},
      {"bc", WM_SETFOCUS, rec::H(b)},
  });
  EXPECT_EQ(GetActiveWindow(), b);
}

TEST_F(FocusTest, APostedSetFocusRunsTheHandlerWithoutMovingTheFocus) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main);
  SetFocus(child);
  rec::Take();
  // Posting bypasses SetFocus: the procedure runs as for any queued message, with no matching
  // WM_KILLFOCUS to the child and no change in what GetFocus reports.
  PostMessage(main, WM_SETFOCUS, 0, 0);
  Drain();
  rec::ExpectSequence(rec::Take({WM_SETFOCUS, WM_KILLFOCUS}), {{"main", WM_SETFOCUS, 0}});
  EXPECT_EQ(GetFocus(), child);
}

TEST_F(FocusTest, DestroyingOrHidingTheActiveWindowActivatesTheNextOne) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND c = Make("c", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  EXPECT_EQ(GetActiveWindow(), c);
  // Activation falls to the next window in stacking order, the reverse of creation here: c gives
  // way to b, and hiding b then gives way to a.
  DestroyWindow(c);
  EXPECT_EQ(GetActiveWindow(), b);
  EXPECT_EQ(GetFocus(), b);
  ShowWindow(b, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, ClickingAChildDoesNotMoveTheFocus) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 200, 200);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main, 10, 10, 50, 50);
  // Moves the pointer there in advance and discards the result, so the click below adds no
  // WM_MOUSEMOVE rows.
  HostHeadlessMouse(115, 120);
  Drain();
  rec::Take();
  Click(115, 120);
  Drain();
  EXPECT_EQ(GetFocus(), main);
  // Both halves of the click are hit-tested and asked for a cursor before either button message is
  // delivered, because the waiting input is turned into messages in one go. WM_NCHITTEST carries
  // screen coordinates, while the button messages are relative to the child, whose origin is (110,
  // 110): (115, 120) becomes (5, 10).
  rec::ExpectSequence(rec::Take(kMouse), {
      {"child", WM_NCHITTEST, 0, MAKELONG(115, 120)},
      {"child", WM_SETCURSOR, rec::H(child), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)},
      {"main", WM_SETCURSOR, rec::H(child), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)},  // asked first by the child
      {"child", WM_NCHITTEST, 0, MAKELONG(115, 120)},
      {"child", WM_SETCURSOR, rec::H(child), MAKELONG(HTCLIENT, WM_LBUTTONUP)},
      {"main", WM_SETCURSOR, rec::H(child), MAKELONG(HTCLIENT, WM_LBUTTONUP)},
      {"child", WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(5, 10)},
      {"child", WM_LBUTTONUP, 0, MAKELONG(5, 10)},
  });
}

TEST_F(FocusTest, ClickingAnInactiveWindowActivatesItByClick) {
  HWND a = Make("a", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  HWND b = Make("b", WS_POPUP | WS_VISIBLE, nullptr, 300, 0, 100, 100);
  Drain();
  EXPECT_EQ(GetActiveWindow(), b);
  rec::Take();
  Click(50, 50);
  Drain();
  EXPECT_EQ(GetActiveWindow(), a);
  // The clicked window is asked first, then the activation runs with WA_CLICKACTIVE in place of
  // WA_ACTIVE. The click is not used up by it: a still gets its WM_LBUTTONDOWN.
  rec::ExpectSequence(rec::Take({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}), {
      {"a", WM_MOUSEACTIVATE, rec::H(a), MAKELONG(HTCLIENT, WM_LBUTTONDOWN)},
      {"b", WM_ACTIVATE, WA_INACTIVE, Other(a)},
      {"a", WM_ACTIVATE, WA_CLICKACTIVE, Other(b)},
      {"a", WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(50, 50)},
  });
}

TEST_F(FocusTest, TheCaptureWindowGetsEveryMouseMessageInItsOwnCoordinates) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 100, 100, 200, 200);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main, 10, 10, 50, 50);
  HWND other = Make("other", WS_POPUP | WS_VISIBLE, nullptr, 500, 500, 100, 100);
  SetActiveWindow(main);
  Drain();
  EXPECT_EQ(SetCapture(child), nullptr);
  SetCursor(LoadCursor(nullptr, IDC_WAIT));
  rec::Take();
  HostHeadlessMouse(550, 550);  // over another window
  HostHeadlessMouse(50, 60);    // above and left of the child: negative
  Click(150, 150);
  Drain();
  // The child's origin is (110, 110) on the screen, so (550, 550) arrives as (440, 440) and (50,
  // 60) as (-60, -50), packed as 16-bit words. The third move comes from the click, which takes
  // the pointer to (150, 150). The missing WM_NCHITTEST rows show that captured input is not
  // hit-tested.
  rec::ExpectSequence(rec::Take(kMouse), {
      {"child", WM_MOUSEMOVE, 0, MAKELONG(440, 440)},
      {"child", WM_MOUSEMOVE, 0, MAKELONG(static_cast<WORD>(-60), static_cast<WORD>(-50))},
      {"child", WM_MOUSEMOVE, 0, MAKELONG(40, 40)},
      {"child", WM_LBUTTONDOWN, MK_LBUTTON, MAKELONG(40, 40)},
      {"child", WM_LBUTTONUP, 0, MAKELONG(40, 40)},
  });
  // No WM_SETCURSOR while captured: the wait cursor stays.
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
  EXPECT_EQ(GetCapture(), child);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), nullptr);
  HostHeadlessMouse(150, 150);
  Drain();
  EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_ARROW));  // the class cursor again
  (void)other;
}

// The same two clicks go to both classes. The second press, one pixel away, becomes
// WM_LBUTTONDBLCLK for "RecDbl" in place of WM_LBUTTONDOWN, and a plain second press for "Rec".
// The release that follows is the same for both.
TEST_F(FocusTest, DoubleClicksNeedTheClassStyle) {
  struct Case {
    const char* cls;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      {"Rec", {{"w", WM_LBUTTONDOWN}, {"w", WM_LBUTTONUP}, {"w", WM_LBUTTONDOWN}, {"w", WM_LBUTTONUP}}},
      {"RecDbl", {{"w", WM_LBUTTONDOWN}, {"w", WM_LBUTTONUP}, {"w", WM_LBUTTONDBLCLK}, {"w", WM_LBUTTONUP}}},
  };
  for (const Case& c : cases) {
    HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100, c.cls);
    Drain();
    rec::Take();
    Click(20, 20);
    Click(21, 20);
    Drain();
    SCOPED_TRACE(c.cls);
    rec::ExpectSequence(rec::Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK}), c.expected);
    DestroyWindow(w);
  }
}

TEST_F(FocusTest, ClicksFarApartOrOnDifferentButtonsAreNotDoubleClicks) {
  ASSERT_NE(Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100, "RecDbl"), nullptr);
  Drain();
  rec::Take();
  Click(20, 20);
  Click(40, 20);  // too far
  Click(40, 20, HostMouseButton::Right);
  Drain();
  // The second press is 20 pixels from the first. The third is at the same spot as the second but
  // with the other button, so it does not pair with it either.
  rec::ExpectSequence(rec::Take({WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONDBLCLK}), {
      {"w", WM_LBUTTONDOWN}, {"w", WM_LBUTTONDOWN}, {"w", WM_RBUTTONDOWN}});
}

TEST_F(FocusTest, MouseMessagesCarryTheShiftAndControlFlags) {
  ASSERT_NE(Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100), nullptr);
  Drain();
  HostHeadlessKey(VK_CONTROL, true);
  HostHeadlessKey(VK_SHIFT, true);
  Drain();
  rec::Take();
  Click(5, 5);
  Drain();
  rec::ExpectSequence(rec::Take({WM_LBUTTONDOWN}), {{"w", WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT | MK_CONTROL}});
}

TEST_F(FocusTest, DestroyingTheActiveWindowDeactivatesItBeforeItsDestroyMessage) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND bc = Make("bc", WS_CHILD | WS_VISIBLE, b);
  SetFocus(bc);
  rec::Take();
  DestroyWindow(b);
  // The hand-over takes place while b and bc still exist, so a can be told about both by handle.
  // The focus goes straight from bc to a without stopping at b, and the parent gets WM_DESTROY
  // before its child.
  rec::ExpectSequence(rec::Take({WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS, WM_KILLFOCUS, WM_DESTROY}), {
      {"b", WM_NCACTIVATE, FALSE},
      {"b", WM_ACTIVATE, WA_INACTIVE, Other(a)},
      {"a", WM_NCACTIVATE, TRUE},
      {"a", WM_ACTIVATE, WA_ACTIVE, Other(b)},
      {"bc", WM_KILLFOCUS, rec::H(a)},
      {"a", WM_SETFOCUS, rec::H(bc)},
      {"b", WM_DESTROY},
      {"bc", WM_DESTROY},
  });
  EXPECT_EQ(GetFocus(), a);
}

TEST_F(FocusTest, DisablingTheFocusWindowTakesTheFocusAway) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main);
  SetFocus(child);
  EnableWindow(child, FALSE);
  // The focus is dropped, not passed on to the parent, so GetFocus answers null although main is
  // still there.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(FocusTest, AClickOnADisabledOwnerBringsItsDialogForward) {
  HWND main = Make("main", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 300, 300);
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main, 10, 10, 50, 50);
  HWND dialog = Make("dialog", WS_POPUP | WS_VISIBLE, main, 400, 0, 100, 100);
  EnableWindow(main, FALSE);
  SetActiveWindow(main);  // e.g. by the program itself
  Drain();
  rec::Take();
  unsigned beeps = HostBeepCount();
  Click(20, 20);
  Drain();
  // The point lies over the child, yet neither it nor main is hit-tested or sent a button message
  // while main is disabled. The click instead activates the popup main owns and sounds one beep,
  // counted from the value read before it.
  rec::ExpectSequence(rec::Take({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_NCHITTEST}), {});
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(HostBeepCount(), beeps + 1);
  (void)child;
}
