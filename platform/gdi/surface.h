// The font engine's drawing target: a view of a 32-bit framebuffer and the
// list of rectangles that drawing may touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gdi {

// A rectangle, right and bottom exclusive.
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
  bool operator==(const Rect& o) const {
    return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
  }
};

// The common part of two rectangles (empty when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

// A framebuffer view: pixels 0x00RRGGBB, rows `stride` pixels apart.
struct Surface {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0, stride = 0;
  Rect Bounds() const { return Rect{0, 0, width, height}; }
  uint32_t* Row(int y) const { return pixels + static_cast<ptrdiff_t>(y) * stride; }
};

// Where drawing may go: the union of non-overlapping rectangles, always
// inside the surface they were made for.
class ClipList {
 public:
  // The whole of `surface`.
  explicit ClipList(const Surface& surface);
  // The given rectangles cut to `surface`; empty ones are dropped.
  ClipList(const Surface& surface, const std::vector<Rect>& rects);

  // Cuts every rectangle to `r`; returns *this.
  ClipList& IntersectWith(const Rect& r);
  // The rectangles.
  const std::vector<Rect>& Rects() const { return rects_; }
  // True when nothing may be drawn.
  bool Empty() const { return rects_.empty(); }

 private:
  std::vector<Rect> rects_;
};

// Fills `r` with `color` where the clip list allows.
void FillRect(const Surface& surface, const ClipList& clip, const Rect& r, uint32_t color);

// Blends `color` into one pixel by a coverage of 0-255.
inline uint32_t Blend(uint32_t dst, uint32_t color, unsigned coverage) {
  if (coverage >= 255) return color;
  unsigned inv = 255 - coverage;
  uint32_t rb = ((color & 0xFF00FF) * coverage + (dst & 0xFF00FF) * inv + 0x800080);
  uint32_t g = ((color & 0x00FF00) * coverage + (dst & 0x00FF00) * inv + 0x008000);
  // Dividing by 255 as (v + (v >> 8)) >> 8, both channels of rb at once.
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  g = ((g + ((g >> 8) & 0x00FF00)) >> 8) & 0x00FF00;
  return rb | g;
}

}  // namespace gdi
