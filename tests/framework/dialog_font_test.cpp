// The font choice for a font setting, answered through the layer's test
// hook: what the font dialog is asked, and the face and height stored on OK only.
#include "dialog_common.h"
#include "dialog_support.h"

#include "framework/w_dlg_common.h"
#include "support/sandbox.h"

#include <cstdlib>
#include <string>

namespace {

class DialogFont : public dlg::Fixture {
 protected:
  void Answer(std::vector<CommonDialogAnswer> answers) { dialogs.Answer(std::move(answers)); }
  dlg::CommonDialogs dialogs;
  std::vector<dlg::Asked>& asked = dialogs.asked;
};

TEST_F(DialogFont, TheFontChoiceOffersFixedPitchShiftJisFontsAndStoresFaceAndHeight) {
  CommonDialogAnswer chosen;
  chosen.ok = true;
  chosen.faceName = sj(u8"ＭＳ ゴシック");
  chosen.pointSize = 12;
  struct Case {
    const char* name;
    CommonDialogAnswer answer;
    BOOL result;
  };
  const Case cases[] = {{"OK", chosen, TRUE}, {"Cancel", CommonDialogAnswer{}, FALSE}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer({c.answer});
    char face[LF_FACESIZE] = "Courier";
    int16_t height = -13;
    EXPECT_EQ(ChooseFontFor(owner, face, &height), c.result);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, CommonDialogKind::ChooseFont);
    EXPECT_EQ(asked[0].flags, static_cast<DWORD>(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE |
                                                 CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST));
    EXPECT_EQ(asked[0].owner, owner->Handle());
    EXPECT_EQ(asked[0].face, "Courier");
    EXPECT_EQ(asked[0].height, -13);
    EXPECT_EQ(asked[0].charSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(asked[0].sizeMin, 8);
    EXPECT_EQ(asked[0].sizeMax, 72);
    if (c.result) {
      EXPECT_EQ(std::string(face), sj(u8"ＭＳ ゴシック"));
      // Twelve points as a character height in pixels of the screen.
      HDC screen = GetDC(nullptr);
      int dpi = GetDeviceCaps(screen, LOGPIXELSY);
      ReleaseDC(nullptr, screen);
      EXPECT_LT(height, 0);
      EXPECT_LE(std::abs(-height - 12 * dpi / 72), 1);
    } else {
      EXPECT_STREQ(face, "Courier");
      EXPECT_EQ(height, -13);
    }
  }
}

}  // namespace
