// The ComboBox control: the drop-down's real EDIT child (id 1001) and its
// limit, opening and closing the list by F4, Alt+Down and the arrow button,
// choices going into the edit, the extended UI and the question it asks
// through the window, and the drop-down list's typed first letter.
#include "support/sandbox.h"
#include "user_recorder.h"

#include "win16/combobox.h"
#include "win16/dialog.h"
#include "win16/edit.h"
#include "win16/gdi.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Each test builds a combo box under one top-level window, drives it with headless keys and mouse
// presses, then compares its text, its dropped state and the notifications its parent got. Combo()
// throws away whatever was recorded while the control was built, and Codes() takes what has come
// in since. A Codes() call whose result is ignored is therefore a reset, so that the next check
// sees just its own step.
class ComboBoxTest : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
  }
  // The items are added without CBS_SORT, so an item's index is its place in `items`: alpha is 0,
  // beta 1 and gamma 2, which the tests rely on. The control id 300 is the one Codes() expects
  // back.
  HWND Combo(DWORD kind, std::vector<std::string> items = {"alpha", "beta", "gamma"}) {
    HWND cb = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | kind | CBS_AUTOHSCROLL, 20, 30, 160, 120, top,
                           MAKE_HANDLE(HMENU, 300), nullptr, nullptr);
    for (const std::string& s : items) SendMessage(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str()));
    Pump();
    rec::Take();
    return cb;
  }
  static std::string Text(HWND w) {
    char buf[256] = "";
    GetWindowText(w, buf, sizeof buf);
    return buf;
  }
  // Alt goes down before the key and comes up after it, as a user holds it, and the messages are
  // pumped once the whole chord has been sent.
  static void Key(int vk, bool alt = false) {
    if (alt) HostHeadlessKey(VK_MENU, true);
    HostHeadlessKey(vk, true);
    HostHeadlessKey(vk, false);
    if (alt) HostHeadlessKey(VK_MENU, false);
    Pump();
  }
  // Takes screen coordinates, not the combo box's own, so that a test can also press outside the
  // control.
  static void ClickScreen(int x, int y) {
    HostHeadlessMouse(x, y, HostMouseButton::Left, true);
    HostHeadlessMouse(x, y, HostMouseButton::Left, false);
    Pump();
  }
  // The CBN_* codes the parent heard since the last call.
  static std::vector<int> Codes(HWND cb) {
    std::vector<int> out;
    // WM_COMMAND has its 16-bit packing here: the control id in wParam, the window handle in the
    // low word of lParam and the code in the high word.
    for (const rec::Logged& l : rec::Take({WM_COMMAND})) {
      EXPECT_EQ(l.wParam, 300u);
      EXPECT_EQ(LOWORD(l.lParam), HANDLE_VALUE(cb));
      // The cast to short keeps negative codes negative: a high word of 0xFFFF becomes -1, not
      // 65535.
      out.push_back(static_cast<short>(HIWORD(l.lParam)));
    }
    return out;
  }
  static bool Dropped(HWND cb) { return SendMessage(cb, CB_GETDROPPEDSTATE, 0, 0) != 0; }
  HWND top = nullptr;
};

// A window procedure is a plain function and can't capture, so the count and the procedure to
// forward to live at namespace level. The test sets both before it sends keys.
int extendedAsked = 0;
WNDPROC comboBefore = nullptr;
// Counts the question and still passes it on, so the combo box behaves as it would without the
// subclass.
LRESULT CountingCombo(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == CB_GETEXTENDEDUI) ++extendedAsked;
  return CallWindowProc(comboBefore, h, m, wp, lp);
}

}  // namespace

TEST_F(ComboBoxTest, ADropDownHasARealEditChildThatTakesTheLimit) {
  HWND cb = Combo(CBS_DROPDOWN);
  HWND edit = GetDlgItem(cb, 1001);
  ASSERT_NE(edit, nullptr);
  char cls[16];
  GetClassName(edit, cls, sizeof cls);
  EXPECT_STREQ(cls, "EDIT");
  RECT r;
  GetWindowRect(cb, &r);
  EXPECT_LT(r.bottom - r.top, 40);  // the window is the field; the list drops outside it
  // The limit binds typing, not text set by the program: the 16 characters set next go in whole
  // although the limit is 5.
  SendMessage(cb, CB_LIMITTEXT, 5, 0);
  SetWindowText(cb, "longer than five");
  EXPECT_EQ(Text(cb), "longer than five");
  SetFocus(cb);
  // The focus given to the combo box is handed on to its edit child.
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), MAKELONG(0, 16));  // all selected on focus
  // The typed text replaces the selection. In Shift-JIS "ab" takes two bytes and 表 two more, which
  // makes 4. 示 would make 6, over the limit of 5, so it is dropped whole and no lone lead byte is
  // left behind.
  HostHeadlessChars(sj(u8"ab表示"));
  Pump();
  EXPECT_EQ(Text(cb), sj(u8"ab表"));
  std::vector<int> codes = Codes(cb);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_EDITCHANGE), codes.end());
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_SETFOCUS), codes.end());
  // Subclassing the edit reaches every key it gets.
  SendMessage(cb, CB_SETEDITSEL, 0, MAKELONG(1, 2));
  // The low word is the start of the selection and the high word its end.
  EXPECT_EQ(SendMessage(cb, CB_GETEDITSEL, 0, 0), MAKELONG(1, 2));
}

TEST_F(ComboBoxTest, TheListOpensAndClosesByF4AltArrowsAndTheButton) {
  HWND cb = Combo(CBS_DROPDOWN);
  SetFocus(cb);
  Pump();
  // Drops the notifications caused by taking the focus.
  Codes(cb);
  RECT r;
  GetWindowRect(cb, &r);
  // The steps form a chain: each starts from the open or closed state the one before left, so they
  // can't be reordered freely. The Esc and WM_CANCELMODE steps open the list themselves and
  // discard those codes, so that the CBN_CLOSEUP found belongs to the closing.
  struct Step {
    const char* what;
    std::function<void()> act;
    bool dropped;
    int code;
  } steps[] = {
      {"F4 opens", [] { Key(VK_F4); }, true, CBN_DROPDOWN},
      {"F4 closes", [] { Key(VK_F4); }, false, CBN_CLOSEUP},
      {"Alt+Down opens", [] { Key(VK_DOWN, true); }, true, CBN_DROPDOWN},
      {"Alt+Up closes", [] { Key(VK_UP, true); }, false, CBN_CLOSEUP},
      {"the arrow button opens", [&] { ClickScreen(r.right - 8, r.top + 8); }, true, CBN_DROPDOWN},
      {"the arrow button closes", [&] { ClickScreen(r.right - 8, r.top + 8); }, false, CBN_CLOSEUP},
      {"CB_SHOWDROPDOWN opens", [&] { SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0); }, true, CBN_DROPDOWN},
      {"a press outside the list closes", [] { ClickScreen(390, 290); }, false, CBN_CLOSEUP},
      {"Esc closes an open list", [&] { Key(VK_F4); Codes(cb); Key(VK_ESCAPE); }, false, CBN_CLOSEUP},
      {"WM_CANCELMODE closes it", [&] { Key(VK_F4); Codes(cb); SendMessage(cb, WM_CANCELMODE, 0, 0); }, false,
       CBN_CLOSEUP},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Dropped(cb), s.dropped);
    std::vector<int> codes = Codes(cb);
    EXPECT_NE(std::find(codes.begin(), codes.end(), s.code), codes.end());
  }
}

TEST_F(ComboBoxTest, ChoicesFromTheListGoIntoTheEditWithoutAnEditChange) {
  HWND cb = Combo(CBS_DROPDOWN);
  SetFocus(cb);
  Key(VK_F4);
  Codes(cb);
  // With nothing selected the first Down takes alpha (0) and the second beta (1), hence two
  // CBN_SELCHANGE codes below.
  Key(VK_DOWN);
  Key(VK_DOWN);
  EXPECT_EQ(Text(cb), "beta");
  EXPECT_EQ(Codes(cb), (std::vector<int>{CBN_SELCHANGE, CBN_SELCHANGE}));
  // Return closes the list and keeps the selection the arrows made.
  Key(VK_RETURN);
  EXPECT_FALSE(Dropped(cb));
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), 1);
  // A click on an item of the open list takes it and closes the list.
  Key(VK_F4);
  RECT list;
  SendMessage(cb, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&list));
  RECT field;
  GetWindowRect(cb, &field);
  int item = static_cast<int>(SendMessage(cb, CB_GETITEMHEIGHT, 0, 0));
  // The list starts right under the field. The 1 skips its border, two item heights skip alpha and
  // beta, and half a height lands in the middle of gamma. With 16-pixel items that is 1 + 32 + 8 =
  // 41 pixels below the field.
  ClickScreen(field.left + 20, field.bottom + 1 + 2 * item + item / 2);
  EXPECT_FALSE(Dropped(cb));
  EXPECT_EQ(Text(cb), "gamma");
  SendMessage(cb, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(Text(cb), "alpha");
  // Index -1 clears the selection and empties the edit with it.
  SendMessage(cb, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  EXPECT_EQ(Text(cb), "");
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);
  std::vector<int> codes = Codes(cb);
  // These codes cover the click on gamma and both CB_SETCURSEL calls, all of which changed the
  // edit's text without reporting CBN_EDITCHANGE.
  EXPECT_EQ(std::count(codes.begin(), codes.end(), CBN_EDITCHANGE), 0);
  SendMessage(cb, CB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessage(cb, CB_GETCOUNT, 0, 0), 0);
}

TEST_F(ComboBoxTest, DownStepsTheSelectionUnlessTheExtendedUiAsksItToOpenTheList) {
  HWND cb = Combo(CBS_DROPDOWN);
  // SetWindowLong returns the procedure it replaces, which CountingCombo needs for forwarding.
  comboBefore = reinterpret_cast<WNDPROC>(SetWindowLong(cb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(CountingCombo)));
  extendedAsked = 0;
  SetFocus(cb);
  Key(VK_DOWN);
  EXPECT_FALSE(Dropped(cb));
  EXPECT_EQ(Text(cb), "alpha");
  EXPECT_EQ(extendedAsked, 1);  // asked through the window, so a subclass sees it
  EXPECT_EQ(SendMessage(cb, CB_SETEXTENDEDUI, TRUE, 0), CB_OKAY);
  // This question goes through the subclass too and would be counted, so extendedAsked has to be
  // checked before it.
  EXPECT_TRUE(SendMessage(cb, CB_GETEXTENDEDUI, 0, 0));
  Key(VK_DOWN);
  EXPECT_TRUE(Dropped(cb));
  // The Down that opened the list did not also move the selection.
  EXPECT_EQ(Text(cb), "alpha");
  Key(VK_DOWN);  // in the open list Down moves the selection
  EXPECT_EQ(Text(cb), "beta");
  Key(VK_F4);
  EXPECT_FALSE(Dropped(cb));
}

TEST_F(ComboBoxTest, ADropDownListShowsItsChoiceAndATypedLetterPicksTheNextItem) {
  HWND cb = Combo(CBS_DROPDOWNLIST, {"Apple", "avocado", "banana", sj(u8"日本"), sj(u8"表")});
  // A drop-down list has no edit child, so the combo box keeps the focus and handles the typed
  // letters itself.
  EXPECT_EQ(GetDlgItem(cb, 1001), nullptr);
  SetFocus(cb);
  EXPECT_EQ(GetFocus(), cb);
  Codes(cb);
  // The search starts after the current item, ignores case and wraps round. "a" gives Apple (0),
  // then avocado (1), then Apple again past the end. 表 is matched as one two-byte character at
  // index 4, and "b" wraps from there to banana (2).
  struct Step {
    std::string typed;
    std::string shown;
  } steps[] = {{"a", "Apple"}, {"a", "avocado"}, {"a", "Apple"}, {sj(u8"表"), sj(u8"表")}, {"b", "banana"}};
  for (const Step& s : steps) {
    HostHeadlessChars(s.typed);
    Pump();
    EXPECT_EQ(Text(cb), s.shown);
  }
  EXPECT_EQ(Codes(cb), std::vector<int>(5, CBN_SELCHANGE));
  EXPECT_EQ(SetWindowText(cb, "banana"), TRUE);
  // The text can only be that of an item, so a string that matches none is refused with CB_ERR.
  EXPECT_EQ(SendMessage(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("none such")), CB_ERR);
  // There is no edit for a limit to apply to.
  EXPECT_EQ(SendMessage(cb, CB_LIMITTEXT, 3, 0), CB_ERR);
  // A press anywhere on the field opens the list.
  RECT r;
  GetWindowRect(cb, &r);
  ClickScreen(r.left + 10, r.top + 5);
  EXPECT_TRUE(Dropped(cb));
  // Losing the focus closes the open list as well as sending CBN_KILLFOCUS.
  SetFocus(top);
  EXPECT_FALSE(Dropped(cb));
  std::vector<int> codes = Codes(cb);
  EXPECT_NE(std::find(codes.begin(), codes.end(), CBN_KILLFOCUS), codes.end());
}

TEST_F(ComboBoxTest, TheFieldIsFramedWithARaisedArrowButtonAtItsRightEnd) {
  HWND cb = Combo(CBS_DROPDOWNLIST);
  SendMessage(cb, CB_SETCURSEL, 1, 0);
  // Paints at once, so that the pixels are there before the surface is read.
  UpdateWindow(cb);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  RECT r;
  GetWindowRect(cb, &r);
  // A framebuffer pixel is 0xRRGGBB while a COLORREF holds red in its lowest byte, so the channels
  // are swapped: RGB(1, 2, 3) becomes 0x010203.
  auto rgb = [](COLORREF k) -> uint32_t { return (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k); };
  int mid = (r.top + r.bottom) / 2;
  EXPECT_EQ(fb.At(r.left, mid), rgb(GetSysColor(COLOR_WINDOWFRAME)));
  // The button begins 17 pixels from the right edge. This point is just inside its raised border
  // and clear of the arrow, which is looked for 8 pixels in at mid-height.
  EXPECT_EQ(fb.At(r.right - 17 + 2, r.top + 3), rgb(GetSysColor(COLOR_BTNFACE)));
  EXPECT_EQ(fb.At(r.right - 17 + 8, mid), rgb(GetSysColor(COLOR_BTNTEXT)));  // the arrow
  bool text = false;
  // Where the glyphs fall depends on the font, so one pixel in the text colour is enough. The scan
  // stays 2 pixels inside the field to keep the frame out of it.
  for (int x = r.left + 2; x < r.left + 60 && !text; ++x) {
    for (int y = r.top + 2; y < r.bottom - 2 && !text; ++y) text = fb.At(x, y) == rgb(GetSysColor(COLOR_WINDOWTEXT));
  }
  EXPECT_TRUE(text);
}

namespace {
WNDPROC greedyBefore = nullptr;
// Answers on behalf of the combo box, not the edit, to show that the edit takes its parent's
// answer into account.
LRESULT GreedyCombo(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  return CallWindowProc(greedyBefore, h, m, wp, lp);
}
}  // namespace

TEST_F(ComboBoxTest, TheEditWantsEveryKeyWhileTheListIsOpenOrWhenItsComboBoxAsksForThem) {
  HWND cb = Combo(CBS_DROPDOWN);
  HWND edit = GetDlgItem(cb, 1001);
  EXPECT_EQ(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
  SendMessage(cb, CB_SHOWDROPDOWN, TRUE, 0);
  EXPECT_NE(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
  // The list is closed before the subclass goes in, so the flag seen next can only come from the
  // combo box's answer.
  SendMessage(cb, CB_SHOWDROPDOWN, FALSE, 0);
  greedyBefore = reinterpret_cast<WNDPROC>(SetWindowLong(cb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GreedyCombo)));
  EXPECT_NE(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS, 0);
  // The combo box's answer is added to the edit's own flags: GreedyCombo returns DLGC_WANTALLKEYS
  // alone, yet DLGC_HASSETSEL is still there.
  EXPECT_NE(SendMessage(edit, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL, 0);
}

namespace {
// A combo class of the kind a program builds: asked for its extended UI it
// opens its list itself, unless the list is open or Alt is held.
WNDPROC openingBefore = nullptr;
LRESULT OpeningCombo(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == CB_GETEXTENDEDUI) {
    // GetKeyState is negative while a key is down. With the list open or Alt held the subclass
    // does nothing, which leaves closing and Alt+Down to the combo box.
    if (SendMessage(h, CB_GETDROPPEDSTATE, 0, 0) || GetKeyState(VK_MENU) < 0) return FALSE;
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    SendMessage(h, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    // FALSE says the extended UI is off, although the list has just been opened. The combo box
    // must then carry on without closing it.
    return FALSE;
  }
  return CallWindowProc(openingBefore, h, m, wp, lp);
}
}  // namespace

TEST_F(ComboBoxTest, ASubclassThatOpensTheListWhenAskedIsLeftWithItOpen) {
  HWND cb = Combo(CBS_DROPDOWN);
  openingBefore = reinterpret_cast<WNDPROC>(SetWindowLong(cb, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(OpeningCombo)));
  // Starts from a real selection, so that CB_ERR at the end shows it was cleared on the way.
  SendMessage(cb, CB_SETCURSEL, 1, 0);
  SetFocus(cb);
  // Again a chain, each step starting from the state the last one left. F4 on the closed list must
  // end with it open: if the subclass opened it and F4 then toggled it, it would end closed.
  struct Step {
    const char* what;
    int vk;
    bool alt;
    bool dropped;
  } steps[] = {
      {"Down opens it through the subclass", VK_DOWN, false, true},
      {"F4 closes the open list", VK_F4, false, false},
      {"F4 on a closed list opens it once", VK_F4, false, true},
      {"Alt+Up closes it", VK_UP, true, false},
      {"Alt+Down opens it by itself", VK_DOWN, true, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Key(s.vk, s.alt);
    EXPECT_EQ(Dropped(cb), s.dropped);
  }
  EXPECT_EQ(SendMessage(cb, CB_GETCURSEL, 0, 0), CB_ERR);  // the subclass cleared the selection
}

// WS_VSCROLL on a combo box is its list's: the field itself keeps its whole
// width and shows no scroll bar.
TEST_F(ComboBoxTest, AScrollBarStyleGoesToTheListNotTheField) {
  HWND cb = Combo(CBS_DROPDOWNLIST | WS_VSCROLL);
  EXPECT_EQ(GetWindowLong(cb, GWL_STYLE) & WS_VSCROLL, 0);
  RECT window, client;
  GetWindowRect(cb, &window);
  GetClientRect(cb, &client);
  // A client area starts at 0, so client.right is its width. Being equal to the window's width, it
  // leaves no room for a scroll bar.
  EXPECT_EQ(client.right, window.right - window.left);
}
