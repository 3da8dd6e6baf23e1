// Bitmaps loaded from BITMAP resources: 1-bit pictures become monochrome
// bitmaps, the others colour, every depth and row order read right side up.
#include "gdi_canvas.h"

#include "win16/resources.h"

#include <string>

namespace {

// Loads bitmaps by name and by number, then checks the size and depth GetObject reports and the
// pixels GetPixel reads through a memory context. Expected pictures are written in these colour
// constants with the top row first, so the stored row order must not show. A loaded bitmap is
// selected out of its context before it is deleted. The last test blits a 1-bit mask to a colour
// canvas.
constexpr COLORREF R = RGB(255, 0, 0), G = RGB(0, 255, 0), B = RGB(0, 0, 255), K = RGB(0, 0, 0),
                   Y = RGB(128, 128, 128), W = RGB(255, 255, 255);

struct Loaded {
  const char* name;
  int width, height, bits;
  std::vector<COLORREF> pixels;  // rows top first
};

TEST(LoadBitmap, ReadsEveryDepthAndRowOrderTheCompilerKeeps) {
  const Loaded cases[] = {
      {"ToolMask", 4, 2, 1, {W, K, K, W, K, W, W, K}},
      {"ToolImage", 3, 2, 32, {R, G, B, K, Y, W}},
      {"#300", 4, 3, 32, {R, G, B, W, W, W, W, W, B, G, R, R}},
      {"Sixteen", 5, 2, 32, {R, G, B, K, Y, Y, Y, K, G, R}},
      {"topdown", 3, 2, 32, {B, G, R, K, Y, K}},
  };
  for (const Loaded& c : cases) {
    HBITMAP bitmap = LoadBitmap(nullptr, c.name);
    ASSERT_NE(bitmap, nullptr) << c.name;
    BITMAP bm{};
    ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmWidth, c.width) << c.name;
    EXPECT_EQ(bm.bmHeight, c.height) << c.name;
    EXPECT_EQ(bm.bmBitsPixel, c.bits) << c.name;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(GetPixel(dc, x, y), c.pixels[static_cast<size_t>(y) * c.width + x]) << c.name << " at " << x << "," << y;
    // A bitmap still selected into a context cannot be deleted, so the old one goes back before
    // the DeleteObject that is expected to succeed.
    SelectObject(dc, old);
    DeleteDC(dc);
    EXPECT_TRUE(DeleteObject(bitmap));
  }
}

TEST(LoadBitmap, FindsNumberedBitmapsAndAnswersNullForMissingOnes) {
  HBITMAP numbered = LoadBitmap(nullptr, MAKEINTRESOURCE(300));
  EXPECT_NE(numbered, nullptr);
  DeleteObject(numbered);
  EXPECT_EQ(LoadBitmap(nullptr, "NoSuchBitmap"), nullptr);
  EXPECT_EQ(LoadBitmap(nullptr, MAKEINTRESOURCE(301)), nullptr);
}

TEST(LoadBitmap, ALoadedMaskBlitsThroughTheTextAndBackgroundColours) {
  HBITMAP mask = LoadBitmap(nullptr, "ToolMask");
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, mask);
  gdi_test::MemoryCanvas dst(4, 2);
  SetTextColor(dst.dc, R);
  SetBkColor(dst.dc, B);
  BitBlt(dst.dc, 0, 0, 4, 2, src, 0, 0, SRCCOPY);
  // Set mask bits take the background colour and clear bits the text colour: the top row W K K W
  // becomes blue, red, red, blue, shown as "w..w".
  EXPECT_EQ(dst.Picture(B, 'w', R), "w..w|.ww.");
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(mask);
}

}  // namespace
