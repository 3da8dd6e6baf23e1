// The FreeType faces behind one Font: the chosen face and the fallback faces
// opened for characters it lacks. Included by the engine's sources only.
#pragma once

#include "face_match.h"
#include "font_object.h"
#include "freetype_lib.h"

#include <vector>

namespace gdi {

struct FontFaceSet {
  FT_Face primary = nullptr;
  FT_Matrix shear{};
  bool sheared = false;
  FT_UInt ppemX = 0, ppem = 0;
  // One slot per fallback file of the role, opened on first need; null when
  // not yet opened, failed when it could not be.
  struct Fallback {
    FT_Face face = nullptr;
    bool failed = false;
  };
  std::vector<Fallback> fallbacks;

  // Opens `path` at the set's size and slant; null on failure.
  FT_Face OpenSized(const std::string& path, int index) const;
  ~FontFaceSet();
};

// The faces of a Font are such a set.
struct Font::Faces : FontFaceSet {};

}  // namespace gdi
