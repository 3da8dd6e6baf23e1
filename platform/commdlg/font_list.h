// What the font dialog offers: the face names the layer's alias rules serve
// with an installed font, the point sizes, and points against pixels.
#pragma once

#include "win16/font.h"

#include <string>
#include <vector>

namespace commdlg {

// A face name the dialog lists (cp932) and whether its characters are all
// of one pitch (single-byte ones half a double-byte one).
struct OfferedFace {
  std::string name;
  bool fixedPitch = true;
  bool mincho = false;  // a serif face (lfPitchAndFamily's family)
};

// The faces an installed font draws, sorted as the list shows them; only
// the fixed-pitch ones when `fixedOnly`.
std::vector<OfferedFace> OfferedFaces(bool fixedOnly);
// The entry for a face name the alias rules know (any spelling they fold
// together), or false for an unknown one.
bool DescribeFace(const std::string& cp932Name, OfferedFace* face);

// The sizes of the size list, in points.
const std::vector<int>& ListedPointSizes();

// The screen's logical pixels per inch.
int ScreenDpi();
// The point size of a LOGFONT's height: a negative height is the character
// height in pixels, a positive one the cell height (measured with the font);
// 0 when the height is 0.
int PointsOfLogFont(const LOGFONT& lf);
// The negative lfHeight (character height in pixels) of a point size.
int HeightOfPoints(int points);

}  // namespace commdlg
