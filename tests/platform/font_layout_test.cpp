// Layout of text: TabbedTextOut's tab stops and DrawText's formats, measured
// against what lands on an in-memory surface.
#include "font_canvas.h"

#include "win16/font.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using font_test::Canvas;

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kNavy = 0x000080;


// The list font: 8 px half-width cells, 16 px rows.
std::shared_ptr<font_test::Font> ListFont() {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strcpy(lf.lfFaceName, "MS Gothic");
  return font_test::Font::Create(lf);
}

// The text colour equals the white canvas on purpose: glyph pixels vanish into the paper, and the
// navy box alone sets the bounds that Ink() finds.
const font_test::TextColors kBoxed{kWhite, kNavy, true};
// Dark text on a dark box: every pixel of the box differs from the white canvas.
const font_test::TextColors kDark{kBlack, kNavy, true};

// x is where the text starts, origin is where the stops are counted from, and width is the advance
// measured from x, not from origin.
struct TabCase {
  const char* name;
  const char* text;
  std::vector<int> stops;
  int origin, x, width;
};

TEST(FontLayout, TabbedOutputStopsWhereTabbedTextOutDoes) {
  // With 8 px cells the default stops lie 64 px apart. For stops {20, 50}, "a" ends at 8 and jumps
  // to 20, "b" ends at 28 and jumps to 50, "c" ends at 58 and, with the list used up, goes to 64,
  // so "d" ends at 72. With origin 0 and x 10, "a" ends at 18, "b" runs from 40 to 48, and the
  // width is 48 - 10 = 38.
  const TabCase cases[] = {
      {"default every eight averages", "a\tb", {}, 0, 0, 72},
      {"one value is a spacing", "a\tb\tc", {40}, 0, 0, 88},
      {"several values are stops", "ab\tc\td", {30, 100}, 0, 0, 108},
      {"after the last stop the default spacing", "a\tb\tc\td", {20, 50}, 0, 0, 72},
      {"stops count from the origin", "a\tb", {40}, 10, 10, 48},
      {"origin left of the start", "a\tb", {40}, 0, 10, 38},
      {"a tab at a stop goes to the next", "abcde\tf", {40}, 0, 0, 88},
      {"a trailing tab counts", "ab\t", {}, 0, 0, 64},
      {"no tabs", "README.TXT", {}, 0, 0, 80},
  };
  auto font = ListFont();
  ASSERT_NE(font, nullptr);
  for (const TabCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty list is passed as a null pointer with count 0, which asks for the default spacing.
    font_test::TabStops tabs{c.stops.empty() ? nullptr : c.stops.data(), static_cast<int>(c.stops.size()), c.origin};
    if (c.x == c.origin) {  // GetTabbedTextExtent measures from the tabs' origin
      EXPECT_EQ(font_test::TabbedRun(nullptr, nullptr, *font, c.x, 0, c.text, tabs, kBoxed), c.width);
    }
    Canvas canvas(300, 20);
    font_test::ClipList clip = canvas.All();
    // Drawing must return the same advance as the measuring call above, or callers that measure
    // first would place later text wrongly.
    EXPECT_EQ(font_test::TabbedRun(&canvas.surface, &clip, *font, c.x, 2, c.text, tabs, kBoxed), c.width);
    // The opaque box covers the tab gaps too: exactly the returned width.
    EXPECT_EQ(canvas.Ink(), (font_test::Rect{c.x, 2, c.x + c.width, 18}));
  }
}

TEST(FontLayout, TabbedCharactersLandOnTheirStops) {
  auto font = ListFont();
  // "A" takes 0..8, the full-width character 24..40 and "B" 64..72, so the two gaps to keep blank
  // are 8..24 and 40..64.
  const int stops[] = {24, 64};
  font_test::TabStops tabs{stops, 2, 0};
  Canvas canvas(200, 20);
  font_test::ClipList clip = canvas.All();
  // Transparent output is needed here: an opaque box would fill the gaps and hide whether a glyph
  // strayed into them.
  font_test::TabbedRun(&canvas.surface, &clip, *font, 0, 0, Utf8ToCp932(u8"A\t表\tB"), tabs,
                 font_test::TextColors{kBlack, kWhite, false});
  // Nothing between the end of "A" and the first stop, nor after 表's cells.
  for (int y = 0; y < 16; ++y) {
    for (int x = 8; x < 24; ++x) ASSERT_EQ(canvas.At(x, y), kWhite) << x;
    for (int x = 40; x < 64; ++x) ASSERT_EQ(canvas.At(x, y), kWhite) << x;
  }
  // Glyphs need not touch the edges of their cells, so the ink is bounded by the cells rather than
  // compared exactly.
  EXPECT_LT(canvas.Ink().left, 8);
  EXPECT_EQ(canvas.Ink().right <= 72, true);
}

struct FormatCase {
  const char* name;
  UINT format;
  font_test::Rect box;  // the text box drawn in a 200 x 40 rectangle
};

TEST(FontLayout, DrawTextPlacesASingleLineByItsFormat) {
  // "ABC" is 24 x 16, so centring gives (200 - 24) / 2 = 88 across and (40 - 16) / 2 = 12 down.
  // The last case leaves out DT_SINGLELINE, and its box must stay at the top.
  const FormatCase cases[] = {
      {"left", DT_SINGLELINE | DT_LEFT, {0, 0, 24, 16}},
      {"centre", DT_SINGLELINE | DT_CENTER, {88, 0, 112, 16}},
      {"right", DT_SINGLELINE | DT_RIGHT, {176, 0, 200, 16}},
      {"centre both ways", DT_SINGLELINE | DT_CENTER | DT_VCENTER, {88, 12, 112, 28}},
      {"bottom right", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {176, 24, 200, 40}},
      {"vcenter needs a single line", DT_CENTER | DT_VCENTER, {88, 0, 112, 16}},
  };
  auto font = ListFont();
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(200, 40);
    font_test::ClipList clip = canvas.All();
    font_test::Rect rect{0, 0, 200, 40};
    // The result is the height of the text, 16, and does not grow with the offset of centred or
    // bottom-aligned text.
    EXPECT_EQ(font_test::DrawTextLayout(&canvas.surface, &clip, *font, "ABC", rect, c.format, kBoxed), 16);
    EXPECT_EQ(canvas.Ink(), c.box);
    // Without DT_CALCRECT the caller's rectangle must come back untouched.
    EXPECT_EQ(rect, (font_test::Rect{0, 0, 200, 40}));
  }
}

// A width of -1 means that the width is not checked, as for a line break inside single-line text.
struct CalcCase {
  const char* name;
  const char* utf8;
  UINT format;
  int rectWidth;
  int width, height;
};

TEST(FontLayout, DrawTextCalcRectMeasuresLinesBreaksAndPrefixes) {
  // Six full-width characters make 96 px and a seventh would pass 100, so the ten-character text
  // wraps into 6 + 4. "alpha beta" is 80 px and " gamma" would bring it to 128, so it wraps as
  // well. A word wider than the rectangle is not split, and the result may then exceed the given
  // width: 16 letters give 128.
  const CalcCase cases[] = {
      {"one line", "ABC", DT_SINGLELINE, 200, 24, 16},
      {"two lines", "AB\nCDEF", 0, 200, 32, 32},
      {"CR LF is one break", "AB\r\nCDEF\rG", 0, 200, 32, 48},
      {"an empty line counts", "AB\n\nC", 0, 200, 16, 48},
      {"single line ignores breaks", "AB\nCD", DT_SINGLELINE, 200, -1, 16},
      {"word break at blanks", "alpha beta gamma", DT_WORDBREAK, 100, 80, 32},
      {"blanks at the break vanish", "alpha      beta", DT_WORDBREAK, 60, 40, 32},
      {"word break between kanji", u8"ファイルがありません", DT_WORDBREAK, 100, 96, 32},
      {"a long word stays whole", "abcdefghijklmnop qr", DT_WORDBREAK, 100, 128, 32},
      {"prefix taken out", "&File", DT_SINGLELINE, 200, 32, 16},
      {"double ampersand is one", "&&A", DT_SINGLELINE, 200, 16, 16},
      {"trailing ampersand shows nothing", "A&", DT_SINGLELINE, 200, 8, 16},
      {"no prefix keeps it", "&File", DT_SINGLELINE | DT_NOPREFIX, 200, 40, 16},
      {"half-width mnemonic text", u8"ﾌｧｲﾙ(&F)", DT_SINGLELINE, 200, 56, 16},
      {"tabs expanded", "a\tb", DT_SINGLELINE | DT_EXPANDTABS, 200, 72, 16},
      {"nothing at all", "", 0, 200, 0, 0},
  };
  auto font = ListFont();
  for (const CalcCase& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas canvas(300, 80);
    font_test::ClipList clip = canvas.All();
    // The rectangle starts away from zero and just 1 px high, so the test shows that left and top
    // are kept while right and bottom are rewritten from them. The incoming width still matters,
    // because it is the wrapping limit.
    font_test::Rect rect{10, 5, 10 + c.rectWidth, 6};
    int height = font_test::DrawTextLayout(&canvas.surface, &clip, *font, Utf8ToCp932(c.utf8), rect,
                                     c.format | DT_CALCRECT, kBoxed);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 5);
    if (c.width >= 0) {
      EXPECT_EQ(rect.right, 10 + c.width);
    }
    EXPECT_EQ(rect.bottom, 5 + c.height);
    EXPECT_TRUE(canvas.Ink().Empty()) << "DT_CALCRECT draws nothing";
  }
}

TEST(FontLayout, WrappedLinesAreDrawnWhereCalcRectSaidTheyWouldBe) {
  auto font = ListFont();
  Canvas canvas(200, 60);
  font_test::ClipList clip = canvas.All();
  font_test::Rect rect{0, 0, 100, 60};
  // kDark is needed because single pixels are read below; a white glyph pixel of kBoxed would pass
  // for bare canvas. The blank at the break must not count in the centring: with it the first line
  // would be 88 px wide and start at 6 instead of 10.
  font_test::DrawTextLayout(&canvas.surface, &clip, *font, "alpha beta gamma", rect, DT_WORDBREAK | DT_CENTER, kDark);
  // "alpha beta" (80 px) centred in 100, then "gamma" (40 px) below it.
  EXPECT_NE(canvas.At(10, 8), kWhite);
  EXPECT_EQ(canvas.At(9, 8), kWhite);
  EXPECT_NE(canvas.At(89, 8), kWhite);
  EXPECT_EQ(canvas.At(90, 8), kWhite);
  // Row 24 is the middle of the second line, which covers rows 16 to 31; 40 px centred in 100 runs
  // from 30 to 70.
  EXPECT_NE(canvas.At(30, 24), kWhite);
  EXPECT_EQ(canvas.At(29, 24), kWhite);
  EXPECT_EQ(canvas.At(70, 24), kWhite);
  EXPECT_EQ(canvas.Ink().bottom, 32);
}

TEST(FontLayout, TabSizeInTheHighByteOfTheFormat) {
  // DT_TABSTOP takes the byte where DT_CALCRECT and its neighbours live, so
  // the size is checked on the drawn box.
  auto font = ListFont();
  // 4 << 8 is the same bit as DT_CALCRECT. With DT_TABSTOP set it has to be read as a tab size of
  // four, and the text must still be drawn.
  for (UINT format : {UINT(DT_EXPANDTABS), UINT(DT_EXPANDTABS | DT_TABSTOP | (4 << 8))}) {
    Canvas canvas(200, 20);
    font_test::ClipList clip = canvas.All();
    font_test::Rect rect{0, 0, 200, 20};
    font_test::DrawTextLayout(&canvas.surface, &clip, *font, "a\tb", rect, DT_SINGLELINE | format, kDark);
    // Four average widths put "b" at 32, ending at 40; the default eight put it at 64, ending at
    // 72.
    EXPECT_EQ(canvas.Ink().right, (format & DT_TABSTOP) ? 40 : 72);
  }
}

TEST(FontLayout, MnemonicUnderlinesOnlyItsCharacter) {
  auto font = ListFont();
  Canvas canvas(200, 20);
  font_test::ClipList clip = canvas.All();
  font_test::Rect rect{0, 0, 200, 20};
  font_test::DrawTextLayout(&canvas.surface, &clip, *font, Utf8ToCp932(u8"開く(&O)"), rect, DT_SINGLELINE,
                      font_test::TextColors{kBlack, kWhite, false});
  // The row counts from the top of the text cell, and since the rectangle starts at 0 it is also
  // the canvas row.
  int row = font->UnderlineRow();
  // 開く( is 40 px; the underline spans the 8 px of "O" and nothing else.
  for (int x = 40; x < 48; ++x) EXPECT_EQ(canvas.At(x, row), kBlack) << x;
  // Other glyphs may have a few pixels of their own on this row, so a small count is allowed. An
  // underline running under the other 48 px of text would go well over the limit of 30.
  int elsewhere = 0;
  for (int x = 0; x < 40; ++x) elsewhere += canvas.At(x, row) == kBlack;
  for (int x = 48; x < 200; ++x) elsewhere += canvas.At(x, row) == kBlack;
  EXPECT_LT(elsewhere, 30);
  // Seven cells' worth of text ends at 56; a visible ampersand would push the closing bracket on
  // to 64.
  EXPECT_EQ(canvas.Ink().right <= 56, true);
}

TEST(FontLayout, DrawTextClipsToItsRectangleUnlessNoClip) {
  auto font = ListFont();
  for (bool noclip : {false, true}) {
    Canvas canvas(200, 40);
    font_test::ClipList clip = canvas.All();
    // The six letters need 48 px, and the right edge at 20 cuts through the third cell (16..24),
    // so clipping has to work within a character and not just drop whole ones.
    font_test::Rect rect{0, 0, 20, 16};
    font_test::DrawTextLayout(&canvas.surface, &clip, *font, "ABCDEF", rect, DT_SINGLELINE | (noclip ? DT_NOCLIP : 0),
                        kBoxed);
    EXPECT_EQ(canvas.Ink().right, noclip ? 48 : 20);
  }
}

}  // namespace
