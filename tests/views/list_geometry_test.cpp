// The file list window's geometry without a window: rows and columns that
// fit, the scroll ranges, following the cursor, hit tests and the scaling of
// positions beyond the scroll bars' 16-bit range.
#include "views/list_geometry.h"

#include <gtest/gtest.h>

namespace {

// 16-pixel lines, 8-pixel characters, 15-character items, margins 8 and 5.
ListMetrics Metrics() {
  ListMetrics m;
  m.lineHeight = 16;
  m.charWidth = 8;
  m.itemWidth = 15;
  m.leftMargin = 8;
  m.topMargin = 5;
  return m;
}

// The layout kind and the count have to be in place before LayOutList, which works out the ranges
// from them. The scroll positions keep their initial value.
ListGeometry Laid(bool rows, int32_t count, int width, int height) {
  ListGeometry g;
  g.rowLayout = rows;
  g.count = count;
  LayOutList(g, width, height, Metrics(), true);
  return g;
}

// One window size in pixels with the results expected for it. Rows and columns are whole divisions
// of what the margins leave: 400 x 200 gives (200 - 5) / 16 = 12 rows and (400 - 8) / 8 / 15 = 3
// columns.
struct LayoutCase {
  const char* what;
  bool rows;
  int32_t count;
  int width, height;
  int32_t rowsPerColumn, columnsVisible, hScrollMax, vScrollMax, lastVisible;
};

// The direction a layout does not scroll in has range 0. 100 entries in 10 rows need 10 columns,
// so 3 visible ones leave a range of 7. A width of 50 holds no whole item: columnsVisible is 0,
// yet lastVisible still covers one column.
const LayoutCase kLayouts[] = {
    {"an empty root has no scroll range", false, 0, 400, 200, 12, 3, 0, 0, 0},
    {"an empty root in rows has none either", true, 0, 400, 200, 12, 3, 0, 0, 0},
    {"a window one line high shows one row", true, 10, 400, 5 + 16, 1, 3, 0, 9, 1},
    {"a window lower than one line still shows one", true, 10, 400, 3, 1, 3, 0, 9, 1},
    {"rows scroll by what does not fit", true, 100, 400, 5 + 20 * 16, 20, 3, 0, 80, 20},
    {"columns scroll by the columns that do not fit", false, 100, 8 + 3 * 120, 5 + 10 * 16, 10, 3, 7, 0, 30},
    {"columns that all fit do not scroll", false, 30, 8 + 3 * 120, 5 + 10 * 16, 10, 3, 0, 0, 30},
    {"a window narrower than an item shows one column", false, 30, 50, 5 + 10 * 16, 10, 0, 3, 0, 10},
};

TEST(ListGeometry, LaysOutRowsColumnsAndScrollRanges) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.what);
    const ListGeometry g = Laid(c.rows, c.count, c.width, c.height);
    EXPECT_EQ(g.rowsPerColumn, c.rowsPerColumn);
    EXPECT_EQ(g.columnsVisible, c.columnsVisible);
    EXPECT_EQ(g.hScrollMax, c.hScrollMax);
    EXPECT_EQ(g.vScrollMax, c.vScrollMax);
    // Entries count from 1, so an empty listing has the range 1 to 0.
    EXPECT_EQ(g.firstVisible, 1);
    EXPECT_EQ(g.lastVisible, c.lastVisible);
  }
}

struct FollowCase {
  const char* what;
  bool rows;
  int32_t startScroll;
  int32_t cursor;
  int32_t scroll;  // vScroll or hScroll afterwards
  // Signed distance in rows or columns, the new scroll position less startScroll.
  int32_t moved;
};

// 100 entries, 20 rows, 3 columns of 20 visible in the multi-column layout.
const FollowCase kFollows[] = {
    {"a visible cursor moves nothing", true, 0, 20, 0, 0},
    {"one below the last row scrolls one row", true, 0, 21, 1, 1},
    {"one above the first row scrolls one back", true, 10, 10, 9, -1},
    {"the last entry shows the last page", true, 0, 100, 80, 80},
    {"a scroll past the end comes back", true, 95, 100, 80, -15},
    {"a column to the right scrolls one column", false, 0, 61, 1, 1},
    {"a column to the left scrolls back", false, 2, 40, 1, -1},
    {"the last column shows the last three", false, 0, 100, 2, 2},
};

TEST(ListGeometry, FollowsTheCursorAndShowsNoRoomAfterTheLastEntry) {
  for (const FollowCase& c : kFollows) {
    SCOPED_TRACE(c.what);
    ListGeometry g = Laid(c.rows, 100, 8 + 3 * 120, 5 + 20 * 16);
    if (c.rows) {
      // Written without UpdateVisibleRange, so FollowCursor has to renew firstVisible and
      // lastVisible itself; the two range checks below depend on it.
      g.vScroll = c.startScroll;
    } else {
      g.hScroll = c.startScroll;
    }
    EXPECT_EQ(FollowCursor(g, c.cursor), c.moved);
    EXPECT_EQ(c.rows ? g.vScroll : g.hScroll, c.scroll);
    EXPECT_LE(g.firstVisible, c.cursor);
    EXPECT_GE(g.lastVisible, c.cursor);
  }
}

TEST(ListGeometry, AThumbDragPullsTheCursorIntoView) {
  ListGeometry g = Laid(true, 100, 400, 5 + 20 * 16);
  g.vScroll = 50;
  // The range does not follow a write to vScroll by itself. Scroll 50 with 20 rows gives 51 to 70,
  // the two ends the cursor is pulled to.
  UpdateVisibleRange(g);
  EXPECT_EQ(ClampCursorToRange(g, 3), 51);
  EXPECT_EQ(ClampCursorToRange(g, 99), 70);
  EXPECT_EQ(ClampCursorToRange(g, 60), 60);
  // The range is 1 to 0 here, and the clamp must still give 1, not 0.
  ListGeometry empty = Laid(true, 0, 400, 200);
  EXPECT_EQ(ClampCursorToRange(empty, 1), 1);
}

TEST(ListGeometry, HitsItemsAndNothingInTheMargins) {
  const ListMetrics m = Metrics();
  ListGeometry rows = Laid(true, 100, 400, 5 + 20 * 16);
  // Ten rows are scrolled away, so the first line below the top margin is entry 11.
  rows.vScroll = 10;
  UpdateVisibleRange(rows);
  EXPECT_EQ(HitTestList(rows, m, 50, 2), 0) << "the top margin hits nothing";
  EXPECT_EQ(HitTestList(rows, m, 50, 5), 11);
  // (54 - 5) / 16 = 3 whole rows down, so 10 + 3 + 1 = 14.
  EXPECT_EQ(HitTestList(rows, m, 50, 5 + 16 * 3 + 1), 14);

  ListGeometry columns = Laid(false, 25, 8 + 3 * 120, 5 + 10 * 16);
  EXPECT_EQ(HitTestList(columns, m, 4, 30), 0) << "left margin";
  EXPECT_EQ(HitTestList(columns, m, 20, 3), 0) << "top margin";
  // Second column, third row: 1 * 10 + 2 + 1 = 13.
  EXPECT_EQ(HitTestList(columns, m, 8 + 120 + 1, 5 + 16 * 2 + 1), 13);
  EXPECT_EQ(HitTestList(columns, m, 8 + 240 + 1, 5 + 16 * 4 + 1), 25);
  EXPECT_EQ(HitTestList(columns, m, 8 + 240 + 1, 5 + 16 * 5 + 1), 0) << "past the last item";
  // Row index 10 does not exist in a column of 10; without a check on it the sum would give entry
  // 11, the top of the next column.
  EXPECT_EQ(HitTestList(columns, m, 20, 5 + 16 * 10 + 2), 0) << "below the last whole row";
}

TEST(ListGeometry, AHalfMillionEntriesScrollFromFirstToLastThroughTheSixteenBitBar) {
  // The last scroll position of 500,000 rows with 20 of them visible.
  const int32_t max = 500000 - 20;
  EXPECT_EQ(ScrollBarRange(max), SCROLL_BAR_LIMIT);
  EXPECT_EQ(ScrollBarPosition(0, max), 0);
  EXPECT_EQ(ScrollBarPosition(max, max), SCROLL_BAR_LIMIT);
  EXPECT_EQ(ScrollFromBar(0, max), 0);
  EXPECT_EQ(ScrollFromBar(SCROLL_BAR_LIMIT, max), max);
  // Every bar position comes back to itself through its scroll position.
  for (int bar = 0; bar <= SCROLL_BAR_LIMIT; bar += 1237) EXPECT_EQ(ScrollBarPosition(ScrollFromBar(bar, max), max), bar);
  // A range the bar holds is used as it is.
  EXPECT_EQ(ScrollBarRange(300), 300);
  EXPECT_EQ(ScrollBarPosition(123, 300), 123);
  EXPECT_EQ(ScrollFromBar(123, 300), 123);
  // A bar position beyond the range is held at its end.
  EXPECT_EQ(ScrollFromBar(40000, 300), 300);
}

}  // namespace
