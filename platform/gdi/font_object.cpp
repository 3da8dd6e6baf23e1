/*
 * Builds a Font from a logical font and keeps finished ones for reuse. Create looks the request up
 * by its bytes and, when it is new, has Open choose a file, load the face, settle the em size and
 * style, and derive the metrics from the font's design units. Those steps build on each other: the
 * size needs the face's vertical extents, and the metrics need the size. The FreeType library
 * handle is shared, so faces are opened and closed under FreeTypeLock.
 */
#include "font_object.h"

#include "font_faces.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace gdi {

namespace {

// Heights beyond this are refused as nonsense rather than rendered into
// bitmaps of many megabytes.
constexpr int kLargestPixelSize = 256;

// The shear of synthetic italics: the top of a 16 px em leans 3 px right.
constexpr double kItalicShear = 0.2;

// Halves round away from zero: 7/2 gives 4 and -7/2 gives -4. A denominator of zero or less yields
// 0.
int RoundDiv(long long num, long long den) {
  if (den <= 0) return 0;
  return static_cast<int>(num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den));
}

// Bytes after the name's terminator are cleared, since leftovers there would make equal requests
// look different. The name is cut at LF_FACESIZE - 1, the same limit Open applies.
std::string CacheKey(const LOGFONT& lf) {
  LOGFONT key = lf;
  size_t length = strnlen(lf.lfFaceName, LF_FACESIZE - 1);
  std::memset(key.lfFaceName, 0, sizeof key.lfFaceName);
  std::memcpy(key.lfFaceName, lf.lfFaceName, length);
  return std::string(reinterpret_cast<const char*>(&key), sizeof key);
}

BYTE FamilyBits(FontRole role) {
  switch (role) {
    case FontRole::ProportionalGothic: return FF_SWISS;
    case FontRole::Mincho:
    case FontRole::ProportionalMincho: return FF_ROMAN;
    default: return FF_MODERN;
  }
}

}  // namespace

FT_Face FontFaceSet::OpenSized(const std::string& path, int index) const {
  FT_Face face = nullptr;
  {
    std::lock_guard<std::mutex> hold(FreeTypeLock());
    if (!FreeTypeLibrary() || FT_New_Face(FreeTypeLibrary(), path.c_str(), index, &face) != 0) return nullptr;
  }
  FT_Set_Pixel_Sizes(face, ppemX, ppem);
  if (sheared) {
    FT_Matrix m = shear;
    FT_Set_Transform(face, &m, nullptr);
  }
  return face;
}

FontFaceSet::~FontFaceSet() {
  std::lock_guard<std::mutex> hold(FreeTypeLock());
  if (primary) FT_Done_Face(primary);
  for (Fallback& f : fallbacks)
    if (f.face) FT_Done_Face(f.face);
}

Font::~Font() = default;

std::shared_ptr<Font> Font::Create(const LOGFONT& lf) {
  static std::mutex lock;
  static std::map<std::string, std::shared_ptr<Font>> fonts;
  std::string key = CacheKey(lf);
  // Held through Open as well, so two threads asking for the same new font do not both load it. A
  // font that fails to open is not stored and is tried again on the next request.
  std::lock_guard<std::mutex> hold(lock);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  std::shared_ptr<Font> font(new Font());
  if (!font->Open(lf)) return nullptr;
  // Programs make the same few fonts again for every paint; keep them, and
  // let go of the ones nobody holds once there are many.
  if (fonts.size() >= 64) {
    // A count of 1 means the map alone holds the font; fonts handed out by Stock have a second
    // holder there and survive.
    for (auto it = fonts.begin(); it != fonts.end();)
      it = it->second.use_count() == 1 ? fonts.erase(it) : std::next(it);
  }
  fonts.emplace(key, font);
  return font;
}

bool Font::StockLogFont(int id, LOGFONT* lf) {
  *lf = LOGFONT{};
  const char* face = nullptr;
  switch (id) {
    case SYSTEM_FONT:
    case SYSTEM_FIXED_FONT:
    case DEVICE_DEFAULT_FONT:
      face = "System";
      lf->lfHeight = kDefaultCellHeight;
      lf->lfCharSet = SHIFTJIS_CHARSET;
      lf->lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      break;
    case OEM_FIXED_FONT:
      face = "Terminal";
      lf->lfHeight = kDefaultCellHeight;
      lf->lfCharSet = OEM_CHARSET;
      lf->lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      break;
    case ANSI_FIXED_FONT:
      face = "Courier";
      lf->lfHeight = 12;
      lf->lfCharSet = ANSI_CHARSET;
      lf->lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
      break;
    case ANSI_VAR_FONT:
      face = "MS Sans Serif";
      lf->lfHeight = 12;
      lf->lfCharSet = ANSI_CHARSET;
      lf->lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
      break;
    default:
      return false;
  }
  lf->lfWeight = FW_NORMAL;
  std::strncpy(lf->lfFaceName, face, LF_FACESIZE - 1);
  return true;
}

std::shared_ptr<Font> Font::Stock(int id) {
  static std::mutex lock;
  static std::map<int, std::shared_ptr<Font>> stock;
  LOGFONT lf;
  if (!StockLogFont(id, &lf)) return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  std::shared_ptr<Font>& font = stock[id];
  if (!font) font = Create(lf);
  return font;
}

bool Font::Open(const LOGFONT& lf) {
  logical_ = lf;
  logical_.lfFaceName[LF_FACESIZE - 1] = 0;
  if (!ChooseFace(logical_, &face_)) return false;
  faces_ = std::make_unique<Faces>();
  {
    std::lock_guard<std::mutex> hold(FreeTypeLock());
    if (!FreeTypeLibrary() ||
        FT_New_Face(FreeTypeLibrary(), face_.path.c_str(), face_.index, &faces_->primary) != 0) {
      faces_->primary = nullptr;
      return false;
    }
  }
  FT_Face face = faces_->primary;
  // fontconfig's own synthesis rules relabel a regular face bold or oblique
  // when asked for one, so the face's own style flags decide.
  face_.realBold = face->style_flags & FT_STYLE_FLAG_BOLD;
  face_.realItalic = face->style_flags & FT_STYLE_FLAG_ITALIC;
  const long upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
  long asc = face->ascender, desc = -face->descender, gap = face->height - asc - desc;
  if (auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA))) {
    asc = hhea->Ascender;
    desc = -hhea->Descender;
    gap = hhea->Line_Gap;
  }
  // Unusable extents are replaced by a split of the em: 1000 units become 880 above and 120 below
  // the baseline.
  if (asc <= 0 || desc < 0 || asc + desc <= 0) {
    asc = upem * 88 / 100;
    desc = upem - asc;
  }
  const long extent = asc + desc;

  int height = logical_.lfHeight == 0 ? kDefaultCellHeight : logical_.lfHeight;
  int ppem;
  // A negative height names the em, a positive one the whole cell. With an extent of 1200 on a
  // 1000 unit em, -16 gives ppem 16, whereas 16 steps down to 13, whose cell rounds to 16.
  if (height < 0) {
    // Widened first because negating the lowest int would overflow.
    ppem = std::min(-static_cast<long long>(height), static_cast<long long>(kLargestPixelSize));
  } else {
    // The largest em whose cell still fits the height asked for.
    ppem = std::min(height, kLargestPixelSize);
    while (ppem > 1 && RoundDiv(extent * ppem, upem) > height) --ppem;
  }
  ppem = std::max(ppem, 1);
  int cell = std::max(1, RoundDiv(extent * ppem, upem));
  // Capping at the cell keeps the descent from going negative when the roundings differ.
  int ascent = std::min(cell, RoundDiv(asc * ppem, upem));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->version == 0xFFFF) os2 = nullptr;

  int ppemX = ppem;
  // The em is stretched sideways until the average character is as wide as asked. At ppem 16 a
  // fixed-pitch face has a natural width of 8, so lfWidth 10 gives ppemX 20; the stretch stops at
  // four times the height.
  if (logical_.lfWidth > 0) {
    int natural = face_.fixedPitch ? (ppem + 1) / 2
                  : os2 && os2->xAvgCharWidth > 0 ? std::max(1, RoundDiv(os2->xAvgCharWidth * ppem, upem))
                                                  : (ppem + 1) / 2;
    ppemX = std::clamp(RoundDiv(static_cast<long long>(ppem) * logical_.lfWidth, natural), 1, 4 * ppem);
  }
  ppem_ = ppem;
  ppemX_ = ppemX;
  // OpenSized reads these, so they must be set before a fallback face is opened.
  faces_->ppem = static_cast<FT_UInt>(ppem);
  faces_->ppemX = static_cast<FT_UInt>(ppemX);
  FT_Set_Pixel_Sizes(face, faces_->ppemX, faces_->ppem);
  mono_ = ppem < kMonochromeBelow;
  synthBold_ = logical_.lfWeight >= FW_SEMIBOLD && !face_.realBold;
  synthItalic_ = logical_.lfItalic && !face_.realItalic;
  if (synthItalic_) {
    faces_->sheared = true;
    // A 16.16 matrix that moves a point right by a fifth of its height above the baseline.
    faces_->shear = FT_Matrix{0x10000, static_cast<FT_Fixed>(kItalicShear * 0x10000), 0, 0x10000};
    FT_Set_Transform(face, &faces_->shear, nullptr);
  }
  faces_->fallbacks.resize(FallbackFiles(face_.role).size());
  halfAdvance_ = (ppemX + 1) / 2;

  TEXTMETRIC& tm = metrics_;
  tm.tmHeight = cell;
  tm.tmAscent = ascent;
  tm.tmDescent = cell - ascent;
  tm.tmInternalLeading = std::max(0, cell - ppem);
  tm.tmExternalLeading = std::max(0, RoundDiv(gap * ppem, upem));
  tm.tmWeight = logical_.lfWeight > 0 ? std::min(logical_.lfWeight, 1000) : FW_NORMAL;
  tm.tmItalic = logical_.lfItalic ? 1 : 0;
  tm.tmUnderlined = logical_.lfUnderline ? 1 : 0;
  tm.tmStruckOut = logical_.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x20;
  tm.tmBreakChar = 0x20;
  // TMPF_FIXED_PITCH means the reverse of its name in Windows: it is set for variable pitch.
  tm.tmPitchAndFamily = static_cast<BYTE>((face_.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR |
                                          TMPF_TRUETYPE | FamilyBits(face_.role));
  tm.tmCharSet = logical_.lfCharSet == OEM_CHARSET ? OEM_CHARSET : SHIFTJIS_CHARSET;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;

  long ulPos = face->underline_position, ulThick = face->underline_thickness;
  if (ulThick <= 0) {
    ulPos = -desc / 2;
    ulThick = std::max(1L, upem / 20);
  }
  underlineThickness_ = std::max(1, RoundDiv(ulThick * ppem, upem));
  // FreeType's position is the centre of the stroke, negative below the baseline, so taking off
  // half the thickness leads to its top edge. Position -100 and thickness 50 on a 1000 unit em
  // give 75, one row below the ascent at ppem 16.
  long below = -ulPos - ulThick / 2;
  underlineRow_ = ascent + std::max(0, static_cast<int>(below * ppem / upem));
  underlineRow_ = std::clamp(underlineRow_, 0, std::max(0, cell - underlineThickness_));
  long strikePos = os2 ? os2->yStrikeoutPosition : asc / 3;
  long strikeSize = os2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutSize : ulThick;
  strikeThickness_ = std::max(1, RoundDiv(strikeSize * ppem, upem));
  // The position is measured upwards from the baseline, hence subtracted from the ascent; the
  // clamp keeps the stroke inside the cell.
  strikeRow_ = std::clamp(ascent - RoundDiv(strikePos * ppem, upem), 0, std::max(0, cell - strikeThickness_));

  if (face_.fixedPitch) {
    tm.tmAveCharWidth = halfAdvance_;
    tm.tmMaxCharWidth = 2 * halfAdvance_;
  } else {
    // Horizontal measures scale with ppemX, not ppem. Advance belongs to the font being opened, so
    // this stays after the sizes and style are set.
    tm.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0 ? std::max(1, RoundDiv(os2->xAvgCharWidth * ppemX, upem))
                                                      : Advance('x');
    // The widest of the Latin capitals and a full-width kana.
    tm.tmMaxCharWidth = std::max({Advance('W'), Advance('M'), Advance(0x82A0)});
  }
  return true;
}

}  // namespace gdi
