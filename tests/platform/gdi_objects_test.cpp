// GDI objects and contexts: stock objects, handle values, selection and
// deletion rules, GetObject, saved states and regions.
#include "gdi_canvas.h"

#include "win16/user.h"

#include <cstring>

namespace {

using gdi_test::MemoryCanvas;

// Exercises the life of GDI handles: creation, selection into a context, saved states, deletion,
// and what GetObject tells about them. An object can be deleted only when no context and no saved
// state holds it, so tests keep what SelectObject returned and put it back before deleting. Stock
// objects are the exception: deleting them reports success and changes nothing. Later tests check
// context attributes, the byte layout of bitmaps, and regions as sets of pixels.
TEST(StockObjects, KeepTheirHandlesAndAreNeverDeleted) {
  const int stock[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN,
                       BLACK_PEN, NULL_PEN, OEM_FIXED_FONT, ANSI_FIXED_FONT, ANSI_VAR_FONT, SYSTEM_FONT,
                       DEVICE_DEFAULT_FONT, DEFAULT_PALETTE, SYSTEM_FIXED_FONT};
  for (int index : stock) {
    HGDIOBJ h = GetStockObject(index);
    ASSERT_NE(h, nullptr) << index;
    EXPECT_GE(HANDLE_VALUE(h), 32u) << index << ": values below 32 are stock numbers, not handles";
    // The call answers TRUE although the object stays, so code that deletes whatever it was handed
    // need not tell stock objects apart.
    EXPECT_TRUE(DeleteObject(h)) << index;
    EXPECT_EQ(GetStockObject(index), h) << index << " changed after DeleteObject";
    EXPECT_NE(GetObjectType(h), 0) << index << " is still an object";
  }
  // 9 is a gap between NULL_PEN and OEM_FIXED_FONT, and 17 is one past SYSTEM_FIXED_FONT; both
  // must give null like a negative index.
  EXPECT_EQ(GetStockObject(9), nullptr);
  EXPECT_EQ(GetStockObject(-1), nullptr);
  EXPECT_EQ(GetStockObject(17), nullptr);
}

TEST(StockObjects, DescribeThemselvesAsWindowsDoes) {
  LOGBRUSH lb{};
  // GetObject returns the number of bytes it wrote, so comparing with the structure's size also
  // proves that it was filled completely.
  ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_SOLID));
  EXPECT_EQ(lb.lbColor, RGB(192, 192, 192));
  ASSERT_GT(GetObject(GetStockObject(NULL_BRUSH), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
  LOGPEN lp{};
  ASSERT_EQ(GetObject(GetStockObject(WHITE_PEN), sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnColor, RGB(255, 255, 255));
  EXPECT_EQ(lp.lopnWidth.x, 1);
  LOGFONT lf{};
  EXPECT_EQ(GetObject(GetStockObject(OEM_FIXED_FONT), sizeof lf, &lf), static_cast<int>(sizeof lf));
}

TEST(CreatedObjects, HaveHandlesOfAtLeast32ThatFitInAWord) {
  std::vector<HGDIOBJ> made;
  // Fifty rounds of four kinds and one context give 201 live handles. The first region is empty
  // and must still get a handle.
  for (int i = 0; i < 50; ++i) {
    made.push_back(CreateSolidBrush(RGB(i, 0, 0)));
    made.push_back(CreatePen(PS_SOLID, 1, RGB(0, i, 0)));
    made.push_back(CreateRectRgn(0, 0, i, i));
    made.push_back(CreateBitmap(2, 2, 1, 1, nullptr));
  }
  HDC dc = CreateCompatibleDC(nullptr);
  made.push_back(dc);
  for (HGDIOBJ h : made) {
    ASSERT_NE(h, nullptr);
    EXPECT_GE(HANDLE_VALUE(h), 32u);
    EXPECT_LE(HANDLE_VALUE(h), 0xFFFFu);
  }
  std::vector<uintptr_t> values;
  for (HGDIOBJ h : made) values.push_back(HANDLE_VALUE(h));
  // Sorting brings equal values together, so adjacent_find sees any duplicate, even between
  // objects of different kinds.
  std::sort(values.begin(), values.end());
  EXPECT_EQ(std::adjacent_find(values.begin(), values.end()), values.end()) << "handles are unique";
  DeleteDC(dc);
  // The context is already gone through DeleteDC and must leave the list, or the loop below would
  // count its handle as a failure.
  made.pop_back();
  for (HGDIOBJ h : made) EXPECT_TRUE(DeleteObject(h));
  for (HGDIOBJ h : made) EXPECT_FALSE(DeleteObject(h)) << "a deleted handle names nothing";
}

TEST(Selection, ReturnsThePreviousObjectOfTheSameKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HPEN pen = CreatePen(PS_SOLID, 2, 0);
  // A fresh context starts with the white brush, the black pen and the system font, so those are
  // the first objects to come back.
  EXPECT_EQ(SelectObject(dc, red), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  // The kind of the object picks the slot: the red brush comes back although the pen was selected
  // after it.
  EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), red);
  EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
  EXPECT_EQ(SelectObject(nullptr, red), nullptr);
  // The red brush was displaced above; the pen has to leave the context too before either can be
  // deleted.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(red);
  DeleteObject(pen);
  DeleteDC(dc);
}

TEST(Selection, AnObjectSelectedIntoAContextCannotBeDeleted) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "");
  ASSERT_NE(font, nullptr);
  HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldFont = SelectObject(dc, font);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  // A refused deletion has no effect: the object remains selected and readable, and the same call
  // succeeds once it has been selected out.
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(font));
  EXPECT_FALSE(DeleteObject(bitmap));
  LOGBRUSH lb{};
  EXPECT_GT(GetObject(brush, sizeof lb, &lb), 0) << "still alive";
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(bitmap));
  DeleteDC(dc);
}

TEST(Selection, ASavedStateKeepsItsObjectsAlive) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HGDIOBJ old = SelectObject(dc, brush);
  int level = SaveDC(dc);
  // Levels count from 1, as 0 is how SaveDC reports failure.
  EXPECT_EQ(level, 1);
  SelectObject(dc, old);
  EXPECT_FALSE(DeleteObject(brush)) << "the saved state still holds it";
  // -1 names the most recent save. Restoring uses that state up and makes the brush current again,
  // so afterwards one SelectObject is enough to free it.
  EXPECT_TRUE(RestoreDC(dc, -1));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  DeleteDC(dc);
}

TEST(Selection, ABitmapDrawsForOneMemoryContextAtATime) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HGDIOBJ oldA = SelectObject(a, bitmap);
  ASSERT_NE(oldA, nullptr);
  // Null means the selection was refused; the second context keeps the bitmap it had.
  EXPECT_EQ(SelectObject(b, bitmap), nullptr);
  SelectObject(a, oldA);
  HGDIOBJ oldB = SelectObject(b, bitmap);
  EXPECT_NE(oldB, nullptr) << "free again once the first context let go";
  BITMAP bm{};
  ASSERT_EQ(GetObject(oldB, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1) << "a fresh memory context holds a 1 x 1 monochrome bitmap";
  EXPECT_EQ(bm.bmBitsPixel, 1);
  EXPECT_TRUE(DeleteObject(oldB)) << "that bitmap is a stock object";
  // The TRUE above destroyed nothing, so the default bitmap can still be selected back, which
  // frees the created one for deletion.
  SelectObject(b, oldB);
  DeleteObject(bitmap);
  DeleteDC(a);
  DeleteDC(b);
}

TEST(Contexts, DeletingAContextFreesItsSelections) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  SelectObject(dc, brush);
  SaveDC(dc);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_FALSE(DeleteDC(dc));
  // The brush was held twice, by the current selection and by the saved state; deleting the
  // context must let go of both.
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Contexts, CompatibleBitmapsFollowTheSelectedBitmapsFormat) {
  HDC fresh = CreateCompatibleDC(nullptr);
  BITMAP bm{};
  HBITMAP mono = CreateCompatibleBitmap(fresh, 5, 3);
  GetObject(mono, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory context holds a monochrome bitmap";
  // Five 1-bit pixels need one byte, and rows are padded to two.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  HBITMAP colour = CreateCompatibleBitmap(display, 5, 3);
  GetObject(colour, sizeof bm, &bm);
  EXPECT_EQ(bm.bmBitsPixel, 32);
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  EXPECT_EQ(GetDeviceCaps(display, BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(display, HORZRES), GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(GetDeviceCaps(display, VERTRES), GetSystemMetrics(SM_CYSCREEN));
  // An unknown device gives null, not a context for the screen.
  EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), nullptr);
  DeleteObject(mono);
  DeleteObject(colour);
  DeleteDC(display);
  DeleteDC(fresh);
}

TEST(Contexts, SaveAndRestoreBringBackEveryAttribute) {
  MemoryCanvas c(4, 4);
  SetTextColor(c.dc, RGB(1, 1, 1));
  SetBkMode(c.dc, TRANSPARENT);
  SetWindowOrg(c.dc, 1, 1);
  // With the origin at (1, 1) this clip is device 0..2. The restored box reads 1..3 only if both
  // the region and the origin come back.
  IntersectClipRect(c.dc, 1, 1, 3, 3);
  EXPECT_EQ(SaveDC(c.dc), 1);
  SetTextColor(c.dc, RGB(2, 2, 2));
  SetBkMode(c.dc, OPAQUE);
  SetTextAlign(c.dc, TA_RIGHT);
  SetWindowOrg(c.dc, 0, 0);
  SelectClipRgn(c.dc, nullptr);
  EXPECT_EQ(SaveDC(c.dc), 2);
  SetTextColor(c.dc, RGB(3, 3, 3));
  // Restoring level 1 also discards level 2 above it, so nothing is left for the two calls at the
  // end, by number or by -1.
  EXPECT_TRUE(RestoreDC(c.dc, 1));
  EXPECT_EQ(GetTextColor(c.dc), RGB(1, 1, 1));
  EXPECT_EQ(GetBkMode(c.dc), TRANSPARENT);
  // The alignment was first changed after the save, so the default must return as well.
  EXPECT_EQ(GetTextAlign(c.dc), static_cast<UINT>(TA_LEFT));
  EXPECT_EQ(GetWindowOrg(c.dc), static_cast<DWORD>(MAKELONG(1, 1)));
  RECT box{};
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 1);
  EXPECT_EQ(box.right, 3);
  EXPECT_FALSE(RestoreDC(c.dc, 1)) << "level 1 was used up";
  EXPECT_FALSE(RestoreDC(c.dc, -1));
}

TEST(Contexts, AttributeSettersReturnThePreviousValueAndRejectNonsense) {
  MemoryCanvas c(1, 1);
  EXPECT_EQ(SetBkColor(c.dc, RGB(9, 8, 7)), RGB(255, 255, 255));
  EXPECT_EQ(GetBkColor(c.dc), RGB(9, 8, 7));
  EXPECT_EQ(SetTextColor(c.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
  // 7 is no background mode: the setter answers 0 and leaves OPAQUE in force.
  EXPECT_EQ(SetBkMode(c.dc, 7), 0);
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  EXPECT_EQ(SetMapMode(c.dc, MM_TEXT), MM_TEXT);
  EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
  EXPECT_EQ(SetViewportOrg(c.dc, 4, 5), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(SetViewportOrg(c.dc, 0, 0), static_cast<DWORD>(MAKELONG(4, 5)));
  // Origins are returned packed, x in the low word and y in the high one. A negative x must
  // survive this: -2 is 0xFFFE, giving 0x0003FFFE with y = 3.
  EXPECT_EQ(SetWindowOrg(c.dc, -2, 3), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(GetWindowOrg(c.dc), static_cast<DWORD>(MAKELONG(-2, 3)));
}

TEST(GetObjects, DescribeCreatedPensBrushesFontsAndBitmaps) {
  HPEN pen = CreatePen(PS_DOT, 0, RGB(1, 2, 3));
  LOGPEN lp{};
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DOT));
  // A width of 0 asks for the thinnest pen and is reported as 1.
  EXPECT_EQ(lp.lopnWidth.x, 1);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  LOGFONT want{};
  want.lfHeight = -16;
  want.lfWeight = FW_BOLD;
  want.lfUnderline = 1;
  want.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(want.lfFaceName, "Courier");
  HFONT font = CreateFontIndirect(&want);
  LOGFONT got{};
  ASSERT_EQ(GetObject(font, sizeof got, &got), static_cast<int>(sizeof got));
  // GetObject returns the request, not the face or size chosen for it. Comparing bytes is possible
  // because both structures start zeroed, including the rest of the name field.
  EXPECT_EQ(std::memcmp(&want, &got, sizeof got), 0);
  HBITMAP bitmap = CreateBitmap(17, 3, 1, 1, nullptr);
  BITMAP bm{};
  ASSERT_EQ(GetObject(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 17);
  // 17 pixels need 3 bytes, rounded up to 4.
  EXPECT_EQ(bm.bmWidthBytes, 4) << "monochrome rows are padded to words";
  EXPECT_EQ(bm.bmPlanes, 1);
  EXPECT_EQ(GetObject(bitmap, 4, &bm), 4) << "a short buffer takes what fits";
  EXPECT_EQ(GetObject(nullptr, sizeof bm, &bm), 0);
  DeleteObject(pen);
  DeleteObject(font);
  DeleteObject(bitmap);
}

TEST(Bitmaps, BitsGoInAndComeOutInTheWindowsLayout) {
  // The leftmost pixel is the highest bit: 0xA0 is 1010 0000 and 0x40 is 0100 0000. The second
  // byte of each row is padding.
  BYTE mono[4] = {0xA0, 0x00, 0x40, 0x00};  // 3 x 2: "W.W", ".W."
  HBITMAP m = CreateBitmap(3, 2, 1, 1, mono);
  BYTE back[4] = {};
  EXPECT_EQ(GetBitmapBits(m, sizeof back, back), 4);
  EXPECT_EQ(std::memcmp(mono, back, 4), 0);
  BYTE colour[8] = {0x01, 0x02, 0x03, 0, 0x04, 0x05, 0x06, 0};  // blue, green, red bytes
  HBITMAP c = CreateBitmap(2, 1, 1, 32, colour);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, c);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0x03, 0x02, 0x01));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0x06, 0x05, 0x04));
  BYTE two[8] = {9, 9, 9, 0, 7, 7, 7, 0};
  // The bitmap is still selected, and the context must show the new bits at once, with no
  // reselecting.
  EXPECT_EQ(SetBitmapBits(c, sizeof two, two), 8);
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(7, 7, 7));
  EXPECT_EQ(CreateBitmap(0, 5, 1, 1, nullptr), nullptr);
  EXPECT_EQ(CreateBitmap(5, 5, 1, 8, nullptr), nullptr) << "only 1 and 32 bits per pixel";
  // The pixels would take 40,000,000,000 bytes, more than 32 bits can count, so the size must be
  // refused before a product wraps to something small.
  EXPECT_EQ(CreateBitmap(100000, 100000, 1, 32, nullptr), nullptr);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(m);
  DeleteObject(c);
}

// One combining mode with the region kind it should return, and sample points that must lie inside
// or outside the result.
struct CombineCase {
  int mode;
  int kind;
  std::vector<std::pair<int, int>> in, out;
};

TEST(Regions, CombineAsSetsOfPixels) {
  // A = [0,4) x [0,4), B = [2,6) x [2,6).
  const CombineCase cases[] = {
      {RGN_AND, SIMPLEREGION, {{2, 2}, {3, 3}}, {{1, 1}, {4, 4}}},
      {RGN_OR, COMPLEXREGION, {{0, 0}, {5, 5}, {3, 3}}, {{5, 0}, {0, 5}}},
      {RGN_XOR, COMPLEXREGION, {{0, 0}, {5, 5}}, {{2, 2}, {3, 3}, {5, 0}}},
      {RGN_DIFF, COMPLEXREGION, {{0, 0}, {3, 1}, {1, 3}}, {{2, 2}, {3, 3}, {5, 5}}},
      {RGN_COPY, SIMPLEREGION, {{0, 0}, {3, 3}}, {{4, 4}}},
  };
  HRGN a = CreateRectRgn(0, 0, 4, 4);
  HRGN b = CreateRectRgn(2, 2, 6, 6);
  for (const CombineCase& c : cases) {
    HRGN dest = CreateRectRgn(0, 0, 0, 0);
    // The kind tells whether one rectangle is enough: AND leaves [2,4) x [2,4), while OR gives a
    // stepped outline that needs several.
    EXPECT_EQ(CombineRgn(dest, a, b, c.mode), c.kind) << c.mode;
    for (auto p : c.in) EXPECT_TRUE(PtInRegion(dest, p.first, p.second)) << c.mode << ": " << p.first << "," << p.second;
    for (auto p : c.out) EXPECT_FALSE(PtInRegion(dest, p.first, p.second)) << c.mode << ": " << p.first << "," << p.second;
    DeleteObject(dest);
  }
  HRGN empty = CreateRectRgn(0, 0, 0, 0);
  HRGN far = CreateRectRgn(10, 10, 12, 12);
  EXPECT_EQ(CombineRgn(empty, a, far, RGN_AND), NULLREGION);
  // Modes other than RGN_COPY need both sources, so a null second one is an error.
  EXPECT_EQ(CombineRgn(empty, a, nullptr, RGN_OR), ERROR);
  DeleteObject(empty);
  DeleteObject(far);
  DeleteObject(a);
  DeleteObject(b);
}

TEST(Regions, UnionsOfStripsStayCompactAndEqualTheirRectangle) {
  HRGN whole = CreateRectRgn(0, 0, 0, 0);
  for (int y = 0; y < 100; ++y) {
    HRGN strip = CreateRectRgn(0, y, 50, y + 1);
    // The destination is also a source, so its old contents must be read before they are replaced.
    CombineRgn(whole, whole, strip, RGN_OR);
    DeleteObject(strip);
  }
  HRGN block = CreateRectRgn(0, 0, 50, 100);
  EXPECT_TRUE(EqualRgn(whole, block));
  RECT box{};
  // One hundred touching strips must have merged into a single rectangle; left as separate pieces
  // they would make a complex region.
  EXPECT_EQ(GetRgnBox(whole, &box), SIMPLEREGION);
  EXPECT_EQ(box.bottom, 100);
  EXPECT_EQ(OffsetRgn(whole, 5, -5), SIMPLEREGION);
  // The region now spans 5..55 x -5..95, so (54, -5) is its top right pixel, and x = 4 lies just
  // left of it.
  EXPECT_TRUE(PtInRegion(whole, 54, -5));
  EXPECT_FALSE(PtInRegion(whole, 4, 0));
  SetRectRgn(whole, 3, 3, 1, 1);
  // The corners (3, 3) and (1, 1) become [1,3) x [1,3), which shares only the pixel (1, 1) with
  // this probe. Unordered, the region would be empty and the test would fail.
  RECT probe{0, 0, 2, 2};
  EXPECT_TRUE(RectInRegion(whole, &probe)) << "SetRectRgn orders the corners";
  DeleteObject(whole);
  DeleteObject(block);
}

}  // namespace
