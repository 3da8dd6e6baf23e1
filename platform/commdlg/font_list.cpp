// The font dialog's faces and sizes, from the font engine's face-name rules.
#include "commdlg/font_list.h"

#include "commdlg/commdlg_internal.h"
#include "gdi/face_match.h"
#include "gdi/face_names.h"
#include "win16/gdi.h"
#include "win16/text.h"

#include <algorithm>
#include <mutex>

namespace commdlg {

namespace {

// The faces of a Japanese system's font list, each a name the rules map.
const char* const kFaceNames[] = {
    u8"ＭＳ ゴシック", u8"ＭＳ 明朝", u8"ＭＳ Ｐゴシック", u8"ＭＳ Ｐ明朝", "Courier", "Courier New",
    "Arial",         "Times New Roman", "MS Sans Serif", "MS Serif", "System", "Terminal", "FixedSys",
    "Small Fonts",
};

// Both sides are folded before they are compared, so differences in spelling that folding removes
// do not hide a match. An empty family counts as not served.
bool Served(gdi::FontRole role, const std::string& utf8Name) {
  std::string family = gdi::FoldFaceName(gdi::FamilyByRules(utf8Name));
  if (family.empty()) return false;
  for (const std::string& candidate : gdi::FamiliesOfRole(role))
    if (gdi::FoldFaceName(candidate) == family) return true;
  return false;
}

// The served faces, found once: the installed fonts do not change while a
// process runs.
const std::vector<OfferedFace>& AllServedFaces() {
  // Threads that arrive during the first call wait until the list is filled and sorted; after that
  // it is only read, so the reference can be shared.
  static std::once_flag once;
  static std::vector<OfferedFace> faces;
  std::call_once(once, [] {
    for (const char* utf8 : kFaceNames) {
      std::string cp932 = Utf8ToCp932(utf8);
      gdi::FontRole role;
      OfferedFace face;
      // The order matters: RoleOfFaceName fills in `role`, which Served then reads.
      if (gdi::RoleOfFaceName(cp932, &role) && Served(role, utf8) && DescribeFace(cp932, &face))
        faces.push_back(face);
    }
    std::sort(faces.begin(), faces.end(), [](const OfferedFace& a, const OfferedFace& b) {
      return lstrcmpi(a.name.c_str(), b.name.c_str()) < 0;
    });
  });
  return faces;
}

}  // namespace

// Only the alias rules are asked, not whether a font is installed. For an unknown name `face` is
// left untouched.
bool DescribeFace(const std::string& cp932Name, OfferedFace* face) {
  gdi::FontRole role;
  if (!gdi::RoleOfFaceName(cp932Name, &role)) return false;
  face->name = cp932Name;
  face->fixedPitch = gdi::RoleIsFixedPitch(role);
  face->mincho = role == gdi::FontRole::Mincho || role == gdi::FontRole::ProportionalMincho;
  return true;
}

std::vector<OfferedFace> OfferedFaces(bool fixedOnly) {
  std::vector<OfferedFace> out;
  for (const OfferedFace& face : AllServedFaces())
    if (!fixedOnly || face.fixedPitch) out.push_back(face);
  return out;
}

const std::vector<int>& ListedPointSizes() {
  static const std::vector<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
  return sizes;
}

int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ReleaseDC(nullptr, screen);
  // The fallback also keeps the divisor in PointsOfLogFont above zero.
  return dpi > 0 ? dpi : 96;
}

int PointsOfLogFont(const LOGFONT& lf) {
  int pixels = 0;
  if (lf.lfHeight < 0) {
    pixels = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    // A cell height holds the internal leading above the characters.
    HFONT font = CreateFontIndirect(&lf);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // The font must leave the DC before it is deleted, because GDI does not delete a selected font
    // properly.
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(font);
    // A cell of 20 pixels with 4 of internal leading leaves 16, which is 12 points at 96 dpi. If
    // nothing positive is left, the cell height itself is used.
    pixels = tm.tmHeight - tm.tmInternalLeading;
    if (pixels <= 0) pixels = lf.lfHeight;
  }
  int dpi = ScreenDpi();
  // Adding half the divisor rounds to the nearest point: 13 pixels at 96 dpi give (936 + 48) / 96
  // = 10.
  return (pixels * 72 + dpi / 2) / dpi;
}

int HeightOfPoints(int points) {
  int dpi = ScreenDpi();
  // 36 is half of 72, for rounding: 10 points at 96 dpi give 996 / 72 = 13, so -13, which
  // PointsOfLogFont turns back into 10.
  return -((points * dpi + 36) / 72);
}

}  // namespace commdlg
