// Raster operations: every named ternary operation on known bytes through
// BitBlt and PatBlt, monochrome/colour conversion in blits, the
// destination-AND-pattern operation, pattern brushes and their alignment.
#include "gdi_canvas.h"

#include <cstdint>

namespace {

using gdi_test::Framebuffer;
using gdi_test::MemoryCanvas;

// Pattern, source and destination bytes whose bit i together index bit i of
// a raster operation's truth table: the result byte spells out the operation.
constexpr BYTE P = 0xF0, S = 0xCC, D = 0xAA;

// All three channels carry the same byte, so one pixel shows all eight bits of a result and the
// order of the channels cannot matter.
COLORREF Grey(BYTE v) { return RGB(v, v, v); }

struct RopCase {
  const char* name;
  DWORD rop;
  // The pixel byte left when P, S and D are combined. Because of how the three bytes are chosen it
  // equals bits 16 to 23 of rop: S & D is 0x88, and SRCAND is 0x8800C6.
  BYTE expected;
};

// Both tests below walk this table. The casts are there because ~ promotes to int: ~S is -205,
// which braces refuse to narrow to a BYTE.
const RopCase kRops[] = {
    {"SRCCOPY", SRCCOPY, S},
    {"SRCPAINT", SRCPAINT, S | D},
    {"SRCAND", SRCAND, S & D},
    {"SRCINVERT", SRCINVERT, S ^ D},
    {"SRCERASE", SRCERASE, static_cast<BYTE>(S & ~D)},
    {"NOTSRCCOPY", NOTSRCCOPY, static_cast<BYTE>(~S)},
    {"NOTSRCERASE", NOTSRCERASE, static_cast<BYTE>(~(S | D))},
    {"MERGECOPY", MERGECOPY, P & S},
    {"MERGEPAINT", MERGEPAINT, static_cast<BYTE>(~S | D)},
    {"PATCOPY", PATCOPY, P},
    {"PATPAINT", PATPAINT, static_cast<BYTE>(P | ~S | D)},
    {"PATINVERT", PATINVERT, P ^ D},
    {"DSTINVERT", DSTINVERT, static_cast<BYTE>(~D)},
    {"BLACKNESS", BLACKNESS, 0x00},
    {"WHITENESS", WHITENESS, 0xFF},
    {"D AND P (0xA000C9)", 0xA000C9, P & D},
};

TEST(RasterOperations, EveryNamedOperationCombinesPatternSourceAndDestinationBitByBit) {
  // One source serves every row, since BitBlt only reads from it.
  MemoryCanvas src(2, 2);
  src.Fill(Grey(S));
  for (const RopCase& c : kRops) {
    // A fresh destination per row. Reusing one would feed the result of the previous operation in
    // as D and break the expected byte.
    MemoryCanvas dst(4, 3);
    dst.Fill(Grey(D));
    HBRUSH brush = CreateSolidBrush(Grey(P));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    // Covers columns 1 to 2 and rows 1 to 2 of a 4 by 3 canvas. The checks below take two opposite
    // corners of that square, then one pixel before it and one just to its right in the last row.
    EXPECT_TRUE(BitBlt(dst.dc, 1, 1, 2, 2, src.dc, 0, 0, c.rop)) << c.name;
    EXPECT_EQ(dst.At(1, 1), Grey(c.expected)) << c.name;
    EXPECT_EQ(dst.At(2, 2), Grey(c.expected)) << c.name;
    EXPECT_EQ(dst.At(0, 0), Grey(D)) << c.name << ": outside the rectangle";
    EXPECT_EQ(dst.At(3, 2), Grey(D)) << c.name << ": outside the rectangle";
    // The brush has to leave the context before it is deleted, as GDI objects must not be deleted
    // while selected.
    SelectObject(dst.dc, old);
    DeleteObject(brush);
  }
}

TEST(RasterOperations, PatBltCarriesOutTheOperationsWithoutASource) {
  for (const RopCase& c : kRops) {
    // The truth table sits in bits 16 to 23 of the code. Its index is made of the pattern bit
    // times 4, the source bit times 2 and the destination bit.
    DWORD truth = (c.rop >> 16) & 0xFF;
    // 0x33 picks the entries with a source bit of 0 (indices 0, 1, 4, 5), and the shift by 2
    // brings their partners with a source bit of 1 into the same places. Equal halves mean the
    // source has no influence. PATINVERT, 0x5A, gives 0x12 and 0x12, so it needs none; SRCCOPY,
    // 0xCC, gives 0x33 and 0x00, so it does.
    bool usesSource = ((truth >> 2) & 0x33) != (truth & 0x33);
    if (usesSource) {
      MemoryCanvas dst(2, 2);
      // PatBlt has no source to offer, so it must refuse such a code instead of making up a source
      // value.
      EXPECT_FALSE(PatBlt(dst.dc, 0, 0, 2, 2, c.rop)) << c.name;
      continue;
    }
    MemoryCanvas dst(3, 3);
    dst.Fill(Grey(D));
    HBRUSH brush = CreateSolidBrush(Grey(P));
    HGDIOBJ old = SelectObject(dst.dc, brush);
    // Columns 1 and 2 over the full height, which leaves column 0 as the untouched reference.
    EXPECT_TRUE(PatBlt(dst.dc, 1, 0, 2, 3, c.rop)) << c.name;
    EXPECT_EQ(dst.At(1, 0), Grey(c.expected)) << c.name;
    EXPECT_EQ(dst.At(2, 2), Grey(c.expected)) << c.name;
    EXPECT_EQ(dst.At(0, 1), Grey(D)) << c.name;
    SelectObject(dst.dc, old);
    DeleteObject(brush);
  }
}

TEST(RasterOperations, ChannelsKeepTheirPlaceThroughACopy) {
  MemoryCanvas src(1, 1);
  // Three different bytes, because a swap of red and blue would go unnoticed with the greys used
  // above.
  src.Fill(RGB(0x12, 0x34, 0x56));
  MemoryCanvas dst(1, 1);
  BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), RGB(0x12, 0x34, 0x56));
  // Reads the same pixel through the API as well, so that the canvas reader and GetPixel have to
  // agree on the channel order.
  EXPECT_EQ(GetPixel(dst.dc, 0, 0), RGB(0x12, 0x34, 0x56));
}

TEST(RasterOperations, DestinationAndPatternPaintsTheWhiteOfAMaskAndKeepsItsBlack) {
  // The tool bar's trick: a black-and-white mask copied into colour, then
  // the button face ANDed in, shows the face where the mask was white.
  MemoryCanvas dst(3, 1);
  SetPixel(dst.dc, 0, 0, RGB(255, 255, 255));
  SetPixel(dst.dc, 1, 0, RGB(0, 0, 0));
  // A pixel that is neither black nor white shows that the AND works on bits: against 0xC0, 0x0F
  // gives 0x00, 0xF0 gives 0xC0 and 0x3C gives 0x00.
  SetPixel(dst.dc, 2, 0, RGB(0x0F, 0xF0, 0x3C));
  HBRUSH face = CreateSolidBrush(RGB(0xC0, 0xC0, 0xC0));
  HGDIOBJ old = SelectObject(dst.dc, face);
  EXPECT_TRUE(PatBlt(dst.dc, 0, 0, 3, 1, 0xA000C9));
  EXPECT_EQ(dst.At(0, 0), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(dst.At(2, 0), RGB(0x00, 0xC0, 0x00));
  SelectObject(dst.dc, old);
  DeleteObject(face);
}

TEST(MonochromeBlits, ZeroBitsTakeTheTextColourAndOneBitsTheBackgroundColour) {
  // The leftmost pixel is the highest bit, and CreateBitmap expects each row padded to 16 bits,
  // hence a second byte for just four pixels.
  BYTE bits[2] = {0x60, 0x00};  // 0 1 1 0
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, bits);
  ASSERT_NE(mono, nullptr);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, mono);
  MemoryCanvas dst(4, 1);
  // The conversion reads these from the destination context during the blit, so they have to be
  // set before it. Red and blue then stand for 0 and 1, and 0 1 1 0 becomes red, blue, blue, red.
  SetTextColor(dst.dc, RGB(255, 0, 0));
  SetBkColor(dst.dc, RGB(0, 0, 255));
  // The source context's own colours play no part.
  SetTextColor(src, RGB(0, 255, 0));
  SetBkColor(src, RGB(0, 255, 0));
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, src, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(dst.At(1, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(2, 0), RGB(0, 0, 255));
  EXPECT_EQ(dst.At(3, 0), RGB(255, 0, 0));
  // Teardown runs in this order so that the bitmap is no longer selected anywhere when it is
  // deleted.
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(mono);
}

TEST(MonochromeBlits, ColourToMonochromeMakesTheSourceBackgroundWhiteAndTheRestBlack) {
  MemoryCanvas src(4, 1);
  SetPixel(src.dc, 0, 0, RGB(0, 128, 0));
  // One step of green away from the background colour: the match must be exact, so this pixel
  // turns black.
  SetPixel(src.dc, 1, 0, RGB(0, 129, 0));
  SetPixel(src.dc, 2, 0, RGB(0, 128, 0));
  SetPixel(src.dc, 3, 0, RGB(255, 255, 255));
  // Here the background colour of the source context decides, the reverse of the monochrome to
  // colour direction above.
  SetBkColor(src.dc, RGB(0, 128, 0));
  // Starts out black, so the white pixels in the result can only come from the blit.
  MemoryCanvas dst(4, 1, 1, RGB(0, 0, 0));
  ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 4, 1, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(dst.Picture(RGB(255, 255, 255), 'W', RGB(0, 0, 0)), "W.W.");
}

TEST(MonochromeBlits, AMaskAndItsInverseCutAnImageOutAndPutItOverAnotherColour) {
  // Image pixels where the mask is black, the destination colour where white:
  // the image ANDed with an inverted copy of the mask, ORed over the
  // destination ANDed with the mask.
  BYTE maskBits[2] = {0x50, 0x00};  // 0 1 0 1
  HBITMAP mask = CreateBitmap(4, 1, 1, 1, maskBits);
  HDC maskDc = CreateCompatibleDC(nullptr);
  HGDIOBJ oldMask = SelectObject(maskDc, mask);
  MemoryCanvas inverse(4, 1, 1);
  // Between two monochrome surfaces the bits are simply inverted, and 0 1 0 1 becomes 1 0 1 0:
  // white where the image is to stay.
  BitBlt(inverse.dc, 0, 0, 4, 1, maskDc, 0, 0, NOTSRCCOPY);
  MemoryCanvas image(4, 1);
  image.Fill(RGB(200, 10, 10));
  // Relies on the default colours of a new context, black text on a white background. A 1 bit then
  // ANDs with white and keeps the image, a 0 bit ANDs with black and clears it.
  BitBlt(image.dc, 0, 0, 4, 1, inverse.dc, 0, 0, SRCAND);
  MemoryCanvas dst(4, 1);
  dst.Fill(RGB(10, 10, 200));
  // Punches black holes into the destination where the image will go. This has to precede the OR:
  // without the hole, red would come out as 200 | 10 = 202 instead of 200.
  BitBlt(dst.dc, 0, 0, 4, 1, maskDc, 0, 0, SRCAND);
  // At each pixel one of the two sides is now black, so the OR joins them without mixing colours.
  BitBlt(dst.dc, 0, 0, 4, 1, image.dc, 0, 0, SRCPAINT);
  EXPECT_EQ(dst.At(0, 0), RGB(200, 10, 10));
  EXPECT_EQ(dst.At(1, 0), RGB(10, 10, 200));
  EXPECT_EQ(dst.At(2, 0), RGB(200, 10, 10));
  EXPECT_EQ(dst.At(3, 0), RGB(10, 10, 200));
  SelectObject(maskDc, oldMask);
  DeleteDC(maskDc);
  DeleteObject(mask);
}

TEST(MonochromeBlits, AMonochromeCopyKeepsItsBits) {
  // Two rows of 8 pixels, each padded to two bytes. 0xA5 is 1010 0101 and 0x3C is 0011 1100, which
  // the picture spells out with W for a 1 bit.
  BYTE bits[4] = {0xA5, 0x00, 0x3C, 0x00};
  HBITMAP mono = CreateBitmap(8, 2, 1, 1, bits);
  HDC src = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(src, mono);
  MemoryCanvas dst(8, 2, 1);
  BitBlt(dst.dc, 0, 0, 8, 2, src, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.Picture(RGB(255, 255, 255), 'W', 0), "W.W..W.W|..WWWW..");
  SelectObject(src, old);
  DeleteDC(src);
  DeleteObject(mono);
}

TEST(Blits, ABlitOntoItselfMovesPixelsWithoutSmearing) {
  MemoryCanvas c(5, 1);
  // Each pixel gets its own shade, so the final colour tells which column it came from.
  for (int x = 0; x < 5; ++x) SetPixel(c.dc, x, 0, RGB(x * 10, 0, 0));
  // Source columns 0 to 3 and target columns 1 to 4 overlap. A plain left-to-right copy in place
  // would read pixels it had just written and spread the colour of column 0 over the whole row.
  BitBlt(c.dc, 1, 0, 4, 1, c.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 5; ++x) EXPECT_EQ(c.At(x, 0), RGB((x - 1) * 10, 0, 0)) << x;
}

TEST(Blits, OverlappingMovesUpAndDownKeepEveryRow) {
  // Both directions are needed, because a fixed row order survives one of them and fails the
  // other: moving down calls for copying from the bottom row up, moving up for the reverse.
  for (int dy : {1, -1}) {
    MemoryCanvas c(2, 6);
    for (int y = 0; y < 6; ++y) SetPixel(c.dc, 0, y, RGB(y * 10, 0, 0));
    // Rows 1..4 move by dy.
    BitBlt(c.dc, 0, 1 + dy, 2, 4, c.dc, 0, 1, SRCCOPY);
    for (int y = 1; y < 5; ++y) EXPECT_EQ(c.At(0, y + dy), RGB(y * 10, 0, 0)) << dy << ": row " << y;
  }
}

TEST(Blits, AWindowScrollingOntoItselfThroughSeveralClipRectanglesKeepsThePicture) {
  Framebuffer fb(4, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) fb.pixels[y * 4 + x] = static_cast<uint32_t>(y * 16 + x);
  // Two clip rectangles, split at row 4, so one blit is carried out in two parts that share
  // pixels.
  HDC dc = HostCreateWindowDC(&fb, 0, 0, {RECT{0, 0, 4, 4}, RECT{0, 4, 4, 8}});
  // Rows 0 to 5 move to rows 2 to 7. Rows 2 and 3 are targets in the upper rectangle and also the
  // source of rows 4 and 5 in the lower one. Painting the upper part first from the live surface
  // would leave row 0 in row 4 instead of row 2.
  BitBlt(dc, 0, 2, 4, 6, dc, 0, 0, SRCCOPY);
  for (int y = 2; y < 8; ++y) EXPECT_EQ(fb.At(1, y), static_cast<uint32_t>((y - 2) * 16 + 1)) << y;
  HostReleaseWindowDC(dc);
}

TEST(Blits, OnlyPixelsWithASourceAreWritten) {
  MemoryCanvas src(2, 2, 32, RGB(0, 0, 0));
  MemoryCanvas dst(4, 4);
  // Destination (x, y) reads source (x - 1, y - 1), so just columns and rows 1 to 2 fall on the 2
  // by 2 source. The border keeps its white.
  BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, SRCCOPY);
  EXPECT_EQ(dst.Picture(RGB(0, 0, 0)), "....|.##.|.##.|....");
  // Inverted black is white, so the centre is wiped again, while a border treated as black or
  // white source would show in one of the two pictures.
  BitBlt(dst.dc, 0, 0, 4, 4, src.dc, -1, -1, NOTSRCCOPY);
  EXPECT_EQ(dst.Picture(RGB(0, 0, 0)), "....|....|....|....");
}

TEST(Blits, AHugeRectangleCostsOnlyWhatCanBeDrawn) {
  MemoryCanvas src(4, 4, 32, RGB(0, 0, 0));
  MemoryCanvas dst(4, 4);
  // Nominally 3.6 billion pixels. Both origins are shifted alike, so after clipping destination
  // (x, y) still pairs with source (x, y).
  EXPECT_TRUE(BitBlt(dst.dc, -30000, -30000, 60000, 60000, src.dc, -30000, -30000, SRCINVERT));
  EXPECT_EQ(dst.Picture(RGB(0, 0, 0)), "....|....|....|....") << "white XOR black stays white";
  // Each source pixel is stretched over 15000 columns, so the whole 4 by 4 canvas lies within the
  // first one.
  EXPECT_TRUE(StretchBlt(dst.dc, 0, 0, 30000, 30000, src.dc, 0, 0, 2, 2, SRCCOPY));
  EXPECT_EQ(dst.Picture(RGB(0, 0, 0)), "####|####|####|####");
}

TEST(Blits, StretchBltDoublesPixelsAndMirrorsWithOppositeSigns) {
  MemoryCanvas src(2, 1);
  SetPixel(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixel(src.dc, 1, 0, RGB(0, 0, 255));
  MemoryCanvas dst(4, 2);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 4, 2, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.Picture(RGB(255, 0, 0), 'R', RGB(0, 0, 255)), "RR..|RR..");
  // A negative width runs leftwards from x = 3 and covers columns 3 down to 0. The height of 1
  // leaves the second row as it was, for comparison.
  ASSERT_TRUE(StretchBlt(dst.dc, 3, 0, -4, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.Picture(RGB(255, 0, 0), 'R', RGB(0, 0, 255)), "..RR|RR..");
}

TEST(PatternBrushes, AMonochromePatternDrawsThroughTheTextAndBackgroundColours) {
  BYTE bits[16];
  for (int row = 0; row < 8; ++row) {
    // 0x7F has its highest bit clear, which is the leftmost pixel. The second byte of each row is
    // padding.
    bits[row * 2] = row == 0 ? 0x7F : 0xFF;  // one 0 bit at (0, 0)
    bits[row * 2 + 1] = 0;
  }
  HBITMAP pattern = CreateBitmap(8, 8, 1, 1, bits);
  HBRUSH brush = CreatePatternBrush(pattern);
  ASSERT_NE(brush, nullptr);
  // Deleted before the first use of the brush, so the drawing below proves the copy.
  EXPECT_TRUE(DeleteObject(pattern)) << "the brush keeps its own copy";
  MemoryCanvas c(10, 10);
  SetTextColor(c.dc, RGB(255, 0, 0));
  SetBkColor(c.dc, RGB(0, 255, 0));
  RECT all{0, 0, 10, 10};
  FillRect(c.dc, &all, brush);
  std::vector<COLORREF> px = c.Pixels();
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      // The 8 by 8 cell repeats, so a canvas of 10 shows dots at 0 and 8 in both directions, four
      // in all.
      bool dot = x % 8 == 0 && y % 8 == 0;
      EXPECT_EQ(px[y * 10 + x], dot ? RGB(255, 0, 0) : RGB(0, 255, 0)) << x << "," << y;
    }
  DeleteObject(brush);
}

TEST(PatternBrushes, PatternsAlignWithTheContextOriginAndTheBrushOrigin) {
  // A colour pattern with one red pixel at (0, 0) of its cell.
  MemoryCanvas cell(8, 8);
  SetPixel(cell.dc, 0, 0, RGB(255, 0, 0));
  HBRUSH brush = CreatePatternBrush(cell.bitmap);
  Framebuffer fb(24, 24);
  // The context origin lies at (3, 2) of the framebuffer, away from a multiple of 8, so aligning
  // to the framebuffer and aligning to the window give different pictures.
  HDC dc = HostCreateWindowDC(&fb, 3, 2);
  RECT r{0, 0, 16, 16};
  FillRect(dc, &r, brush);
  auto reds = [&] {
    std::vector<std::pair<int, int>> at;
    for (int y = 0; y < fb.height; ++y)
      for (int x = 0; x < fb.width; ++x)
        if (fb.At(x, y) == 0xFF0000) at.emplace_back(x, y);
    return at;
  };
  using Points = std::vector<std::pair<int, int>>;
  // Two cells fit each way into 16 pixels: 3 and 3 + 8 across, 2 and 2 + 8 down. The order is that
  // of the scan, row by row.
  EXPECT_EQ(reds(), (Points{{3, 2}, {11, 2}, {3, 10}, {11, 10}}));
  // Moves the grid by (2, 1), so the first dot goes from (3, 2) to (5, 3). The second fill covers
  // the same rectangle, and the plain pixels of the cell paint over the old dots.
  SetBrushOrg(dc, 2, 1);
  FillRect(dc, &r, brush);
  EXPECT_EQ(reds(), (Points{{5, 3}, {13, 3}, {5, 11}, {13, 11}}));
  HostReleaseWindowDC(dc);
  DeleteObject(brush);
}

TEST(PatternBrushes, HatchLinesFollowTheBackgroundMode) {
  HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 255));
  ASSERT_NE(hatch, nullptr);
  MemoryCanvas c(8, 8);
  c.Fill(RGB(0, 255, 0));
  SetBkColor(c.dc, RGB(255, 255, 255));
  RECT all{0, 0, 8, 8};
  HGDIOBJ old = SelectObject(c.dc, hatch);
  SetBkMode(c.dc, TRANSPARENT);
  PatBlt(c.dc, 0, 0, 8, 8, PATCOPY);
  int blue = 0, green = 0;
  // The hatch has one line per 8 rows, so 8 of the 64 pixels are blue and the other 56 keep the
  // green beneath.
  for (COLORREF p : c.Pixels()) blue += p == RGB(0, 0, 255), green += p == RGB(0, 255, 0);
  EXPECT_EQ(blue, 8);
  EXPECT_EQ(green, 56);
  // With the opaque mode the 56 gaps take the background colour, here through FillRect with the
  // brush passed in rather than selected.
  SetBkMode(c.dc, OPAQUE);
  FillRect(c.dc, &all, hatch);
  int white = 0;
  for (COLORREF p : c.Pixels()) white += p == RGB(255, 255, 255);
  EXPECT_EQ(white, 56);
  SelectObject(c.dc, old);
  DeleteObject(hatch);
}

}  // namespace
