/*
 * Set algebra on pixel areas held as lists of rectangles. It rests on the rectangles of one set
 * being non-empty and not overlapping: Area can then simply add them up, and SameAs can compare
 * sets that are cut up differently. Minus splits rectangles with Subtract, Or and Xor are built on
 * Minus, and operations that make a new list finish with Coalesce to keep it short.
 */
#include "region.h"

#include "win16/gdi.h"

#include <algorithm>

namespace gdi {

namespace {

// Appends the parts of `a` outside `b` (at most four rectangles).
void Subtract(const Rect& a, const Rect& b, std::vector<Rect>& out) {
  // The bands above and below the cut take the full width of `a`; the side pieces take only the
  // cut's height, so the pieces never overlap. A 10 x 10 square at the origin less {3, 3, 6, 6}
  // gives {0, 0, 10, 3}, {0, 6, 10, 10}, {0, 3, 3, 6} and {6, 3, 10, 6}.
  Rect cut = Intersect(a, b);
  if (cut.Empty()) {
    out.push_back(a);
    return;
  }
  if (a.top < cut.top) out.push_back(Rect{a.left, a.top, a.right, cut.top});
  if (cut.bottom < a.bottom) out.push_back(Rect{a.left, cut.bottom, a.right, a.bottom});
  if (a.left < cut.left) out.push_back(Rect{a.left, cut.top, cut.left, cut.bottom});
  if (cut.right < a.right) out.push_back(Rect{cut.right, cut.top, a.right, cut.bottom});
}

long long Area(const std::vector<Rect>& rects) {
  long long sum = 0;
  for (const Rect& r : rects) sum += static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
  return sum;
}

}  // namespace

RectSet::RectSet(const Rect& r) {
  if (!r.Empty()) rects_.push_back(r);
}

Rect RectSet::Box() const {
  if (rects_.empty()) return Rect{};
  Rect box = rects_[0];
  for (const Rect& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

int RectSet::Kind() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool RectSet::Contains(int x, int y) const {
  for (const Rect& r : rects_) {
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  }
  return false;
}

bool RectSet::Touches(const Rect& r) const {
  for (const Rect& c : rects_) {
    if (!Intersect(c, r).Empty()) return true;
  }
  return false;
}

bool RectSet::SameAs(const RectSet& other) const {
  // Equal areas and a common part of that area mean the same pixels.
  long long mine = Area(rects_);
  return mine == Area(other.rects_) && Area(And(other).rects_) == mine;
}

RectSet RectSet::And(const RectSet& other) const {
  RectSet out;
  for (const Rect& a : rects_) {
    for (const Rect& b : other.rects_) {
      Rect cut = Intersect(a, b);
      if (!cut.Empty()) out.rects_.push_back(cut);
    }
  }
  out.Coalesce();
  return out;
}

RectSet RectSet::Minus(const RectSet& other) const {
  std::vector<Rect> pieces = rects_;
  // Each rectangle of `other` is cut out of what the earlier ones left, so the number of pieces
  // can grow with every pass.
  for (const Rect& b : other.rects_) {
    std::vector<Rect> next;
    for (const Rect& a : pieces) Subtract(a, b, next);
    pieces.swap(next);
  }
  RectSet out;
  out.rects_ = std::move(pieces);
  out.Coalesce();
  return out;
}

RectSet RectSet::Or(const RectSet& other) const {
  // Only the part of `other` outside this set is added, which keeps the joined list free of
  // overlaps.
  RectSet out = other.Minus(*this);
  out.rects_.insert(out.rects_.begin(), rects_.begin(), rects_.end());
  out.Coalesce();
  return out;
}

RectSet RectSet::Xor(const RectSet& other) const { return Minus(other).Or(other.Minus(*this)); }

void RectSet::Offset(int dx, int dy) {
  for (Rect& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

void RectSet::Coalesce() {
  // Joins rectangles that share a whole edge, so repeated unions of the same
  // strips (update regions) do not grow the list without end.
  bool joined = true;
  while (joined && rects_.size() > 1) {
    joined = false;
    for (size_t i = 0; i < rects_.size() && !joined; ++i) {
      for (size_t j = i + 1; j < rects_.size(); ++j) {
        Rect& a = rects_[i];
        const Rect& b = rects_[j];
        bool sideBySide = a.top == b.top && a.bottom == b.bottom && (a.right == b.left || b.right == a.left);
        bool stacked = a.left == b.left && a.right == b.right && (a.bottom == b.top || b.bottom == a.top);
        if (!sideBySide && !stacked) continue;
        a = Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom)};
        // After this `b` no longer refers to the joined rectangle, so the inner loop must stop.
        // The scan restarts from the beginning because the grown rectangle may now fit one that
        // was passed over. Each join shortens the list by one, so the loop ends.
        rects_.erase(rects_.begin() + static_cast<ptrdiff_t>(j));
        joined = true;
        break;
      }
    }
  }
}

}  // namespace gdi
