// Finding the installed font file that draws a logical font.
#pragma once

#include "face_names.h"

#include "win16/font.h"

#include <string>
#include <vector>

namespace gdi {

// An installed font chosen for a logical font.
struct FaceChoice {
  std::string path;         // font file
  int index = 0;            // face index in the file
  std::string family;       // its family name (UTF-8)
  FontRole role = FontRole::FixedGothic;
  bool fixedPitch = true;   // single-byte characters are drawn half a double-byte one wide
  bool realBold = false;    // the face itself is bold (known once it is opened)
  bool realItalic = false;  // the face itself is italic or oblique
};

// Chooses the installed font for `lf`: a known face name by its role, an
// installed family named exactly by its own file, anything else by the pitch
// and family bits. Returns false when no font at all is installed.
bool ChooseFace(const LOGFONT& lf, FaceChoice* choice);

// The family fontconfig itself picks for a UTF-8 name under the engine's
// alias rules (with lang=ja); empty when nothing matches.
std::string FamilyByRules(const std::string& utf8Name);

// A font that may supply characters the chosen face lacks.
struct FallbackFile {
  std::string path;
  int index = 0;
  std::vector<unsigned> ranges;  // pairs of first, last code points it covers
};

// The fallback fonts of a role, best first (fontconfig's sort order).
const std::vector<FallbackFile>& FallbackFiles(FontRole role);

// True when `file` covers `cp`.
bool Covers(const FallbackFile& file, char32_t cp);

}  // namespace gdi
