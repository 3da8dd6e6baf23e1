// Text metrics of realised fonts: the pixel sizes of the list font, the
// meaning of the sign of lfHeight, and extents that follow the cell grid.
#include "font_canvas.h"

#include "win16/font.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The face name must already be in code page 932. The zeroed LOGFONT together with the LF_FACESIZE
// - 1 limit keeps the name NUL-terminated even when it is cut short.
std::shared_ptr<font_test::Font> Make(const char* face, int height, int weight = FW_NORMAL) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return font_test::Font::Create(lf);
}

const std::string kGothic = Utf8ToCp932(u8"ＭＳ ゴシック");

TEST(FontMetrics, ListFontSizesKeepHalfWidthHalfOfFullWidth) {
  struct SizeCase {
    int lfHeight, half, full, ascent, descent;
  };
  // Ascent and descent add up to the requested size, as in 14 + 2 = 16, which leaves no room for
  // internal leading.
  const SizeCase cases[] = {{-12, 6, 12, 11, 1}, {-14, 7, 14, 12, 2}, {-16, 8, 16, 14, 2}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.lfHeight);
    auto font = Make(kGothic.c_str(), c.lfHeight);
    ASSERT_NE(font, nullptr);
    const TEXTMETRIC& tm = font->Metrics();
    EXPECT_EQ(tm.tmAveCharWidth, c.half);
    EXPECT_EQ(tm.tmMaxCharWidth, c.full);
    EXPECT_EQ(tm.tmHeight, -c.lfHeight);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_EQ(tm.tmAscent, c.ascent);
    EXPECT_EQ(tm.tmDescent, c.descent);
    EXPECT_EQ(tm.tmInternalLeading, 0);
    EXPECT_EQ(tm.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);  // the bit set means variable pitch
    // The request said DEFAULT_CHARSET; the metrics must name the character set that was actually
    // chosen.
    EXPECT_EQ(tm.tmCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(font_test::RunExtent(*font, "ABC"), 3 * c.half);
    EXPECT_EQ(font_test::RunExtent(*font, Utf8ToCp932(u8"表示")), 2 * c.full);
    // Half-width katakana take one cell, the tree lines and "＞" two.
    EXPECT_EQ(font_test::RunExtent(*font, Utf8ToCp932(u8"ｱｲｳ")), 3 * c.half);
    EXPECT_EQ(font_test::RunExtent(*font, Utf8ToCp932(u8"│├└＞")), 4 * c.full);
    // This mixes both widths in one run: nine half-width katakana, six full-width characters
    // counting two cells each, and five ASCII characters give 9 + 12 + 5 = 26 cells.
    EXPECT_EQ(font_test::RunExtent(*font, Utf8ToCp932(u8"ﾌｧｲﾙがｵｰﾌﾟﾝ出来ません : %s")), 26 * c.half);
  }
}

TEST(FontMetrics, AnOddEmSizeStillKeepsTheTwoCellGrid) {
  // Half of a 13 px em is 6.5 px, which no whole-pixel cell can have. The test leaves the rounding
  // open and asks that a full-width character still equal two half-width ones, since columns of
  // mixed text line up on that.
  auto font = Make(kGothic.c_str(), -13);
  ASSERT_NE(font, nullptr);
  const TEXTMETRIC& tm = font->Metrics();
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmMaxCharWidth, 2 * tm.tmAveCharWidth);
  EXPECT_EQ(font_test::RunExtent(*font, Utf8ToCp932(u8"漢")), font_test::RunExtent(*font, "ab"));
}

TEST(FontMetrics, PositiveHeightIsTheCellNegativeTheCharacter) {
  // VL Gothic's cell is taller than its em, so the two readings differ.
  auto character = Make("VL Gothic", -16);
  auto cell = Make("VL Gothic", 16);
  ASSERT_NE(character, nullptr);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(character->PixelSize(), 16);
  // A negative height asks for the em, which is the cell height less the internal leading.
  EXPECT_EQ(character->Metrics().tmHeight - character->Metrics().tmInternalLeading, 16);
  EXPECT_GT(character->Metrics().tmHeight, 16);
  EXPECT_LE(cell->Metrics().tmHeight, 16);
  // Whole-pixel font sizes may not hit a 16 px cell exactly, so one pixel less is accepted, but
  // never more than was asked for.
  EXPECT_GE(cell->Metrics().tmHeight, 15);
  EXPECT_LT(cell->PixelSize(), 16);
  for (const auto& font : {character, cell})
    EXPECT_EQ(font->Metrics().tmHeight, font->Metrics().tmAscent + font->Metrics().tmDescent);
  // IPAGothic's cell is its em: both signs give the same font size.
  EXPECT_EQ(Make(kGothic.c_str(), 16)->PixelSize(), 16);
}

TEST(FontMetrics, ZeroHeightIsTheDefaultSizeAndTheSystemFontGivesEightBySixteen) {
  // Height 0 is a request for the default size, not for an empty font.
  auto font = Make(kGothic.c_str(), 0);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->Metrics().tmHeight, font_test::kDefaultCellHeight);
  auto system = font_test::Font::Stock(SYSTEM_FONT);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Metrics().tmAveCharWidth, 8);
  EXPECT_EQ(system->Metrics().tmHeight, 16);
}

TEST(FontMetrics, StyleFlagsAndWeightAreReported) {
  LOGFONT lf{};
  lf.lfHeight = -16;
  lf.lfWeight = FW_BOLD;
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  lf.lfStrikeOut = 1;
  std::strcpy(lf.lfFaceName, "MS Gothic");
  auto font = font_test::Font::Create(lf);
  ASSERT_NE(font, nullptr);
  const TEXTMETRIC& tm = font->Metrics();
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(tm.tmItalic, 1);
  EXPECT_EQ(tm.tmUnderlined, 1);
  EXPECT_EQ(tm.tmStruckOut, 1);
  // Synthetic bold and italic keep the advances, so the grid holds.
  EXPECT_EQ(tm.tmAveCharWidth, 8);
  EXPECT_EQ(font_test::RunExtent(*font, "ABC"), 24);
  // Rows count down from the top of the cell, so the baseline lies at tmAscent: the strike-out
  // belongs above it, the underline at or below it. The underline's full thickness must also fit
  // in the cell, or a box of tmHeight rows would cut it off.
  EXPECT_LT(font->StrikeRow(), tm.tmAscent);
  EXPECT_GE(font->UnderlineRow(), tm.tmAscent);
  EXPECT_LE(font->UnderlineRow() + font->UnderlineThickness(), tm.tmHeight);
}

TEST(FontMetrics, ProportionalFaceMeasuresWhatItDraws) {
  auto font = Make("MS PGothic", -16);
  ASSERT_NE(font, nullptr);
  EXPECT_NE(font->Metrics().tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  EXPECT_LT(font_test::RunExtent(*font, "iii"), font_test::RunExtent(*font, "WWW"));
  // The extent of a run must equal the sum of its pieces, so text drawn in several parts ends
  // where the same text drawn in one call does. Kerning or fractional advances carried across the
  // joins would break this.
  int sum = 0;
  for (const char* piece : {"Pro", "por", "tional"}) sum += font_test::RunExtent(*font, piece);
  EXPECT_EQ(font_test::RunExtent(*font, "Proportional"), sum);
  EXPECT_GE(font->Metrics().tmMaxCharWidth, font_test::RunExtent(*font, "W"));
}

TEST(FontMetrics, AbsurdHeightsAreCappedNotRendered) {
  auto font = Make(kGothic.c_str(), -30000);
  ASSERT_NE(font, nullptr);
  // The size is limited rather than refused: a font is still returned, with at most 256 px.
  EXPECT_LE(font->PixelSize(), 256);
  auto tiny = Make(kGothic.c_str(), -1);
  ASSERT_NE(tiny, nullptr);
  // At the other end neither height nor advance may shrink to zero, so even a 1 px font moves the
  // pen forward.
  EXPECT_GE(tiny->Metrics().tmHeight, 1);
  EXPECT_GE(font_test::RunExtent(*tiny, "A"), 1);
}

}  // namespace
