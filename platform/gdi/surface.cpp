/*
 * Cuts rectangles against each other and against a surface, so that drawing code can write pixels
 * without bounds checks of its own. A ClipList drops empty pieces as it is built or narrowed, and
 * FillRect writes only inside the pieces left.
 */
#include "surface.h"

#include <algorithm>

namespace gdi {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Every empty result becomes the same zero rectangle, so callers never see inverted edges.
  if (r.Empty()) return Rect{};
  return r;
}

ClipList::ClipList(const Surface& surface) {
  Rect whole = surface.Bounds();
  if (!whole.Empty()) rects_.push_back(whole);
}

ClipList::ClipList(const Surface& surface, const std::vector<Rect>& rects) {
  for (const Rect& r : rects) {
    Rect cut = Intersect(r, surface.Bounds());
    if (!cut.Empty()) rects_.push_back(cut);
  }
}

ClipList& ClipList::IntersectWith(const Rect& r) {
  std::vector<Rect> kept;
  for (const Rect& c : rects_) {
    Rect cut = Intersect(c, r);
    if (!cut.Empty()) kept.push_back(cut);
  }
  rects_.swap(kept);
  return *this;
}

void FillRect(const Surface& surface, const ClipList& clip, const Rect& r, uint32_t color) {
  for (const Rect& c : clip.Rects()) {
    Rect cut = Intersect(c, r);
    if (cut.Empty()) continue;
    for (int y = cut.top; y < cut.bottom; ++y) std::fill(surface.Row(y) + cut.left, surface.Row(y) + cut.right, color);
  }
}

}  // namespace gdi
