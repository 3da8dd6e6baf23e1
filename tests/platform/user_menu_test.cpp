// Menus: building and changing them, loading them from a compiled script,
// menu bars on windows, and the modal tracking of popups and the bar with
// keys and mouse (what the owner hears, and the choice posted afterwards).
#include "user_recorder.h"

#include "win16/host.h"
#include "tests/support/sandbox.h"
#include "win16/gdi.h"

#include <functional>
#include <string>
#include <vector>

using rec::kAny;
using rec::Row;

namespace {

// Passed to rec::Take as a filter, so a test can compare the whole remaining sequence. WM_MENUCHAR
// is not in the set; the test that needs it names it itself.
const std::set<UINT> kMenuMessages = {WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_COMMAND};

// The buffer is zeroed and the call's result ignored, so an item that is not found reads as an
// empty string rather than as leftover bytes. By default the id is a command; pass MF_BYPOSITION
// to make it an index.
std::string Text(HMENU menu, UINT id, UINT flags = MF_BYCOMMAND) {
  char buffer[262] = {};
  GetMenuString(menu, id, buffer, sizeof buffer, flags);
  return buffer;
}

// Queues a press and its release. TrackPopupMenu returns only once the menu has closed, so tests
// queue their keys before the call and the menu's own loop consumes them.
void Tap(int vk) {
  HostHeadlessKey(vk, true);
  HostHeadlessKey(vk, false);
}

// Every text run painted on a window context while a test watches.
struct Painted {
  // For text in a popup the tests read these as offsets from the popup's corner (a popup tracked
  // at 40 puts the text at 40 + x on the screen); for text on a menu bar they are compared with
  // screen coordinates directly.
  int x, y;
  COLORREF color;
  std::string bytes;
};
// One list shared by the observer and the tests. It outlives each test, which is why SetUp empties
// it.
std::vector<Painted>& Runs() {
  static std::vector<Painted> runs;
  return runs;
}
// In the record, `text` is the colour and `bytes` the characters. The characters are copied into a
// string so that a run stays readable after the callback has returned.
void Observe(const HostTextRecord& r) { Runs().push_back(Painted{r.x, r.y, r.text, std::string(r.bytes)}); }

// The first run holding `bytes`, or null.
const Painted* RunWith(const std::string& bytes) {
  // Runs are searched in painting order, so after a repaint the oldest match still wins; a test
  // that wants a fresh painting clears the list first. The result points into the vector and is
  // good only until the next run is added or the list is cleared.
  for (const Painted& r : Runs()) {
    if (r.bytes.find(bytes) != std::string::npos) return &r;
  }
  return nullptr;
}

// Records all text painted during a test on a screen of fixed size, so that coordinates written
// into the tests, such as a click at (5, 400), stay on the screen.
class MenuTest : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    HostSetScreenSize(640, 480);
    Runs().clear();
    // The observer that was there before is kept and put back in TearDown, so recording ends with
    // the test.
    previous = HostSetTextObserver(Observe);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp: the observer is restored first, then the base fixture
    // takes down its part.
    HostSetTextObserver(previous);
    rec::Fixture::TearDown();
  }
  // The File popup of the test bar, built by hand as the tests need it.
  static HMENU FilePopup() {
    // The nested popup comes first because its handle is an argument of the AppendMenu call that
    // attaches it.
    HMENU sub = CreatePopupMenu();
    AppendMenu(sub, MF_STRING, 111, "LZH(&L)");
    AppendMenu(sub, MF_STRING, 112, "ZIP(&Z)");
    HMENU m = CreatePopupMenu();
    // The order matters, as tests address items by position: 0 Open, 1 View, 2 the separator, 3
    // Delete, 4 Compress, 5 Exit. The separator takes up a position although it has no command.
    AppendMenu(m, MF_STRING, 101, "&Open\tEnter");
    AppendMenu(m, MF_STRING | MF_CHECKED, 102, "&View");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING | MF_GRAYED, 103, "&Delete");
    // With MF_POPUP the id argument carries the popup's handle. From here on the nested menu
    // belongs to this one, so a caller destroys only the menu it was given.
    AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(sub)), "&Compress");
    AppendMenu(m, MF_STRING, 104, "E&xit");
    return m;
  }
  HostTextObserver previous = nullptr;
};

}  // namespace

// ---- Building and changing menus -------------------------------------------

TEST_F(MenuTest, BuiltMenusAnswerTheirItemsByPositionAndByCommand) {
  HMENU m = FilePopup();
  ASSERT_TRUE(IsMenu(m));
  EXPECT_EQ(GetMenuItemCount(m), 6);
  EXPECT_EQ(GetMenuItemID(m, 0), 101u);
  EXPECT_EQ(GetMenuItemID(m, 4), static_cast<UINT>(-1));  // a popup has no id
  // Six items end at position 5, so 6 is the first position past the end. It gives the same answer
  // as a popup item.
  EXPECT_EQ(GetMenuItemID(m, 6), static_cast<UINT>(-1));
  EXPECT_EQ(Text(m, 101), "&Open\tEnter");
  EXPECT_EQ(Text(m, 5, MF_BYPOSITION), "E&xit");
  EXPECT_EQ(Text(m, 112), "ZIP(&Z)");  // found inside the popup
  // The handle is also needed after the menu is destroyed, to see that the popup went with it.
  HMENU sub = GetSubMenu(m, 4);
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(GetSubMenu(m, 0), nullptr);
  EXPECT_EQ(GetMenuItemID(sub, 1), 112u);

  struct Case {
    UINT id, flags, state;
  } cases[] = {
      {101, MF_BYCOMMAND, 0},
      {102, MF_BYCOMMAND, MF_CHECKED},
      {2, MF_BYPOSITION, MF_SEPARATOR},
      {103, MF_BYCOMMAND, MF_GRAYED},
      {4, MF_BYPOSITION, MF_POPUP | (2u << 8)},  // the item count in the high byte
      {999, MF_BYCOMMAND, static_cast<UINT>(-1)},
  };
  // For a popup item the answer packs two values: Compress holds two items, so 0x0200 is combined
  // with MF_POPUP (0x0010) to give 0x0210. A missing item answers with all bits set, which no real
  // state equals.
  for (const Case& c : cases) EXPECT_EQ(GetMenuState(m, c.id, c.flags), c.state) << "item " << c.id;
  EXPECT_TRUE(DestroyMenu(m));
  EXPECT_FALSE(IsMenu(sub));  // popups go with their menu
  EXPECT_FALSE(DestroyMenu(m));
}

TEST_F(MenuTest, InsertModifyDeleteAndRemoveChangeTheNamedItem) {
  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "one");
  AppendMenu(m, MF_STRING, 3, "three");
  // By command, the new item goes in front of the one named: 2 lands before 3.
  EXPECT_TRUE(InsertMenu(m, 3, MF_BYCOMMAND | MF_STRING, 2, "two"));
  EXPECT_TRUE(InsertMenu(m, 0, MF_BYPOSITION | MF_STRING, 0x10, "zero"));
  EXPECT_TRUE(InsertMenu(m, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 4, "four"));  // appends
  EXPECT_FALSE(InsertMenu(m, 77, MF_BYCOMMAND | MF_STRING, 5, "nowhere"));
  // The ids read in order show both where each insertion landed and that the refused one left
  // nothing behind.
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(m); ++i) ids.push_back(GetMenuItemID(m, i));
  EXPECT_EQ(ids, (std::vector<UINT>{0x10, 1, 2, 3, 4}));

  // Modifying replaces the id along with the text and state, so the item answers to 20 afterwards
  // and a lookup of 2 fails.
  EXPECT_TRUE(ModifyMenu(m, 2, MF_BYCOMMAND | MF_STRING | MF_CHECKED, 20, "TWO"));
  EXPECT_EQ(Text(m, 20), "TWO");
  EXPECT_EQ(GetMenuState(m, 20, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND), static_cast<UINT>(-1));
  EXPECT_FALSE(ModifyMenu(m, 9, MF_BYPOSITION | MF_STRING, 9, "x"));

  // A popup item changed to a plain one takes its popup with it; one given
  // new text but the same popup keeps it.
  HMENU kept = CreatePopupMenu();
  // Five items are in the menu, so this one becomes position 5, which the next calls rely on.
  ASSERT_TRUE(AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(kept)), "kept"));
  EXPECT_TRUE(ModifyMenu(m, 5, MF_BYPOSITION | MF_POPUP, static_cast<UINT>(HANDLE_VALUE(kept)), "renamed"));
  EXPECT_TRUE(IsMenu(kept));
  EXPECT_EQ(Text(m, 5, MF_BYPOSITION), "renamed");
  EXPECT_TRUE(ModifyMenu(m, 5, MF_BYPOSITION | MF_STRING, 6, "plain"));
  EXPECT_FALSE(IsMenu(kept));
  // Takes the menu back to five items, so that the next popup lands at position 5 again.
  EXPECT_TRUE(DeleteMenu(m, 6, MF_BYCOMMAND));

  HMENU sub = CreatePopupMenu();
  EXPECT_TRUE(AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(sub)), "sub"));
  EXPECT_TRUE(RemoveMenu(m, 5, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(sub));  // removing leaves the popup alive
  // The removed popup is attached a second time, so that the same handle can show the difference
  // between removing and deleting.
  EXPECT_TRUE(AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(sub)), "sub"));
  EXPECT_TRUE(DeleteMenu(m, 5, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(sub));  // deleting destroys it
  EXPECT_TRUE(DeleteMenu(m, 0x10, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(m, 0x10, MF_BYCOMMAND));
  // Five items less the deleted 0x10 leaves 1, 20, 3 and 4.
  EXPECT_EQ(GetMenuItemCount(m), 4);
  DestroyMenu(m);
}

TEST_F(MenuTest, AMenuCannotHoldItselfAndBadHandlesAreRefused) {
  HMENU m = CreatePopupMenu();
  HMENU sub = CreatePopupMenu();
  ASSERT_TRUE(AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(sub)), "sub"));
  EXPECT_FALSE(AppendMenu(m, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(m)), "self"));
  // The outer menu already holds `sub`, so this would close a ring. Lookups by command descend
  // into popups, and such a walk has no end in a ring.
  EXPECT_FALSE(AppendMenu(sub, MF_POPUP, static_cast<UINT>(HANDLE_VALUE(m)), "loop"));
  EXPECT_FALSE(AppendMenu(m, MF_POPUP, 0x1234, "no such popup"));
  HMENU bogus = MAKE_HANDLE(HMENU, 0x1234);
  EXPECT_FALSE(AppendMenu(bogus, MF_STRING, 1, "x"));
  // Errors are -1 because 0 is a valid answer: an empty menu has 0 items, and MF_ENABLED is 0 as a
  // previous state.
  EXPECT_EQ(GetMenuItemCount(bogus), -1);
  EXPECT_EQ(EnableMenuItem(bogus, 1, MF_GRAYED), -1);
  EXPECT_FALSE(TrackPopupMenu(bogus, 0, 10, 10, 0, nullptr, nullptr));
  // Only the first popup was attached; the refused calls added nothing.
  EXPECT_EQ(GetMenuItemCount(m), 1);
  DestroyMenu(m);
}

TEST_F(MenuTest, EnableAndCheckReturnThePreviousStateAndIgnoreMissingItems) {
  HMENU m = FilePopup();
  // Each call returns the state before it, so each expected value is what the previous call on
  // that item set. Item 103 starts grayed, hence MF_GRAYED here and MF_ENABLED on the next line.
  EXPECT_EQ(EnableMenuItem(m, 103, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(m, 103, MF_GRAYED), MF_ENABLED);
  EXPECT_EQ(EnableMenuItem(m, 111, MF_GRAYED), MF_ENABLED);  // inside the popup
  EXPECT_EQ(GetMenuState(m, 111, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  // Position 5 is Exit, whose command is 104; the next line reads the same item back by its
  // command.
  EXPECT_EQ(EnableMenuItem(m, 5, MF_BYPOSITION | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(GetMenuState(m, 104, MF_BYCOMMAND), static_cast<UINT>(MF_DISABLED));
  // Ids the menu lacks (another window's document items) change nothing.
  EXPECT_EQ(EnableMenuItem(m, 48192, MF_ENABLED), -1);
  EXPECT_EQ(CheckMenuItem(m, 48192, MF_CHECKED), -1);
  EXPECT_EQ(CheckMenuItem(m, 102, MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(CheckMenuItem(m, 102, MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(GetMenuItemCount(m), 6);
  DestroyMenu(m);
}

TEST_F(MenuTest, MenuStringsAreCutWithoutSplittingADoubleByteCharacter) {
  HMENU m = CreatePopupMenu();
  std::string text = sj(u8"表示");  // two double-byte characters
  AppendMenu(m, MF_STRING, 7, text.c_str());
  char buffer[4] = {};
  // Four bytes leave room for three and the terminator. The third would be the first half of the
  // second character, so the copy stops after 2 bytes.
  EXPECT_EQ(GetMenuString(m, 7, buffer, sizeof buffer, MF_BYCOMMAND), 2);
  EXPECT_EQ(std::string(buffer), text.substr(0, 2));
  EXPECT_EQ(GetMenuString(m, 8, buffer, sizeof buffer, MF_BYCOMMAND), 0);
  DestroyMenu(m);
}

// ---- Loading -----------------------------------------------------------------

TEST_F(MenuTest, LoadMenuBuildsTheCompiledScriptWithItsStates) {
  // The script's File popup uses the same ids and positions as FilePopup, so the checks below
  // match those made on the menu built by hand.
  HMENU bar = LoadMenu(nullptr, "testbar");  // names ignore case
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(Text(bar, 0, MF_BYPOSITION), sj(u8"ファイル(&F)"));
  HMENU file = GetSubMenu(bar, 0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(GetMenuItemCount(file), 6);
  EXPECT_EQ(Text(file, 101), sj(u8"開く(&O)\tEnter"));
  EXPECT_EQ(GetMenuState(file, 102, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
  EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuState(file, 103, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
  ASSERT_NE(GetSubMenu(file, 4), nullptr);
  EXPECT_EQ(GetMenuItemID(GetSubMenu(file, 4), 1), 112u);
  EXPECT_EQ(GetMenuState(GetSubMenu(bar, 1), 202, MF_BYCOMMAND), static_cast<UINT>(MF_MENUBARBREAK));

  // A menu can also be named by number; MAKEINTRESOURCE passes the number in place of the name
  // pointer.
  HMENU numbered = LoadMenu(nullptr, MAKEINTRESOURCE(200));
  ASSERT_NE(numbered, nullptr);
  EXPECT_EQ(GetMenuItemID(numbered, 0), 300u);
  EXPECT_EQ(LoadMenu(nullptr, "NoSuchMenu"), nullptr);
  DestroyMenu(bar);
  DestroyMenu(numbered);
}

// ---- Menu bars -------------------------------------------------------------

TEST_F(MenuTest, AMenuBarTakesItsHeightFromTheClientArea) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 20, 20, 300, 200);
  RECT before;
  // Measured before the bar is set, as the reference for both the loss of height and its return
  // when the bar is taken off.
  GetClientRect(main, &before);
  HMENU bar = LoadMenu(nullptr, "TestBar");
  ASSERT_TRUE(SetMenu(main, bar));
  EXPECT_EQ(GetMenu(main), bar);
  RECT with;
  GetClientRect(main, &with);
  // The window keeps its outer size, so the bar's height comes off the bottom of the client
  // rectangle while the width stays as it was.
  EXPECT_EQ(with.bottom, before.bottom - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(with.right, before.right);

  // The bar is drawn in the strip above the client area, in the system font.
  POINT origin{0, 0};
  // Gives the client area's top-left corner on the screen. The bar fills the SM_CYMENU rows
  // directly above it, which are the limits the next checks use.
  ClientToScreen(main, &origin);
  const Painted* file = RunWith(sj(u8"ファイル"));
  ASSERT_NE(file, nullptr);
  EXPECT_LT(file->y, origin.y);
  EXPECT_GE(file->y, origin.y - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(file->color, GetSysColor(COLOR_MENUTEXT));
  const Painted* view = RunWith(sj(u8"表示"));
  ASSERT_NE(view, nullptr);
  EXPECT_GT(view->x, file->x);
  HDC screen = GetDC(nullptr);
  // A point near the right end of the strip, beyond the labels, so it shows the bar's ground
  // colour and not a letter.
  EXPECT_EQ(GetPixel(screen, origin.x + with.right - 2, origin.y - 4), GetSysColor(COLOR_BTNFACE));
  ReleaseDC(nullptr, screen);

  ASSERT_TRUE(SetMenu(main, nullptr));
  GetClientRect(main, &with);
  EXPECT_EQ(with.bottom, before.bottom);
  EXPECT_TRUE(IsMenu(bar));  // taking a bar off leaves it to its owner
  DestroyMenu(bar);

  HWND child = Make("child", WS_CHILD | WS_VISIBLE, main);
  HMENU other = CreateMenu();
  // A child window cannot carry a menu bar. As the call is refused, the menu still belongs to the
  // test, which destroys it.
  EXPECT_FALSE(SetMenu(child, other));
  DestroyMenu(other);
}

TEST_F(MenuTest, AClassMenuIsLoadedForEachWindowAndGoesWithIt) {
  WNDCLASS wc{};
  wc.lpfnWndProc = rec::Proc;
  wc.lpszClassName = "WithMenu";
  wc.lpszMenuName = "TestBar";
  ASSERT_NE(RegisterClass(&wc), 0);
  // The menu argument is null, which is what makes the window take the menu named by its class.
  HWND a = CreateWindow("WithMenu", "a", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
  HWND b = CreateWindow("WithMenu", "b", WS_OVERLAPPEDWINDOW, 0, 0, 200, 150, nullptr, nullptr, nullptr, nullptr);
  HMENU ma = GetMenu(a), mb = GetMenu(b);
  ASSERT_TRUE(IsMenu(ma));
  ASSERT_TRUE(IsMenu(mb));
  EXPECT_NE(ma, mb);
  EXPECT_EQ(GetMenuItemCount(ma), 2);
  // Fetched while the menu is alive, to check later that the popups inside a class menu go with
  // the window too.
  HMENU file = GetSubMenu(ma, 0);
  DestroyWindow(a);
  EXPECT_FALSE(IsMenu(ma));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_TRUE(IsMenu(mb));
}

// ---- TrackPopupMenu -----------------------------------------------------------

TEST_F(MenuTest, TrackPopupMenuTellsTheOwnerAndPostsTheChoiceAfterItReturns) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HMENU m = FilePopup();
  // Discards what creating and showing the owner logged, so that the sequence below starts with
  // the menu's own messages.
  rec::Take();
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  Tap(VK_RETURN);
  ASSERT_TRUE(TrackPopupMenu(m, TPM_LEFTBUTTON, 100, 100, 0, owner, nullptr));
  intptr_t menu = static_cast<intptr_t>(HANDLE_VALUE(m));
  // Two presses of Down select 101 and then 102, and the second also reports its check mark. The
  // last WM_MENUSELECT, with 0xFFFF and no menu, says that the menu has closed. MAKELONG keeps
  // only the low 16 bits of the handle.
  rec::ExpectSequence(rec::Take(kMenuMessages), {
      {"owner", WM_INITMENU, menu, 0},
      {"owner", WM_INITMENUPOPUP, menu, 0},
      {"owner", WM_MENUSELECT, 101, MAKELONG(MF_HILITE, menu)},
      {"owner", WM_MENUSELECT, 102, MAKELONG(MF_HILITE | MF_CHECKED, menu)},
      {"owner", WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0)},
  });
  // The command waits in the queue: it is posted, not sent.
  Pump();
  rec::ExpectSequence(rec::Take(kMenuMessages), {{"owner", WM_COMMAND, 102, 0}});
  DestroyMenu(m);
}

TEST_F(MenuTest, KeysMoveOpenAndChooseInThePopup) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  // One menu serves all the cases, since tracking leaves its items and their states unchanged.
  HMENU m = FilePopup();
  struct Case {
    const char* what;
    std::vector<int> keys;
    std::string chars;       // typed after the keys
    std::vector<int> after;  // pressed after the characters
    int command;             // 0: none
  } cases[] = {
      {"first item", {VK_DOWN, VK_RETURN}, "", {}, 101},
      {"up from nothing wraps to the last", {VK_UP, VK_RETURN}, "", {}, 104},
      {"down skips the separator", {VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "", {}, 104},
      {"a grayed item is not chosen", {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, "", {}, 0},
      {"right opens the nested popup", {VK_UP, VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, "", {}, 112},
      {"left closes it again", {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, "", {}, 104},
      {"escape cancels", {VK_DOWN, VK_ESCAPE}, "", {}, 0},
      {"a mnemonic chooses", {}, "x", {}, 104},
      {"mnemonics ignore case", {}, "V", {}, 102},
      {"a mnemonic opens a popup", {}, "cl", {}, 111},
      {"a grayed item's mnemonic does nothing", {}, "d", {VK_ESCAPE}, 0},
      {"a letter no item has does nothing", {}, "q", {VK_DOWN, VK_RETURN}, 101},
  };
  // All input is queued before tracking starts. For example Up, Up goes from nothing to Exit and
  // then Compress, Right opens its popup with LZH selected, and Down, Enter chooses ZIP, 112. In
  // the skipping case five presses pass Open, View, Delete, Compress and Exit: a grayed item is
  // still highlighted, only the separator is passed over.
  for (const Case& c : cases) {
    for (int vk : c.keys) Tap(vk);
    if (!c.chars.empty()) HostHeadlessChars(c.chars);
    for (int vk : c.after) Tap(vk);
    rec::Take();
    ASSERT_TRUE(TrackPopupMenu(m, 0, 50, 50, 0, owner, nullptr)) << c.what;
    EXPECT_EQ(FindWindow("#32768", nullptr), nullptr) << c.what;  // the popup is gone
    // The choice is posted, so it reaches the owner's log only when the queue is pumped.
    Pump();
    auto commands = rec::Take({WM_COMMAND});
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u) << c.what;
      EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(c.command)) << c.what;
    } else {
      EXPECT_TRUE(commands.empty()) << c.what;
    }
  }
  DestroyMenu(m);
}

TEST_F(MenuTest, ThePopupIsPaintedWithItsStatesAndColumns) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HMENU m = FilePopup();
  // The break flag starts a second column, so this item is expected beside Open rather than below
  // Exit.
  AppendMenu(m, MF_STRING | MF_MENUBARBREAK, 105, "&Second");
  Tap(VK_DOWN);
  Tap(VK_ESCAPE);
  // Drops the text painted for the owner window, leaving only what the popup draws.
  Runs().clear();
  ASSERT_TRUE(TrackPopupMenu(m, 0, 50, 50, 0, owner, nullptr));
  const Painted* open = nullptr;
  for (const Painted& r : Runs()) {
    if (r.bytes.find("Open") != std::string::npos) open = &r;  // the last painting: highlighted
  }
  const Painted* view = RunWith("View");
  const Painted* grayed = RunWith("Delete");
  const Painted* accel = RunWith("Enter");
  const Painted* second = RunWith("Second");
  ASSERT_TRUE(open && view && grayed && accel && second);
  EXPECT_EQ(open->color, GetSysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(view->color, GetSysColor(COLOR_MENUTEXT));
  EXPECT_GT(view->y, open->y);
  // The distance from Open to View is one item's height. Delete must be lower than View by more
  // than that, the rest being the separator.
  EXPECT_GT(grayed->y, view->y + (view->y - open->y));  // a separator lies between
  // All runs are searched because the first one holding the text need not be the one in the shadow
  // colour.
  bool shadowed = false;
  for (const Painted& r : Runs()) {
    if (r.bytes.find("Delete") != std::string::npos && r.color == GetSysColor(COLOR_BTNSHADOW)) shadowed = true;
  }
  EXPECT_TRUE(shadowed);
  // The part after the tab is painted as a run of its own, on the same line and further right.
  EXPECT_EQ(accel->y, open->y);
  EXPECT_GT(accel->x, open->x);
  EXPECT_EQ(second->y, open->y);  // a new column at the top
  EXPECT_GT(second->x, accel->x);
  DestroyMenu(m);
}

TEST_F(MenuTest, AClickChoosesAnItemAndAClickOutsideCancels) {
  // The owner covers (300, 300) to (500, 400), so the outside click at (350, 350) falls on it, and
  // a press the menu let through would show up in its log.
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 300, 300, 200, 100);
  Pump();
  HMENU m = FilePopup();
  // A first round, cancelled, shows where the items are painted.
  Tap(VK_ESCAPE);
  Runs().clear();
  ASSERT_TRUE(TrackPopupMenu(m, 0, 40, 40, 0, owner, nullptr));
  // The label is "E&xit", and the ampersand is in the recorded text, so a search for "Exit" would
  // find nothing.
  const Painted* exit = RunWith("xit");
  const Painted* grayed = RunWith("Delete");
  ASSERT_TRUE(exit && grayed);
  // Turned into screen points at once, because the next round of painting can move the runs that
  // the pointers refer to. 40 is where the popup is tracked, and 2 pixels more is inside the text.
  POINT exitAt{40 + exit->x + 2, 40 + exit->y + 2}, grayedAt{40 + grayed->x + 2, 40 + grayed->y + 2};

  struct Case {
    const char* what;
    std::vector<POINT> clicks;
    int command;
  } cases[] = {
      {"a click on an item", {exitAt}, 104},
      {"a click on a grayed item, then outside", {grayedAt, {5, 400}}, 0},
      {"a click outside", {{350, 350}}, 0},
  };
  for (const Case& c : cases) {
    for (POINT p : c.clicks) {
      // The pointer is moved to the place first, then the button goes down and up there. A click
      // on a grayed item leaves the menu open, so that case needs a second click outside to end
      // the tracking.
      HostHeadlessMouse(p.x, p.y);
      HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, true);
      HostHeadlessMouse(p.x, p.y, HostMouseButton::Left, false);
    }
    rec::Take();
    // Tracked at the same place as the first round, which keeps the points computed from it valid.
    ASSERT_TRUE(TrackPopupMenu(m, 0, 40, 40, 0, owner, nullptr)) << c.what;
    Pump();
    // Button presses are collected along with commands, so that an empty log also proves the press
    // did not reach the owner.
    auto commands = rec::Take({WM_COMMAND, WM_LBUTTONDOWN});
    if (c.command) {
      ASSERT_EQ(commands.size(), 1u) << c.what;
      EXPECT_EQ(commands[0].message, static_cast<UINT>(WM_COMMAND)) << c.what;
      EXPECT_EQ(commands[0].wParam, static_cast<WPARAM>(c.command)) << c.what;
    } else {
      // The cancelling press is eaten by the menu.
      EXPECT_TRUE(commands.empty()) << c.what;
    }
  }
  DestroyMenu(m);
}

// ---- The menu bar from the keyboard ------------------------------------------

TEST_F(MenuTest, AltLettersAndF10OpenTheBarsPopups) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  HMENU bar = LoadMenu(nullptr, "TestBar");
  ASSERT_TRUE(SetMenu(main, bar));
  // Keys go to the window with the focus, so the bar's owner needs it before any are sent.
  SetFocus(main);
  Pump();
  HMENU file = GetSubMenu(bar, 0), view = GetSubMenu(bar, 1);
  // Holds Alt down around the whole press and release of the letter, so the letter arrives as an
  // Alt combination.
  auto altLetter = [](int vk) {
    HostHeadlessKey(VK_MENU, true);
    Tap(vk);
    HostHeadlessKey(VK_MENU, false);
  };
  // The keys after the opening ones are typed once the menu has opened (the
  // menu command is posted behind the input already waiting).
  std::function<void()> later;
  On(main, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_INITMENU && later) {
      // Taken out and cleared before it runs, so the follow-up keys are typed only once for each
      // case. The handler returns false, so the message is still handled as usual.
      auto run = later;
      later = nullptr;
      run();
    }
    return false;
  });
  struct Case {
    const char* what;
    std::function<void()> input, then;
    HMENU popup;  // the popup opened first (null: none)
    int command;
  } cases[] = {
      {"Alt+F, Enter", [&] { altLetter('F'); }, [] { Tap(VK_RETURN); }, file, 101},
      {"Alt+F, Right, Enter", [&] { altLetter('F'); }, [] { Tap(VK_RIGHT); Tap(VK_RETURN); }, file, 201},
      {"Alt+V, Left, Up, Enter", [&] { altLetter('V'); }, [] { Tap(VK_LEFT); Tap(VK_UP); Tap(VK_RETURN); }, view, 104},
      {"F10, Right, Down, Enter", [] { Tap(VK_F10); }, [] { Tap(VK_RIGHT); Tap(VK_DOWN); Tap(VK_RETURN); }, view, 201},
      {"Alt, Enter opens, x chooses", [] { Tap(VK_MENU); }, [] { Tap(VK_RETURN); HostHeadlessChars("x"); }, file, 104},
      {"Alt, Escape", [] { Tap(VK_MENU); }, [] { Tap(VK_ESCAPE); }, nullptr, 0},
      {"Alt+F, Escape, Escape", [&] { altLetter('F'); }, [] { Tap(VK_ESCAPE); Tap(VK_ESCAPE); }, file, 0},
  };
  // A popup opened by Alt and a letter has its first item selected: Enter after Alt+F gives 101,
  // and Right moves on to View's first item, 201. F10 and Alt alone only enter the bar, so there
  // Down or Enter opens the popup. From View, Left goes to File and Up wraps to its last item,
  // 104.
  for (const Case& c : cases) {
    later = c.then;
    c.input();
    rec::Take();
    Pump();
    auto log = rec::Take(kMenuMessages);
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log.front().message, static_cast<UINT>(WM_INITMENU)) << c.what;
    EXPECT_EQ(log.front().wParam, static_cast<WPARAM>(HANDLE_VALUE(bar))) << c.what;
    const rec::Logged* popup = nullptr;
    const rec::Logged* command = nullptr;
    for (const rec::Logged& l : log) {
      // Moving along the bar opens further popups, as in Alt+F, Right, so only the first one is
      // kept for the comparison.
      if (l.message == WM_INITMENUPOPUP && !popup) popup = &l;
      if (l.message == WM_COMMAND) command = &l;
    }
    if (c.popup) {
      ASSERT_NE(popup, nullptr) << c.what;
      EXPECT_EQ(popup->wParam, static_cast<WPARAM>(HANDLE_VALUE(c.popup))) << c.what;
    } else {
      EXPECT_EQ(popup, nullptr) << c.what;
    }
    if (c.command) {
      ASSERT_NE(command, nullptr) << c.what;
      EXPECT_EQ(command->wParam, static_cast<WPARAM>(c.command)) << c.what;
      // A zero lParam marks a WM_COMMAND as coming from a menu rather than from a control.
      EXPECT_EQ(command->lParam, 0) << c.what;
    } else {
      EXPECT_EQ(command, nullptr) << c.what;
    }
  }
}

TEST_F(MenuTest, APressOnTheBarDropsThatItemsPopup) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  HMENU bar = LoadMenu(nullptr, "TestBar");
  ASSERT_TRUE(SetMenu(main, bar));
  Pump();
  const Painted* label = RunWith(sj(u8"表示"));
  ASSERT_NE(label, nullptr);
  // Copied out of the record before anything else is painted; 2 pixels in from the corner lies on
  // the label.
  POINT at{label->x + 2, label->y + 2};
  // WM_NCHITTEST takes screen coordinates, and the bar's runs are recorded in them, so the point
  // is passed on unchanged.
  EXPECT_EQ(SendMessage(main, WM_NCHITTEST, 0, MAKELONG(at.x, at.y)), HTMENU);
  struct Case {
    const char* what;
    std::vector<int> keys;  // after the click
    int command;
  } cases[] = {
      {"then Down and Enter", {VK_DOWN, VK_RETURN}, 201},
      {"then Escape twice", {VK_ESCAPE, VK_ESCAPE}, 0},
  };
  for (const Case& c : cases) {
    HostHeadlessMouse(at.x, at.y);
    HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, true);
    HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, false);
    // After a click nothing in the popup is selected yet, so Down picks the first item, 201. With
    // Escape, one press closes the popup and the other leaves the bar.
    for (int vk : c.keys) Tap(vk);
    rec::Take();
    Pump();
    auto log = rec::Take({WM_INITMENU, WM_INITMENUPOPUP, WM_COMMAND});
    // Stops the test before the log is indexed if the menu did not open.
    ASSERT_GE(log.size(), 2u) << c.what;
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_INITMENU)) << c.what;
    EXPECT_EQ(log[1].message, static_cast<UINT>(WM_INITMENUPOPUP)) << c.what;
    EXPECT_EQ(log[1].wParam, static_cast<WPARAM>(HANDLE_VALUE(GetSubMenu(bar, 1)))) << c.what;
    // The high word is 0 because the popup is not the window's system menu.
    EXPECT_EQ(log[1].lParam, MAKELONG(1, 0)) << c.what;  // the item's position on the bar
    if (c.command) {
      ASSERT_EQ(log.size(), 3u) << c.what;
      EXPECT_EQ(log[2].message, static_cast<UINT>(WM_COMMAND)) << c.what;
      EXPECT_EQ(log[2].wParam, static_cast<WPARAM>(c.command)) << c.what;
    } else {
      EXPECT_EQ(log.size(), 2u) << c.what;
    }
  }
}

// The program's own menus: the main window's bar and the file list's popup,
// whose items are a mnemonic column, a tab and the text.
TEST_F(MenuTest, TheProgramsFileMenuTracksWithItsMnemonicColumn) {
  HMENU appMenu = LoadMenu(nullptr, "AppMenu");
  ASSERT_NE(appMenu, nullptr);
  EXPECT_EQ(Text(appMenu, 0, MF_BYPOSITION), sj(u8"システム(&S)"));
  // The return value is the state before the call, so this reads how the item was loaded while
  // enabling it.
  EXPECT_EQ(EnableMenuItem(appMenu, 48199, MF_ENABLED), MF_GRAYED);  // "ISH復元設定..." starts grayed
  EXPECT_EQ(EnableMenuItem(appMenu, 0x7FFF, MF_GRAYED), -1);
  DestroyMenu(appMenu);

  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HMENU loaded = LoadMenu(nullptr, "FileMenu");
  ASSERT_NE(loaded, nullptr);
  // The loaded menu is only a holder: its first item's popup is what gets tracked, and destroying
  // the holder at the end destroys the popup as well.
  HMENU popup = GetSubMenu(loaded, 0);
  ASSERT_NE(popup, nullptr);
  // The first letter has to open a nested popup and the second choose in it. If "o" were a command
  // itself, the menu would close on it and a different id would arrive.
  HostHeadlessChars("ov");  // "&O\t開く", then "&V\t閲覧"
  rec::Take();
  ASSERT_TRUE(TrackPopupMenu(popup, TPM_LEFTBUTTON, 60, 60, 0, owner, nullptr));
  Pump();
  auto commands = rec::Take({WM_COMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 46162u);  // IDM_VIEW

  // The texts after the tabs start at one x, the mnemonics left of them.
  const Painted* open = RunWith(sj(u8"開く"));
  const Painted* copy = RunWith(sj(u8"ｺﾋﾟｰ"));
  const Painted* mnemonic = RunWith("&C");
  ASSERT_TRUE(open && copy && mnemonic);
  EXPECT_EQ(open->x, copy->x);
  EXPECT_LT(mnemonic->x, copy->x);
  EXPECT_EQ(mnemonic->y, copy->y);
  DestroyMenu(loaded);
}

TEST_F(MenuTest, AWindowShownWithAMenuDrawsItsBar) {
  HMENU bar = LoadMenu(nullptr, "TestBar");
  // Created without WS_VISIBLE and with the bar as the menu argument, so that the bar is in place
  // before the window is first shown.
  HWND main = CreateWindow("Rec", "main", WS_OVERLAPPEDWINDOW, 30, 30, 300, 200, nullptr, bar, nullptr,
                           const_cast<char*>("main"));
  ASSERT_EQ(GetMenu(main), bar);
  EXPECT_EQ(RunWith(sj(u8"ファイル")), nullptr);  // hidden: nothing drawn yet
  ShowWindow(main, SW_SHOWNORMAL);
  const Painted* file = RunWith(sj(u8"ファイル"));
  ASSERT_NE(file, nullptr);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_LT(file->y, origin.y);
}

TEST_F(MenuTest, ThePopupsPixelsShowTheClassicLook) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HMENU m = FilePopup();
  // Filled from inside the handler below, because the popup's window exists only while
  // TrackPopupMenu is running.
  HostFramebuffer shot;
  On(owner, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    // Taken while the menu is up, with "View" highlighted.
    if (msg == WM_MENUSELECT && wp == 102) HostHeadlessSurface(FindWindow("#32768", nullptr), &shot);
    return false;
  });
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  Tap(VK_ESCAPE);
  Runs().clear();
  ASSERT_TRUE(TrackPopupMenu(m, 0, 50, 50, 0, owner, nullptr));
  // The picture is taken only if the highlight reached View, so this is checked before any pixel
  // is read.
  ASSERT_GT(shot.width, 10);
  const Painted* view = RunWith("View");
  const Painted* exit = RunWith("xit");
  ASSERT_TRUE(view && exit);
  // A COLORREF keeps red in its lowest byte, the framebuffer keeps it above green and blue:
  // RGB(0xFF, 0, 0) is 0x0000FF as a COLORREF and becomes 0xFF0000 here.
  auto rgb = [](COLORREF c) { return static_cast<uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); };
  auto px = [&](int x, int y) { return shot.At(x, y) & 0xFFFFFF; };
  int w = shot.width, h = shot.height;
  EXPECT_EQ(px(1, 1), rgb(GetSysColor(COLOR_BTNHIGHLIGHT)));  // raised frame: light top-left
  EXPECT_EQ(px(w - 1, h - 1), rgb(GetSysColor(COLOR_WINDOWFRAME)));
  EXPECT_EQ(px(w - 2, h / 2), rgb(GetSysColor(COLOR_BTNSHADOW)));
  // Six pixels in from the right edge is inside the frame and clear of the texts, so the row's
  // ground colour is read: plain for Exit, highlighted for View.
  EXPECT_EQ(px(w - 6, exit->y + 1), rgb(GetSysColor(COLOR_BTNFACE)));  // grey ground
  EXPECT_EQ(px(w - 6, view->y + 1), rgb(GetSysColor(COLOR_HIGHLIGHT)));  // the selected item
  // The check mark left of "View", in the highlighted text's colour.
  int marks = 0;
  // Counts over the column between the frame and the text. The check below asks for a handful of
  // pixels rather than an exact number, so it does not depend on the mark's precise shape.
  for (int y = view->y; y < view->y + 16 && y < h; ++y) {
    for (int x = 3; x < view->x - 2; ++x) marks += px(x, y) == rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  EXPECT_GT(marks, 5);
  DestroyMenu(m);
}

TEST_F(MenuTest, CharactersNoMnemonicMatchesAreLeftToTheOwner) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HMENU m = FilePopup();
  LRESULT answer = 0;
  // The handler reads `answer` by reference, so it is installed once and each case only changes
  // the variable before tracking.
  On(owner, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT* result) {
    if (msg != WM_MENUCHAR) return false;
    *result = answer;
    return true;
  });
  struct Case {
    const char* what;
    LRESULT answer;
    std::vector<int> after;
    int command;
  } cases[] = {
      {"ignored, the menu stays", MAKELONG(0, MNC_IGNORE), {VK_DOWN, VK_RETURN}, 101},
      {"closed", MAKELONG(0, MNC_CLOSE), {}, 0},
      {"an item chosen by position", MAKELONG(5, MNC_EXECUTE), {}, 104},
  };
  // The low word of the answer is an item position and the high word the action, so MAKELONG(5,
  // MNC_EXECUTE) chooses the item at position 5, Exit, and yields 104. No item has "q" as its
  // mnemonic, which is what makes the menu ask the owner.
  for (const Case& c : cases) {
    answer = c.answer;
    HostHeadlessChars("q");
    for (int vk : c.after) Tap(vk);
    // The host's count keeps running across the cases, so each one compares it with the value
    // before its own tracking.
    unsigned beeps = HostBeepCount();
    rec::Take();
    ASSERT_TRUE(TrackPopupMenu(m, 0, 50, 50, 0, owner, nullptr)) << c.what;
    Pump();
    auto log = rec::Take({WM_MENUCHAR, WM_COMMAND});
    ASSERT_FALSE(log.empty()) << c.what;
    EXPECT_EQ(log[0].message, static_cast<UINT>(WM_MENUCHAR)) << c.what;
    EXPECT_EQ(log[0].wParam, static_cast<WPARAM>('q')) << c.what;
    EXPECT_EQ(log[0].lParam, MAKELONG(MF_POPUP, HANDLE_VALUE(m))) << c.what;
    // Only the ignored character beeps, and just once; closing the menu or choosing an item is
    // silent.
    EXPECT_EQ(HostBeepCount() - beeps, c.answer == MAKELONG(0, MNC_IGNORE) ? 1u : 0u) << c.what;
    if (c.command) {
      ASSERT_EQ(log.size(), 2u) << c.what;
      EXPECT_EQ(log[1].wParam, static_cast<WPARAM>(c.command)) << c.what;
    } else {
      EXPECT_EQ(log.size(), 1u) << c.what;
    }
  }
  DestroyMenu(m);
}

TEST_F(MenuTest, AHelpItemStandsAtTheRightEndOfTheBar) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 400, 200);
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&Left");
  AppendMenu(bar, MF_STRING | MF_HELP, 2, "&Help");
  ASSERT_TRUE(SetMenu(main, bar));
  const Painted* left = RunWith("Left");
  const Painted* help = RunWith("Help");
  ASSERT_TRUE(left && help);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  RECT client;
  GetClientRect(main, &client);
  // The first item starts within 20 pixels of the client area's left edge and the help item within
  // 60 of its right edge, in a window 400 wide. Items laid out one after another from the left
  // would fail the second check.
  EXPECT_LT(left->x, origin.x + 20);
  EXPECT_GT(help->x, origin.x + client.right - 60);
  // A plain command on the bar is chosen from the keyboard too.
  HostHeadlessChars("h");
  rec::Take();
  // Enters the bar as the keyboard does, but with no letter given; the "h" already queued then
  // picks the item. The menu loop runs inside this call, and the command is collected after the
  // pump.
  SendMessage(main, WM_SYSCOMMAND, SC_KEYMENU, 0);
  Pump();
  auto commands = rec::Take({WM_COMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 2u);
}

TEST_F(MenuTest, ABitmapItemShowsItsPictureAndCanBeChosen) {
  HWND owner = Make("owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  Pump();
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 12, 10);
  HDC mem = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(mem, picture);
  RECT all{0, 0, 12, 10};
  HBRUSH red = CreateSolidBrush(RGB(0xFF, 0, 0));
  FillRect(mem, &all, red);
  // The picture is taken out of the memory context before that is deleted. A bitmap can be
  // selected into only one context at a time, and the menu has yet to draw it.
  SelectObject(mem, old);
  DeleteDC(mem);
  DeleteObject(red);
  ReleaseDC(nullptr, screen);

  HMENU m = CreatePopupMenu();
  AppendMenu(m, MF_STRING, 1, "&Text");
  // With MF_BITMAP the text argument carries the bitmap's handle instead of a string.
  ASSERT_TRUE(AppendMenu(m, MF_BITMAP, 2, reinterpret_cast<LPCSTR>(picture)));
  EXPECT_EQ(GetMenuState(m, 2, MF_BYCOMMAND), static_cast<UINT>(MF_BITMAP));
  HostFramebuffer shot;
  On(owner, [&](HWND, UINT msg, WPARAM wp, LPARAM, LRESULT*) {
    // Taken while the text item is the highlighted one, so the picture is drawn in its normal
    // state and keeps its plain red.
    if (msg == WM_MENUSELECT && wp == 1) HostHeadlessSurface(FindWindow("#32768", nullptr), &shot);
    return false;
  });
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  Tap(VK_RETURN);
  rec::Take();
  ASSERT_TRUE(TrackPopupMenu(m, 0, 50, 50, 0, owner, nullptr));
  Pump();
  auto commands = rec::Take({WM_COMMAND});
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, 2u);
  int reds = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) reds += (shot.At(x, y) & 0xFFFFFF) == 0xFF0000;
  }
  // The exact count of 120 shows the picture drawn once at its own size, neither cut nor
  // stretched.
  EXPECT_EQ(reds, 12 * 10);
  DestroyMenu(m);
  // Deleted by the test, after the menu that shows it is gone.
  DeleteObject(picture);
}

TEST_F(MenuTest, TheBarIsDrawnAgainWhereItsWindowMoves) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  ASSERT_TRUE(SetMenu(main, LoadMenu(nullptr, "TestBar")));
  // Forgets the bar's first painting, so that the run found below can only come from the move.
  Runs().clear();
  MoveWindow(main, 100, 150, 320, 220, TRUE);
  const Painted* file = RunWith(sj(u8"ファイル"));
  ASSERT_NE(file, nullptr);
  POINT origin{0, 0};
  ClientToScreen(main, &origin);
  EXPECT_LT(file->y, origin.y);
  EXPECT_GE(file->y, origin.y - GetSystemMetrics(SM_CYMENU));
  EXPECT_GE(file->x, origin.x);
}

// While a bar item's popup is open the item stays highlighted, even when the
// bar is drawn again for another reason (the window's activation changing as
// the popup appears on a real display).
TEST_F(MenuTest, TheOpenItemStaysHighlightedWhenTheBarIsDrawnAgain) {
  HWND main = Make("main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 10, 10, 300, 200);
  HMENU bar = LoadMenu(nullptr, "TestBar");
  ASSERT_TRUE(SetMenu(main, bar));
  Pump();
  const Painted* found = RunWith(sj(u8"表示"));
  ASSERT_NE(found, nullptr);
  // Where the item was drawn (its rectangle's corner; the record list
  // changes as the bar is drawn again, so the place is kept, not the record).
  const POINT text{found->x, found->y};
  POINT at{text.x + 2, text.y + 2};
  // CLR_INVALID stands for "not measured yet", so only the first popup to open takes the reading.
  COLORREF during = CLR_INVALID;
  On(main, [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT*) {
    if (msg == WM_INITMENUPOPUP && during == CLR_INVALID) {
      // Sent rather than posted, so the bar has been drawn again before the pixel is read on the
      // lines below.
      SendMessage(main, WM_NCACTIVATE, FALSE, 0);
      HDC screen = GetDC(nullptr);
      during = GetPixel(screen, text.x + 2, text.y + 2);
      ReleaseDC(nullptr, screen);
    }
    return false;
  });
  // The click and both Escapes are queued ahead of the pump. The click opens the popup, where the
  // handler takes its reading, and the Escapes then close the popup and the bar, so the pump can
  // return.
  HostHeadlessMouse(at.x, at.y);
  HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, true);
  HostHeadlessMouse(at.x, at.y, HostMouseButton::Left, false);
  Tap(VK_ESCAPE);
  Tap(VK_ESCAPE);
  Pump();
  EXPECT_EQ(during, GetSysColor(COLOR_HIGHLIGHT));
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetPixel(screen, text.x + 2, text.y + 2), GetSysColor(COLOR_BTNFACE));  // closed: plain again
  ReleaseDC(nullptr, screen);
}
