// Where drawing may go: window contexts over a framebuffer with the clip
// list the window system gives, clip regions, and the window and viewport
// origins.
#include "gdi_canvas.h"

#include <functional>
#include <memory>

namespace {

using gdi_test::Framebuffer;
using gdi_test::MemoryCanvas;

constexpr uint32_t kPaper = 0xFFFFFF;

// Each draw function must leave the context with its original objects selected, because the pens
// and bitmaps it creates are gone when it returns.
struct Drawing {
  const char* name;
  std::function<void(HDC)> draw;
};

// Each of these covers the whole 0..40 x 0..30 logical area.
std::vector<Drawing> Everything() {
  // The shapes overshoot the area by at least 5 units on the sides. With the client origin at (10,
  // 5), logical -5..45 x -5..35 becomes 5..55 x 0..40 in the framebuffer, so output that ignores
  // the clip list leaves marks around the visible pieces.
  return {
      {"FillRect", [](HDC dc) { RECT r{-5, -5, 45, 35}; FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))); }},
      {"PatBlt", [](HDC dc) { PatBlt(dc, -5, -5, 50, 40, BLACKNESS); }},
      {"InvertRect", [](HDC dc) { RECT r{-5, -5, 45, 35}; InvertRect(dc, &r); }},
      {"Rectangle", [](HDC dc) {
         HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
         Rectangle(dc, -5, -5, 45, 35);
         SelectObject(dc, old);
       }},
      {"Ellipse", [](HDC dc) {
         HGDIOBJ old = SelectObject(dc, GetStockObject(BLACK_BRUSH));
         // The ellipse has to be much larger than the area to cover its corners. Its centre is
         // (20, 15) with radii 50 and 45, and for the corner (0, 0) the sum 0.16 + 0.11 is well
         // below 1.
         Ellipse(dc, -30, -30, 70, 60);
         SelectObject(dc, old);
       }},
      {"LineTo", [](HDC dc) {
         HPEN pen = CreatePen(PS_SOLID, 1, 0);
         HGDIOBJ old = SelectObject(dc, pen);
         for (int y = -5; y < 35; ++y) {
           MoveTo(dc, -5, y);
           LineTo(dc, 45, y);
         }
         // The pen has to be deselected before it is deleted, since GDI objects must not be
         // deleted while selected into a context.
         SelectObject(dc, old);
         DeleteObject(pen);
       }},
      {"SetPixel", [](HDC dc) {
         for (int y = -5; y < 35; ++y)
           for (int x = -5; x < 45; ++x) SetPixel(dc, x, y, 0);
       }},
      {"BitBlt", [](HDC dc) {
         MemoryCanvas src(50, 40, 32, RGB(0, 0, 0));
         BitBlt(dc, -5, -5, 50, 40, src.dc, 0, 0, SRCCOPY);
       }},
      {"ExtTextOut opaque", [](HDC dc) {
         RECT r{-5, -5, 45, 35};
         SetBkColor(dc, 0);
         // With an empty string, ETO_OPAQUE reduces the call to filling the rectangle with the
         // background colour.
         ExtTextOut(dc, 0, 0, ETO_OPAQUE, &r, "", 0, nullptr);
       }},
      {"TextOut", [](HDC dc) {
         SetBkColor(dc, 0);
         for (int y = -16; y < 35; y += 8) TextOut(dc, -5, y, "MMMMMMMMMMMMMMMM", 16);
       }},
  };
}

TEST(WindowContexts, DrawOnlyInsideTheClipListTheWindowSystemGives) {
  for (const Drawing& d : Everything()) {
    Framebuffer fb(60, 50);
    // The window's client area starts at (10, 5); two visible pieces.
    HDC dc = HostCreateWindowDC(&fb, 10, 5, {RECT{10, 5, 30, 15}, RECT{35, 20, 45, 30}});
    ASSERT_NE(dc, nullptr);
    d.draw(dc);
    // The two pieces do not overlap, so their counts can be added without counting a pixel twice.
    int inside = fb.CountNot(kPaper, 10, 5, 30, 15) + fb.CountNot(kPaper, 35, 20, 45, 30);
    int all = fb.CountNot(kPaper, 0, 0, fb.width, fb.height);
    // Without this check a call that draws nothing would pass the comparison below with 0 == 0.
    EXPECT_GT(inside, 0) << d.name;
    EXPECT_EQ(all, inside) << d.name << " drew outside the clip list";
    HostReleaseWindowDC(dc);
  }
}

TEST(WindowContexts, LogicalZeroIsTheWindowOriginInTheFramebuffer) {
  Framebuffer fb(20, 20);
  HDC dc = HostCreateWindowDC(&fb, 7, 4);
  SetPixel(dc, 0, 0, RGB(255, 0, 0));
  // A COLORREF keeps red in its low byte while the framebuffer is 0x00RRGGBB, so the channels must
  // be swapped on the way.
  EXPECT_EQ(fb.At(7, 4), 0xFF0000u);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, -7, -4), RGB(255, 255, 255)) << "the framebuffer outside the window is still there";
  EXPECT_FALSE(DeleteDC(dc)) << "a window context is released, not deleted";
  HostReleaseWindowDC(dc);
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
}

TEST(WindowContexts, AContextOfAFreedFramebufferDrawsNowhere) {
  auto fb = std::make_unique<Framebuffer>(8, 8);
  HDC dc = HostCreateWindowDC(fb.get(), 0, 0);
  Framebuffer other(8, 8);
  HDC kept = HostCreateWindowDC(&other, 0, 0);
  // Detaching has to come before the free, because the context was created on this framebuffer's
  // address and is used again below.
  HostDetachFramebuffer(fb.get());
  fb.reset();
  // Drawing on a detached context still reports success; reading a pixel is what shows that no
  // surface is left.
  EXPECT_TRUE(PatBlt(dc, 0, 0, 8, 8, BLACKNESS));
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  RECT box{};
  EXPECT_EQ(GetClipBox(dc, &box), NULLREGION);
  PatBlt(kept, 0, 0, 1, 1, BLACKNESS);
  EXPECT_EQ(other.At(0, 0), 0u) << "contexts of other framebuffers draw on";
  HostReleaseWindowDC(dc);
  HostReleaseWindowDC(kept);
}

TEST(ClipRegions, IntersectAndExcludeWorkInLogicalUnits) {
  Framebuffer fb(20, 10);
  HDC dc = HostCreateWindowDC(&fb, 2, 1);
  // Logical x maps to x - 5 + 2 in the framebuffer and y to y + 1, so the hole's corner (7, 1) is
  // found at (4, 2) and the right edge 15 at 12.
  SetWindowOrg(dc, 5, 0);  // logical 5 is device 0
  EXPECT_EQ(IntersectClipRect(dc, 5, 0, 15, 3), SIMPLEREGION);
  EXPECT_EQ(ExcludeClipRect(dc, 7, 1, 9, 2), COMPLEXREGION);
  RECT box{};
  // The return value describes the shape of the region, while the box is its bounds in logical
  // units and so does not show the hole.
  EXPECT_EQ(GetClipBox(dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 15);
  EXPECT_EQ(box.bottom, 3);
  PatBlt(dc, 0, 0, 40, 40, BLACKNESS);
  EXPECT_EQ(fb.CountNot(kPaper, 0, 0, 20, 10), 10 * 3 - 2);
  EXPECT_EQ(fb.At(2, 1), 0u);
  EXPECT_EQ(fb.At(4, 2), kPaper) << "the excluded hole";
  EXPECT_EQ(fb.At(11, 3), 0u);
  EXPECT_EQ(fb.At(12, 3), kPaper);
  EXPECT_EQ(fb.At(11, 4), kPaper);
  EXPECT_FALSE(PtVisible(dc, 8, 1));
  EXPECT_TRUE(PtVisible(dc, 9, 1));
  RECT hole{7, 1, 9, 2};
  EXPECT_FALSE(RectVisible(dc, &hole));
  HostReleaseWindowDC(dc);
}

TEST(ClipRegions, SelectedRegionsAreInDeviceUnitsAndCopied) {
  MemoryCanvas c(10, 10);
  // Logical and device units are set 100 apart so that mixing them up cannot go unnoticed: the
  // region's 2..4 are device units, while PatBlt and GetClipBox use logical ones.
  SetWindowOrg(c.dc, 100, 100);
  HRGN rgn = CreateRectRgn(2, 2, 4, 4);
  EXPECT_EQ(SelectClipRgn(c.dc, rgn), SIMPLEREGION);
  DeleteObject(rgn);  // the context keeps its own copy
  PatBlt(c.dc, 100, 100, 10, 10, BLACKNESS);
  EXPECT_EQ(c.Picture(RGB(0, 0, 0)), "..........|..........|..##......|..##......|..........|..........|..........|"
                                      "..........|..........|..........");
  EXPECT_EQ(OffsetClipRgn(c.dc, 5, 0), SIMPLEREGION);
  RECT box{};
  GetClipBox(c.dc, &box);
  // The region now spans device 7..9, reported as logical 107.
  EXPECT_EQ(box.left, 107);
  // A null region removes the clipping, and the box returns to the whole bitmap.
  EXPECT_EQ(SelectClipRgn(c.dc, nullptr), SIMPLEREGION);
  GetClipBox(c.dc, &box);
  EXPECT_EQ(box.left, 100);
  EXPECT_EQ(box.right, 110);
  // This region shares no pixel with the 10 x 10 bitmap, so nothing is left to draw on.
  HRGN outside = CreateRectRgn(20, 20, 30, 30);
  EXPECT_EQ(SelectClipRgn(c.dc, outside), NULLREGION);
  EXPECT_EQ(GetClipBox(c.dc, &box), NULLREGION);
  DeleteObject(outside);
}

TEST(Origins, WindowAndViewportOriginsMoveEverythingDrawn) {
  struct Case {
    int winX, winY, vpX, vpY;
    int expectX, expectY;  // where logical (10, 10) lands in the bitmap
  };
  // Device = logical - window origin + viewport origin; in the last case 10 - 10 + 5 = 5 across
  // and 10 - 10 + 0 = 0 down.
  const Case cases[] = {{0, 0, 0, 0, 10, 10}, {8, 9, 0, 0, 2, 1}, {0, 0, 3, 4, 13, 14}, {10, 10, 5, 0, 5, 0}};
  for (const Case& k : cases) {
    MemoryCanvas c(16, 16);
    SetWindowOrg(c.dc, k.winX, k.winY);
    SetViewportOrg(c.dc, k.vpX, k.vpY);
    RECT r{10, 10, 11, 11};
    FillRect(c.dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(c.At(k.expectX, k.expectY), RGB(0, 0, 0)) << k.winX << "," << k.winY << " " << k.vpX << "," << k.vpY;
    POINT p{10, 10};
    LPtoDP(c.dc, &p, 1);
    EXPECT_EQ(p.x, k.expectX);
    DPtoLP(c.dc, &p, 1);
    EXPECT_EQ(p.x, 10);
    MoveTo(c.dc, 10, 10);
    // LineTo leaves out its end point, so this draws y = 10 and 11, and the second of these is the
    // pixel checked.
    LineTo(c.dc, 10, 12);
    EXPECT_EQ(c.At(k.expectX, k.expectY + 1), RGB(0, 0, 0));
  }
}

}  // namespace
