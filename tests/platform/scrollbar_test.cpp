// Scroll bars: the SCROLLBAR control's presses and their WM_HSCROLL and
// WM_VSCROLL packing, the bars of WS_VSCROLL/WS_HSCROLL windows in the
// non-client area, and the functions that set their range and position.
#include "user_recorder.h"

#include "win16/gdi.h"
#include "win16/scrollbar.h"

#include <chrono>
#include <thread>

using rec::Row;

namespace {

// Drives scroll bars with injected mouse and key input and checks the messages their owner
// receives, the range and position they report, and the pixels they draw. SetUp creates a
// borderless popup at the screen origin, so window, mouse and framebuffer coordinates are the same
// numbers. Control adds a child bar and empties the message record, so a test starts from nothing.
// Input then goes in, Pump lets the windows handle it, and rec::Take fetches what was recorded.
class ScrollBarTest : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    top = Make("top", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 400, 300);
    Pump();
  }
  // A SCROLLBAR control at (10, 20) of the top window, range 0..10 at 5.
  HWND Control(DWORD style, int w, int h) {
    HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | style, 10, 20, w, h, top,
                            MAKE_HANDLE(HMENU, 77), nullptr, nullptr);
    // The range goes in before the position, because SetScrollPos clamps to the range in force.
    // Only the second call redraws.
    SetScrollRange(bar, SB_CTL, 0, 10, FALSE);
    SetScrollPos(bar, SB_CTL, 5, TRUE);
    Pump();
    rec::Take();
    return bar;
  }
  // Both events are in place before Pump runs, so the tracking that the press starts finds its
  // release waiting. Holding a button down needs a second thread instead.
  static void Click(int x, int y) {
    HostHeadlessMouse(x, y, HostMouseButton::Left, true);
    HostHeadlessMouse(x, y, HostMouseButton::Left, false);
    Pump();
  }
  HWND top = nullptr;
};

}  // namespace

TEST_F(ScrollBarTest, PressesOnAControlSendItsCodesWithTheControlInTheHighWord) {
  HWND bar = Control(SBS_HORZ, 200, 17);
  // The low word is the position, 0 for these codes, and the high word is the control's handle.
  intptr_t packed = MAKELONG(0, HANDLE_VALUE(bar));
  struct Case {
    const char* where;
    int x;
    UINT code;
  } cases[] = {
      {"left arrow", 10 + 8, SB_LINEUP},
      {"right arrow", 10 + 200 - 8, SB_LINEDOWN},
      {"track left of the thumb", 10 + 30, SB_PAGEUP},
      {"track right of the thumb", 10 + 170, SB_PAGEDOWN},
  };
  // The thumb starts at 10 + 17 + 149 * 5 / 10 = 101 and is 17 wide, so x = 40 hits the track
  // before it and x = 180 the track after it. The owner does not answer with SetScrollPos, so the
  // thumb stays there from case to case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Click(c.x, 28);
    rec::ExpectSequence(rec::Take({WM_HSCROLL, WM_VSCROLL}),
                        {Row{"top", WM_HSCROLL, c.code, packed}, Row{"top", WM_HSCROLL, SB_ENDSCROLL, packed}});
  }
}

TEST_F(ScrollBarTest, DraggingTheThumbTracksAndLandsOnThePositionUnderTheMouse) {
  // Vertical, 17 x 217: arrows 17 high, track 183, thumb 17, travel 166.
  HWND bar = Control(SBS_VERT, 17, 217);
  // 83 pixels into the travel, so the thumb's top is at y = 120. The press grabs it 3 pixels lower
  // and each later y carries the same + 3, which puts the top at y = 37 for position 0 and y = 203
  // for position 10.
  int thumbTop = 20 + 17 + 166 * 5 / 10;
  HostHeadlessMouse(18, thumbTop + 3, HostMouseButton::Left, true);
  HostHeadlessMouse(18, 20 + 17 + 3, HostMouseButton::None);  // to the top of the track
  HostHeadlessMouse(18, 20 + 17 + 166 + 3, HostMouseButton::None);  // and to its bottom
  HostHeadlessMouse(18, 20 + 17 + 166 + 3, HostMouseButton::Left, false);
  Pump();
  auto H = [bar](int pos) { return static_cast<intptr_t>(MAKELONG(pos, HANDLE_VALUE(bar))); };
  // The press itself sends nothing. Each move reports its position in the low word, and the
  // release repeats the last one as SB_THUMBPOSITION.
  rec::ExpectSequence(rec::Take({WM_VSCROLL}), {Row{"top", WM_VSCROLL, SB_THUMBTRACK, H(0)},
                                                Row{"top", WM_VSCROLL, SB_THUMBTRACK, H(10)},
                                                Row{"top", WM_VSCROLL, SB_THUMBPOSITION, H(10)},
                                                Row{"top", WM_VSCROLL, SB_ENDSCROLL, H(0)}});
  // The thumb only moves when the owner says so.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
}

TEST_F(ScrollBarTest, ArrowKeysOnAFocusedControlStepIt) {
  HWND bar = Control(SBS_VERT, 17, 100);
  EXPECT_EQ(SendMessage(bar, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS);
  SetFocus(bar);
  rec::Take();
  struct Case {
    int vk;
    UINT code;
  } cases[] = {{VK_UP, SB_LINEUP}, {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP}, {VK_NEXT, SB_PAGEDOWN},
               {VK_HOME, SB_TOP},  {VK_END, SB_BOTTOM}};
  for (const Case& c : cases) {
    HostHeadlessKey(c.vk, true);
    HostHeadlessKey(c.vk, false);
    Pump();
    auto got = rec::Take({WM_VSCROLL});
    ASSERT_EQ(got.size(), 2u) << c.vk;
    EXPECT_EQ(got[0].wParam, c.code);
    EXPECT_EQ(got[1].wParam, static_cast<WPARAM>(SB_ENDSCROLL));
  }
}

TEST_F(ScrollBarTest, PositionsStayInTheRangeAndDisabledArrowsSendNothing) {
  HWND bar = Control(SBS_HORZ, 200, 17);
  // SetScrollPos answers the position it replaces: 99 is cut to 10 and returns 5, then -4 is
  // raised to 0 and returns that 10.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 99, TRUE), 5);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 10);
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, -4, TRUE), 10);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
  EXPECT_TRUE(SetScrollRange(bar, SB_CTL, 20, 30, TRUE));
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 20);
  // A span above 32767 and a range that ends before it starts are refused. The 20..30 read back
  // below shows that neither call changed anything.
  EXPECT_FALSE(SetScrollRange(bar, SB_CTL, 0, 40000, TRUE));
  EXPECT_FALSE(SetScrollRange(bar, SB_CTL, 5, 4, TRUE));
  int lo = -1, hi = -1;
  EXPECT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
  EXPECT_EQ(lo, 20);
  EXPECT_EQ(hi, 30);
  EXPECT_TRUE(EnableScrollBar(bar, SB_CTL, ESB_DISABLE_LTUP));
  Click(18, 28);
  EXPECT_TRUE(rec::Take({WM_HSCROLL}).empty());
  Click(10 + 200 - 8, 28);
  EXPECT_EQ(rec::Take({WM_HSCROLL}).size(), 2u);
  EXPECT_EQ(GetScrollPos(nullptr, SB_CTL), 0);
  EXPECT_FALSE(SetScrollRange(top, 9, 0, 1, FALSE));
}

TEST_F(ScrollBarTest, AControlIsDrawnAsFramedArrowsAroundATrackAndAThumb) {
  Control(SBS_HORZ, 200, 17);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  uint32_t frame = GetSysColor(COLOR_WINDOWFRAME), face = GetSysColor(COLOR_BTNFACE);
  // COLORREF keeps red in its lowest byte, the framebuffer in the highest of its three, so the
  // channels are reordered before comparing.
  auto rgb = [](COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); };
  EXPECT_EQ(fb.At(10, 20), rgb(frame));             // the left arrow's outline
  EXPECT_EQ(fb.At(10 + 199, 36), rgb(frame));       // the right arrow's outline
  EXPECT_EQ(fb.At(10 + 8, 28), rgb(GetSysColor(COLOR_BTNTEXT)));  // the left arrow's triangle
  int thumbLeft = 10 + 17 + (200 - 34 - 17) * 5 / 10;
  EXPECT_EQ(fb.At(thumbLeft, 28), rgb(frame));      // the thumb's outline
  EXPECT_EQ(fb.At(thumbLeft + 8, 28), rgb(face));   // and its face
  EXPECT_EQ(fb.At(10 + 40, 28), rgb(GetSysColor(COLOR_SCROLLBAR)));  // the track
}

TEST_F(ScrollBarTest, AWindowsBarsTakeTheirRoomFromTheClientAreaAndScrollTheWindowItself) {
  HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL, top, 50, 40, 200, 150);
  Pump();
  RECT c;
  GetClientRect(child, &c);
  // The border takes one pixel on each side. A bar is 17 wide but lies over one border pixel, so
  // here it costs the client area 16; a window without a border loses the full 17.
  EXPECT_EQ(c.right, 200 - 2 - 16);
  EXPECT_EQ(c.bottom, 150 - 2 - 16);
  SetScrollRange(child, SB_VERT, 0, 50, TRUE);
  SetScrollRange(child, SB_HORZ, 0, 50, TRUE);
  rec::Take();
  // The down arrow at the bottom of the vertical bar, the right one of the horizontal.
  Click(50 + 200 - 8, 40 + 150 - 17 - 8);
  Click(50 + 200 - 17 - 8, 40 + 150 - 8);
  // A window's own bars have no control handle to pass, so lParam is 0.
  rec::ExpectSequence(rec::Take({WM_HSCROLL, WM_VSCROLL}),
                      {Row{"child", WM_VSCROLL, SB_LINEDOWN, 0}, Row{"child", WM_VSCROLL, SB_ENDSCROLL, 0},
                       Row{"child", WM_HSCROLL, SB_LINEDOWN, 0}, Row{"child", WM_HSCROLL, SB_ENDSCROLL, 0}});
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(top, &fb));
  auto rgb = [](COLORREF k) { return (GetRValue(k) << 16) | (GetGValue(k) << 8) | GetBValue(k); };
  EXPECT_EQ(fb.At(50 + 200 - 17 + 8, 40 + 8), rgb(GetSysColor(COLOR_BTNTEXT)));  // the up arrow's triangle
}

TEST_F(ScrollBarTest, AThumbMovedAlongAWindowsBarLeavesTheBarAsAWholeRedrawWouldDrawIt) {
  HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, top, 20, 10, 150, 260);
  SetScrollRange(child, SB_VERT, 0, 100, TRUE);
  Pump();
  // The bar's pixels, top to bottom, as the window system shows them.
  auto bar = [&] {
    HostFramebuffer fb;
    EXPECT_TRUE(HostHeadlessSurface(top, &fb));
    std::vector<uint32_t> pixels;
    for (int y = 10; y < 10 + 260; ++y) {
      for (int x = 20 + 150 - 17; x < 20 + 150; ++x) pixels.push_back(fb.At(x, y));
    }
    return pixels;
  };
  // From 60 to 61 the thumb moves so little that its old and new places overlap; 5 is a long jump
  // back; 100 and 0 put it against the arrows at either end.
  for (int pos : {60, 61, 5, 100, 0}) {
    SetScrollPos(child, SB_VERT, pos, TRUE);
    // Taken before the range call, which paints over the picture under test. The range stays the
    // same, so the thumb's place does too.
    std::vector<uint32_t> moved = bar();
    SetScrollRange(child, SB_VERT, 0, 100, TRUE);  // draws the whole bar again
    EXPECT_EQ(moved, bar()) << pos;
  }
}

TEST_F(ScrollBarTest, AnEmptyRangeHidesAWindowsBarAndARealOneShowsItAgain) {
  HWND child = Make("child", WS_CHILD | WS_VISIBLE | WS_VSCROLL, top, 0, 0, 100, 100);
  RECT c;
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, 100 - 17);
  SetScrollRange(child, SB_VERT, 0, 0, TRUE);
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, 100);
  EXPECT_FALSE(GetWindowLong(child, GWL_STYLE) & WS_VSCROLL);
  int lo = 1, hi = 1;
  GetScrollRange(child, SB_VERT, &lo, &hi);
  EXPECT_EQ(lo + hi, 0);
  SetScrollRange(child, SB_VERT, 0, 9, TRUE);
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, 100 - 17);
  ShowScrollBar(child, SB_VERT, FALSE);
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, 100);
  // SB_BOTH also brings up a horizontal bar, although the window was created without WS_HSCROLL.
  ShowScrollBar(child, SB_BOTH, TRUE);
  GetClientRect(child, &c);
  EXPECT_EQ(c.right, 100 - 17);
  EXPECT_EQ(c.bottom, 100 - 17);
}

TEST_F(ScrollBarTest, AHeldArrowRepeatsItsStepUntilTheButtonComesUp) {
  HWND bar = Control(SBS_HORZ, 200, 17);
  HostHeadlessMouse(10 + 200 - 8, 28, HostMouseButton::Left, true);
  // The release comes from elsewhere while the press is being tracked.
  std::thread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    HostHeadlessMouse(10 + 200 - 8, 28, HostMouseButton::Left, false);
  });
  // Stays in the tracking of the press until the other thread's release ends it. The 800 ms must
  // outlast the wait before the first repeat.
  Pump();
  release.join();
  Pump();
  auto got = rec::Take({WM_HSCROLL});
  ASSERT_GE(got.size(), 3u);  // the first step, at least one repeat, the end
  for (size_t i = 0; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i].wParam, static_cast<WPARAM>(SB_LINEDOWN));
    EXPECT_EQ(got[i].lParam, MAKELONG(0, HANDLE_VALUE(bar)));
  }
  EXPECT_EQ(got.back().wParam, static_cast<WPARAM>(SB_ENDSCROLL));
  EXPECT_EQ(GetCapture(), nullptr);
}
