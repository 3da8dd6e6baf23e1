// A context resolved for drawing: its surface, the pixels it may touch and
// the offset from logical units to surface pixels. Table lock held.
#pragma once

#include "objects.h"

#include <optional>

namespace gdi {

// A context made ready for one drawing call.
struct Target {
  DcData* dc = nullptr;
  Surface surface;
  bool mono = false;     // the surface is a monochrome bitmap
  int dx = 0, dy = 0;    // surface = logical + (dx, dy)
  int devX = 0, devY = 0;  // surface = device + (devX, devY)
  std::optional<ClipList> clip;  // what may be drawn, in surface pixels

  // Logical coordinates to surface pixels.
  int X(int x) const { return x + dx; }
  int Y(int y) const { return y + dy; }
  // A logical rectangle in surface pixels.
  Rect ToSurface(int left, int top, int right, int bottom) const {
    return Rect{left + dx, top + dy, right + dx, bottom + dy};
  }
  // The pixel value a colour takes on this surface.
  uint32_t Pixel(COLORREF c) const {
    uint32_t p = ToPixel(c);
    return mono ? ToMono(p) : p;
  }
};

// Resolves `hdc` for drawing. Returns false for an unknown context.
bool Resolve(HDC hdc, Target* out);

// The surface pixels a context may draw, before any clip region (surface units).
RectSet DeviceArea(const DcData& dc);
// The memory context's selected bitmap, or null.
BitmapData* SelectedBitmap(const DcData& dc);

// The selected font of a context (the system font when none can be found);
// null only when no font opens at all.
std::shared_ptr<Font> SelectedFont(const DcData& dc);

}  // namespace gdi
