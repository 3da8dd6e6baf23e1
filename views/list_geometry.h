// The geometry of a file list window without the window: how many rows and
// columns fit, the scroll ranges, which items are visible, how the view
// follows the cursor, which item a point hits, and the scaling of positions
// beyond the scroll bars' 16-bit range. Indices are 1-based, 32-bit: a host
// folder can hold far more than 32767 entries.
#pragma once

#include <cstdint>

// The measures of the list font and the items.
struct ListMetrics {
  int lineHeight = 1;   // height of one line
  int charWidth = 1;    // average character width
  int itemWidth = 15;   // width of one multi-column item, in characters
  int leftMargin = 0;   // where the items start from the left edge
  int topMargin = 0;    // where the items start from the top edge
};

// What the layout and the scrolling decide.
struct ListGeometry {
  bool rowLayout = false;     // one entry per line (or an archive listing)
  int32_t count = 0;          // entries in the listing
  int32_t rowsPerColumn = 1;  // lines that fit, at least 1
  int32_t columnsVisible = 0; // whole item columns that fit (multi-column layout)
  int32_t hScroll = 0;        // first visible column
  int32_t vScroll = 0;        // first visible row, 0-based
  int32_t hScrollMax = 0;
  int32_t vScrollMax = 0;
  int32_t firstVisible = 0;   // index of the first visible item
  int32_t lastVisible = 0;    // index of the last visible item (0 when none)
};

// Fits the items into a client area of `width` x `height`: rows per column,
// visible columns and the scroll ranges; `resetScroll` returns both scroll
// positions to 0, otherwise they are kept within the new ranges.
void LayOutList(ListGeometry& g, int width, int height, const ListMetrics& metrics, bool resetScroll);

// Sets firstVisible and lastVisible from the scroll positions.
void UpdateVisibleRange(ListGeometry& g);

// Scrolls so that item `cursor` is visible and no room is wasted after the
// last item, then updates the visible range. Returns how many rows (row
// layouts) or columns (multi-column layout) the view moved; positive when
// the contents move up or left.
int32_t FollowCursor(ListGeometry& g, int32_t cursor);

// The cursor moved into the visible range after the view was scrolled
// without it: up to firstVisible, down to lastVisible, never below 1.
int32_t ClampCursorToRange(const ListGeometry& g, int32_t cursor);

// The item at client point (x, y), or 0 when the point lies in a margin,
// below the last whole row of a column, or past the last item.
int32_t HitTestList(const ListGeometry& g, const ListMetrics& metrics, int x, int y);

// The largest position a scroll bar holds.
constexpr int32_t SCROLL_BAR_LIMIT = 32767;
// The range a scroll bar shows for a scroll range 0 ... `max`.
int ScrollBarRange(int32_t max);
// The bar position that shows scroll position `position` of 0 ... `max`.
int ScrollBarPosition(int32_t position, int32_t max);
// The scroll position a bar position of a thumb drag stands for; the bar's
// last position is always the last scroll position.
int32_t ScrollFromBar(int barPosition, int32_t max);
