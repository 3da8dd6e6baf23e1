// The paint cycle on the headless framebuffer: erasing with class brushes,
// clipping to the update region and around children, UpdateWindow,
// validation and scrolling.
#include "user_recorder.h"

#include "win16/gdi.h"

using PaintTest = rec::Fixture;

namespace {

// Pixels are read as 0xRRGGBB, while RGB() puts red in the low byte, so a brush made with RGB(255,
// 0, 0) must show up as 0xFF0000 and not as its COLORREF value 0x0000FF.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kWhite = 0xFFFFFF;

// Dispatches queued messages until none is left. The limit of 100 ends the loop even when a window
// never validates its update region and WM_PAINT keeps coming back.
void Drain() {
  MSG msg;
  for (int i = 0; i < 100 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE); ++i) DispatchMessage(&msg);
}

// Coordinates are those of the top-level window's surface and must not be negative; children are
// read through it as well. Past the right or lower edge the answer is 0xDEADBEEF, which equals
// none of the colours above.
uint32_t Pixel(HWND top, int x, int y) {
  HostFramebuffer fb;
  EXPECT_TRUE(HostHeadlessSurface(top, &fb));
  if (x >= fb.width || y >= fb.height) return 0xDEADBEEF;
  return fb.At(x, y);
}

class Brushes : public rec::Fixture {
 protected:
  void SetUp() override {
    rec::Fixture::SetUp();
    red = CreateSolidBrush(RGB(255, 0, 0));
    blue = CreateSolidBrush(RGB(0, 0, 255));
    Register("RecRed", CS_HREDRAW | CS_VREDRAW, red);
  }
  // The base teardown runs first, so the brushes still exist while it works; the class RecRed
  // refers to red.
  void TearDown() override {
    rec::Fixture::TearDown();
    DeleteObject(red);
    DeleteObject(blue);
  }
  HBRUSH red = nullptr, blue = nullptr;
};

}  // namespace

TEST_F(Brushes, TheClassBrushErasesExactlyTheUpdateRegion) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 80, "RecRed");
  Drain();
  EXPECT_EQ(Pixel(w, 0, 0), kRed);
  EXPECT_EQ(Pixel(w, 99, 79), kRed);
  SetClassWord(w, GCW_HBRBACKGROUND, static_cast<WORD>(HANDLE_VALUE(blue)));
  RECT part{10, 10, 20, 20};
  InvalidateRect(w, &part, TRUE);
  Drain();
  EXPECT_EQ(Pixel(w, 10, 10), kBlue);
  EXPECT_EQ(Pixel(w, 19, 19), kBlue);
  // Right and bottom are exclusive: 10 to 19 is erased, 20 is not.
  EXPECT_EQ(Pixel(w, 20, 20), kRed);
  EXPECT_EQ(Pixel(w, 9, 15), kRed);
}

TEST_F(Brushes, WithoutEraseRequestedTheBackgroundStays) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50, "RecRed");
  Drain();
  SetClassWord(w, GCW_HBRBACKGROUND, static_cast<WORD>(HANDLE_VALUE(blue)));
  // Starts as true although false is expected, so the check also fails when WM_PAINT never
  // arrives.
  bool erased = true;
  // A handler that returns true has dealt with the message and leaves its result in *r; false
  // passes it on.
  On(w, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    // fErase set means that BeginPaint did not erase and leaves the background to the window.
    erased = !ps.fErase;
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  InvalidateRect(w, nullptr, FALSE);
  Drain();
  EXPECT_EQ(Pixel(w, 25, 25), kRed);
  EXPECT_FALSE(erased);
}

TEST_F(PaintTest, AClassWithoutABrushLeavesErasingToTheWindow) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  BOOL fErase = FALSE;
  On(w, [&](HWND h, UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_PAINT) return false;
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    fErase = ps.fErase;
    EndPaint(h, &ps);
    *r = 0;
    return true;
  });
  Drain();
  EXPECT_TRUE(fErase);  // nothing erased: the window must fill its background
  // The handler draws nothing, so this is the white the surface had from the start.
  EXPECT_EQ(Pixel(w, 10, 10), kWhite);
}

TEST_F(Brushes, ClipChildrenKeepsTheParentOffItsChildren) {
  struct Case {
    DWORD parentStyle;
    uint32_t insideChild;
    bool childInvalidated;
  };
  // The child has no brush of its own. With WS_CLIPCHILDREN the parent's red stops at the child
  // and (15, 15) stays white; without it the red runs across the child, and invalidating the
  // parent invalidates the child too.
  for (Case c : {Case{WS_CLIPCHILDREN, kWhite, false}, Case{0, kRed, true}}) {
    // Each case starts from a fresh window system, so both classes have to be registered again.
    HostResetWindowSystem();
    Register("RecRed", 0, red);
    Register("Rec", 0, nullptr);
    HWND p = Make("p", WS_POPUP | WS_VISIBLE | c.parentStyle, nullptr, 0, 0, 100, 100, "RecRed");
    HWND child = Make("c", WS_CHILD | WS_VISIBLE, p, 10, 10, 20, 20);
    Drain();
    EXPECT_EQ(Pixel(p, 15, 15), c.insideChild) << "style " << c.parentStyle;
    EXPECT_EQ(Pixel(p, 5, 5), kRed);
    InvalidateRect(p, nullptr, TRUE);
    RECT r;
    EXPECT_EQ(GetUpdateRect(child, &r, FALSE) != FALSE, c.childInvalidated) << "style " << c.parentStyle;
    Drain();
  }
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndOnlyWhenSomethingIsInvalid) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 50, 50);
  HWND c = Make("c", WS_CHILD | WS_VISIBLE, w, 0, 0, 10, 10);
  rec::Take();
  UpdateWindow(w);
  rec::ExpectSequence(rec::Take({WM_PAINT}), {{"w", WM_PAINT}, {"c", WM_PAINT}});
  UpdateWindow(w);
  rec::ExpectSequence(rec::Take({WM_PAINT}), {});
  RECT r{40, 40, 45, 45};
  InvalidateRect(w, &r, FALSE);  // misses the child
  UpdateWindow(w);
  rec::ExpectSequence(rec::Take({WM_PAINT}), {{"w", WM_PAINT}});
  (void)c;
}

TEST_F(PaintTest, ValidateRectTakesPartsAwayAndBeginPaintTakesTheRest) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  Drain();
  RECT r;
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  InvalidateRect(w, nullptr, FALSE);
  RECT top{0, 0, 100, 60};
  ValidateRect(w, &top);
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(r.top, 60);
  EXPECT_EQ(r.bottom, 100);
  PAINTSTRUCT ps;
  // BeginPaint validates the rest, even though nothing is drawn before EndPaint.
  BeginPaint(w, &ps);
  EXPECT_EQ(ps.rcPaint.top, 60);
  EndPaint(w, &ps);
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  // Outside the client area there is nothing to invalidate.
  RECT outside{200, 200, 300, 300};
  InvalidateRect(w, &outside, FALSE);
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
}

TEST_F(PaintTest, AChildsContextDrawsAtItsPlaceInTheTopLevelFramebuffer) {
  // The frame takes 4 pixels on each side and 23 at the top, caption included: 208 - 8 = 200 and
  // 127 - 23 - 4 = 100.
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 208, 127);
  HWND c = Make("c", WS_CHILD | WS_VISIBLE | WS_BORDER, w, 20, 30, 50, 40);
  Drain();
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(w, &fb));
  EXPECT_EQ(fb.width, 200);  // the client area: the host draws the frame
  EXPECT_EQ(fb.height, 100);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HDC dc = GetDC(c);
  RECT all{0, 0, 1000, 1000};
  FillRect(dc, &all, green);  // clipped to the child's client area
  ReleaseDC(c, dc);
  DeleteObject(green);
  // The child covers 20 to 69 by 30 to 69. Its border takes the outermost pixels, which leaves 21
  // to 68 by 31 to 68 for the client area, so the oversized fill must end at (68, 68).
  EXPECT_EQ(Pixel(w, 21, 31), kGreen);  // inside the one-pixel border
  EXPECT_EQ(Pixel(w, 20, 30), 0x000000u);
  EXPECT_EQ(Pixel(w, 68, 68), kGreen);
  EXPECT_EQ(Pixel(w, 69, 69), 0x000000u);
  EXPECT_EQ(Pixel(w, 70, 70), kWhite);
}

TEST_F(PaintTest, ScrollWindowMovesPixelsAndInvalidatesTheUncoveredStrip) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 50);
  Drain();
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  HDC dc = GetDC(w);
  RECT column{40, 0, 50, 50};
  FillRect(dc, &column, green);
  ReleaseDC(w, dc);
  DeleteObject(green);
  ScrollWindow(w, -10, 0, nullptr, nullptr);
  EXPECT_EQ(Pixel(w, 30, 10), kGreen);
  EXPECT_EQ(Pixel(w, 39, 10), kGreen);
  EXPECT_EQ(Pixel(w, 40, 10), kWhite);
  RECT r;
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(r.left, 90);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 50);
  // Vertically, and what was already waiting moves with the contents.
  Drain();
  // The pending rows 40 to 50 move up to 20 to 30, the scroll uncovers 30 to 50, and the update
  // rectangle spans both: 20 to 50.
  RECT pending{0, 40, 100, 50};
  InvalidateRect(w, &pending, FALSE);
  ScrollWindow(w, 0, -20, nullptr, nullptr);
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.bottom, 50);
}

TEST_F(PaintTest, InvalidateRgnAddsTheRegion) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  Drain();
  HRGN rgn = CreateRectRgn(5, 6, 15, 16);
  InvalidateRgn(w, rgn, FALSE);
  RECT r;
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.top, 6);
  EXPECT_EQ(r.right, 15);
  EXPECT_EQ(r.bottom, 16);
  // The region still belongs to the caller after InvalidateRgn, so it can be used again here and
  // has to be deleted below.
  ValidateRgn(w, rgn);
  EXPECT_FALSE(GetUpdateRect(w, &r, FALSE));
  DeleteObject(rgn);
}

TEST_F(PaintTest, ResizingRepaintsTheWholeWindowWithRedrawClassStyles) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 100, 100);
  Drain();
  MoveWindow(w, 0, 0, 120, 100, TRUE);
  RECT r;
  ASSERT_TRUE(GetUpdateRect(w, &r, FALSE));
  EXPECT_EQ(r.left, 0);  // CS_HREDRAW: all of it, not just the new strip
  EXPECT_EQ(r.right, 120);
  HostFramebuffer fb;
  ASSERT_TRUE(HostHeadlessSurface(w, &fb));
  EXPECT_EQ(fb.width, 120);
}

TEST_F(PaintTest, AContextKeptAcrossAResizeOrDestructionDrawsSafely) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 40, 40);
  Drain();
  // Taken while the client area is 40 by 40; that clip stays with the context.
  HDC dc = GetDC(w);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  MoveWindow(w, 0, 0, 400, 300, TRUE);  // the framebuffer is reallocated
  RECT all{0, 0, 400, 300};
  FillRect(dc, &all, green);
  EXPECT_EQ(Pixel(w, 20, 20), kGreen);
  EXPECT_EQ(Pixel(w, 200, 200), kWhite);  // still clipped to what the context had
  DestroyWindow(w);
  FillRect(dc, &all, green);  // draws nowhere, touches no freed memory
  EXPECT_EQ(ReleaseDC(w, dc), 1);
  DeleteObject(green);
}

TEST_F(PaintTest, AChildsBorderAndScrollBarGroundArePaintedWithItsFirstPaint) {
  HWND w = Make("w", WS_POPUP | WS_VISIBLE, nullptr, 0, 0, 200, 200);
  HWND c = Make("c", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, w, 10, 10, 100, 50);
  rec::Take();
  Drain();
  // The border and scroll bar wait for the child's first paint: its WM_NCPAINT is logged after its
  // WM_PAINT.
  rec::ExpectSequence(rec::Take({WM_NCPAINT, WM_PAINT}), {{"w", WM_PAINT}, {"c", WM_PAINT}, {"c", WM_NCPAINT}});
  EXPECT_EQ(Pixel(w, 10, 10), 0x000000u);   // the border
  EXPECT_EQ(Pixel(w, 109, 59), 0x000000u);
  // The child spans x 10 to 109. Inside the border the client area takes 11 to 92 and the bar 93
  // to 108, so x = 100 lies on the bar.
  EXPECT_EQ(Pixel(w, 100, 30), 0xC0C0C0u);  // scroll-bar ground, inside the border
  EXPECT_EQ(Pixel(w, 50, 30), kWhite);      // the client area is the child's own
  RECT client;
  GetClientRect(c, &client);
  EXPECT_EQ(client.right, 100 - 2 - 16);    // the bar overlaps the border by one pixel
}

TEST_F(PaintTest, TheScreenAndWholeWindowContextsWork) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  RECT box{0, 0, 10, 10};
  EXPECT_NE(FillRect(screen, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
  EXPECT_EQ(ReleaseDC(nullptr, screen), 0);  // only once
  // A top-level window's whole-window context starts at its frame, outside
  // the framebuffer; drawing there is cut off, not misplaced.
  HWND w = Make("w", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, 0, 208, 127);
  Drain();
  // The origin is the corner of the frame, so row 23 here is row 0 of the framebuffer.
  HDC dc = GetWindowDC(w);
  RECT frame{0, 0, 208, 23};  // frame and caption: all outside the client area
  FillRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT firstRow{0, 23, 208, 24};
  FillRect(dc, &firstRow, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ReleaseDC(w, dc);
  EXPECT_EQ(Pixel(w, 10, 0), 0x000000u);
  // Had the first fill been shifted into the client area instead of cut off, this row would be
  // black.
  EXPECT_EQ(Pixel(w, 10, 1), kWhite);
}
