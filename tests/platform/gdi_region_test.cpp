// The rectangle-list algebra under regions and update regions, checked pixel
// by pixel against plain bitmaps on random shapes.
#include "platform/gdi/region.h"

#include "win16/gdi.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>

namespace {

constexpr int kSide = 24;
using Pixels = std::bitset<kSide * kSide>;

// Turns the rectangles into one bit per pixel at y * 24 + x, right and bottom left out. Setting a
// bit twice leaves no trace, so overlaps go unseen here and Disjoint looks for them.
Pixels Of(const gdi::RectSet& set) {
  Pixels p;
  for (const gdi::Rect& r : set.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) p.set(static_cast<size_t>(y * kSide + x));
  return p;
}

// The form the list must keep: no empty rectangle and no two that share a pixel.
bool Disjoint(const gdi::RectSet& set) {
  const auto& rs = set.Rects();
  for (size_t i = 0; i < rs.size(); ++i) {
    if (rs[i].Empty()) return false;
    for (size_t j = i + 1; j < rs.size(); ++j)
      if (!gdi::Intersect(rs[i], rs[j]).Empty()) return false;
  }
  return true;
}

// Joins 0 to 5 random rectangles, so the empty set comes up too. Coordinates may reach 24 because
// right and bottom are exclusive, and two equal ones give an empty rectangle, which Or has to
// absorb.
gdi::RectSet RandomShape(std::mt19937& rng) {
  std::uniform_int_distribution<int> coord(0, kSide), count(0, 5);
  gdi::RectSet set;
  for (int n = count(rng); n > 0; --n) {
    int a = coord(rng), b = coord(rng), c = coord(rng), d = coord(rng);
    set = set.Or(gdi::RectSet(gdi::Rect{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)}));
  }
  return set;
}

TEST(RectSets, CombineExactlyAsPixelSetsAndStayDisjoint) {
  // A fixed seed makes a failing round repeatable.
  std::mt19937 rng(20261220);
  for (int round = 0; round < 400; ++round) {
    gdi::RectSet a = RandomShape(rng), b = RandomShape(rng);
    Pixels pa = Of(a), pb = Of(b);
    ASSERT_TRUE(Disjoint(a)) << round;
    gdi::RectSet both = a.And(b), either = a.Or(b), only = a.Minus(b), one = a.Xor(b);
    EXPECT_EQ(Of(both), pa & pb) << round;
    EXPECT_EQ(Of(either), pa | pb) << round;
    EXPECT_EQ(Of(only), pa & ~pb) << round;
    EXPECT_EQ(Of(one), pa ^ pb) << round;
    for (const gdi::RectSet* s : {&both, &either, &only, &one}) EXPECT_TRUE(Disjoint(*s)) << round;
    // Equality is about the area covered, however the two lists are cut up.
    EXPECT_EQ(a.SameAs(b), pa == pb) << round;
    EXPECT_TRUE(either.SameAs(b.Or(a))) << round;
    int x = static_cast<int>(rng() % kSide), y = static_cast<int>(rng() % kSide);
    EXPECT_EQ(a.Contains(x, y), pa.test(static_cast<size_t>(y * kSide + x))) << round;
    gdi::Rect box = a.Box();
    for (int py = 0; py < kSide; ++py)
      for (int px = 0; px < kSide; ++px)
        if (pa.test(static_cast<size_t>(py * kSide + px))) {
          ASSERT_TRUE(px >= box.left && px < box.right && py >= box.top && py < box.bottom) << round;
        }
    // The kind follows the length of the list, so it must agree with the rectangles as they are
    // stored.
    EXPECT_EQ(a.Kind(), pa.none() ? NULLREGION : a.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION);
  }
}

TEST(RectSets, ARowByRowUnionBecomesOneRectangleAgain) {
  gdi::RectSet set;
  // Adds strips 17 high that touch but don't overlap, the last from 748 to 765. Neighbours with
  // the same left and right must merge, or the list would grow to 45.
  for (int y = 0; y < 45; ++y) set = set.Or(gdi::RectSet(gdi::Rect{0, y * 17, 1024, y * 17 + 17}));
  EXPECT_EQ(set.Rects().size(), 1u);
  EXPECT_EQ(set.Box(), (gdi::Rect{0, 0, 1024, 765}));
}

}  // namespace
