// Drawing in system colours for the layer's own controls: a filled
// rectangle, a one-pixel line, and the raised or pushed-in edges of a
// button face.
#pragma once

#include "win16/gdi.h"

namespace user {

// Fills `r` on `dc` with system colour `color` (a COLOR_ index).
void FillSysColor(HDC dc, const RECT& r, int color);

// Draws a one-pixel line on `dc` from (x0, y0) up to, not including,
// (x1, y1) in system colour `color`.
void SysColorLine(HDC dc, int x0, int y0, int x1, int y1, int color);

// Draws the edges of a button face `in` (the inside of its outline):
// highlight at the top and left and shadow at the bottom and right when
// raised; shadow at the top and left only when pressed.
void ButtonFaceEdges(HDC dc, const RECT& in, bool pressed);

}  // namespace user
