// Drawing cp932 runs onto an in-memory surface: drawn widths agree with the
// extents, the yen sign, styles, clipping, boxes for codes with no glyph,
// ExtTextOut's options and one pinned pixel pattern.
#include "font_canvas.h"

#include "win16/font.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using font_test::Canvas;

// Draws short runs on white in-memory canvases and judges them by their pixels, so no window is
// involved. Make builds the font, DrawRun or ExtDrawRun draws and returns the advance, and the
// canvas reloads its pixels when that drawing ends, so a check sees the finished state. Ink and
// Boxed are the two usual colour sets: black text alone, or white text on a filled navy box. Most
// positions and widths follow from the cell, which at height -16 is 8 pixels for a single-byte
// character and 16 for a double-byte one.
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kNavy = 0x000080;


// A negative height asks for an em size and a positive one for a cell height. The structure starts
// zeroed and at most LF_FACESIZE - 1 bytes are copied, so the face name stays terminated. The
// style function runs last and can change any field. The result is null when the font is refused.
std::shared_ptr<font_test::Font> Make(const char* face, int height, void (*style)(LOGFONT&) = nullptr) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  if (style) style(lf);
  return font_test::Font::Create(lf);
}

const std::string kGothic = Utf8ToCp932(u8"ＭＳ ゴシック");

font_test::TextColors Ink(uint32_t text = kBlack) { return font_test::TextColors{text, kWhite, false}; }
// On a white canvas the navy fill is what differs from the background, so Canvas::Ink returns the
// bounds of the box.
font_test::TextColors Boxed() { return font_test::TextColors{kWhite, kNavy, true}; }

TEST(FontDraw, TheOpaqueBoxIsExactlyTheExtentAndHoldsAllInk) {
  const std::string texts[] = {"ABC.TXT", Utf8ToCp932(u8"ファイルがありません ABC.TXT 99-01-11"),
                               Utf8ToCp932(u8"C:\\表示\\ｶﾅ①髙"), Utf8ToCp932(u8"│├└＞")};
  for (int height : {-12, -14, -16}) {
    auto font = Make(kGothic.c_str(), height);
    ASSERT_NE(font, nullptr);
    for (const std::string& text : texts) {
      SCOPED_TRACE(testing::Message() << height << " " << Cp932ToUtf8(text));
      Canvas canvas(400, 40);
      int extent = font_test::RunExtent(*font, text);
      int advance = font_test::DrawRun(canvas.surface, canvas.All(), *font, 5, 3, text, Boxed());
      // The advance comes from the moved current position and the extent from GetTextExtent, two
      // separate routes that must agree for callers to place text after a run.
      EXPECT_EQ(advance, extent);
      font_test::Rect box = canvas.Ink();
      EXPECT_EQ(box.left, 5);
      EXPECT_EQ(box.top, 3);
      EXPECT_EQ(box.right, 5 + extent);
      EXPECT_EQ(box.bottom, 3 + font->Metrics().tmHeight);
    }
  }
}

TEST(FontDraw, DrawingInPiecesGivesTheSamePixelsAsDrawingWhole) {
  auto font = Make(kGothic.c_str(), -14);
  ASSERT_NE(font, nullptr);
  std::string head = Utf8ToCp932(u8"README  TXT  "), tail = Utf8ToCp932(u8"表示ｶﾅ 1,234 99-01-11");
  Canvas whole(400, 20), pieces(400, 20);
  font_test::DrawRun(whole.surface, whole.All(), *font, 2, 2, head + tail, Ink());
  // The second piece starts exactly where the first one left the current position. An advance that
  // is off by one pixel would shift the whole tail and break the comparison.
  int x = 2 + font_test::DrawRun(pieces.surface, pieces.All(), *font, 2, 2, head, Ink());
  font_test::DrawRun(pieces.surface, pieces.All(), *font, x, 2, tail, Ink());
  EXPECT_EQ(whole.pixels, pieces.pixels);
}

// True when the ink of one glyph looks like a yen sign: the top row of ink
// reaches both the left and the right third, and some row is a long bar.
bool LooksLikeYen(const Canvas& c) {
  font_test::Rect ink = c.Ink();
  // Without ink there is no top row to look at, so an empty canvas is not a yen sign.
  if (ink.Empty()) return false;
  // In the 12-pixel yen pinned further down, the ink is 4 columns wide, so a third is 1. Its top
  // row has ink in the first and the last column, which sets both flags; a backslash starts at the
  // left only.
  int third = (ink.right - ink.left) / 3;
  bool left = false, right = false;
  for (int x = ink.left; x < ink.right; ++x) {
    if (c.At(x, ink.top) == kWhite) continue;
    left |= x < ink.left + third;
    right |= x >= ink.right - third;
  }
  int longest = 0;
  for (int y = ink.top; y < ink.bottom; ++y)
    longest = std::max(longest, c.CountNot(kWhite, font_test::Rect{ink.left, y, ink.right, y + 1}));
  // The bar must cover at least 60 percent of the ink's width, worked out in integers. For that
  // 4-column yen the longest row has 4 pixels, and 40 >= 24 holds.
  return left && right && longest * 10 >= (ink.right - ink.left) * 6;
}

TEST(FontDraw, BackslashDrawsAsTheYenSignInTheGothicFace) {
  for (int height : {-12, -16}) {
    Canvas gothic(40, 40), vl(40, 40);
    // The font returned by Make is a temporary that lives until the end of the full statement,
    // long enough for the drawing.
    font_test::DrawRun(gothic.surface, gothic.All(), *Make(kGothic.c_str(), height), 2, 2, "\\", Ink());
    font_test::DrawRun(vl.surface, vl.All(), *Make("VL Gothic", height), 2, 2, "\\", Ink());
    EXPECT_TRUE(LooksLikeYen(gothic)) << height;
    // The same test tells a real backslash apart.
    EXPECT_FALSE(LooksLikeYen(vl)) << height;
  }
}

// Thin bars of one row (the underscore of "kov_temp", the low line of a
// name) stay visible and solid at every size, in their cell, with the
// faces' own hinting that would round them away at some sizes.
TEST(FontDraw, AnUnderscoreLeavesInkInsideItsCellAtEverySize) {
  struct Case {
    std::string face;
    bool solid;  // the face's hinting draws it at full strength
  };
  const Case cases[] = {{kGothic, true}, {"IPAGothic", true}, {"VL Gothic", false}};
  for (const Case& c : cases) {
    for (int height = -8; height >= -32; --height) {
      SCOPED_TRACE(testing::Message() << c.face << " " << height);
      auto font = Make(c.face.c_str(), height);
      ASSERT_NE(font, nullptr);
      Canvas canvas(40, 40);
      font_test::DrawRun(canvas.surface, canvas.All(), *font, 2, 2, "_", Ink());
      font_test::Rect ink = canvas.Ink();
      ASSERT_FALSE(ink.Empty());
      bool solid = false;
      // Only the lowest inked row is searched, and one pure black pixel in it is enough.
      for (int x = ink.left; x < ink.right; ++x) solid |= canvas.At(x, ink.bottom - 1) == kBlack;
      // For a face marked as not solid this always holds, so there only the presence and place of
      // the ink are checked.
      EXPECT_TRUE(solid || !c.solid) << "a grey trace of a line";
      // The text is drawn at y = 2, so 2 + tmAscent is the first row below the baseline. The
      // underscore must lie between there and the bottom of the cell.
      EXPECT_GE(ink.top, 2 + font->Metrics().tmAscent);
      EXPECT_LE(ink.bottom, 2 + font->Metrics().tmHeight);
    }
  }
}

TEST(FontDraw, StylesMakeVisibleDifferencesWithoutMovingTheGrid) {
  const std::string text = Utf8ToCp932(u8"Mix 表示");
  auto plain = Make(kGothic.c_str(), -16);
  Canvas base(200, 24);
  int width = font_test::DrawRun(base.surface, base.All(), *plain, 0, 0, text, Ink());
  // Ink as the sum of darkness, so that antialiased edges count by their weight.
  auto darkness = [](const Canvas& c) {
    long sum = 0;
    // Text and canvas are black, white or grey here, so the low byte stands for the whole pixel:
    // black adds 255 and white adds 0.
    for (uint32_t p : c.pixels) sum += 255 - (p & 0xFF);
    return sum;
  };
  long baseInk = darkness(base);

  Canvas bold(200, 24);
  auto boldFont = Make(kGothic.c_str(), -16, [](LOGFONT& lf) { lf.lfWeight = FW_BOLD; });
  EXPECT_EQ(font_test::DrawRun(bold.surface, bold.All(), *boldFont, 0, 0, text, Ink()), width);
  // Bold must add more than a quarter of the plain ink while the advance stays the same.
  EXPECT_GT(darkness(bold), baseInk * 5 / 4);

  // Italics lean right: the top half's ink moves right, the baseline stays.
  Canvas italic(200, 24);
  auto italicFont = Make(kGothic.c_str(), -16, [](LOGFONT& lf) { lf.lfItalic = 1; });
  EXPECT_EQ(font_test::DrawRun(italic.surface, italic.All(), *italicFont, 0, 0, text, Ink()), width);
  // The mean x of the inked pixels in the given rows, each counted once whatever its shade; 0 when
  // the rows are blank.
  auto centre = [](const Canvas& c, int top, int bottom) {
    long sum = 0, n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < c.width; ++x)
        if (c.At(x, y) != kWhite) sum += x, ++n;
    return n ? static_cast<double>(sum) / n : 0.0;
  };
  // Only the top seven rows are compared, since a slant moves the ink furthest there.
  EXPECT_GT(centre(italic, 0, 7) - centre(base, 0, 7), 1.0);
  EXPECT_NE(italic.pixels, base.pixels);

  for (bool under : {true, false}) {
    SCOPED_TRACE(under ? "underline" : "strike-out");
    // The unary plus turns each lambda into a plain function pointer. Without it the two arms of
    // the conditional would have different types.
    auto font = Make(kGothic.c_str(), -16, under ? +[](LOGFONT& lf) { lf.lfUnderline = 1; }
                                                 : +[](LOGFONT& lf) { lf.lfStrikeOut = 1; });
    Canvas c(200, 24);
    font_test::DrawRun(c.surface, c.All(), *font, 0, 0, text, Ink());
    // The row is found by drawing blanks with just this line switched on, so it does not rely on
    // the text drawn here.
    int row = under ? font->UnderlineRow() : font->StrikeRow();
    // The line spans the whole run, blanks included, and nothing beyond it.
    EXPECT_EQ(c.CountNot(kWhite, font_test::Rect{0, row, width, row + 1}), width);
    EXPECT_EQ(c.CountNot(kWhite, font_test::Rect{width, 0, 200, 24}), 0);
    // Plain text leaves gaps in that row, which shows that the full row comes from the line and
    // not from the glyphs.
    EXPECT_LT(base.CountNot(kWhite, font_test::Rect{0, row, width, row + 1}), width);
  }
}

TEST(FontDraw, NothingIsDrawnOutsideTheClipList) {
  auto font = Make(kGothic.c_str(), -16);
  const std::string text = Utf8ToCp932(u8"■■■■■■■■■■■■■■■■");  // solid ink everywhere
  Canvas reference(300, 30);
  font_test::DrawRun(reference.surface, reference.All(), *font, 0, 5, text, Boxed());
  Canvas c(300, 30);
  font_test::ClipList clip(c.surface, {font_test::Rect{20, 0, 60, 12}, font_test::Rect{100, 10, 140, 30}});
  font_test::DrawRun(c.surface, clip, *font, 0, 5, text, Boxed());
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 300; ++x) {
      // The same two rectangles as in the clip list, with right and bottom edges excluded: x = 59
      // may be drawn and x = 60 may not.
      bool inside = (x >= 20 && x < 60 && y < 12) || (x >= 100 && x < 140 && y >= 10);
      ASSERT_EQ(c.At(x, y), inside ? reference.At(x, y) : kWhite) << x << "," << y;
    }
  // Partly off the surface on every side: only the visible part is drawn.
  Canvas small(20, 10);
  // Black on navy has no white in it, so a pixel that is still white was not drawn on. With white
  // text the solid squares would look untouched.
  const font_test::TextColors dark{kBlack, kNavy, true};
  // The 16-pixel cell starts at x = -7 and so ends before x = 9. That is why (8, 9) is drawn and
  // (9, 0) is not.
  font_test::DrawRun(small.surface, small.All(), *font, -7, -5, Utf8ToCp932(u8"■"), dark);
  // This run starts at (15, 6): it covers the corner (19, 9) and leaves (19, 5), one row higher,
  // alone.
  font_test::DrawRun(small.surface, small.All(), *font, 15, 6, text, dark);
  EXPECT_NE(small.At(0, 0), kWhite);
  EXPECT_NE(small.At(19, 9), kWhite);
  EXPECT_NE(small.At(8, 9), kWhite);
  EXPECT_EQ(small.At(9, 0), kWhite);
  EXPECT_EQ(small.At(19, 5), kWhite);
  Canvas untouched(20, 10);
  // An empty list still selects a region, one with no area. That differs from passing no region,
  // which would lift the clip.
  font_test::DrawRun(untouched.surface, font_test::ClipList(untouched.surface, {}), *font, 0, 0, text, dark);
  EXPECT_EQ(untouched.Ink(), font_test::Rect{}) << "an empty clip draws nothing";
}

TEST(FontDraw, CodesWithoutAGlyphDrawAsBoxesOfTheirWidth) {
  auto font = Make(kGothic.c_str(), -16);
  struct BoxCase {
    const char* bytes;
    size_t length;
    int width;
  };
  const BoxCase cases[] = {
      {"\x85\x40", 2, 16},  // unassigned double-byte code
      {"\x80", 1, 8},       // no cp932 character
      {"\x88", 1, 8},       // a lead byte with nothing after it
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.width);
    // The length is given with the bytes, so the lone lead byte reaches the drawing without a
    // second byte.
    std::string text(c.bytes, c.length);
    EXPECT_EQ(font_test::RunExtent(*font, text), c.width);
    Canvas canvas(40, 20);
    font_test::DrawRun(canvas.surface, canvas.All(), *font, 0, 0, text, Ink());
    font_test::Rect ink = canvas.Ink();
    ASSERT_FALSE(ink.Empty());
    // The box is two pixels narrower than its advance, 14 of 16 or 6 of 8, so boxes in a row stay
    // apart.
    EXPECT_EQ(ink.right - ink.left, c.width - 2);
    // Hollow: the middle is empty, the corners are not.
    EXPECT_EQ(canvas.At((ink.left + ink.right) / 2, (ink.top + ink.bottom) / 2), kWhite);
    EXPECT_EQ(canvas.At(ink.left, ink.top), kBlack);
    EXPECT_EQ(canvas.At(ink.right - 1, ink.bottom - 1), kBlack);
    // The box stands on the baseline or above it and does not reach into the descent.
    EXPECT_LE(ink.bottom, font->Metrics().tmAscent);
  }
}

TEST(FontDraw, SmallSizesAreOneBitDeepLargerOnesAntialiased) {
  // Counts the pixels that are neither pure white nor pure black, which smoothed edges alone
  // produce here.
  auto grey = [](int height) {
    Canvas c(200, 24);
    font_test::DrawRun(c.surface, c.All(), *Make(kGothic.c_str(), height), 0, 0, Utf8ToCp932(u8"あAg表"), Ink());
    int n = 0;
    for (uint32_t p : c.pixels) n += p != kWhite && p != kBlack;
    return n;
  };
  EXPECT_EQ(grey(-12), 0);
  EXPECT_GT(grey(-16), 0);
}

TEST(FontDraw, ExtTextOutOpaqueClippedAndSpaced) {
  auto font = Make(kGothic.c_str(), -16);
  Canvas c(200, 40);
  font_test::Rect rect{10, 5, 30, 30};
  // The colours ask for no opaque box, so the navy can come only from ETO_OPAQUE filling the
  // rectangle.
  font_test::TextColors colors{kWhite, kNavy, false};
  int advance = font_test::ExtDrawRun(c.surface, c.All(), *font, 10, 10, ETO_OPAQUE | ETO_CLIPPED, &rect,
                                Utf8ToCp932(u8"表示表示"), nullptr, colors);
  // Four double-byte characters of 16 pixels give 64. Clipping hides all but 20 columns but does
  // not shorten the advance.
  EXPECT_EQ(advance, 64);
  EXPECT_EQ(c.Ink(), (font_test::Rect{10, 5, 30, 30}));
  EXPECT_EQ(c.At(10, 5), kNavy);

  // One advance per byte: "A" moves 20, the double-byte character 5 + 5.
  Canvas spaced(200, 40), plain(200, 40);
  // The array has one entry per byte and not per character. The starts are 0 for "A", 20 for the
  // double-byte character and 20 + 5 + 5 = 30 for "B"; the last 8 brings the advance to 38.
  const int dx[] = {20, 5, 5, 8};
  EXPECT_EQ(font_test::ExtDrawRun(spaced.surface, spaced.All(), *font, 0, 0, 0, nullptr, Utf8ToCp932(u8"A表B"), dx,
                            Ink()),
            38);
  font_test::DrawRun(plain.surface, plain.All(), *font, 0, 0, "A", Ink());
  // Its 16-pixel cell reaches x = 36, past the start of "B" at 30. Drawing the pieces in the run's
  // order keeps the overlap the same.
  font_test::DrawRun(plain.surface, plain.All(), *font, 20, 0, Utf8ToCp932(u8"表"), Ink());
  font_test::DrawRun(plain.surface, plain.All(), *font, 30, 0, "B", Ink());
  EXPECT_EQ(spaced.pixels, plain.pixels);
}

TEST(FontDraw, PinnedPixelPatternOfAAndYenAtTwelvePixels) {
  // One-bit glyphs of IPAGothic 00303 under FreeType 2.12 (Debian 12).
  const char* expected[] = {
      "............", "............", "..##...#..#.", "..##....#.#.", "..##....##..", ".#..#..####.",
      ".#..#....#..", ".####..####.", ".#..#....#..", "#....#...#..", "............", "............",
  };
  auto font = Make(kGothic.c_str(), -12);
  // Exactly two half-width cells of 6 pixels, so the whole canvas is compared.
  Canvas c(12, 12);
  font_test::DrawRun(c.surface, c.All(), *font, 0, 0, "A\\", Ink());
  for (int y = 0; y < 12; ++y) {
    std::string row;
    // A grey pixel becomes '?', which is in none of the expected rows, so smoothing fails the test
    // as well.
    for (int x = 0; x < 12; ++x) row += c.At(x, y) == kBlack ? '#' : c.At(x, y) == kWhite ? '.' : '?';
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
}

TEST(FontDraw, TransparentTextLeavesTheBackgroundAlone) {
  auto font = Make(kGothic.c_str(), -16);
  // This fill is neither the text colour nor the background colour, so a pixel of either would
  // stand out.
  Canvas c(100, 20, 0x123456);
  font_test::DrawRun(c.surface, c.All(), *font, 0, 0, "- -", font_test::TextColors{kWhite, kNavy, false});
  EXPECT_EQ(c.At(0, 0), 0x123456u);
  EXPECT_EQ(c.CountNot(0x123456, font_test::Rect{8, 0, 16, 16}), 0);  // the blank cell
  // The first dash must leave ink, or the checks for an untouched background would also pass with
  // nothing drawn.
  EXPECT_GT(c.CountNot(0x123456, font_test::Rect{0, 0, 8, 16}), 0);
}

}  // namespace
