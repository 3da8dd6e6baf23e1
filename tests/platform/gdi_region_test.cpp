// The rectangle-list algebra under regions and update regions, checked pixel
// by pixel against plain bitmaps on random shapes.
#include "win16/gdi.h"
#include "win16/host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <random>
#include <vector>

namespace {

// A small grid makes random rectangles overlap and touch often. Pixel (x, y) is bit y * 24 + x, so
// (5, 2) is bit 53.
constexpr int kSide = 24;
using Pixels = std::bitset<kSide * kSide>;

// A region handle deleted with its owner.
struct Region {
  HRGN h;
  // The default is an empty region, not a null handle, because CombineRgn needs an existing region
  // to write its result into.
  explicit Region(HRGN region = CreateRectRgn(0, 0, 0, 0)) : h(region) {}
  ~Region() { DeleteObject(h); }
  // A copy would hold the same handle and delete it a second time.
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
};

// Expects coordinates within the grid: an x of 24 would land in the next row. Overlapping
// rectangles leave no trace in the set, which is why Disjoint checks for them separately.
Pixels Of(HRGN rgn) {
  Pixels p;
  for (const RECT& r : HostRegionRects(rgn))
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) p.set(static_cast<size_t>(y * kSide + x));
  return p;
}

bool Disjoint(HRGN rgn) {
  std::vector<RECT> rs = HostRegionRects(rgn);
  for (size_t i = 0; i < rs.size(); ++i) {
    if (rs[i].right <= rs[i].left || rs[i].bottom <= rs[i].top) return false;
    for (size_t j = i + 1; j < rs.size(); ++j) {
      // The strict comparison lets rectangles share an edge: for [0, 5) and [5, 9) it asks whether
      // 5 < 5.
      bool overlap = std::max(rs[i].left, rs[j].left) < std::min(rs[i].right, rs[j].right) &&
                     std::max(rs[i].top, rs[j].top) < std::min(rs[i].bottom, rs[j].bottom);
      if (overlap) return false;
    }
  }
  return true;
}

void RandomShape(std::mt19937& rng, HRGN into) {
  // Coordinates run up to kSide itself, since right and bottom edges are exclusive.
  std::uniform_int_distribution<int> coord(0, kSide), count(0, 5);
  // The caller reuses its handles from round to round, so the previous shape has to go first.
  SetRectRgn(into, 0, 0, 0, 0);
  for (int n = count(rng); n > 0; --n) {
    int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    // Sorted corners keep the rectangle upright. Two equal coordinates give an empty piece, and a
    // count of 0 gives an empty region, so both get tested too.
    Region piece(CreateRectRgn(std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)));
    CombineRgn(into, into, piece.h, RGN_OR);
  }
}

TEST(RectSets, CombineExactlyAsPixelSetsAndStayDisjoint) {
  std::mt19937 rng(20261220);
  Region a, b, both, either, only, one, swapped;
  for (int round = 0; round < 400; ++round) {
    RandomShape(rng, a.h);
    RandomShape(rng, b.h);
    Pixels pa = Of(a.h), pb = Of(b.h);
    ASSERT_TRUE(Disjoint(a.h)) << round;
    CombineRgn(both.h, a.h, b.h, RGN_AND);
    CombineRgn(either.h, a.h, b.h, RGN_OR);
    CombineRgn(only.h, a.h, b.h, RGN_DIFF);
    CombineRgn(one.h, a.h, b.h, RGN_XOR);
    EXPECT_EQ(Of(both.h), pa & pb) << round;
    EXPECT_EQ(Of(either.h), pa | pb) << round;
    EXPECT_EQ(Of(only.h), pa & ~pb) << round;
    EXPECT_EQ(Of(one.h), pa ^ pb) << round;
    for (HRGN s : {both.h, either.h, only.h, one.h}) EXPECT_TRUE(Disjoint(s)) << round;
    // Equality has to depend on the pixels alone, not on the order in which the rectangles were
    // joined.
    EXPECT_EQ(EqualRgn(a.h, b.h) != FALSE, pa == pb) << round;
    CombineRgn(swapped.h, b.h, a.h, RGN_OR);
    EXPECT_TRUE(EqualRgn(either.h, swapped.h)) << round;
    int x = static_cast<int>(rng() % kSide), y = static_cast<int>(rng() % kSide);
    EXPECT_EQ(PtInRegion(a.h, x, y) != FALSE, pa.test(static_cast<size_t>(y * kSide + x))) << round;
    RECT box;
    int kind = GetRgnBox(a.h, &box);
    for (int py = 0; py < kSide; ++py)
      for (int px = 0; px < kSide; ++px)
        if (pa.test(static_cast<size_t>(py * kSide + px))) {
          ASSERT_TRUE(px >= box.left && px < box.right && py >= box.top && py < box.bottom) << round;
        }
    // The kind follows the number of rectangles: none, exactly one, or more.
    EXPECT_EQ(kind, pa.none() ? NULLREGION : HostRegionRects(a.h).size() == 1 ? SIMPLEREGION : COMPLEXREGION);
  }
}

TEST(RectSets, ARowByRowUnionBecomesOneRectangleAgain) {
  Region set;
  for (int y = 0; y < 45; ++y) {
    // Each strip begins where the last one ended. Without merging the set would hold 45
    // rectangles; merged it is one, 45 * 17 = 765 high.
    Region row(CreateRectRgn(0, y * 17, 1024, y * 17 + 17));
    CombineRgn(set.h, set.h, row.h, RGN_OR);
  }
  EXPECT_EQ(HostRegionRects(set.h).size(), 1u);
  RECT box;
  EXPECT_EQ(GetRgnBox(set.h, &box), SIMPLEREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 1024);
  EXPECT_EQ(box.bottom, 765);
}

}  // namespace
