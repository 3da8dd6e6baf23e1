// The progress bar drawn into a memory context.
#include "fileops/progress_bar.h"

#include "framework/w_win.h"
#include "win16/host.h"

#include <gtest/gtest.h>

namespace {

class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    bitmap = CreateCompatibleBitmap(screen, 120, 30);
    ReleaseDC(nullptr, screen);
    // The bitmap selected at first is kept because ours can be deleted only after it has been
    // selected out of the context again.
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, 120, 30};
    // A colour the bar does not use, so any pixel drawn outside the item shows up.
    HBRUSH green = CreateSolidBrush(kBackground);
    FillRect(dc, &all, green);
    DeleteObject(green);
  }
  void TearDown() override {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    HostResetWindowSystem();
  }
  static constexpr COLORREF kBackground = RGB(0, 200, 0);
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
};

struct BarCase {
  long position;
  int filled;  // caption-coloured columns of the 100-pixel inner part
};

TEST_F(Canvas, TheBarFillsItsShareOfTheInnerWidth) {
  // Item 10..114 x 5..15: the inner part is 12..112, 100 pixels wide.
  const BarCase cases[] = {{0, 0}, {9, 0}, {10, 1}, {500, 50}, {999, 99}, {1000, 100}, {5000, 100}, {-3, 0}};
  const RECT item{10, 5, 114, 15};
  // The mask leaves the three colour bytes, the form in which GetPixel returns them.
  COLORREF caption = GetSysColor(COLOR_ACTIVECAPTION) & 0xFFFFFF;
  COLORREF window = GetSysColor(COLOR_WINDOW) & 0xFFFFFF;
  // With equal colours the column checks below could not tell filled from empty.
  ASSERT_NE(caption, window);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.position);
    DrawProgressBar(dc, item, c.position);
    // The outline is black all round; outside the item nothing is touched.
    EXPECT_EQ(GetPixel(dc, 10, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 113, 14), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 60, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 10), kBackground);
    EXPECT_EQ(GetPixel(dc, 114, 10), kBackground);
    EXPECT_EQ(GetPixel(dc, 60, 15), kBackground);
    for (int x = 12; x < 112; ++x) {
      COLORREF expected = x < 12 + c.filled ? caption : window;
      ASSERT_EQ(GetPixel(dc, x, 7), expected) << "column " << x;
      ASSERT_EQ(GetPixel(dc, x, 12), expected) << "column " << x;
    }
  }
}

TEST_F(Canvas, ABarTooSmallForAnInnerPartDrawsOnlyItsOutline) {
  // Two pixels on each side are taken from the item, so a width of 4 leaves nothing to fill, even
  // at the full position.
  DrawProgressBar(dc, RECT{20, 20, 24, 24}, 1000);
  EXPECT_EQ(GetPixel(dc, 20, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 24, 22), kBackground);
}

}  // namespace
