// Raster operations on resolved contexts: brushes made ready for a surface,
// ternary and binary raster operations, and clipped spans. Table lock held.
#pragma once

#include "device.h"

namespace gdi {

// The result of ternary raster operation `rop` (the truth-table byte, bits
// 16-23 of a ROP code) on pattern, source and destination pixels, bit by bit.
uint32_t Rop3(unsigned rop, uint32_t p, uint32_t s, uint32_t d);

// The result of binary raster operation `r2` (R2_*) on pen and destination pixels.
uint32_t Rop2(int r2, uint32_t pen, uint32_t d);

// A brush made ready for one target: a colour per surface pixel, or nothing.
struct Paint {
  bool none = true;       // a null brush: draws nothing
  bool solid = true;
  uint32_t color = 0;     // solid brushes
  uint32_t cell[64] = {};  // patterns, 8 x 8
  bool skip[64] = {};     // hatch background cells left alone (transparent mode)
  int orgX = 0, orgY = 0;  // surface pixel where the cell starts

  uint32_t At(int x, int y) const { return solid ? color : cell[((y - orgY) & 7) * 8 + ((x - orgX) & 7)]; }
  bool Skips(int x, int y) const { return !solid && skip[((y - orgY) & 7) * 8 + ((x - orgX) & 7)]; }
};

// The paint of brush handle `brush` on `target`; values 1 ... 21 are system
// colour brushes. `none` is set for a null brush or an unknown handle.
Paint MakePaint(const Target& target, uintptr_t brush);

// Combines `paint` into `r` (surface pixels, clipped) by ternary operation `rop`.
void PaintRect(const Target& target, const Rect& r, const Paint& paint, unsigned rop);

// Draws pixels [x0, x1) of row y (surface pixels, clipped) with `pixel` by
// binary operation `r2`.
void PenSpan(const Target& target, int y, int x0, int x1, uint32_t pixel, int r2);

// Draws a span with a brush by binary operation `r2` (shape interiors).
void BrushSpan(const Target& target, int y, int x0, int x1, const Paint& paint, int r2);

}  // namespace gdi
