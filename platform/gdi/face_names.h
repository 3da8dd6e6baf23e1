// Face names as the program and its settings spell them, and the roles they
// stand for: which installed Japanese families draw them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// What a face name asks for.
enum class FontRole {
  FixedGothic,         // ＭＳ ゴシック and other fixed-pitch sans faces
  ProportionalGothic,  // ＭＳ Ｐゴシック, MS UI Gothic, MS Sans Serif
  Mincho,              // ＭＳ 明朝
  ProportionalMincho,  // ＭＳ Ｐ明朝, Times New Roman
  System,              // the system font of dialogs and menus
  Terminal,            // the OEM font
};

// A UTF-8 face name folded for comparison: full-width ASCII to ASCII, ASCII
// letters to lower case, blanks (ASCII and ideographic) removed.
std::string FoldFaceName(std::string_view utf8);

// The role of a known cp932 face name; false for a name the table lacks.
bool RoleOfFaceName(std::string_view cp932Face, FontRole* role);

// True when the role's faces keep every single-byte character half as wide
// as a double-byte one.
bool RoleIsFixedPitch(FontRole role);

// The installed families that serve a role, best first (UTF-8).
const std::vector<std::string>& FamiliesOfRole(FontRole role);

// The fontconfig alias rules that map every known face name, in both its
// full-width and its ASCII spelling, to the families of its role.
std::string AliasRulesXml();

}  // namespace gdi
