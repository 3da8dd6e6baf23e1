// The opening picture drawn into a memory context.
#include "app/dialogs/picture_button.h"

#include "win16/host.h"

#include <gtest/gtest.h>

namespace {

// Every test starts with a 120 x 30 bitmap filled with one colour, so a pixel still reading
// kBackground was not changed by the drawing.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override {
    HostResetWindowSystem();
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // one compatible with it would lose the colours.
    bitmap = CreateCompatibleBitmap(screen, 120, 30);
    ReleaseDC(nullptr, screen);
    old = SelectObject(dc, bitmap);
    RECT all{0, 0, 120, 30};
    HBRUSH green = CreateSolidBrush(kBackground);
    FillRect(dc, &all, green);
    DeleteObject(green);
  }
  void TearDown() override {
    // The bitmap must be out of the context before it can be deleted.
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

TEST_F(Canvas, ThePictureIsCopiedToTheItemsTopLeftCorner) {
  HDC screen = GetDC(nullptr);
  HBITMAP picture = CreateCompatibleBitmap(screen, 4, 3);
  ReleaseDC(nullptr, screen);
  HDC source = CreateCompatibleDC(nullptr);
  HGDIOBJ prior = SelectObject(source, picture);
  RECT r{0, 0, 4, 3};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(source, &r, red);
  DeleteObject(red);
  // One blue pixel in the far corner shows that the whole picture arrives unshifted: (3, 2) lands
  // on (30 + 3, 10 + 2).
  SetPixel(source, 3, 2, RGB(0, 0, 255));
  // A bitmap can be selected into only one context at a time, so it is released before DrawPicture
  // gets it.
  SelectObject(source, prior);
  DeleteDC(source);

  DrawPicture(dc, RECT{30, 10, 90, 25}, picture);
  EXPECT_EQ(GetPixel(dc, 30, 10), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 33, 12), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 34, 10), kBackground);  // the item beyond the picture is left alone
  EXPECT_EQ(GetPixel(dc, 29, 10), kBackground);
  DeleteObject(picture);

  DrawPicture(dc, RECT{0, 0, 10, 10}, nullptr);  // no bitmap: nothing drawn
  EXPECT_EQ(GetPixel(dc, 0, 0), kBackground);
}

}  // namespace
