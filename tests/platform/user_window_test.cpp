// Window classes, creation and destruction messages, the window tree, long
// values and subclassing, properties, text and enumeration.
#include "user_recorder.h"

#include "tests/support/sandbox.h"

#include <cstring>
#include <set>

using rec::kAny;
using rec::Row;
using WindowTest = rec::Fixture;

namespace {

// Passed to Take as a filter. ExpectSequence compares whole sequences, so messages outside this
// set, such as painting or text ones, would otherwise break the tables.
const std::set<UINT> kCreation = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_PARENTNOTIFY,
                                  WM_SHOWWINDOW, WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS,
                                  WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY};

}  // namespace

TEST_F(WindowTest, CreatingAHiddenTopLevelWindowSendsTheCreationMessagesInOrder) {
  // Width 200 less two frames of 4 is 192, and height 100 less 8 and 19 of caption is 73. The
  // client starts at 10 + 4 = 14 and 20 + 4 + 19 = 43.
  HWND main = Make("main", WS_OVERLAPPEDWINDOW, nullptr, 10, 20, 200, 100);
  ASSERT_NE(main, nullptr);
  // Frame 4, caption 20 less its border line: the client is 192 x 73 at (14, 43).
  rec::ExpectSequence(rec::Take(kCreation), {
      {"main", WM_NCCREATE},
      {"main", WM_NCCALCSIZE},
      {"main", WM_CREATE},
      {"main", WM_SIZE, SIZE_RESTORED, MAKELONG(192, 73)},
      {"main", WM_MOVE, 0, MAKELONG(14, 43)},
  });
  // Without WS_VISIBLE the sequence stops after WM_MOVE: nothing is shown, activated or given the
  // focus.
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_EQ(GetActiveWindow(), nullptr);
}

TEST_F(WindowTest, CreatingAVisibleTopLevelWindowShowsAndActivatesIt) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  ASSERT_NE(main, nullptr);
  // The first five messages match those of a hidden window. Showing comes next, then activation
  // from the application down to the window, and the focus last.
  rec::ExpectSequence(rec::Take(kCreation), {
      {"main", WM_NCCREATE},
      {"main", WM_NCCALCSIZE},
      {"main", WM_CREATE},
      {"main", WM_SIZE, SIZE_RESTORED},
      {"main", WM_MOVE},
      {"main", WM_SHOWWINDOW, TRUE, 0},
      {"main", WM_ACTIVATEAPP, TRUE},
      {"main", WM_NCACTIVATE, TRUE},
      {"main", WM_ACTIVATE, WA_ACTIVE, 0},
      {"main", WM_SETFOCUS, 0},
  });
  EXPECT_EQ(GetActiveWindow(), main);
  EXPECT_EQ(GetFocus(), main);
}

TEST_F(WindowTest, CreatingAVisibleChildNotifiesTheParentAndShowsIt) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  // Drops the parent's own creation messages, so its only row below is the notification about the
  // child.
  rec::Take();
  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main, 5, 6, 50, 40, "Rec", 513);
  ASSERT_NE(child, nullptr);
  // A child without a border has a client area as large as the window, and its position is
  // relative to the parent's client area. The notification packs the child's handle in the low
  // word and its identifier, 513, in the high word.
  rec::ExpectSequence(rec::Take(kCreation), {
      {"child", WM_NCCREATE},
      {"child", WM_NCCALCSIZE},
      {"child", WM_CREATE},
      {"child", WM_SIZE, SIZE_RESTORED, MAKELONG(50, 40)},
      {"child", WM_MOVE, 0, MAKELONG(5, 6)},
      {"main", WM_PARENTNOTIFY, WM_CREATE, MAKELONG(rec::H(child), 513)},
      {"child", WM_SHOWWINDOW, TRUE, 0},
  });
  EXPECT_EQ(GetDlgCtrlID(child), 513);
  EXPECT_EQ(GetDlgItem(main, 513), child);
}

TEST_F(WindowTest, ChildrenLeftAtTheDefaultPositionStartAtZero) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  // The last argument is the name the recorder reads in WM_NCCREATE. A default size gives a child
  // an empty client area.
  HWND child = CreateWindow("Rec", "c", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, main,
                            nullptr, nullptr, const_cast<char*>("c"));
  ASSERT_NE(child, nullptr);
  RECT r;
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(r.bottom, 0);
  // Both client origins are converted to screen coordinates. If they agree, the child lies at (0,
  // 0) in its parent.
  POINT p{0, 0};
  ClientToScreen(child, &p);
  POINT q{0, 0};
  ClientToScreen(main, &q);
  EXPECT_EQ(p.x, q.x);
  EXPECT_EQ(p.y, q.y);
}

TEST_F(WindowTest, RefusedCreationGivesNoWindow) {
  // Each case names the message that refuses creation, the answer that does so, and the full
  // sequence expected. WM_NCCREATE refuses with FALSE, WM_CREATE with -1.
  struct Case {
    UINT refused;
    LRESULT answer;
    std::vector<Row> expected;
  };
  const Case cases[] = {
      {WM_NCCREATE, FALSE, {{"w", WM_NCCREATE}, {"w", WM_NCDESTROY}}},
      {WM_CREATE, -1, {{"w", WM_NCCREATE}, {"w", WM_NCCALCSIZE}, {"w", WM_CREATE}, {"w", WM_DESTROY}, {"w", WM_NCDESTROY}}},
  };
  for (const Case& c : cases) {
    rec::Take();
    // The handler is set from inside the first message, before the handle is known outside.
    static UINT refusedMessage;
    // Statics, because the window procedure below is a plain function pointer and its lambda
    // cannot capture the current case.
    static LRESULT refusedAnswer;
    refusedMessage = c.refused;
    refusedAnswer = c.answer;
    WNDCLASS wc{};
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
      // The recorder runs first, so the message is logged and handled as usual. Only the result is
      // replaced.
      LRESULT r = rec::Proc(h, m, wp, lp);
      return m == refusedMessage ? refusedAnswer : r;
    };
    wc.lpszClassName = "Refuse";
    // On the second pass the class from the first is still registered, and registering the name
    // again would fail. On the first pass there is nothing to remove, and the result is ignored.
    UnregisterClass("Refuse", nullptr);
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 100, 100, "Refuse");
    EXPECT_EQ(w, nullptr);
    // The cleanup depends on how far creation got. A window refused at WM_NCCREATE sees only
    // WM_NCDESTROY, while one refused at WM_CREATE also gets WM_DESTROY. Neither is shown,
    // although WS_VISIBLE was asked for.
    rec::ExpectSequence(rec::Take(kCreation), c.expected);
    EXPECT_EQ(GetActiveWindow(), nullptr);
  }
}

TEST_F(WindowTest, DestroyingAParentSendsDestroyDownTheTreeAndNcDestroyUpIt) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  HWND c1 = Make("c1", WS_CHILD | WS_VISIBLE, main);
  HWND g = Make("g", WS_CHILD | WS_VISIBLE, c1);
  HWND c2 = Make("c2", WS_CHILD | WS_VISIBLE, main);
  rec::Take();
  EXPECT_TRUE(DestroyWindow(main));
  // WM_DESTROY reaches a parent before its children, and WM_NCDESTROY reaches the children first.
  // The whole tree gets the first message before any window gets the second.
  rec::ExpectSequence(rec::Take({WM_DESTROY, WM_NCDESTROY}), {
      {"main", WM_DESTROY},
      {"c1", WM_DESTROY},
      {"g", WM_DESTROY},
      {"c2", WM_DESTROY},
      {"g", WM_NCDESTROY},
      {"c1", WM_NCDESTROY},
      {"c2", WM_NCDESTROY},
      {"main", WM_NCDESTROY},
  });
  for (HWND h : {main, c1, g, c2}) EXPECT_FALSE(IsWindow(h));
  // The handle no longer names a window, so destroying it again reports failure.
  EXPECT_FALSE(DestroyWindow(main));
}

TEST_F(WindowTest, ChildrenStillExistDuringTheParentsDestroyMessage) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  HWND child = Make("child", WS_CHILD, main);
  bool childAlive = false;
  On(main, [&](HWND, UINT m, WPARAM, LPARAM, LRESULT*) {
    // Checked while the parent handles the message, because after DestroyWindow returns both
    // windows are gone. Returning false lets the default handling continue.
    if (m == WM_DESTROY) childAlive = IsWindow(child) && GetParent(child) == main;
    return false;
  });
  DestroyWindow(main);
  EXPECT_TRUE(childAlive);
}

TEST_F(WindowTest, OwnedWindowsAreDestroyedBeforeTheirOwner) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  // With WS_POPUP the parent argument makes main the owner, not the parent in the tree. GetParent
  // still reports the owner for such a window.
  HWND popup = Make("popup", WS_POPUP, main);
  EXPECT_EQ(GetParent(popup), main);
  EXPECT_EQ(GetWindow(popup, GW_OWNER), main);
  rec::Take();
  DestroyWindow(main);
  // Unlike a child, the owned window goes through both messages before its owner receives the
  // first.
  rec::ExpectSequence(rec::Take({WM_DESTROY, WM_NCDESTROY}), {
      {"popup", WM_DESTROY},
      {"popup", WM_NCDESTROY},
      {"main", WM_DESTROY},
      {"main", WM_NCDESTROY},
  });
}

TEST_F(WindowTest, DestroyingAWindowFromItsOwnDestroyMessageIsHarmless) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  On(main, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_DESTROY) {
      // The nested call reports success but starts no second round, so the table below has each
      // message once.
      EXPECT_TRUE(DestroyWindow(h));
    }
    return false;
  });
  rec::Take();
  DestroyWindow(main);
  rec::ExpectSequence(rec::Take({WM_DESTROY, WM_NCDESTROY}), {{"main", WM_DESTROY}, {"main", WM_NCDESTROY}});
}

TEST_F(WindowTest, HandlesFitSixteenBitsAndAreNotReusedWhileAlive) {
  std::set<uintptr_t> alive;
  std::vector<HWND> windows;
  // 300 windows take the handles past what one byte could number. Each value must be nonzero and
  // at most 0xFFFF, since it has to fit a WORD.
  for (int i = 0; i < 300; ++i) {
    HWND h = Make("w", WS_OVERLAPPED);
    ASSERT_NE(h, nullptr);
    uintptr_t v = HANDLE_VALUE(h);
    EXPECT_GT(v, 0u);
    EXPECT_LE(v, 0xFFFFu);
    // The second member of the insert result is false when the value is already in the set, which
    // would mean two live windows share a handle.
    EXPECT_TRUE(alive.insert(v).second) << "handle " << v << " given twice";
    windows.push_back(h);
  }
  // A freed handle is not the next one given out.
  uintptr_t freed = HANDLE_VALUE(windows[10]);
  DestroyWindow(windows[10]);
  EXPECT_FALSE(IsWindow(windows[10]));
  HWND next = Make("w", WS_OVERLAPPED);
  EXPECT_NE(HANDLE_VALUE(next), freed);
  // The freed value was never erased from the set, so this compares the new handle with all 300
  // given out before.
  EXPECT_EQ(alive.count(HANDLE_VALUE(next)), 0u);
  // The value travels in the low word of lParam and comes back as the window.
  LPARAM lp = MAKELONG(static_cast<WORD>(HANDLE_VALUE(next)), 0x1234);
  // The 0x1234 in the high word stands for other data packed beside the handle. LOWORD drops it,
  // and the handle is rebuilt from the low word alone.
  EXPECT_EQ(MAKE_HANDLE(HWND, LOWORD(lp)), next);
}

TEST_F(WindowTest, TheTreeRelationsNameTheRightWindows) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW);
  HWND a = Make("a", WS_CHILD, main, 0, 0, 10, 10, "Rec", 1);
  HWND b = Make("b", WS_CHILD, main, 0, 0, 10, 10, "Rec", 2);
  HWND inner = Make("inner", WS_CHILD, a, 0, 0, 5, 5, "Rec", 3);
  EXPECT_EQ(GetParent(a), main);
  // A top-level window without an owner has no parent. The desktop is not reported in its place.
  EXPECT_EQ(GetParent(main), nullptr);
  EXPECT_EQ(GetWindow(main, GW_CHILD), a);  // children keep creation order
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDFIRST), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
  // IsChild looks through every level, so a grandchild counts, whereas a sibling of its parent
  // does not contain it.
  EXPECT_TRUE(IsChild(main, inner));
  EXPECT_TRUE(IsChild(a, inner));
  EXPECT_FALSE(IsChild(b, inner));
  EXPECT_FALSE(IsChild(inner, main));
  EXPECT_EQ(GetDlgItem(main, 2), b);
  EXPECT_EQ(GetDlgItem(main, 3), nullptr);  // only direct children
  EXPECT_EQ(GetDlgCtrlID(main), 0);
  EXPECT_EQ(GetParent(GetDesktopWindow()), nullptr);
}

namespace {

// Kept outside the test because the subclass procedure is a plain function and has no other way to
// reach the procedure it replaced.
WNDPROC savedProc = nullptr;

LRESULT Subclass(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // Logged before the call is forwarded, so "sub" comes ahead of the window's own row. Only
  // WM_USER is logged and changed; everything else passes through untouched.
  if (m == WM_USER) rec::S().log.push_back(rec::Logged{"sub", m, wp, lp});
  LRESULT r = CallWindowProc(savedProc, h, m, wp, lp);
  return m == WM_USER ? r + 100 : r;
}

}  // namespace

TEST_F(WindowTest, SubclassingThroughTheProcedureSlotAndRestoringIt) {
  HWND w = Make("w", WS_OVERLAPPED);
  On(w, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_USER) return false;
    *r = 7;
    return true;
  });
  // Setting the slot returns the procedure that was there, which Subclass needs to forward its
  // calls. LONG_PTR carries the pointer at its full width.
  savedProc = reinterpret_cast<WNDPROC>(SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(Subclass)));
  EXPECT_EQ(savedProc, rec::Proc);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLong(w, GWL_WNDPROC)), Subclass);
  rec::Take();
  // The handler answers 7 and the subclass adds 100 on the way back, which shows that both ran and
  // that the result passed through both.
  EXPECT_EQ(SendMessage(w, WM_USER, 1, 2), 107);
  rec::ExpectSequence(rec::Take({WM_USER}), {{"sub", WM_USER, 1, 2}, {"w", WM_USER, 1, 2}});
  SetWindowLong(w, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(savedProc));
  // Once the old procedure is back in the slot, the 100 is no longer added and the "sub" row
  // disappears.
  EXPECT_EQ(SendMessage(w, WM_USER, 3, 4), 7);
  rec::ExpectSequence(rec::Take({WM_USER}), {{"w", WM_USER, 3, 4}});
}

TEST_F(WindowTest, LongValuesStylesAndExtraBytes) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW, nullptr, 0, 0, 100, 100, "Rec", 0, WS_EX_ACCEPTFILES);
  HWND child = Make("child", WS_CHILD | WS_VSCROLL, main, 0, 0, 10, 10, "Rec", 42);
  EXPECT_TRUE(GetWindowLong(main, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  EXPECT_TRUE(GetWindowLong(child, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(GetWindowLong(child, GWL_ID), 42);
  EXPECT_EQ(GetWindowWord(child, GWW_ID), 42);
  // Eight extra bytes: longs at 0 and 4, words anywhere up to 6.
  EXPECT_EQ(SetWindowLong(main, 4, 0x12345678), 0);
  EXPECT_EQ(GetWindowLong(main, 4), 0x12345678);
  // The low word is stored first: after 0x12345678 at offset 4, the word there is 0x5678 and the
  // one at 6 is 0x1234. Setting a word returns the old value.
  EXPECT_EQ(GetWindowWord(main, 4), 0x5678);
  EXPECT_EQ(SetWindowWord(main, 6, 0xBEEF), 0x1234);
  // A long at 5 needs bytes 5 to 8, but the last one is 7. A word at 7 fails in the same way. Such
  // reads and writes give 0.
  EXPECT_EQ(GetWindowLong(main, 5), 0);  // would run past the end
  EXPECT_EQ(SetWindowLong(main, 5, 1), 0);
  EXPECT_EQ(GetWindowWord(main, 7), 0);
  EXPECT_EQ(GetWindowLong(nullptr, GWL_STYLE), 0);
}

TEST_F(WindowTest, PropertiesAreNamedIgnoringCaseAndRemovable) {
  HWND w = Make("w", WS_OVERLAPPED);
  // The window only keeps these values and gives them back, so small numbers serve as handles here
  // and nothing looks behind them.
  HANDLE one = reinterpret_cast<HANDLE>(1), two = reinterpret_cast<HANDLE>(2);
  EXPECT_TRUE(SetProp(w, "Kovra", one));
  // An integer atom can name a property in place of a string, and lives beside the string names.
  EXPECT_TRUE(SetProp(w, MAKEINTATOM(7), two));
  EXPECT_EQ(GetProp(w, "KOVRA"), one);
  EXPECT_EQ(GetProp(w, MAKEINTATOM(7)), two);
  EXPECT_EQ(GetProp(w, "other"), nullptr);
  // Removal returns the stored value and forgets it, so the lookup and the second removal below
  // both give null.
  EXPECT_EQ(RemoveProp(w, "kovra"), one);
  EXPECT_EQ(GetProp(w, "Kovra"), nullptr);
  EXPECT_EQ(RemoveProp(w, "Kovra"), nullptr);
  EXPECT_FALSE(SetProp(nullptr, "x", one));
}

TEST_F(WindowTest, WindowTextIsCp932AndCutWithoutSplittingACharacter) {
  std::string title = sj(u8"表示 - Kovra");
  HWND w = Make(title.c_str(), WS_OVERLAPPEDWINDOW);
  char buf[64];
  // Lengths count bytes, not characters. The two Japanese characters take two bytes each and the
  // rest takes eight, so this title has 12.
  EXPECT_EQ(GetWindowTextLength(w), static_cast<int>(title.size()));
  EXPECT_EQ(GetWindowText(w, buf, sizeof buf), static_cast<int>(title.size()));
  EXPECT_EQ(std::string(buf), title);
  struct Case {
    int size;
    int copied;
  };
  // "表" is 0x95 0x5C: size 4 holds three bytes, so only "表" fits whole.
  for (Case c : {Case{1, 0}, Case{2, 0}, Case{3, 2}, Case{4, 2}, Case{5, 4}}) {
    // Filling the buffer removes the terminators of earlier passes, so the comparison depends on
    // the one written by this call.
    std::memset(buf, 'x', sizeof buf);
    EXPECT_EQ(GetWindowText(w, buf, c.size), c.copied) << "size " << c.size;
    EXPECT_EQ(std::string(buf), title.substr(0, c.copied)) << "size " << c.size;
  }
  EXPECT_TRUE(SetWindowText(w, "new"));
  GetWindowText(w, buf, sizeof buf);
  EXPECT_STREQ(buf, "new");
}

TEST_F(WindowTest, ClassesAreRegisteredOnceAndAnswerTheirValues) {
  WNDCLASS wc{};
  wc.lpfnWndProc = rec::Proc;
  wc.lpszClassName = "rec";  // taken, whatever the case
  EXPECT_EQ(RegisterClass(&wc), 0);
  WNDCLASS info{};
  // Lookup ignores case as well, and the values are those the fixture registered for "Rec", not
  // those of the refused attempt above.
  ASSERT_TRUE(GetClassInfo(nullptr, "REC", &info));
  EXPECT_EQ(info.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  EXPECT_EQ(info.lpfnWndProc, rec::Proc);
  EXPECT_EQ(info.cbWndExtra, 8);
  EXPECT_FALSE(GetClassInfo(nullptr, "Missing", &info));
  HWND w = Make("w", WS_OVERLAPPED, nullptr, 0, 0, 10, 10, "RecDbl");
  EXPECT_TRUE(GetClassWord(w, GCW_STYLE) & CS_DBLCLKS);
  // The class word holds the cursor as a 16-bit value. Loading the same standard cursor again must
  // give the same handle for the two to match.
  EXPECT_EQ(MAKE_HANDLE(HCURSOR, GetClassWord(w, GCW_HCURSOR)), LoadCursor(nullptr, IDC_ARROW));
  char name[8];
  // The returned length leaves out the terminator: six characters and the terminator fit in the
  // eight bytes.
  EXPECT_EQ(GetClassName(w, name, sizeof name), 6);
  EXPECT_STREQ(name, "RecDbl");
  // A class cannot be removed while one of its windows exists. Once the window is destroyed it
  // can, and creating a window by that name then fails.
  EXPECT_FALSE(UnregisterClass("RecDbl", nullptr));  // still in use
  DestroyWindow(w);
  EXPECT_TRUE(UnregisterClass("RecDbl", nullptr));
  EXPECT_EQ(Make("w", WS_OVERLAPPED, nullptr, 0, 0, 10, 10, "RecDbl"), nullptr);
}

TEST_F(WindowTest, EnumWindowsRunsTopToBottomIncludingHiddenWindows) {
  HWND a = Make("a", WS_OVERLAPPED);
  HWND b = Make("b", WS_OVERLAPPED);
  HWND c = Make("c", WS_OVERLAPPED);
  // A child must not turn up in the lists below, which hold top-level windows only.
  Make("child", WS_CHILD, a);
  auto list = [] {
    std::vector<HWND> out;
    // The callback cannot capture, so the address of the result vector travels through the LPARAM.
    EnumWindows([](HWND h, LPARAM lp) -> BOOL {
      reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
      return TRUE;
    }, reinterpret_cast<LPARAM>(&out));
    return out;
  };
  // A new top-level window goes on top, so the list runs in reverse order of creation until a
  // window is raised.
  EXPECT_EQ(list(), (std::vector<HWND>{c, b, a}));
  BringWindowToTop(a);
  EXPECT_EQ(list(), (std::vector<HWND>{a, c, b}));
  DestroyWindow(c);
  EXPECT_EQ(list(), (std::vector<HWND>{a, b}));
  EXPECT_EQ(FindWindow("Rec", "b"), b);
  // A null class name matches any class, and the title is compared without regard to case.
  EXPECT_EQ(FindWindow(nullptr, "B"), b);
  EXPECT_EQ(FindWindow("Rec", "c"), nullptr);
  EXPECT_EQ(FindWindow("Nothing", nullptr), nullptr);
}

TEST_F(WindowTest, EnumChildWindowsWalksEveryDescendantAndStopsWhenAsked) {
  HWND main = Make("main", WS_OVERLAPPED);
  HWND a = Make("a", WS_CHILD, main);
  HWND a1 = Make("a1", WS_CHILD, a);
  HWND b = Make("b", WS_CHILD, main);
  std::vector<HWND> seen;
  EnumChildWindows(main, [](HWND h, LPARAM lp) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&seen));
  // The walk is depth first: a, then its child a1, and only then its sibling b.
  EXPECT_EQ(seen, (std::vector<HWND>{a, a1, b}));
  seen.clear();
  EnumChildWindows(main, [](HWND h, LPARAM lp) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
    // A FALSE answer ends the whole walk, so the callback sees the first child and nothing after
    // it.
    return FALSE;
  }, reinterpret_cast<LPARAM>(&seen));
  EXPECT_EQ(seen, (std::vector<HWND>{a}));
}

TEST_F(WindowTest, DefaultAnswersOfTheWindowProcedure) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW);
  struct Case {
    UINT message;
    LRESULT expected;
  };
  // WM_ERASEBKGND answers 0 because the class "Rec" has no background brush, so the default
  // procedure erases nothing.
  for (Case c : {Case{WM_QUERYENDSESSION, TRUE}, Case{WM_QUERYOPEN, TRUE}, Case{WM_NCACTIVATE, TRUE},
                 Case{WM_GETDLGCODE, 0}, Case{WM_ERASEBKGND, 0}}) {
    EXPECT_EQ(DefWindowProc(w, c.message, 0, 0), c.expected) << rec::MessageName(c.message);
  }
  // WM_CLOSE destroys; so does the system menu's close command.
  SendMessage(w, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindow(w));
  HWND v = Make("v", WS_OVERLAPPEDWINDOW);
  rec::Take();
  SendMessage(v, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(v));
  rec::ExpectSequence(rec::Take({WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}), {
      {"v", WM_SYSCOMMAND, SC_CLOSE}, {"v", WM_CLOSE}, {"v", WM_DESTROY}});
}

TEST_F(WindowTest, EnableWindowReportsThePreviousStateAndSendsEnable) {
  HWND w = Make("w", WS_OVERLAPPEDWINDOW);
  rec::Take();
  // The result tells whether the window was disabled before the call, so the first call on an
  // enabled window gives FALSE.
  EXPECT_FALSE(EnableWindow(w, FALSE));
  EXPECT_FALSE(IsWindowEnabled(w));
  EXPECT_TRUE(EnableWindow(w, FALSE));  // no change, no message
  EXPECT_TRUE(EnableWindow(w, TRUE));
  EXPECT_TRUE(IsWindowEnabled(w));
  // Three calls give two messages, because the second one asked for the state the window was
  // already in.
  rec::ExpectSequence(rec::Take({WM_ENABLE}), {{"w", WM_ENABLE, FALSE}, {"w", WM_ENABLE, TRUE}});
}

TEST_F(WindowTest, OwnedWindowsStayAboveTheirOwnerInTheZOrder) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND dialog = Make("dialog", WS_POPUP | WS_VISIBLE, main);
  HWND other = Make("other", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  // The desktop's first child is the topmost top-level window, here the one created and shown
  // last.
  EXPECT_EQ(GetWindow(GetDesktopWindow(), GW_CHILD), other);
  // Activating main raises it above other, and its owned dialog moves with it to stay on top. From
  // the top the order becomes dialog, main, other.
  SetActiveWindow(main);
  HWND top = GetWindow(GetDesktopWindow(), GW_CHILD);
  EXPECT_EQ(top, dialog);
  EXPECT_EQ(GetWindow(top, GW_HWNDNEXT), main);
  EXPECT_EQ(GetWindow(main, GW_HWNDNEXT), other);
}

TEST_F(WindowTest, ExitWindowsAsksEveryWindowAndReportsTheOutcome) {
  HWND a = Make("a", WS_OVERLAPPEDWINDOW);
  HWND b = Make("b", WS_OVERLAPPEDWINDOW);
  Make("child", WS_CHILD, a);
  rec::Take();
  EXPECT_TRUE(ExitWindows(EW_RESTARTWINDOWS, 0));
  // The windows are asked from the top of the Z order down, so b comes before a, and the child is
  // not asked. The second message follows only after all have answered, with TRUE because the
  // session ends.
  rec::ExpectSequence(rec::Take({WM_QUERYENDSESSION, WM_ENDSESSION}), {
      {"b", WM_QUERYENDSESSION}, {"a", WM_QUERYENDSESSION}, {"b", WM_ENDSESSION, TRUE}, {"a", WM_ENDSESSION, TRUE}});
  EXPECT_TRUE(IsWindow(a));  // the caller closes its own windows
  On(b, [](HWND, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_QUERYENDSESSION) return false;
    *r = FALSE;
    return true;
  });
  EXPECT_FALSE(ExitWindows(0, 0));
  // The refusal by b stops the questions before a is reached. Only the window that was asked is
  // told the outcome, with FALSE.
  rec::ExpectSequence(rec::Take({WM_QUERYENDSESSION, WM_ENDSESSION}), {
      {"b", WM_QUERYENDSESSION}, {"b", WM_ENDSESSION, FALSE}});
}
