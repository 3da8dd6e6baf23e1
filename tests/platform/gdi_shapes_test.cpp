// Lines, rectangles, ellipses and rectangle fills: exact pixels, the end
// point left out, pens and raster modes, and ellipses symmetric inside
// their boxes.
#include "gdi_canvas.h"

#include "win16/user.h"

#include <algorithm>
#include <cstdlib>

namespace {

using gdi_test::MemoryCanvas;

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0);

struct LineCase {
  int x0, y0, x1, y1;
};

TEST(Lines, DrawFromTheStartToJustBeforeTheEndPoint) {
  // Covers horizontal, vertical and diagonal lines in both directions, shallow and steep slopes,
  // and a line of no length.
  const LineCase cases[] = {{1, 1, 6, 1}, {6, 1, 1, 1}, {2, 0, 2, 7}, {0, 0, 7, 7}, {7, 0, 0, 7},
                            {0, 2, 7, 5}, {1, 7, 3, 0}, {5, 5, 5, 5}, {0, 7, 1, 0}};
  for (const LineCase& c : cases) {
    MemoryCanvas canvas(8, 8);
    MoveTo(canvas.dc, c.x0, c.y0);
    EXPECT_TRUE(LineTo(canvas.dc, c.x1, c.y1));
    std::vector<COLORREF> px = canvas.Pixels();
    int drawn = static_cast<int>(std::count(px.begin(), px.end(), kBlack));
    // One pixel per step along the longer axis: (0, 2) to (7, 5) draws max(7, 3) = 7. The end
    // point is not counted, so a line from (5, 5) to itself draws nothing.
    int expected = std::max(std::abs(c.x1 - c.x0), std::abs(c.y1 - c.y0));
    std::string what = std::to_string(c.x0) + "," + std::to_string(c.y0) + " -> " + std::to_string(c.x1) + "," +
                       std::to_string(c.y1);
    EXPECT_EQ(drawn, expected) << what;
    if (expected > 0) {
      EXPECT_EQ(canvas.At(c.x0, c.y0), kBlack) << what;
    }
    EXPECT_EQ(canvas.At(c.x1, c.y1), kWhite) << what << ": the end point is left out";
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (px[y * 8 + x] == kBlack) {
          // Rounding on a sloped line must not push a pixel past either end point, on either axis.
          EXPECT_TRUE(x >= std::min(c.x0, c.x1) && x <= std::max(c.x0, c.x1) && y >= std::min(c.y0, c.y1) &&
                      y <= std::max(c.y0, c.y1))
              << what << ": " << x << "," << y << " is outside the line's box";
        }
    // The position moves on to the end point although that pixel was not painted, which is what
    // lets a following line start there.
    EXPECT_EQ(GetCurrentPosition(canvas.dc), static_cast<DWORD>(MAKELONG(c.x1, c.y1))) << what;
  }
}

TEST(Lines, StraightLinesFarPastTheSurfaceDrawOnlyWhatLiesOnIt) {
  // A billion pixels long either way: only the part on the canvas costs.
  MemoryCanvas c(6, 4);
  // The span of 2000000000 still fits a 32-bit int, but twice that does not, so a line routine
  // that doubles its distances has to clip or widen first.
  MoveTo(c.dc, -1000000000, 1);
  LineTo(c.dc, 1000000000, 1);
  MoveTo(c.dc, 4, 1000000000);
  LineTo(c.dc, 4, -1000000000);
  // Starts on the last row and leaves the canvas, so a single pixel at (1, 3) remains.
  MoveTo(c.dc, 1, 3);
  LineTo(c.dc, 1, 3000000);
  MoveTo(c.dc, -5, 9);  // entirely below the canvas
  LineTo(c.dc, 900, 9);
  EXPECT_EQ(c.Picture(kBlack), "....#.|######|....#.|.#..#.");
}

TEST(Lines, MoveToReturnsThePreviousPositionAndLinesJoinWithoutGaps) {
  MemoryCanvas c(6, 6);
  // A new context starts at (0, 0).
  EXPECT_EQ(MoveTo(c.dc, 1, 1), static_cast<DWORD>(MAKELONG(0, 0)));
  EXPECT_EQ(MoveTo(c.dc, 0, 0), static_cast<DWORD>(MAKELONG(1, 1)));
  // Four lines clockwise from the top-left corner: a closed frame.
  LineTo(c.dc, 4, 0);
  LineTo(c.dc, 4, 3);
  LineTo(c.dc, 0, 3);
  // Each line leaves out its end and the next one paints it as its start. The last line stops
  // short of (0, 0), which the first line has already drawn.
  LineTo(c.dc, 0, 0);
  EXPECT_EQ(c.Picture(kBlack), "#####.|#...#.|#...#.|#####.|......|......");
}

TEST(Lines, RasterModesCombineThePenWithTheScreen) {
  MemoryCanvas c(6, 1);
  c.Fill(RGB(0x12, 0x34, 0x56));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0xFF, 0x00, 0x0F));
  HGDIOBJ old = SelectObject(c.dc, pen);
  // SetROP2 answers the mode it replaces, which here shows that R2_COPYPEN is the default.
  EXPECT_EQ(SetROP2(c.dc, R2_XORPEN), R2_COPYPEN);
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 3, 0);
  // Only bits set in the pen flip: 0x12 becomes 0xED, green stays 0x34 against 0x00, and 0x56
  // becomes 0x59.
  EXPECT_EQ(c.At(0, 0), RGB(0x12 ^ 0xFF, 0x34, 0x56 ^ 0x0F));
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 3, 0);
  EXPECT_EQ(c.At(1, 0), RGB(0x12, 0x34, 0x56)) << "a second XOR line takes the first away";
  // This mode ignores the pen and inverts the screen: 0x12, 0x34, 0x56 become 0xED, 0xCB, 0xA9.
  // The line covers columns 3 and 4, so column 5 keeps its colour.
  SetROP2(c.dc, R2_NOT);
  MoveTo(c.dc, 3, 0);
  LineTo(c.dc, 5, 0);
  EXPECT_EQ(c.At(3, 0), RGB(0xED, 0xCB, 0xA9));
  EXPECT_EQ(c.At(5, 0), RGB(0x12, 0x34, 0x56));
  SetROP2(c.dc, R2_NOP);
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 5, 0);
  EXPECT_EQ(c.At(0, 0), RGB(0x12, 0x34, 0x56));
  // Zero is both the invalid argument and the answer for failure.
  EXPECT_EQ(SetROP2(c.dc, 0), 0) << "not a raster mode";
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

TEST(Lines, EveryBinaryRasterModeCombinesPenAndScreenBitByBit) {
  // Within each group of four bits, 1100 and 1010 bring together all four pairings of a pen bit
  // and a screen bit, so one pixel tells the sixteen modes apart.
  constexpr BYTE P = 0xCC, D = 0xAA;
  struct Mode {
    int r2;
    BYTE expected;
  };
  // In the constant names NOT belongs to the word beside it: R2_MASKNOTPEN is ~P & D = 0x22, while
  // R2_MASKPENNOT is P & ~D = 0x44.
  const Mode modes[] = {
      {R2_BLACK, 0x00},
      {R2_NOTMERGEPEN, static_cast<BYTE>(~(P | D))},
      {R2_MASKNOTPEN, static_cast<BYTE>(~P & D)},
      {R2_NOTCOPYPEN, static_cast<BYTE>(~P)},
      {R2_MASKPENNOT, static_cast<BYTE>(P & ~D)},
      {R2_NOT, static_cast<BYTE>(~D)},
      {R2_XORPEN, P ^ D},
      {R2_NOTMASKPEN, static_cast<BYTE>(~(P & D))},
      {R2_MASKPEN, P & D},
      {R2_NOTXORPEN, static_cast<BYTE>(~(P ^ D))},
      {R2_NOP, D},
      {R2_MERGENOTPEN, static_cast<BYTE>(~P | D)},
      {R2_COPYPEN, P},
      {R2_MERGEPENNOT, static_cast<BYTE>(P | ~D)},
      {R2_MERGEPEN, P | D},
      {R2_WHITE, 0xFF},
  };
  for (const Mode& m : modes) {
    // Starts anew for each mode, so that the screen byte is D again.
    MemoryCanvas c(3, 1);
    c.Fill(RGB(D, D, D));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(P, P, P));
    HGDIOBJ old = SelectObject(c.dc, pen);
    SetROP2(c.dc, m.r2);
    MoveTo(c.dc, 0, 0);
    LineTo(c.dc, 2, 0);
    EXPECT_EQ(c.At(1, 0), RGB(m.expected, m.expected, m.expected)) << "R2 mode " << m.r2;
    EXPECT_EQ(c.At(2, 0), RGB(D, D, D)) << "R2 mode " << m.r2;
    SelectObject(c.dc, old);
    DeleteObject(pen);
  }
}

TEST(Lines, AWidePenCoversABandOnceEvenInXorMode) {
  MemoryCanvas c(8, 7);
  HPEN pen = CreatePen(PS_SOLID, 3, kBlack);
  HGDIOBJ old = SelectObject(c.dc, pen);
  // White NOT-XOR black is black; a pixel drawn twice would turn white again.
  SetROP2(c.dc, R2_NOTXORPEN);
  MoveTo(c.dc, 2, 3);
  // The thin line would cover columns 2 to 4 of row 3. A width of 3 adds one pixel on every side,
  // giving columns 1 to 5 of rows 2 to 4.
  LineTo(c.dc, 5, 3);
  EXPECT_EQ(c.Picture(kBlack), "........|........|.#####..|.#####..|.#####..|........|........");
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

TEST(Lines, DottedPensLeaveGapsThatTheOpaqueModeFills) {
  MemoryCanvas c(12, 1);
  HPEN pen = CreatePen(PS_DOT, 1, kBlack);
  HGDIOBJ old = SelectObject(c.dc, pen);
  SetBkMode(c.dc, TRANSPARENT);
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 12, 0);
  // Three pixels on, three off. In transparent mode the gaps keep the white of the canvas.
  EXPECT_EQ(c.Picture(kBlack), "###...###...");
  SetBkMode(c.dc, OPAQUE);
  SetBkColor(c.dc, kRed);
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 12, 0);
  // Red stands for the dots of this picture, so the gaps are now painted in the background colour,
  // and the dashes start in phase again after MoveTo.
  EXPECT_EQ(c.Picture(kBlack, '#', kRed), "###...###...");
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

TEST(Lines, TheNullPenDrawsNothing) {
  MemoryCanvas c(4, 4);
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  MoveTo(c.dc, 0, 0);
  LineTo(c.dc, 3, 3);
  EXPECT_EQ(c.Picture(kBlack), "....|....|....|....");
}

struct RectCase {
  const char* name;
  int pen;    // stock pen
  int brush;  // stock brush, or -1 for a red brush
  const char* picture;  // '#' black, 'r' red, '.' white
};

// Rows are joined by '|'. A colour outside the three expected ones becomes '?', so a blend or a
// stray colour fails the comparison visibly.
std::string Paint3(const MemoryCanvas& c) {
  std::string out;
  std::vector<COLORREF> px = c.Pixels();
  for (int y = 0; y < c.height; ++y) {
    if (y) out += '|';
    for (int x = 0; x < c.width; ++x) {
      COLORREF p = px[y * c.width + x];
      out += p == kBlack ? '#' : p == kRed ? 'r' : p == kWhite ? '.' : '?';
    }
  }
  return out;
}

// Rectangle(1, 1, 6, 5) reaches columns 1 to 5 and rows 1 to 4. With the null pen the fill loses
// one more column and row at the right and bottom, 4 by 3 pixels, as the place of the border stays
// unpainted.
TEST(Rectangles, ThePenFramesAndTheBrushFillsWithRightAndBottomExclusive) {
  const RectCase cases[] = {
      {"pen and brush", BLACK_PEN, -1, ".......|.#####.|.#rrr#.|.#rrr#.|.#####.|......."},
      {"hollow brush", BLACK_PEN, HOLLOW_BRUSH, ".......|.#####.|.#...#.|.#...#.|.#####.|......."},
      {"null pen", NULL_PEN, -1, ".......|.rrrr..|.rrrr..|.rrrr..|.......|......."},
  };
  for (const RectCase& c : cases) {
    MemoryCanvas canvas(7, 6);
    HBRUSH red = CreateSolidBrush(kRed);
    HGDIOBJ oldPen = SelectObject(canvas.dc, GetStockObject(c.pen));
    HGDIOBJ oldBrush = SelectObject(canvas.dc, c.brush >= 0 ? GetStockObject(c.brush) : red);
    EXPECT_TRUE(Rectangle(canvas.dc, 1, 1, 6, 5));
    EXPECT_EQ(Paint3(canvas), c.picture) << c.name;
    SelectObject(canvas.dc, oldPen);
    SelectObject(canvas.dc, oldBrush);
    DeleteObject(red);
  }
}

TEST(Rectangles, AWidePenIsCentredOnTheOutline) {
  MemoryCanvas canvas(9, 8);
  HPEN wide = CreatePen(PS_SOLID, 2, kBlack);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ oldPen = SelectObject(canvas.dc, wide);
  HGDIOBJ oldBrush = SelectObject(canvas.dc, red);
  // The outline runs along columns 2 and 7 and rows 2 and 6. With an even width the pen covers the
  // outline and the pixel before it, so the left side takes columns 1 and 2 and the right side
  // columns 6 and 7.
  Rectangle(canvas.dc, 2, 2, 8, 7);
  EXPECT_EQ(Paint3(canvas), ".........|.#######.|.#######.|.##rrr##.|.##rrr##.|.#######.|.#######.|.........");
  SelectObject(canvas.dc, oldPen);
  SelectObject(canvas.dc, oldBrush);
  DeleteObject(red);
  DeleteObject(wide);
}

TEST(Rectangles, AnInsideFramePenStaysInsideTheBox) {
  MemoryCanvas canvas(7, 6);
  // A solid pen of width 2 would spill over to column 0, as in the test above. This style moves
  // the whole width inwards, so columns 1 and 2 are black and column 0 stays white.
  HPEN inside = CreatePen(PS_INSIDEFRAME, 2, kBlack);
  HGDIOBJ oldPen = SelectObject(canvas.dc, inside);
  SelectObject(canvas.dc, GetStockObject(HOLLOW_BRUSH));
  Rectangle(canvas.dc, 1, 0, 7, 6);
  EXPECT_EQ(Paint3(canvas), ".######|.######|.##..##|.##..##|.######|.######");
  SelectObject(canvas.dc, oldPen);
  DeleteObject(inside);
}

struct Box {
  int width, height;
};

TEST(Ellipses, AreSymmetricTouchEverySideOfTheirBoxAndStayInsideIt) {
  // Odd and even sizes differ in whether a middle row or column exists, and the very thin boxes
  // are where a curve routine may divide by zero or draw nothing.
  const Box boxes[] = {{1, 1}, {2, 2}, {3, 3}, {5, 5}, {7, 7}, {7, 4}, {4, 9}, {10, 6}, {1, 5}, {16, 16}, {31, 12}};
  for (const Box& b : boxes) {
    // Both pens must reach all four sides, unlike Rectangle, where the null pen gives up the last
    // row and column.
    for (int pen : {BLACK_PEN, NULL_PEN}) {
      // A margin of two pixels on each side catches anything drawn outside the box.
      MemoryCanvas c(b.width + 4, b.height + 4);
      HBRUSH red = CreateSolidBrush(kRed);
      HGDIOBJ oldBrush = SelectObject(c.dc, red);
      SelectObject(c.dc, GetStockObject(pen));
      EXPECT_TRUE(Ellipse(c.dc, 2, 2, 2 + b.width, 2 + b.height));
      std::vector<COLORREF> px = c.Pixels();
      auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * c.width + x]; };
      std::string what = std::to_string(b.width) + "x" + std::to_string(b.height) + (pen == NULL_PEN ? " null pen" : "");
      bool top = false, bottom = false, left = false, right = false;
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
          bool inside = x >= 2 && x < 2 + b.width && y >= 2 && y < 2 + b.height;
          if (!inside) {
            EXPECT_EQ(at(x, y), kWhite) << what << " outside its box at " << x << "," << y;
            continue;
          }
          // The mirror image within the box: with a width of 5, column 2 pairs with column 6 and
          // column 4 with itself.
          int mx = 2 + b.width - 1 - (x - 2), my = 2 + b.height - 1 - (y - 2);
          EXPECT_EQ(at(x, y), at(mx, y)) << what << " left-right at " << x << "," << y;
          EXPECT_EQ(at(x, y), at(x, my)) << what << " top-bottom at " << x << "," << y;
          if (at(x, y) != kWhite) {
            // One marked pixel in the outermost row or column is enough to count as touching that
            // side.
            top |= y == 2;
            bottom |= y == 1 + b.height;
            left |= x == 2;
            right |= x == 1 + b.width;
          }
        }
      EXPECT_TRUE(top && bottom && left && right) << what << " does not reach its box";
      // Below 3 pixels either way the outline leaves no interior, so there is no brush colour to
      // look for.
      if (pen == BLACK_PEN && b.width >= 3 && b.height >= 3) {
        EXPECT_EQ(at(2 + b.width / 2, 2), kBlack) << what << ": the outline is drawn with the pen";
        EXPECT_EQ(at(2 + b.width / 2, 2 + b.height / 2), kRed) << what << ": the inside with the brush";
      }
      SelectObject(c.dc, oldBrush);
      DeleteObject(red);
    }
  }
}

TEST(Ellipses, SmallCirclesAreRoundAndTheirOutlineIsClosed) {
  MemoryCanvas c(7, 7);
  HBRUSH red = CreateSolidBrush(kRed);
  HGDIOBJ oldBrush = SelectObject(c.dc, red);
  // The outline comes from the pen a new context starts with, which is black. The picture also
  // shows that no red pixel borders directly on white along a row or column.
  Ellipse(c.dc, 0, 0, 7, 7);
  EXPECT_EQ(Paint3(c), "..###..|.#rrr#.|#rrrrr#|#rrrrr#|#rrrrr#|.#rrr#.|..###..");
  MemoryCanvas dot(5, 5);
  // Brush and pen are now both black, so the same call gives a solid disc.
  SelectObject(dot.dc, GetStockObject(BLACK_BRUSH));
  Ellipse(dot.dc, 0, 0, 5, 5);
  EXPECT_EQ(dot.Picture(kBlack), ".###.|#####|#####|#####|.###.");
  SelectObject(c.dc, oldBrush);
  DeleteObject(red);
}

TEST(RectangleFills, FillFrameAndInvertTouchOnlyTheRectangle) {
  MemoryCanvas c(6, 5);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{1, 1, 5, 4};
  EXPECT_NE(FillRect(c.dc, &r, red), 0);
  EXPECT_EQ(Paint3(c), "......|.rrrr.|.rrrr.|.rrrr.|......");
  // Back to white, so that what FillRect left behind cannot pass for the frame.
  c.Fill(kWhite);
  // The frame is one pixel wide and drawn with the brush; no pen is involved.
  EXPECT_NE(FrameRect(c.dc, &r, red), 0);
  EXPECT_EQ(Paint3(c), "......|.rrrr.|.r..r.|.rrrr.|......");
  c.Fill(kWhite);
  InvertRect(c.dc, &r);
  EXPECT_EQ(Paint3(c), "......|.####.|.####.|.####.|......");
  DeleteObject(red);
}

TEST(RectangleFills, FillRectIgnoresTheRasterModeOfPens) {
  MemoryCanvas c(2, 1);
  // If the mode applied to FillRect, the second red fill would undo the first and leave white.
  SetROP2(c.dc, R2_XORPEN);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{0, 0, 2, 1};
  FillRect(c.dc, &r, red);
  FillRect(c.dc, &r, red);
  EXPECT_EQ(c.At(0, 0), kRed);
  DeleteObject(red);
}

TEST(RectangleFills, SmallBrushValuesAreSystemColours) {
  MemoryCanvas c(2, 1);
  RECT r{0, 0, 2, 1};
  // A system colour index is passed as a brush with 1 added, so that index 0 does not turn into a
  // null handle.
  EXPECT_NE(FillRect(c.dc, &r, MAKE_HANDLE(HBRUSH, COLOR_BTNFACE + 1)), 0);
  EXPECT_EQ(c.At(1, 0), GetSysColor(COLOR_BTNFACE));
  EXPECT_NE(FillRect(c.dc, &r, MAKE_HANDLE(HBRUSH, COLOR_WINDOWTEXT + 1)), 0);
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_WINDOWTEXT));
  // Taking the 1 off again leaves COLOR_ENDCOLORS + 1, just past the last index.
  EXPECT_EQ(FillRect(c.dc, &r, MAKE_HANDLE(HBRUSH, COLOR_ENDCOLORS + 2)), 0) << "no such colour, no such brush";
}

TEST(Pixels, SetPixelAnswersTheColourHeldAndMonochromeHoldsBlackOrWhite) {
  MemoryCanvas colour(2, 2);
  EXPECT_EQ(SetPixel(colour.dc, 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(colour.dc, 1, 1), RGB(1, 2, 3));
  // Column 2 of a canvas 2 wide is the first one outside it.
  EXPECT_EQ(SetPixel(colour.dc, 2, 0, kRed), CLR_INVALID);
  EXPECT_EQ(GetPixel(colour.dc, -1, 0), CLR_INVALID);
  MemoryCanvas mono(2, 1, 1);
  // The answer is the colour stored, not the one asked for: 200 goes to white and 100 to black.
  EXPECT_EQ(SetPixel(mono.dc, 0, 0, RGB(200, 200, 200)), kWhite);
  EXPECT_EQ(SetPixel(mono.dc, 1, 0, RGB(100, 100, 100)), kBlack);
}

}  // namespace
