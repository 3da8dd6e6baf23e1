// The font choice for a font setting: the system font dialog limited to
// fixed-pitch Shift-JIS screen fonts of 8 to 72 points.
#include "framework/w_dlg_common.h"

namespace {

constexpr int kSmallestPoints = 8;
constexpr int kLargestPoints = 72;

}  // namespace

BOOL ChooseFontFor(W_Win* owner, char* faceName, int16_t* height) {
  if (!faceName || !height) return FALSE;
  LOGFONT font{};
  Cp932CopyCut(font.lfFaceName, faceName, LF_FACESIZE);
  font.lfHeight = *height;
  font.lfCharSet = SHIFTJIS_CHARSET;
  CHOOSEFONT cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = owner ? owner->Handle() : nullptr;
  cf.lpLogFont = &font;
  cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE | CF_FIXEDPITCHONLY | CF_FORCEFONTEXIST;
  cf.nSizeMin = kSmallestPoints;
  cf.nSizeMax = kLargestPoints;
  if (!ChooseFont(&cf)) return FALSE;
  Cp932CopyCut(faceName, font.lfFaceName, LF_FACESIZE);
  *height = static_cast<int16_t>(font.lfHeight);
  return TRUE;
}

