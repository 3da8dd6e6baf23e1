// The Button control as a child of a plain window and of a dialog: its kinds'
// keyboard codes, check states from clicks and messages, automatic radio
// groups, the mouse press taken back outside, owner-drawn buttons, and the
// drawn three-dimensional look.
#include "dialog_support.h"

#include "win16/host.h"
#include "win16/gdi.h"

#include <string>
#include <vector>

namespace {

using dlgtest::Fixture;

// Drives BUTTON windows with injected mouse input and window messages, then checks what the parent
// window was told and which pixels reached the headless surface. ParentProc and Remember append to
// three vectors at namespace scope, which SetUp empties so that no test sees another's records. A
// test creates its buttons through Make, acts through Click or SendMessage, and reads pixels
// through Frame, which paints whatever is pending first. Pixels are looked up on the parent's
// surface in its client coordinates, so a button made at (10, 10) has its corner at fb.At(10, 10).
struct Notified {
  int id;
  WORD code;
  HWND from;
};
std::vector<Notified> notified;
std::vector<DRAWITEMSTRUCT> drawItems;

LRESULT ParentProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND) {
    // The 16-bit packing: wParam is the control's id alone, and lParam holds the control's handle
    // in its low word and the notification code in its high word.
    notified.push_back(Notified{static_cast<int>(wp), HIWORD(lp), MAKE_HANDLE(HWND, LOWORD(lp))});
    return 0;
  }
  if (msg == WM_DRAWITEM) {
    const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lp);
    // Copied by value so that the tests can read the fields after the message has returned. The
    // hDC in the copy is meant for use only during the message.
    drawItems.push_back(*dis);
    // Plain red is what the owner-drawn test looks for on the surface. The brush is passed to
    // FillRect and never selected into the DC, so it can be deleted at once.
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dis->hDC, &dis->rcItem, red);
    DeleteObject(red);
    return TRUE;
  }
  return DefWindowProc(hwnd, msg, wp, lp);
}

struct Drawn {
  std::string text;
  COLORREF colour;
};
std::vector<Drawn> drawnTexts;
void Remember(const HostTextRecord& r) { drawnTexts.push_back(Drawn{std::string(r.bytes), r.text}); }

// A COLORREF keeps red in its low byte, a framebuffer pixel in bits 16 to 23: RGB(255, 0, 0) is
// 0x0000FF and becomes 0xFF0000.
uint32_t Pixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class Buttons : public Fixture {
 protected:
  void SetUp() override {
    Fixture::SetUp();
    notified.clear();
    drawItems.clear();
    drawnTexts.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = ParentProc;
    // A class background may be a system colour index plus one. The parent's ground is thus
    // button-face coloured, which the rounded-corner check of the raised button relies on.
    wc.hbrBackground = MAKE_HANDLE(HBRUSH, COLOR_BTNFACE + 1);
    wc.lpszClassName = "ButtonParent";
    ASSERT_NE(RegisterClass(&wc), 0);
    parent_ = CreateWindow("ButtonParent", "parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    previous_ = HostSetTextObserver(Remember);
  }
  void TearDown() override {
    // Put back before the base class tears down, so text drawn during that is no longer recorded
    // here.
    HostSetTextObserver(previous_);
    Fixture::TearDown();
  }
  // A child window's id travels in the menu parameter. With the default 60 by 24 size, Click's
  // default point (5, 5) lies inside the button and (200, 5) well outside.
  HWND Make(DWORD style, int id, const char* text = "&Go", int x = 10, int y = 10, int w = 60, int h = 24) {
    return CreateWindow("BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent_,
                        MAKE_HANDLE(HMENU, id), nullptr, nullptr);
  }
  // A left click at a client point of `button`, released at another one.
  void Click(HWND button, POINT down = {5, 5}, POINT up = {5, 5}) {
    ClientToScreen(button, &down);
    ClientToScreen(button, &up);
    HostHeadlessMouse(down.x, down.y, HostMouseButton::Left, true);
    // The press is pumped through before the pointer moves, so the button has already handled it
    // when the release comes from elsewhere.
    Pump(parent_);
    HostHeadlessMouse(up.x, up.y);
    HostHeadlessMouse(up.x, up.y, HostMouseButton::Left, false);
    Pump(parent_);
  }
  HostFramebuffer Frame() {
    UpdateWindow(parent_);
    HostFramebuffer fb;
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
    // framebuffer cannot do.
    EXPECT_TRUE(HostHeadlessSurface(parent_, &fb));
    return fb;
  }

  HWND parent_ = nullptr;
  HostTextObserver previous_ = nullptr;
};

// A dialog decides from these codes which button can become the default and which ones arrow keys
// check. A group box answers as static, so it is not taken for a button.
TEST_F(Buttons, EachKindAnswersTheDialogManagerWithItsCode) {
  struct Case {
    DWORD style;
    UINT code;
  };
  const Case cases[] = {
      {BS_PUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON}, {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_DEFPUSHBUTTON},
      {BS_CHECKBOX, DLGC_BUTTON},                          {BS_AUTOCHECKBOX, DLGC_BUTTON},
      {BS_3STATE, DLGC_BUTTON},                            {BS_AUTO3STATE, DLGC_BUTTON},
      {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},    {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON},
      {BS_GROUPBOX, DLGC_STATIC},                          {BS_OWNERDRAW, DLGC_BUTTON},
  };
  for (const Case& c : cases) {
    HWND b = Make(c.style, 1);
    EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), static_cast<LRESULT>(c.code)) << "style " << c.style;
    DestroyWindow(b);
  }
}

TEST_F(Buttons, ClicksAndBmSetCheckChangeTheCheckStateByKind) {
  struct Case {
    const char* name;
    DWORD style;
    std::vector<UINT> afterClicks;  // BM_GETCHECK after each click
    UINT setTwo;                    // BM_GETCHECK after BM_SETCHECK 2
  };
  // The auto 3-state box starts at 0, and four clicks take it through 1, 2, 0 and 1. The kinds
  // without "auto" stay at 0, as changing them is left to the parent.
  const Case cases[] = {
      {"check box", BS_CHECKBOX, {0, 0}, BST_CHECKED},
      {"auto check box", BS_AUTOCHECKBOX, {1, 0, 1}, BST_CHECKED},
      {"3-state", BS_3STATE, {0}, BST_INDETERMINATE},
      {"auto 3-state", BS_AUTO3STATE, {1, 2, 0, 1}, BST_INDETERMINATE},
      {"radio button", BS_RADIOBUTTON, {0}, BST_CHECKED},
      {"auto radio button", BS_AUTORADIOBUTTON, {1, 1}, BST_CHECKED},
      {"push button", BS_PUSHBUTTON, {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // WS_GROUP gives every button a group of its own, so an automatic radio button has no
    // neighbours to clear.
    HWND b = Make(c.style | WS_GROUP, 7);
    notified.clear();
    for (size_t i = 0; i < c.afterClicks.size(); ++i) {
      Click(b);
      EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.afterClicks[i])) << "click " << i;
    }
    // Every click tells the parent, whatever it did to the state.
    ASSERT_EQ(notified.size(), c.afterClicks.size());
    EXPECT_EQ(notified[0].id, 7);
    EXPECT_EQ(notified[0].code, BN_CLICKED);
    EXPECT_EQ(notified[0].from, b);
    // 2 is a state of its own only for the 3-state kinds. The two-state kinds take it as checked,
    // and a push button keeps no check state at all.
    SendMessage(b, BM_SETCHECK, 2, 0);
    EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), static_cast<LRESULT>(c.setTwo));
    DestroyWindow(b);
  }
}

TEST_F(Buttons, AnAutoRadioButtonClearsTheOthersOfItsGroupOnly) {
  HWND a = Make(BS_AUTORADIOBUTTON | WS_GROUP, 11, "a", 10, 10);
  HWND b = Make(BS_AUTORADIOBUTTON, 12, "b", 10, 40);
  HWND plain = Make(BS_RADIOBUTTON, 13, "c", 10, 70);
  // WS_GROUP starts a second group here, so the first one is made up of a, b and plain, in
  // creation order.
  HWND next = Make(BS_AUTORADIOBUTTON | WS_GROUP, 21, "d", 10, 100);
  SendMessage(a, BM_SETCHECK, 1, 0);
  SendMessage(plain, BM_SETCHECK, 1, 0);
  SendMessage(next, BM_SETCHECK, 1, 0);
  // Checking b must clear plain as well as a, although plain is not an automatic button itself.
  Click(b);
  EXPECT_EQ(SendMessage(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessage(plain, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessage(next, BM_GETCHECK, 0, 0), 1) << "another group is left alone";
}

TEST_F(Buttons, APressReleasedAwayFromTheButtonIsTakenBack) {
  HWND b = Make(BS_PUSHBUTTON, 5);
  POINT down{5, 5};
  ClientToScreen(b, &down);
  HostHeadlessMouse(down.x, down.y, HostMouseButton::Left, true);
  Pump(parent_);
  // BM_GETSTATE returns several flags in one value, so each is masked out by itself.
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_TRUE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_FOCUS);
  // The left button is still down from above. This release comes at x = 200, past the 60-pixel
  // width, and must raise the button without a BN_CLICKED.
  Click(b, POINT{5, 5}, POINT{200, 5});
  EXPECT_TRUE(notified.empty());
  EXPECT_FALSE(SendMessage(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // A full click afterwards gives exactly one notification, so the abandoned press has left
  // nothing behind.
  Click(b);
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].id, 5);
}

TEST_F(Buttons, AClickInsideAGroupBoxReachesTheButtonUnderIt) {
  // The group box comes first, so it lies above the buttons it frames.
  HWND group = Make(BS_GROUPBOX | WS_GROUP, 30, "g", 5, 5, 200, 100);
  HWND radio = Make(BS_AUTORADIOBUTTON | WS_GROUP, 31, "r", 20, 30, 100, 16);
  ASSERT_NE(group, nullptr);
  // The click lands at (25, 35) in the parent, a point that the group box covers too.
  Click(radio);
  EXPECT_EQ(SendMessage(radio, BM_GETCHECK, 0, 0), 1);
  ASSERT_EQ(notified.size(), 1u);
  EXPECT_EQ(notified[0].id, 31);
  // Elsewhere in the frame the click reaches the parent, never the frame.
  Click(group, POINT{150, 80}, POINT{150, 80});
  EXPECT_EQ(notified.size(), 1u);
  EXPECT_NE(GetFocus(), group);
}

TEST_F(Buttons, AnOwnerDrawnButtonIsDrawnByItsParentOnDrawItem) {
  HWND b = Make(BS_OWNERDRAW, 9, "", 30, 40, 40, 20);
  UpdateWindow(parent_);
  ASSERT_FALSE(drawItems.empty());
  DRAWITEMSTRUCT d = drawItems.back();
  EXPECT_EQ(d.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(d.CtlID, 9u);
  EXPECT_EQ(d.hwndItem, b);
  EXPECT_EQ(d.itemAction, static_cast<UINT>(ODA_DRAWENTIRE));
  EXPECT_EQ(d.itemState, 0u);
  // The rectangle is in the button's own client coordinates: its right and bottom equal the size
  // 40 by 20, although the button stands at (30, 40).
  EXPECT_EQ(d.rcItem.right, 40);
  EXPECT_EQ(d.rcItem.bottom, 20);
  HostFramebuffer fb = Frame();
  EXPECT_EQ(fb.At(35, 45), 0xFF0000u) << "the parent's drawing shows";

  SetFocus(b);
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  // Emptied after the state changes and before the update, so the entry read below shows both
  // flags together. It also means that the changes have to leave the repaint to UpdateWindow: a
  // drawing made at once would be lost here.
  drawItems.clear();
  UpdateWindow(parent_);
  ASSERT_FALSE(drawItems.empty());
  EXPECT_EQ(drawItems.back().itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EnableWindow(b, FALSE);
  drawItems.clear();
  UpdateWindow(parent_);
  ASSERT_FALSE(drawItems.empty());
  EXPECT_TRUE(drawItems.back().itemState & ODS_DISABLED);
}

TEST_F(Buttons, APushButtonIsDrawnRaisedWithARoundedBlackFrame) {
  Make(BS_PUSHBUTTON, 1, "&Go", 10, 10, 60, 24);
  Make(BS_DEFPUSHBUTTON, 2, "OK", 100, 10, 60, 24);
  HostFramebuffer fb = Frame();
  const uint32_t face = Pixel(GetSysColor(COLOR_BTNFACE)), frame = Pixel(GetSysColor(COLOR_WINDOWFRAME));
  const uint32_t light = Pixel(GetSysColor(COLOR_BTNHIGHLIGHT)), shadow = Pixel(GetSysColor(COLOR_BTNSHADOW));
  struct Spot {
    const char* what;
    int x, y;
    uint32_t colour;
  };
  // The first button covers columns 10 to 69 and rows 10 to 33, so its bottom frame is row 33 (10
  // + 24 - 1), with the two shadow rows 32 and 31 above it. The default button's frame takes
  // columns 100 and 101, which moves its light line to 102.
  const Spot spots[] = {
      {"corner shows the ground", 10, 10, face},   {"top edge", 30, 10, frame},
      {"left edge", 10, 20, frame},                {"bottom edge", 30, 33, frame},
      {"light inside the top", 30, 11, light},     {"light inside the left", 11, 20, light},
      {"shadow at the bottom", 30, 32, shadow},    {"second shadow row", 30, 31, shadow},
      {"shadow at the right", 68, 20, shadow},     {"face", 14, 14, face},
      {"default: a second frame line", 101, 20, frame}, {"default: light inside it", 102, 20, light},
  };
  for (const Spot& s : spots) EXPECT_EQ(fb.At(s.x, s.y), s.colour) << s.what;
}

TEST_F(Buttons, APressedButtonShowsItsShadowTopLeft) {
  HWND b = Make(BS_PUSHBUTTON, 1, "&Go", 10, 10, 60, 24);
  SendMessage(b, BM_SETSTATE, TRUE, 0);
  HostFramebuffer fb = Frame();
  // These are spots of the raised test: the two light ones turn to shadow, and the bottom shadow
  // turns to face.
  EXPECT_EQ(fb.At(30, 11), Pixel(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(fb.At(11, 20), Pixel(GetSysColor(COLOR_BTNSHADOW)));
  EXPECT_EQ(fb.At(30, 32), Pixel(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(Buttons, TheFocusMarkAndTheDisabledLabel) {
  HWND b = Make(BS_PUSHBUTTON, 1, "&Go", 10, 10, 60, 24);
  auto inkCount = [&] {
    HostFramebuffer fb = Frame();
    int n = 0;
    // The area starts four pixels inside the button on each side (columns 14 to 65, rows 14 to
    // 29), which leaves the outer frame and its edges out of the count.
    for (int y = 14; y < 30; ++y) {
      for (int x = 14; x < 66; ++x) n += fb.At(x, y) == Pixel(GetSysColor(COLOR_BTNTEXT));
    }
    return n;
  };
  int plain = inkCount();
  SetFocus(b);
  EXPECT_GT(inkCount(), plain + 10) << "a dotted mark around the label";
  drawnTexts.clear();
  EnableWindow(b, FALSE);
  UpdateWindow(parent_);
  ASSERT_FALSE(drawnTexts.empty());
  // The observer gets the label with its ampersand still in it.
  EXPECT_EQ(drawnTexts.back().text, "&Go");
  EXPECT_EQ(drawnTexts.back().colour, GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(Buttons, TheMnemonicIsUnderlined) {
  Make(BS_PUSHBUTTON, 1, "&Go", 10, 10, 60, 24);
  Make(BS_PUSHBUTTON, 2, "Go", 100, 10, 60, 24);
  HostFramebuffer fb = Frame();
  // Counts text-coloured pixels over the same area relative to each button. The labels differ only
  // in the ampersand, so extra ink must be the underline.
  auto ink = [&](int left) {
    int n = 0;
    for (int y = 12; y < 32; ++y) {
      for (int x = left + 3; x < left + 57; ++x) n += fb.At(x, y) == Pixel(GetSysColor(COLOR_BTNTEXT));
    }
    return n;
  };
  EXPECT_GT(ink(10), ink(100)) << "a line under the G";
}

TEST_F(Buttons, CheckBoxesShowACrossAndRadioButtonsADot) {
  HWND check = Make(BS_AUTOCHECKBOX, 1, "c", 10, 10, 80, 16);
  HWND radio = Make(BS_AUTORADIOBUTTON, 2, "r", 10, 40, 80, 16);
  HostFramebuffer before = Frame();
  // The box sits at the left, 12 pixels high, centred: rows 12..23 and 42..53.
  const uint32_t white = Pixel(GetSysColor(COLOR_WINDOW)), ink = Pixel(GetSysColor(COLOR_WINDOWFRAME));
  EXPECT_EQ(before.At(10, 12), ink) << "the box's frame";
  // Three pixels in from the box's left and top, so on its diagonal, where the cross will pass.
  // The spot below is six pixels in each way, the middle of the radio button's circle.
  EXPECT_EQ(before.At(13, 15), white);
  EXPECT_EQ(before.At(16, 48), white);
  SendMessage(check, BM_SETCHECK, 1, 0);
  SendMessage(radio, BM_SETCHECK, 1, 0);
  HostFramebuffer after = Frame();
  EXPECT_EQ(after.At(13, 15), ink) << "the cross";
  EXPECT_EQ(after.At(16, 48), ink) << "the dot";
}

TEST_F(Buttons, BmSetStyleTurnsAPushButtonIntoTheDefaultOne) {
  HWND b = Make(BS_PUSHBUTTON | WS_TABSTOP, 1);
  SendMessage(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  // The low four bits hold the button's kind. Only they may change: WS_TABSTOP, set at creation,
  // has to survive.
  EXPECT_EQ(GetWindowLong(b, GWL_STYLE) & 0x0F, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(GetWindowLong(b, GWL_STYLE) & WS_TABSTOP);
  EXPECT_EQ(SendMessage(b, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
  HostFramebuffer fb = Frame();
  // Column 11 is the light line of an ordinary push button, so frame colour there shows the second
  // frame line of the default one.
  EXPECT_EQ(fb.At(11, 20), Pixel(GetSysColor(COLOR_WINDOWFRAME)));
}

}  // namespace

// A group box draws only its frame and title: repainting it leaves what the
// controls inside it drew (here a red patch painted into the parent) alone.
TEST_F(Buttons, AGroupBoxRepaintedLeavesWhatLiesInsideItsFrame) {
  HWND group = Make(BS_GROUPBOX, 30, "g", 5, 5, 200, 100);
  // Paints everything pending now; otherwise a later paint of the parent could cover the red
  // patch.
  Frame();
  HDC dc = GetDC(parent_);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  RECT inside{60, 50, 90, 70};
  FillRect(dc, &inside, red);
  DeleteObject(red);
  ReleaseDC(parent_, dc);
  // Only the group box is invalidated, without erasing, and only it is updated. The surface is
  // then read directly, since Frame would update the parent.
  InvalidateRect(group, nullptr, FALSE);
  UpdateWindow(group);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(parent_, &fb));
  EXPECT_EQ(fb.At(70, 60), Pixel(RGB(255, 0, 0)));
  EXPECT_EQ(fb.At(5, 60), Pixel(GetSysColor(COLOR_BTNSHADOW)));  // the frame's left edge
}
