// The tool bar on the headless display: pictures advancing with real
// buttons only, a press released over its button posting the command, a
// press dragged off and back posting nothing, the pressed look, the tip
// after the pointer rests (on the layer's test clock).
#include "app/tool_bar.h"

#include "base/face_bitmap.h"
#include "framework/w_tip_help.h"

#include "framework/w_app.h"
#include "win16/host.h"
#include "win16/win16.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Drives a real ToolBarWin inside a popup parent. Mouse sends a message straight to the bar and
// then empties the queue, so a command the bar posts arrives at ParentWin::Dispatch, which records
// it in the list the tests read. Looks are checked by painting the bar into a memory bitmap and
// comparing its pixels with the picture strip. Tips are checked by moving the test clock, pumping
// so that due timers are handled, and then searching for the tip window.
struct Posted {
  UINT id;
  LPARAM lParam;
};

class ParentWin : public W_Win {
 public:
  ParentWin() : W_Win("ToolBarTestParent") {
    create_.style = WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN;
    create_.right = 800;
    create_.bottom = 100;
  }
  LRESULT Dispatch(MessageRecord& r) override {
    // Only recorded here; the message still goes on to the base class like any other.
    if (r.message == WM_COMMAND) posted.push_back(Posted{static_cast<UINT>(r.wParam), r.lParam});
    return W_Win::Dispatch(r);
  }
  std::vector<Posted> posted;
};

class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    app_ = std::make_unique<W_App>();
    parent_ = std::make_unique<ParentWin>();
    ASSERT_TRUE(parent_->Create());
    bar_ = std::make_unique<ToolBarWin>(parent_.get(), 513, "ToolBarBmp", "ToolBarMask");
    ASSERT_TRUE(bar_->Create());
    MoveWindow(bar_->Handle(), 0, 0, 800, 31, TRUE);
    bar_->FillStandard(true);
    UpdateWindow(bar_->Handle());
  }
  // Takes things down in the reverse order of SetUp: the bar was given a raw pointer to the
  // parent, and both windows were made while the application object existed.
  void TearDown() override {
    bar_->Destroy();
    bar_.reset();
    parent_->Destroy();
    parent_.reset();
    app_.reset();
    HostResetWindowSystem();
  }
  // The message goes directly to the bar without any hit test by the window system, so x may lie
  // outside every button. The default y of 15 is inside the buttons, which span 2 to 28.
  void Mouse(UINT message, int x, int y = 15) {
    SendMessage(bar_->Handle(), message, 0, MAKELONG(x, y));
    Pump();
  }
  // Returns as soon as the queue is empty instead of waiting, so a test can look at the results of
  // posted messages and due timers right after it.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  std::vector<UINT> Commands() const {
    std::vector<UINT> out;
    for (const Posted& p : parent_->posted) out.push_back(p.id);
    return out;
  }
  // The middle of entry `index` (0-based).
  int Middle(int index) const { return (bar_->Button(index).left + bar_->Button(index).right) / 2; }

  std::unique_ptr<W_App> app_;
  std::unique_ptr<ParentWin> parent_;
  std::unique_ptr<ToolBarWin> bar_;
};

TEST_F(ToolBarTest, PicturesAndPlacesAdvanceOnlyWithRealButtons) {
  ASSERT_EQ(bar_->Count(), 28);
  // A picture's x is 20 times the number of real buttons before it. Copy is entry 5, but only
  // entries 0, 1 and 2 are real, so it is at 60. Places advance by width plus one pixel: buttons
  // are 26 wide and start at 26, 53 and 80, the 8-wide separators start at 107 and 116, and copy
  // starts at 125.
  const struct {
    int index;       // the entry, 0-based
    uint16_t command;
    int pictureX;    // -1 for a separator
    int left, right;
  } cases[] = {
      {0, 47872, 0, 26, 52},       // the launcher, first
      {2, 47365, 40, 80, 106},     // quit, third real button
      {3, 0, -1, 107, 115},        // two separators
      {4, 0, -1, 116, 124},
      {5, 46080, 60, 125, 151},    // copy: the fourth real button's picture at 60
      {6, 46085, 80, 152, 178},
      {27, 48384, 380, 0, 0},      // help, the twentieth picture
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bar_->Button(c.index).command, c.command) << c.index;
    EXPECT_EQ(bar_->PictureX(c.index), c.pictureX) << c.index;
    // A right edge of 0 in the table means that the place is not checked, as for help.
    if (c.right) {
      EXPECT_EQ(bar_->Button(c.index).left, c.left) << c.index;
      EXPECT_EQ(bar_->Button(c.index).right, c.right) << c.index;
    }
  }
  // 26 high, centred in the 31-pixel bar.
  EXPECT_EQ(bar_->Button(5).top, 2);
  EXPECT_EQ(bar_->Button(5).bottom, 28);
  // "ﾌｧｲﾙ ｺﾋﾟｰ"
  EXPECT_STREQ(bar_->Button(5).tip, "\xCC\xA7\xB2\xD9 \xBA\xCB\xDF\xB0");
}

TEST_F(ToolBarTest, AReleaseOverThePressedButtonPostsItsCommandAndNothingElseDoes) {
  // With the places above, copy is (125 + 151) / 2 = 138, move is 165 and gap is 111, in the
  // middle of the first separator.
  const int copy = Middle(5), move = Middle(6), gap = Middle(3);
  // Leaving the pressed button ends the press for good, so coming back and releasing there posts
  // nothing. "released over another" has no move in between, which means that the release has to
  // check its own position too.
  const struct {
    const char* what;
    std::vector<std::pair<UINT, int>> steps;  // message, x
    std::vector<UINT> posted;
  } cases[] = {
      {"click", {{WM_LBUTTONDOWN, copy}, {WM_LBUTTONUP, copy}}, {46080}},
      {"move inside the button", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, copy + 3}, {WM_LBUTTONUP, copy + 3}}, {46080}},
      {"dragged off", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, move}, {WM_LBUTTONUP, move}}, {}},
      {"dragged off and back", {{WM_LBUTTONDOWN, copy}, {WM_MOUSEMOVE, move}, {WM_MOUSEMOVE, copy}, {WM_LBUTTONUP, copy}}, {}},
      {"released over another", {{WM_LBUTTONDOWN, copy}, {WM_LBUTTONUP, move}}, {}},
      {"separator", {{WM_LBUTTONDOWN, gap}, {WM_LBUTTONUP, gap}}, {}},
      {"left of the first", {{WM_LBUTTONDOWN, 5}, {WM_LBUTTONUP, 5}}, {}},
      {"up with nobody pressing", {{WM_LBUTTONUP, copy}}, {}},
  };
  for (const auto& c : cases) {
    parent_->posted.clear();
    for (const auto& [message, x] : c.steps) Mouse(message, x);
    EXPECT_EQ(Commands(), c.posted) << c.what;
    // The rows share one bar, so each of them must end with nothing pressed or the next one would
    // start from a wrong state.
    EXPECT_EQ(bar_->Pressed(), 0) << c.what;
  }
  Mouse(WM_LBUTTONDOWN, copy);
  Mouse(WM_LBUTTONUP, copy);
  ASSERT_FALSE(parent_->posted.empty());
  // The low word of lParam carries the parent's window handle. Only 16 bits fit there, so the
  // expected handle is cut to a WORD as well.
  EXPECT_EQ(LOWORD(parent_->posted.back().lParam), static_cast<WORD>(HANDLE_VALUE(parent_->Handle())));
}

// The bar painted into a memory bitmap of the bar's size.
class Painted {
 public:
  explicit Painted(ToolBarWin& bar) {
    HDC screen = GetDC(nullptr);
    // Made compatible with the screen and not with the new memory DC, whose initial bitmap is
    // monochrome and would give a monochrome copy.
    bitmap_ = CreateCompatibleBitmap(screen, 800, 31);
    ReleaseDC(nullptr, screen);
    dc = CreateCompatibleDC(nullptr);
    old_ = SelectObject(dc, bitmap_);
    bar.Draw(dc, 800, 31);
  }
  ~Painted() {
    // The bitmap has to be deselected before it is deleted, since GDI does not delete a bitmap
    // that is still selected into a DC.
    SelectObject(dc, old_);
    DeleteDC(dc);
    DeleteObject(bitmap_);
  }
  HDC dc = nullptr;

 private:
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// How many of the 20x20 pixels at (x, y) of `dc` differ from the strip's
// picture at `stripX`.
int Differences(HDC dc, int x, int y, int stripX) {
  // Composes the strip from the same two resources the bar was given, so the comparison covers the
  // mask and the face colour too. The caller owns the bitmap and deletes it below.
  HBITMAP strip = ComposeOnFace("ToolBarBmp", "ToolBarMask", nullptr, nullptr);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ prior = SelectObject(source, strip);
  int differ = 0;
  for (int dy = 0; dy < 20; ++dy) {
    // The strip is one row of pictures, so only its x selects a picture. A result of 0 means that
    // exactly this picture is at (x, y).
    for (int dx = 0; dx < 20; ++dx) differ += GetPixel(dc, x + dx, y + dy) != GetPixel(source, stripX + dx, dy);
  }
  SelectObject(source, prior);
  DeleteDC(source);
  DeleteObject(strip);
  return differ;
}

TEST_F(ToolBarTest, TheFourthRealButtonShowsTheFourthPictureRaisedAndPressed) {
  const ToolBarButton& b = bar_->Button(5);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  // A 20-pixel picture in a 26-pixel button has a margin of (26 - 20) / 2 = 3. Pressing moves it
  // one pixel right and down and turns the light top and left lines into shadow.
  const struct {
    bool pressed;
    int inset;             // where the picture sits in the button
    COLORREF topLeft;      // the bevel's top and left lines
    COLORREF outerRight;   // the outer right line
  } cases[] = {
      {false, 3, light, RGB(0, 0, 0)},
      {true, 4, shadow, light},
  };
  for (const auto& c : cases) {
    // The button stays down until the release after the loop, so the unpressed row has to come
    // first.
    if (c.pressed) Mouse(WM_LBUTTONDOWN, Middle(5));
    // Pressed() counts from 1 and keeps 0 for none, so entry 5 is reported as 6.
    EXPECT_EQ(bar_->Pressed(), c.pressed ? 6 : 0);
    Painted p(*bar_);
    EXPECT_EQ(Differences(p.dc, b.left + c.inset, b.top + c.inset, 60), 0) << c.pressed;
    // Not the picture two separators would have moved it to.
    EXPECT_GT(Differences(p.dc, b.left + c.inset, b.top + c.inset, 100), 0) << c.pressed;
    EXPECT_EQ(GetPixel(p.dc, b.left, b.top + 5), c.topLeft) << c.pressed;
    EXPECT_EQ(GetPixel(p.dc, b.left + 5, b.top), c.topLeft) << c.pressed;
    // The right edge is exclusive; the last column belonging to the button is right - 1.
    EXPECT_EQ(GetPixel(p.dc, b.right - 1, b.top + 5), c.outerRight) << c.pressed;
  }
  Mouse(WM_LBUTTONUP, Middle(5));
}

// What a tip window shows: its text and its screen rectangle; an empty
// text when no tip window is there.
struct ShownTip {
  std::string text;
  RECT place{};
};
ShownTip FindTip() {
  ShownTip out;
  HWND tip = FindWindow("W_TipHelp", nullptr);
  // A tip window that exists but is hidden counts as no tip.
  if (!tip || !IsWindowVisible(tip)) return out;
  char text[1024] = {};
  GetWindowText(tip, text, sizeof text);
  out.text = text;
  GetWindowRect(tip, &out.place);
  return out;
}

TEST_F(ToolBarTest, ATipShowsHalfASecondAfterThePointerRestsAndGoesAfterFiveSeconds) {
  const std::string copyTip = "\xCC\xA7\xB2\xD9 \xBA\xCB\xDF\xB0", moveTip = "\xCC\xA7\xB2\xD9 \x88\xDA\x93\xAE";
  const int copy = Middle(5), move = Middle(6), gap = Middle(3);
  enum Step { Move, Wait, Press, Release, Deactivate, TipOff, Unfocus };
  // A tip opens after 500 ms without a move, and each move starts that wait again: 300 ms on copy
  // and 300 ms on move show nothing, although they add up to 600. The five seconds count from the
  // opening, so 500 + 4999 ms still shows the tip and 500 + 5000 ms does not.
  const struct {
    const char* what;
    std::vector<std::pair<Step, int>> steps;  // a move's x, a wait's ms
    std::string shown;                       // the tip at the end, "" for none
  } cases[] = {
      {"resting 499 ms", {{Move, copy}, {Wait, 499}}, ""},
      {"resting 500 ms", {{Move, copy}, {Wait, 500}}, copyTip},
      {"still there after 4999 ms", {{Move, copy}, {Wait, 500}, {Wait, 4999}}, copyTip},
      {"gone after 5 s", {{Move, copy}, {Wait, 500}, {Wait, 5000}}, ""},
      {"a move closes it", {{Move, copy}, {Wait, 500}, {Move, copy + 2}}, ""},
      {"a move starts the wait again", {{Move, copy}, {Wait, 300}, {Move, move}, {Wait, 300}}, ""},
      {"the last resting place counts", {{Move, copy}, {Wait, 300}, {Move, move}, {Wait, 500}}, moveTip},
      {"a press closes it", {{Move, copy}, {Wait, 500}, {Press, copy}}, ""},
      {"no tip while pressed", {{Move, copy}, {Press, copy}, {Wait, 600}}, ""},
      {"after a click the rest counts again", {{Press, copy}, {Release, copy}, {Move, copy + 1}, {Wait, 500}}, copyTip},
      {"a separator has none", {{Move, gap}, {Wait, 600}}, ""},
      {"left of the first button", {{Move, 5}, {Wait, 600}}, ""},
      {"the main window not active", {{Deactivate, 0}, {Move, copy}, {Wait, 600}}, ""},
      {"the tip flag off", {{TipOff, 0}, {Move, copy}, {Wait, 600}}, ""},
      {"the focus lost closes it", {{Move, copy}, {Wait, 500}, {Unfocus, 0}}, ""},
  };
  // Another top-level window that can take the activation away from the parent, placed below it so
  // that they do not overlap.
  HWND other = CreateWindow("STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 200, 50, 50, nullptr, nullptr, nullptr, nullptr);
  for (const auto& c : cases) {
    HostUseTestClock(true, 1000);
    // The activation and the tip flag are set again for every row because a Deactivate or TipOff
    // step in an earlier row changes them.
    SetActiveWindow(parent_->Handle());
    bar_->tipHelp = true;
    Mouse(WM_MOUSEMOVE, 700);  // away from every button, and no tip
    HostAdvanceTestClock(1000);
    Pump();
    ASSERT_EQ(FindTip().text, "") << c.what;
    for (const auto& [step, value] : c.steps) {
      switch (step) {
        case Move: Mouse(WM_MOUSEMOVE, value); break;
        case Wait: HostAdvanceTestClock(static_cast<DWORD>(value)); Pump(); break;
        case Press: Mouse(WM_LBUTTONDOWN, value); break;
        case Release: Mouse(WM_LBUTTONUP, value); break;
        case Deactivate: SetActiveWindow(other); break;
        case TipOff: bar_->tipHelp = false; break;
        case Unfocus: SendMessage(bar_->Handle(), WM_KILLFOCUS, 0, 0); Pump(); break;
      }
    }
    const ShownTip tip = FindTip();
    EXPECT_EQ(tip.text, c.shown) << c.what;
    // The bar's own pointer must agree with what is on the screen. In particular it has to be null
    // after a tip has closed by its timer.
    EXPECT_EQ(bar_->Tip() != nullptr, !c.shown.empty()) << c.what;
    if (!c.shown.empty()) {
      // 24 pixels below the pointer, and the main window still active.
      POINT pointer{c.shown == copyTip ? copy : move, 15};
      // This row rests one pixel to the right of the middle, and the tip's place follows the
      // pointer and not the button.
      if (std::string(c.what) == "after a click the rest counts again") pointer.x = copy + 1;
      ClientToScreen(bar_->Handle(), &pointer);
      EXPECT_EQ(tip.place.left, pointer.x) << c.what;
      EXPECT_EQ(tip.place.top, pointer.y + 24) << c.what;
      EXPECT_GT(tip.place.right - tip.place.left, 0) << c.what;
      EXPECT_EQ(GetActiveWindow(), parent_->Handle()) << c.what;
    }
    // Ends the press in rows that finish with the button down. At 700 there is no button, so no
    // command results.
    Mouse(WM_LBUTTONUP, 700);
  }
  DestroyWindow(other);
}

TEST(TipHelp, ItsSizeIsTheTextsAndAFifthAndItDrawsItsTextCentred) {
  HostResetWindowSystem();
  HostUseTestClock(true, 0);
  {
    // The inner block destroys the tips and the application object before the window system is
    // reset below them.
    W_App app;
    const std::string text = "\xCC\xA7\xB2\xD9 \x8C\x9F\x8D\xF5";  // ﾌｧｲﾙ 検索
    W_TipHelp tip(nullptr, text.c_str(), 40, 50);
    ASSERT_TRUE(tip.Create());
    HDC dc = GetDC(tip.Handle());
    SIZE size{};
    ASSERT_TRUE(GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size));
    ReleaseDC(tip.Handle(), dc);
    RECT place{};
    GetWindowRect(tip.Handle(), &place);
    EXPECT_EQ(place.left, 40);
    EXPECT_EQ(place.top, 50);
    // The window is the text's extent times 6 / 5 in whole numbers: an extent of 101 would give
    // 121.
    EXPECT_EQ(place.right - place.left, size.cx * 6 / 5);
    EXPECT_EQ(place.bottom - place.top, size.cy * 6 / 5);
    EXPECT_STREQ(tip.Text(), text.c_str());
    UpdateWindow(tip.Handle());
    HostFramebuffer pixels;
    ASSERT_TRUE(HostHeadlessSurface(tip.Handle(), &pixels));
    // Text pixels near the middle, none at the edges of the client area.
    const uint32_t background = pixels.At(1, 1);
    int inked = 0;
    for (int y = 0; y < pixels.height; ++y) {
      for (int x = 0; x < pixels.width; ++x) inked += pixels.At(x, y) != background;
    }
    EXPECT_GT(inked, 20);
    for (int y = 0; y < pixels.height; ++y) EXPECT_EQ(pixels.At(0, y), background) << y;
    // An over-long text is cut whole characters at a time.
    std::string long_text(1022, 'a');
    // Adds one two-byte character, making 1024 bytes. A cut to 1023 would leave half of that
    // character behind, so the expected 1022 drops it as a whole.
    long_text += "\x8C\x9F";
    // Never created as a window, so it cannot disturb the FindWindow check at the end; only its
    // stored text is read.
    W_TipHelp cut(nullptr, long_text.c_str(), 0, 0);
    EXPECT_EQ(std::strlen(cut.Text()), 1022u);
    // Its life: five seconds on the clock.
    HostAdvanceTestClock(4999);
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    EXPECT_NE(tip.Handle(), nullptr);
    // The clock has stood still since the tip was created except for the 4999 ms above, so this
    // one millisecond completes exactly five seconds.
    HostAdvanceTestClock(1);
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    // The tip destroys its own window while the object lives on, and the handle must turn null to
    // show that.
    EXPECT_EQ(tip.Handle(), nullptr);
    EXPECT_EQ(FindWindow("W_TipHelp", nullptr), nullptr);
  }
  HostResetWindowSystem();
}

}  // namespace
