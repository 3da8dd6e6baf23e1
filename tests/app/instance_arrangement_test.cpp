// The four arrangements of the instances' windows over the default window
// rectangle, with this window first and the others in enumeration order.
#include "app/instance_arrangement.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Made-up handles that are only compared, never used as windows; the offset of 0x100 keeps W(0)
// from being a null handle.
HWND W(int n) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(0x100 + n)); }

std::vector<HWND> Windows(int n) {
  std::vector<HWND> out;
  for (int i = 0; i < n; ++i) out.push_back(W(i));
  return out;
}

const RECT kArea{10, 20, 910, 620};  // 900 x 600

// An expected placement: the number given to W, then position and size, where the RECT under test
// holds right and bottom edges.
struct Cell {
  int window;
  int left, top, width, height;
};

// Order counts as well as position. A wrong count leaves this function at once, so got[i] is never
// read past its end.
void Expect(const std::vector<Placement>& got, const std::vector<Cell>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].hwnd, W(want[i].window));
    EXPECT_EQ(got[i].rect.left, want[i].left);
    EXPECT_EQ(got[i].rect.top, want[i].top);
    EXPECT_EQ(got[i].rect.right - got[i].rect.left, want[i].width);
    EXPECT_EQ(got[i].rect.bottom - got[i].rect.top, want[i].height);
  }
}

// Each cell is 900 / 3 by 600 / 2, so 300 x 300, and the sixth stays empty. W(2) comes first, then
// 0, 1, 3 and 4 in their old order.
TEST(InstanceArrangement, FiveInTheGridTakeThreeColumnsAndTwoRowsThisOneTopLeft) {
  // This window is the third in enumeration order.
  Expect(ArrangeInstances(Arrangement::Grid, Windows(5), W(2), kArea, 20),
         {{2, 10, 20, 300, 300}, {0, 310, 20, 300, 300}, {1, 610, 20, 300, 300}, {3, 10, 320, 300, 300},
          {4, 310, 320, 300, 300}});
}

// Each step moves 20 right and 20 down at full size: window 4 lies at 10 + 4 * 20 = 90, and window
// 5 is back at the corner of the area.
TEST(InstanceArrangement, SevenCascadedStartAgainAfterFiveSteps) {
  Expect(ArrangeInstances(Arrangement::Cascade, Windows(7), W(0), kArea, 20),
         {{0, 10, 20, 900, 600}, {1, 30, 40, 900, 600}, {2, 50, 60, 900, 600}, {3, 70, 80, 900, 600},
          {4, 90, 100, 900, 600}, {5, 10, 20, 900, 600}, {6, 30, 40, 900, 600}});
}

TEST(InstanceArrangement, StackedAndSideBySideShareTheAreaEvenly) {
  // Three share the height, 600 / 3 = 200 each; below, two share the width, 900 / 2 = 450 each.
  Expect(ArrangeInstances(Arrangement::Stacked, Windows(3), W(1), kArea, 20),
         {{1, 10, 20, 900, 200}, {0, 10, 220, 900, 200}, {2, 10, 420, 900, 200}});
  Expect(ArrangeInstances(Arrangement::SideBySide, Windows(2), W(0), kArea, 20),
         {{0, 10, 20, 450, 600}, {1, 460, 20, 450, 600}});
}

TEST(InstanceArrangement, OneInstanceAloneIsLeftWhereItIs) {
  for (Arrangement kind : {Arrangement::Stacked, Arrangement::SideBySide, Arrangement::Cascade, Arrangement::Grid}) {
    EXPECT_TRUE(ArrangeInstances(kind, Windows(1), W(0), kArea, 20).empty());
  }
}

}  // namespace
