/*
 * Computes a list window's layout and scrolling as plain arithmetic on a ListGeometry, with no
 * window calls. LayOutList must run first, since it sets the rows per column that the other steps
 * divide or multiply by. Whatever changes a scroll position ends in UpdateVisibleRange, and the
 * hit test and cursor clamp rely on the range it leaves. Row layouts scroll by entries through
 * vScroll, the multi-column layout by whole columns through hScroll.
 */
#include "views/list_geometry.h"

#include <algorithm>

namespace {

// Visible columns as the scrolling counts them: a window narrower than one
// item still shows one.
int32_t ColumnsShown(const ListGeometry& g) { return std::max<int32_t>(1, g.columnsVisible); }

// Rounds up so that a partly filled last column counts: 41 entries at 20 rows need 3 columns.
// rowsPerColumn must be at least 1.
int32_t ColumnsNeeded(const ListGeometry& g) { return (g.count + g.rowsPerColumn - 1) / g.rowsPerColumn; }

}  // namespace

void LayOutList(ListGeometry& g, int width, int height, const ListMetrics& m, bool resetScroll) {
  const int lineHeight = std::max(1, m.lineHeight);
  const int cell = std::max(1, m.charWidth) * std::max(1, m.itemWidth);
  g.rowsPerColumn = std::max<int32_t>(1, (height - m.topMargin) / lineHeight);
  g.columnsVisible = std::max<int32_t>(0, (width - m.leftMargin) / cell);
  if (g.rowLayout) {
    g.hScrollMax = 0;
    g.vScrollMax = g.count > g.rowsPerColumn ? g.count - g.rowsPerColumn : 0;
  } else {
    g.vScrollMax = 0;
    const int64_t shown = static_cast<int64_t>(g.rowsPerColumn) * g.columnsVisible;
    // With 100 entries, 20 rows and 3 whole columns, 60 fit and 5 columns are needed, so
    // hScrollMax is 2.
    g.hScrollMax = shown < g.count ? std::max<int32_t>(0, ColumnsNeeded(g) - g.columnsVisible) : 0;
  }
  if (resetScroll) {
    g.hScroll = 0;
    g.vScroll = 0;
  }
  // Clamped only now that the new maxima are known; a window made larger can pull the view back
  // towards the start.
  g.hScroll = std::clamp(g.hScroll, 0, g.hScrollMax);
  g.vScroll = std::clamp(g.vScroll, 0, g.vScrollMax);
  UpdateVisibleRange(g);
}

void UpdateVisibleRange(ListGeometry& g) {
  if (g.rowLayout) {
    g.firstVisible = g.vScroll + 1;
    g.lastVisible = std::min(g.vScroll + g.rowsPerColumn, g.count);
  } else {
    // At hScroll 2 with 20 rows the first item is 41.
    g.firstVisible = g.hScroll * g.rowsPerColumn + 1;
    const int64_t last = static_cast<int64_t>(g.hScroll + ColumnsShown(g)) * g.rowsPerColumn;
    g.lastVisible = static_cast<int32_t>(std::min<int64_t>(last, g.count));
  }
}

int32_t FollowCursor(ListGeometry& g, int32_t cursor) {
  int32_t moved = 0;
  if (g.rowLayout) {
    const int32_t before = g.vScroll;
    const int32_t row = cursor - 1;
    // A cursor of 0 gives row -1; the max keeps the scroll position from going negative.
    if (row < g.vScroll) g.vScroll = std::max(0, row);
    // Row 25 with 20 rows and vScroll 0 scrolls to 6, which puts the cursor on the bottom line.
    if (g.vScroll + g.rowsPerColumn - 1 < row) g.vScroll = row - g.rowsPerColumn + 1;
    // No empty rows after the last entry while earlier ones are hidden.
    if (g.vScroll + g.rowsPerColumn - 1 > g.count - 1) g.vScroll = std::max(0, g.count - g.rowsPerColumn);
    moved = g.vScroll - before;
  } else {
    const int32_t before = g.hScroll;
    const int32_t shown = ColumnsShown(g);
    const int32_t column = cursor > 0 ? (cursor - 1) / g.rowsPerColumn : 0;
    if (column < g.hScroll) g.hScroll = column;
    if (g.hScroll + shown - 1 < column) g.hScroll = column - shown + 1;
    if (g.hScroll + shown - 1 > ColumnsNeeded(g) - 1) g.hScroll = std::max(0, ColumnsNeeded(g) - shown);
    moved = g.hScroll - before;
  }
  UpdateVisibleRange(g);
  return moved;
}

int32_t ClampCursorToRange(const ListGeometry& g, int32_t cursor) {
  if (cursor < g.firstVisible) cursor = g.firstVisible;
  // In an empty listing firstVisible is 1 and lastVisible 0, so the result is 1 and not 0.
  if (cursor > g.lastVisible) cursor = std::max(1, g.lastVisible);
  return cursor;
}

int32_t HitTestList(const ListGeometry& g, const ListMetrics& m, int x, int y) {
  const int lineHeight = std::max(1, m.lineHeight);
  int64_t index = 0;
  if (g.rowLayout) {
    if (y < m.topMargin) return 0;
    index = (y - m.topMargin) / lineHeight + static_cast<int64_t>(g.firstVisible);
  } else {
    if (x <= m.leftMargin || y <= m.topMargin) return 0;
    const int row = (y - m.topMargin) / lineHeight;
    // Without this, a point in the partial line under a column would hit the top item of the next
    // column.
    if (row >= g.rowsPerColumn) return 0;
    const int cell = std::max(1, m.charWidth) * std::max(1, m.itemWidth);
    index = static_cast<int64_t>((x - m.leftMargin) / cell) * g.rowsPerColumn + row + g.firstVisible;
  }
  return index >= 1 && index <= g.count ? static_cast<int32_t>(index) : 0;
}

int ScrollBarRange(int32_t max) { return max <= SCROLL_BAR_LIMIT ? std::max(0, max) : SCROLL_BAR_LIMIT; }

int ScrollBarPosition(int32_t position, int32_t max) {
  if (max <= SCROLL_BAR_LIMIT) return position;
  // Adding half the divisor rounds to nearest, and 64 bits hold the product. Position 50000 of
  // 100000 shows as 16384.
  return static_cast<int>((static_cast<int64_t>(position) * SCROLL_BAR_LIMIT + max / 2) / max);
}

int32_t ScrollFromBar(int barPosition, int32_t max) {
  if (max <= SCROLL_BAR_LIMIT) return std::clamp(barPosition, 0, std::max(0, max));
  const int bar = std::clamp(barPosition, 0, static_cast<int>(SCROLL_BAR_LIMIT));
  // Not an exact inverse: bar position 16384 of 100000 comes back as 50002, because one bar step
  // covers about three scroll positions.
  return static_cast<int32_t>((static_cast<int64_t>(bar) * max + SCROLL_BAR_LIMIT / 2) / SCROLL_BAR_LIMIT);
}
