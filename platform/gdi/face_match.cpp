/*
 * Maps a logical font to an installed font file by asking fontconfig, and lists further files for
 * characters the chosen one lacks. A face name with a known role goes straight to that role's
 * families; an unknown name is first tried literally and then falls back to a role worked out from
 * the pitch and family bits. Queries run under FontConfigLock, and results are copied out before
 * fontconfig's patterns are freed. Fallback lists are built once for a role and kept.
 */
#include "face_match.h"

#include "freetype_lib.h"

#include "win16/text.h"

#include <algorithm>
#include <map>
#include <memory>

namespace gdi {

namespace {

struct PatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

Pattern RolePattern(FontRole role) {
  Pattern pattern(FcPatternCreate());
  for (const std::string& family : FamiliesOfRole(role))
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  return pattern;
}

// Runs fontconfig's substitutions and match on `pattern`; null when nothing.
Pattern Match(FcPattern* pattern) {
  FcConfig* config = EngineFontConfig();
  if (!config) return nullptr;
  std::lock_guard<std::mutex> hold(FontConfigLock());
  // Both substitutions have to run before the match: the first applies the configuration's rules,
  // the second fills in properties the pattern left open.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  return Pattern(FcFontMatch(config, pattern, &result));
}

// A font may carry several family names, often one for each language, so they are compared in
// turn.
bool HasFoldedFamily(FcPattern* font, const std::string& folded) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (FoldFaceName(reinterpret_cast<const char*>(name)) == folded) return true;
  return false;
}

// Without a file name there is nothing to open, so the font is refused before any field is
// written; a missing index or family is tolerated.
bool Fill(FcPattern* font, FaceChoice* choice) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return false;
  choice->path = reinterpret_cast<const char*>(file);
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  choice->index = index;
  FcChar8* family = nullptr;
  if (FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch)
    choice->family = reinterpret_cast<const char*>(family);
  return true;
}

// FF_ROMAN with VARIABLE_PITCH gives ProportionalMincho, while zero bits with OEM_CHARSET give
// Terminal. The character set matters only once both variable pitch and the roman family are ruled
// out.
FontRole RoleFromBits(const LOGFONT& lf) {
  bool roman = (lf.lfPitchAndFamily & 0xF0) == FF_ROMAN;
  if ((lf.lfPitchAndFamily & 3) == VARIABLE_PITCH)
    return roman ? FontRole::ProportionalMincho : FontRole::ProportionalGothic;
  if (roman) return FontRole::Mincho;
  return lf.lfCharSet == OEM_CHARSET ? FontRole::Terminal : FontRole::FixedGothic;
}

void AddStyle(FcPattern* pattern, const LOGFONT& lf) {
  if (lf.lfWeight >= FW_SEMIBOLD) FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
  if (lf.lfItalic) FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ITALIC);
}

// Pages and bits come in ascending order, so comparing with the last end is enough to merge
// neighbours, and the pairs come out sorted as Covers needs. Code points 65, 66, 67 and 70 become
// 65, 67, 70, 70.
std::vector<unsigned> RangesOf(const FcCharSet* set) {
  std::vector<unsigned> ranges;
  FcChar32 map[FC_CHARSET_MAP_SIZE];
  FcChar32 next = 0;
  for (FcChar32 base = FcCharSetFirstPage(set, map, &next); base != FC_CHARSET_DONE;
       base = FcCharSetNextPage(set, map, &next)) {
    for (unsigned word = 0; word < FC_CHARSET_MAP_SIZE; ++word) {
      for (unsigned bit = 0; bit < 32; ++bit) {
        if (!(map[word] & (1u << bit))) continue;
        unsigned cp = base + word * 32 + bit;
        if (!ranges.empty() && ranges.back() + 1 == cp) {
          ranges.back() = cp;
        } else {
          ranges.push_back(cp);
          ranges.push_back(cp);
        }
      }
    }
  }
  return ranges;
}

}  // namespace

bool ChooseFace(const LOGFONT& lf, FaceChoice* choice) {
  size_t length = 0;
  while (length < LF_FACESIZE && lf.lfFaceName[length]) ++length;
  std::string_view name(lf.lfFaceName, length);
  FontRole role;
  bool known = RoleOfFaceName(name, &role);
  if (!known) {
    role = RoleFromBits(lf);
    // A family that is installed under the very name asked for is used as it is.
    std::string utf8 = Cp932ToUtf8(name);
    std::string folded = FoldFaceName(utf8);
    if (!folded.empty()) {
      Pattern pattern(FcPatternCreate());
      FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8.c_str()));
      AddStyle(pattern.get(), lf);
      Pattern font = Match(pattern.get());
      // fontconfig answers with its nearest font even when the family is absent, so the result
      // counts only if it bears the requested name.
      if (font && HasFoldedFamily(font.get(), folded) && Fill(font.get(), choice)) {
        // A font that states no spacing is taken as proportional unless the caller asked for fixed
        // pitch.
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font.get(), FC_SPACING, 0, &spacing);
        choice->role = role;
        choice->fixedPitch = spacing >= FC_DUAL || (lf.lfPitchAndFamily & 3) == FIXED_PITCH;
        return true;
      }
    }
  }
  Pattern pattern = RolePattern(role);
  AddStyle(pattern.get(), lf);
  Pattern font = Match(pattern.get());
  if (!font || !Fill(font.get(), choice)) return false;
  choice->role = role;
  choice->fixedPitch = RoleIsFixedPitch(role);
  return true;
}

std::string FamilyByRules(const std::string& utf8Name) {
  Pattern pattern(FcPatternCreate());
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(utf8Name.c_str()));
  FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  Pattern font = Match(pattern.get());
  FcChar8* family = nullptr;
  if (!font || FcPatternGetString(font.get(), FC_FAMILY, 0, &family) != FcResultMatch) return "";
  return reinterpret_cast<const char*>(family);
}

const std::vector<FallbackFile>& FallbackFiles(FontRole role) {
  static std::mutex lock;
  static std::map<FontRole, std::vector<FallbackFile>> lists;
  std::lock_guard<std::mutex> hold(lock);
  auto found = lists.find(role);
  if (found != lists.end()) return found->second;
  // The entry is made before the search, so an empty outcome is remembered too. Map nodes do not
  // move, so the returned reference stays valid as other roles are added.
  std::vector<FallbackFile>& files = lists[role];
  FcConfig* config = EngineFontConfig();
  if (!config) return files;
  Pattern pattern = RolePattern(role);
  std::lock_guard<std::mutex> holdConfig(FontConfigLock());
  FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // FcTrue trims fonts that add no characters beyond those of the fonts ahead of them.
  FcFontSet* set = FcFontSort(config, pattern.get(), FcTrue, nullptr, &result);
  if (!set) return files;
  for (int i = 0; i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch) continue;
    FallbackFile fallback;
    fallback.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &fallback.index);
    fallback.ranges = RangesOf(charset);
    files.push_back(std::move(fallback));
  }
  FcFontSetDestroy(set);
  return files;
}

bool Covers(const FallbackFile& file, char32_t cp) {
  // Ranges are sorted pairs: find the first range whose end is >= cp.
  size_t lo = 0, hi = file.ranges.size() / 2;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    // With the ranges 32-126 and 160-255, 130 passes over the first and stops at the second, whose
    // start lies above it, so it is not covered.
    if (file.ranges[mid * 2 + 1] < cp) lo = mid + 1; else hi = mid;
  }
  return lo < file.ranges.size() / 2 && file.ranges[lo * 2] <= cp;
}

}  // namespace gdi
