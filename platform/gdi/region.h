// Regions as lists of non-overlapping rectangles: the algebra behind HRGN,
// clip regions and update regions.
#pragma once

#include "surface.h"

#include <vector>

namespace gdi {

// A set of pixels held as non-overlapping, non-empty rectangles.
class RectSet {
 public:
  RectSet() = default;
  // The pixels of one rectangle (none when it is empty).
  explicit RectSet(const Rect& r);

  // The rectangles.
  const std::vector<Rect>& Rects() const { return rects_; }
  // True when the set holds no pixel.
  bool Empty() const { return rects_.empty(); }
  // The smallest rectangle around the set (empty for an empty set).
  Rect Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION by the set's shape.
  int Kind() const;
  // True when the pixel (x, y) is in the set.
  bool Contains(int x, int y) const;
  // True when any pixel of `r` is in the set.
  bool Touches(const Rect& r) const;
  // True when both sets hold the same pixels.
  bool SameAs(const RectSet& other) const;

  // The pixels in both sets.
  RectSet And(const RectSet& other) const;
  // The pixels in either set.
  RectSet Or(const RectSet& other) const;
  // The pixels of this set that are not in `other`.
  RectSet Minus(const RectSet& other) const;
  // The pixels in exactly one of the sets.
  RectSet Xor(const RectSet& other) const;
  // Moves every rectangle by (dx, dy).
  void Offset(int dx, int dy);

 private:
  void Coalesce();
  std::vector<Rect> rects_;
};

}  // namespace gdi
