// Face names: which installed family each name the program may store is
// drawn with, the folding of names, the alias rules given to fontconfig, and
// the stock fonts.
#include "font_canvas.h"

#include "win16/font.h"
#include "win16/text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

LOGFONT Face(const std::string& cp932, int height = -16, BYTE pitchAndFamily = 0) {
  LOGFONT lf{};
  lf.lfHeight = height;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfPitchAndFamily = pitchAndFamily;
  std::strncpy(lf.lfFaceName, cp932.c_str(), LF_FACESIZE - 1);
  return lf;
}

struct FaceCase {
  const char* utf8Name;
  BYTE pitchAndFamily;
  const char* family;
  bool fixedPitch;
};

TEST(FontFaces, EachStoredNameMapsToItsInstalledFamily) {
  const FaceCase cases[] = {
      {u8"ＭＳ ゴシック", 0, "IPAGothic", true},
      {"MS Gothic", 0, "IPAGothic", true},
      {"msgothic", 0, "IPAGothic", true},
      {u8"ＭＳゴシック", 0, "IPAGothic", true},
      {"MS  GOTHIC", 0, "IPAGothic", true},
      {u8"ＭＳ Ｐゴシック", 0, "IPAPGothic", false},
      {"MS PGothic", 0, "IPAPGothic", false},
      {"MS UI Gothic", 0, "IPAPGothic", false},
      {"Terminal", 0, "IPAGothic", true},
      {"System", 0, "IPAGothic", true},
      {"FixedSys", 0, "IPAGothic", true},
      {"Courier New", 0, "IPAGothic", true},
      // Unknown names go by the pitch bits: fixed by default, proportional
      // when asked.
      {"No Such Face", 0, "IPAGothic", true},
      {"No Such Face", VARIABLE_PITCH | FF_SWISS, "IPAPGothic", false},
      {"", 0, "IPAGothic", true},
      // An installed family named outright is used as it is.
      {"VL Gothic", 0, "VL Gothic", false},
      {"IPAPGothic", VARIABLE_PITCH, "IPAPGothic", false},
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(c.utf8Name);
    auto font = font_test::Font::Create(Face(Utf8ToCp932(c.utf8Name), -16, c.pitchAndFamily));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Face().family, c.family);
    EXPECT_EQ(font->FixedPitch(), c.fixedPitch);
  }
}

TEST(FontFaces, MinchoFallsBackToAGothicOfTheSamePitch) {
  // No mincho face is installed on the build machines; the fixed-pitch
  // request must still get a fixed-pitch face and keep its cell grid.
  auto font = font_test::Font::Create(Face(Utf8ToCp932(u8"ＭＳ 明朝")));
  ASSERT_NE(font, nullptr);
  EXPECT_TRUE(font->FixedPitch());
  EXPECT_EQ(font->Metrics().tmPitchAndFamily & 0xF0, FF_ROMAN);
  EXPECT_EQ(2 * font->Metrics().tmAveCharWidth, font->Metrics().tmMaxCharWidth);
}

TEST(FontFaces, FoldingIgnoresWidthCaseAndBlanks) {
  auto family = [](const char* utf8) {
    auto font = font_test::Font::Create(Face(Utf8ToCp932(utf8)));
    return font ? font->Face().family : std::string();
  };
  EXPECT_EQ(family(u8"ms\u3000ゴシック"), "IPAGothic");
  EXPECT_EQ(family(u8"ｍｓ　ゴシック"), "IPAGothic");
  EXPECT_EQ(family(u8"ms pゴシック"), "IPAPGothic");
  EXPECT_EQ(family(u8"ＭＳ　Ｐゴシック"), "IPAPGothic");
}

TEST(FontFaces, FontconfigItselfHonoursTheAliasRulesInBothSpellings) {
  // Stock Debian maps these names to DejaVu; the rules loaded from memory
  // must win for the full-width and the ASCII spelling alike.
  EXPECT_EQ(HostFontconfigFamily(u8"ＭＳ ゴシック"), "IPAGothic");
  EXPECT_EQ(HostFontconfigFamily("MS Gothic"), "IPAGothic");
  EXPECT_EQ(HostFontconfigFamily("MS Sans Serif"), "IPAPGothic");
  EXPECT_EQ(HostFontconfigFamily(u8"ＭＳ Ｐゴシック"), "IPAPGothic");
  EXPECT_EQ(HostFontconfigFamily("Terminal"), "IPAGothic");
}

TEST(FontFaces, StockFontsHaveTheirFixedSizes) {
  struct StockCase {
    int id;
    int height, aveWidth;
  };
  const StockCase cases[] = {
      {SYSTEM_FONT, 16, 8}, {SYSTEM_FIXED_FONT, 16, 8}, {OEM_FIXED_FONT, 16, 8}, {ANSI_FIXED_FONT, 12, 6}};
  for (const StockCase& c : cases) {
    SCOPED_TRACE(c.id);
    auto font = font_test::Font::Stock(c.id);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Metrics().tmHeight, c.height);
    EXPECT_EQ(font->Metrics().tmAveCharWidth, c.aveWidth);
    EXPECT_EQ(font->handle(), font_test::Font::Stock(c.id)->handle());
  }
  EXPECT_EQ(font_test::Font::Stock(OEM_FIXED_FONT)->Metrics().tmCharSet, OEM_CHARSET);
  EXPECT_NE(font_test::Font::Stock(ANSI_VAR_FONT), nullptr);
}

TEST(FontFaces, BytesAfterTheFaceNamesNulMakeNoOtherFont) {
  LOGFONT lf = Face("MS Gothic", -14);
  auto first = font_test::Font::Create(lf);
  ASSERT_NE(first, nullptr);
  std::memset(lf.lfFaceName + 10, 'x', LF_FACESIZE - 11);
  auto second = font_test::Font::Create(lf);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->Face().family, first->Face().family);
  EXPECT_EQ(second->Metrics().tmHeight, first->Metrics().tmHeight);
  EXPECT_EQ(font_test::RunExtent(*second, "MS Gothic"), font_test::RunExtent(*first, "MS Gothic"));
}

}  // namespace
