#include "face_names.h"

#include "win16/text.h"

namespace gdi {

namespace {

struct KnownFace {
  const char* cp932;
  FontRole role;
};

// The names a Japanese Windows 3.1 program may store, with the role each
// plays. The full-width spellings come first; folding makes "MS Gothic",
// "msgothic" and "ＭＳゴシック" one name.
const KnownFace kKnownFaces[] = {
    {"\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e", FontRole::FixedGothic},  // ＭＳ ゴシック
    {"MS Gothic", FontRole::FixedGothic},
    {"\x95\x57\x8f\x80\x83\x53\x83\x56\x83\x62\x83\x4e", FontRole::FixedGothic},  // 標準ゴシック
    {"Courier", FontRole::FixedGothic},
    {"Courier New", FontRole::FixedGothic},
    {"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e", FontRole::ProportionalGothic},  // ＭＳ Ｐゴシック
    {"MS PGothic", FontRole::ProportionalGothic},
    {"\x82\x6c\x82\x72\x20\x82\x74\x82\x68\x20\x83\x53\x83\x56\x83\x62\x83\x4e",  // ＭＳ ＵＩ ゴシック
     FontRole::ProportionalGothic},
    {"MS UI Gothic", FontRole::ProportionalGothic},
    {"MS Sans Serif", FontRole::ProportionalGothic},
    {"Helv", FontRole::ProportionalGothic},
    {"Arial", FontRole::ProportionalGothic},
    {"Small Fonts", FontRole::ProportionalGothic},
    {"\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9", FontRole::Mincho},  // ＭＳ 明朝
    {"MS Mincho", FontRole::Mincho},
    {"\x95\x57\x8f\x80\x96\xbe\x92\xa9", FontRole::Mincho},  // 標準明朝
    {"\x82\x6c\x82\x72\x20\x82\x6f\x96\xbe\x92\xa9", FontRole::ProportionalMincho},  // ＭＳ Ｐ明朝
    {"MS PMincho", FontRole::ProportionalMincho},
    {"MS Serif", FontRole::ProportionalMincho},
    {"Tms Rmn", FontRole::ProportionalMincho},
    {"Times New Roman", FontRole::ProportionalMincho},
    {"System", FontRole::System},
    {"FixedSys", FontRole::System},
    {"Terminal", FontRole::Terminal},
};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One code point from UTF-8 at `i` (advancing it); malformed bytes pass as
// themselves so that folding never loses them.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return c;
  }
  char32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

}  // namespace

std::string FoldFaceName(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
    if (cp == ' ' || cp == '\t' || cp == 0x3000) continue;
    if (cp >= 'A' && cp <= 'Z') cp += 'a' - 'A';
    AppendUtf8(out, cp);
  }
  return out;
}

bool RoleOfFaceName(std::string_view cp932Face, FontRole* role) {
  std::string folded = FoldFaceName(Cp932ToUtf8(cp932Face));
  if (folded.empty()) return false;
  for (const KnownFace& known : kKnownFaces) {
    if (FoldFaceName(Cp932ToUtf8(known.cp932)) == folded) {
      *role = known.role;
      return true;
    }
  }
  return false;
}

bool RoleIsFixedPitch(FontRole role) {
  return role != FontRole::ProportionalGothic && role != FontRole::ProportionalMincho;
}

const std::vector<std::string>& FamiliesOfRole(FontRole role) {
  // IPAGothic keeps half-width glyphs exactly half a full-width one at every
  // size; VL Gothic does too and comes second. Mincho requests fall back to
  // the gothic faces of the same pitch when no mincho face is installed.
  static const std::vector<std::string> fixedGothic = {"IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP"};
  static const std::vector<std::string> propGothic = {"IPAPGothic", "VL PGothic", "Noto Sans CJK JP"};
  static const std::vector<std::string> mincho = {"IPAMincho", "IPAexMincho", "Noto Serif CJK JP",
                                                  "IPAGothic", "VL Gothic"};
  static const std::vector<std::string> propMincho = {"IPAPMincho", "Noto Serif CJK JP", "IPAPGothic",
                                                      "VL PGothic"};
  switch (role) {
    case FontRole::ProportionalGothic: return propGothic;
    case FontRole::Mincho: return mincho;
    case FontRole::ProportionalMincho: return propMincho;
    default: return fixedGothic;
  }
}

std::string AliasRulesXml() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n";
  for (const KnownFace& known : kKnownFaces) {
    std::string utf8 = Cp932ToUtf8(known.cp932);
    // fontconfig ignores ASCII case and blanks but not full width, so a
    // full-width name also gets its folded ASCII twin ("ＭＳ" and "MS").
    std::vector<std::string> spellings = {utf8};
    std::string half;
    for (size_t i = 0; i < utf8.size();) {
      char32_t cp = NextCodePoint(utf8, i);
      if (cp >= 0xFF01 && cp <= 0xFF5E) cp -= 0xFEE0;
      AppendUtf8(half, cp);
    }
    if (half != utf8) spellings.push_back(half);
    for (const std::string& name : spellings) {
      xml += "<alias binding=\"same\"><family>" + name + "</family><prefer>";
      for (const std::string& family : FamiliesOfRole(known.role)) xml += "<family>" + family + "</family>";
      xml += "</prefer></alias>\n";
    }
  }
  xml += "</fontconfig>\n";
  return xml;
}

}  // namespace gdi
