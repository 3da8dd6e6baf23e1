// The framework's library: window enumeration, popup tracking, the message
// box helpers, menu helpers and the small window helpers.
#include "probe.h"

#include "framework/w_enumw.h"

#include <cstring>

namespace {

using probe::Boxes;
using probe::Probe;

class Library : public probe::Fixture {};

// Turns each record into "class:text", so that whole lists can be compared in order and a failure
// prints readable names. Handles are left out.
std::vector<std::string> Classes(const WindowList& list) {
  std::vector<std::string> out;
  for (const WindowRecord& r : list) out.push_back(std::string(r.className) + ":" + r.text);
  return out;
}

TEST_F(Library, EnumerateWindowsKeepsExactClassMatchesInEnumerationOrder) {
  Probe a("a", nullptr, 0, "KovraMainWin"), b("b", nullptr, 0, "Other"), c("c", nullptr, 0, "KovraMainWin");
  // Titles go into the template before Create, so the windows have their text from the start.
  a.Template().title = "first";
  b.Template().title = "other";
  c.Template().title = "second";
  ASSERT_TRUE(a.Create() && b.Create() && c.Create());
  WindowList all;
  // A null parent means the top-level windows, and without a class name nothing is filtered out.
  ASSERT_TRUE(EnumerateWindows(nullptr, &all));
  WindowList expected;
  // Builds the reference list by giving the library's callback straight to EnumWindows, with the
  // list passed through the LPARAM.
  EnumWindows(APPENDWINDOWLIST, reinterpret_cast<LPARAM>(&expected));
  ASSERT_EQ(Classes(all), Classes(expected));
  WindowList mains;
  ASSERT_TRUE(EnumerateWindows(nullptr, &mains, "KovraMainWin"));
  std::vector<std::string> wanted;
  // Filtering the complete list by hand keeps its order, so the comparison below checks the
  // selection and the order together.
  for (const WindowRecord& r : all)
    if (std::strcmp(r.className, "KovraMainWin") == 0) wanted.push_back(std::string(r.className) + ":" + r.text);
  EXPECT_EQ(Classes(mains), wanted);
  EXPECT_EQ(mains.size(), 2u);
  EXPECT_EQ(mains[0].hwnd, c.Handle());  // the newest window is on top
}

TEST_F(Library, EnumerateWindowsComparesTheClassNameCaseSensitively) {
  Probe a("a", nullptr, 0, "KOVRAMAINWIN");
  ASSERT_TRUE(a.Create());
  WindowList list;
  // Windows itself ignores case when it looks up a class name, but this filter must not: the
  // window in capitals is left out here and found by the exact spelling below.
  ASSERT_TRUE(EnumerateWindows(nullptr, &list, "KovraMainWin"));
  EXPECT_TRUE(list.empty());
  ASSERT_TRUE(EnumerateWindows(nullptr, &list, "KOVRAMAINWIN"));
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(Library, EnumerateWindowsListsTheChildrenOfAParent) {
  Probe p("p"), c1("c1", &p, 1, "Kid"), c2("c2", &p, 2, "Kid");
  ASSERT_TRUE(p.Create() && c1.Create() && c2.Create());
  WindowList list;
  ASSERT_TRUE(EnumerateWindows(p.Handle(), &list, "Kid"));
  ASSERT_EQ(list.size(), 2u);
  // Both orders of the siblings are accepted, since this test is about which children are listed.
  EXPECT_TRUE((list[0].hwnd == c1.Handle() && list[1].hwnd == c2.Handle()) ||
              (list[0].hwnd == c2.Handle() && list[1].hwnd == c1.Handle()));
}

TEST_F(Library, EnumeratingIntoNoListIsAnAssertion) {
  // The call returns FALSE after the assertion box instead of writing through the null list.
  EXPECT_FALSE(EnumerateWindows(nullptr, nullptr));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_NE(Boxes()[0].text.find("in file W_ENUMW.CPP: \"WL\""), std::string::npos);
}

TEST_F(Library, TrackPopupAtReturnsTheChosenPopupCommand) {
  Probe owner("O");
  ASSERT_TRUE(owner.Create());
  ShowWindow(owner.Handle(), SW_SHOW);
  probe::Pump();
  // The first key down highlights the first item, so the number of VK_DOWN entries is the position
  // of the item chosen. The item with command 100 gives 0, the same answer as leaving the menu
  // with Escape.
  struct Row {
    std::vector<int> keys;
    UINT expected;
  } rows[] = {
      {{VK_DOWN, VK_RETURN}, 41188},
      {{VK_DOWN, VK_DOWN, VK_RETURN}, 41571},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 0},  // 100 is not a popup command
      {{VK_ESCAPE}, 0},
  };
  for (const Row& r : rows) {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, 41188, "one");
    AppendMenu(menu, MF_STRING, 41571, "two");
    AppendMenu(menu, MF_STRING, 100, "three");
    for (int vk : r.keys) {
      // The keys must be waiting before the menu opens, because TrackPopupAt does not return until
      // the menu is finished.
      HostHeadlessKey(vk, true);
      HostHeadlessKey(vk, false);
    }
    EXPECT_EQ(TrackPopupAt(menu, &owner, POINT{40, 40}), r.expected);
    WindowList subs;
    // The menu's messages go to a temporary child window of the owner. None may be left once the
    // call has returned, whether or not a command was chosen.
    EnumerateWindows(owner.Handle(), &subs, "CommMenuSubWin");
    EXPECT_TRUE(subs.empty());
    DestroyMenu(menu);
    // Clears what the menu left in the queue before the next row puts in its keys.
    probe::Pump();
  }
  // The owner lives on the stack and is not counted, so the expected number is 0 even while it
  // exists.
  EXPECT_EQ(app->globalCount, 0);  // the receiving window's object is gone
}

TEST_F(Library, MessageBoxHelpersCaptionAndIconTheirBoxes) {
  Probe w("W");
  ASSERT_TRUE(w.Create());
  ShowMessage("%d files", 3);
  ShowError("%s missing", "A.TXT");
  ShowNote("note %c", 'x');
  w.ShowMessage("m%d", 1);
  w.ShowError("e%d", 2);
  w.ShowInfo("i%d", 3);
  // The rows follow the order of the calls above. The free ShowNote uses the "Error!" caption with
  // the information icon, while the window's ShowInfo has a caption of its own.
  struct Row {
    const char* text;
    const char* caption;
    UINT icon;
  } rows[] = {
      {"3 files", "Message!", 0},
      {"A.TXT missing", "Error!", MB_ICONEXCLAMATION},
      {"note x", "Error!", MB_ICONINFORMATION},
      {"m1", "Message!", 0},
      {"e2", "Error!", MB_ICONEXCLAMATION},
      {"i3", "Information!", MB_ICONINFORMATION},
  };
  ASSERT_EQ(Boxes().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(Boxes()[i].text, rows[i].text);
    EXPECT_EQ(Boxes()[i].caption, rows[i].caption);
    EXPECT_EQ(Boxes()[i].type, MB_OK | rows[i].icon);
    EXPECT_EQ(Boxes()[i].owner, i < 3 ? nullptr : w.Handle());  // the window forms are owned
  }
}

TEST_F(Library, ABoxTextIsCutTo511Bytes) {
  std::string longText(600, 'x');
  // The long string comes in through %s, so the limit is shown to apply to the formatted result
  // and not to the format string.
  ShowMessage("%s", longText.c_str());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text.size(), 511u);
}

TEST_F(Library, MenuCommandsOfAWindowsMenu) {
  Probe w("W");
  ASSERT_TRUE(w.Create());
  HMENU bar = CreateMenu();
  HMENU popup = AppendNewPopup(bar, "&File");
  ASSERT_NE(popup, nullptr);
  AppendMenu(popup, MF_STRING, 300, "Item");
  // From here the menu belongs to the window and is destroyed with it, so the test does not
  // destroy it.
  SetMenu(w.Handle(), bar);
  // The call returns the state before the change, so the first graying still reports MF_ENABLED.
  // CheckMenuCommand below answers in the same way.
  EXPECT_EQ(EnableMenuCommand(&w, 300, FALSE), static_cast<int>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(bar, 300, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(CheckMenuCommand(&w, 300, MF_CHECKED), static_cast<int>(MF_UNCHECKED));
  EXPECT_EQ(GetMenuState(bar, 300, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  Probe menuless("M");
  // MF_ENABLED is 0, so a missing menu needs an answer of its own, -1.
  EXPECT_EQ(EnableMenuCommand(&menuless, 300, TRUE), -1);
}

TEST_F(Library, CheckBitmapsGoOnTheNamedItemOfAPopupWithin) {
  HMENU bar = CreateMenu();
  HMENU popup = AppendNewPopup(bar, "&View");
  AppendMenu(popup, MF_STRING | MF_CHECKED, 310, "Tree");
  // Without initial bits the picture's content is undefined, which does not matter because only
  // the handle is used.
  HBITMAP picture = CreateBitmap(8, 8, 1, 1, nullptr);
  struct Case {
    HMENU menu;
    UINT position, flags;
    BOOL expected;
  };
  // The popup has a single item at position 0, so position 1 fails, and no item carries the
  // command 311.
  const Case cases[] = {
      {bar, 310, MF_BYCOMMAND, TRUE},     // found in the popup under the bar
      {popup, 0, MF_BYPOSITION, TRUE},
      {popup, 1, MF_BYPOSITION, FALSE},
      {bar, 311, MF_BYCOMMAND, FALSE},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetCheckBitmaps(c.menu, c.position, c.flags, nullptr, picture), c.expected) << c.position;
  }
  EXPECT_EQ(GetMenuState(bar, 310, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED))
      << "the item keeps its state";
  // Destroying the bar takes the attached popup with it, but not the bitmap, which the test has to
  // delete itself.
  DestroyMenu(bar);
  DeleteObject(picture);
}

TEST_F(Library, NormalizeRectSwapsReversedEdges) {
  // The two directions are corrected independently: the second row swaps left and right, the third
  // top and bottom, the last both.
  struct Row {
    RECT in, out;
  } rows[] = {
      {{1, 2, 3, 4}, {1, 2, 3, 4}},
      {{3, 2, 1, 4}, {1, 2, 3, 4}},
      {{1, 4, 3, 2}, {1, 2, 3, 4}},
      {{3, 4, 1, 2}, {1, 2, 3, 4}},
  };
  // Not a const reference, because NormalizeRect changes the row's input in place.
  for (Row& r : rows) {
    NormalizeRect(&r.in);
    EXPECT_EQ(std::memcmp(&r.in, &r.out, sizeof(RECT)), 0);
  }
}

TEST_F(Library, TextExtentInCharactersCountsTheLongestLineAndTheLines) {
  // Right is left plus the longest line, and bottom is top plus the number of lines. From 10,20
  // the text "ab\nabcde\nx" gives 10 + 5 = 15 and 20 + 3 = 23. Empty text counts as one line, and
  // a final newline opens another.
  struct Row {
    const char* text;
    int right, bottom;
  } rows[] = {
      {"", 10, 21},
      {"abc", 13, 21},
      {"ab\nabcde\nx", 15, 23},
      {"abc\n", 13, 22},
  };
  for (const Row& r : rows) {
    // Right and bottom start at 0, so the expected values show that both are computed from left
    // and top.
    RECT rect{10, 20, 0, 0};
    TextExtentInCharacters(&rect, r.text);
    EXPECT_EQ(rect.right, r.right) << r.text;
    EXPECT_EQ(rect.bottom, r.bottom) << r.text;
  }
}

TEST_F(Library, WindowHelpers) {
  EXPECT_EQ(WindowsVersion(), 310);
  // Without a window the helper answers with the whole screen.
  RECT screen = ClientRect(nullptr);
  EXPECT_EQ(screen.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(screen.bottom, GetSystemMetrics(SM_CYSCREEN));
  Probe w("W");
  ASSERT_TRUE(w.Create());
  RECT client = ClientRect(&w);
  RECT expected;
  GetClientRect(w.Handle(), &expected);
  EXPECT_EQ(std::memcmp(&client, &expected, sizeof client), 0);
  ConfineCursor(&w);
  RECT clip;
  GetClipCursor(&clip);
  POINT origin{0, 0};
  // The clip rectangle is in screen coordinates, so the client origin is converted before the two
  // are compared.
  ClientToScreen(w.Handle(), &origin);
  EXPECT_EQ(clip.left, origin.x);
  EXPECT_EQ(clip.bottom - clip.top, expected.bottom);
  // Passing no window lifts the limit again. The clip applies to the whole desktop, so leaving it
  // set would reach into later tests.
  ConfineCursor(nullptr);
  GetClipCursor(&clip);
  EXPECT_EQ(clip.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_TRUE(CreateCaretFor(&w, nullptr));
  // ShowCaret succeeds only when the given window owns the caret, which confirms that the helper
  // created it for this one.
  EXPECT_TRUE(ShowCaret(w.Handle()));
  DestroyCaret();
}

}  // namespace
