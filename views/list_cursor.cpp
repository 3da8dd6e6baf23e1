#include "views/list_cursor.h"

#include "views/file_list_win.h"
#include "win16/window.h"

#include <algorithm>

namespace {

// The step of the row layouts' column moves: a page, or half of one.
int32_t RowStep(const FileListWin& w) {
  const int32_t rows = w.geometry.rowsPerColumn;
  return w.settings().ScrollHalf ? std::max<int32_t>(1, rows / 2) : rows;
}

// Puts the cursor on `index` after the view was moved by hand, then lets
// the view follow and repaints the items. The layout stands: nothing about
// the window or the listing changed, only the scroll position.
bool MoveWithView(FileListWin& w, int32_t index) {
  const int32_t old = w.cursor;
  w.cursor = std::clamp(index, 1, std::max(1, w.listing.count()));
  FollowCursor(w.geometry, w.cursor);
  w.ShowMovedView();
  if (w.cursor != old) w.NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  return w.cursor != old;
}

}  // namespace

bool MoveUp(FileListWin& w, int32_t n, bool wrap) {
  const int32_t count = w.listing.count();
  if (count == 0) return false;
  int32_t index = w.cursor;
  for (int32_t i = 0; i < n; ++i) {
    if (index > 1) {
      --index;
    } else if (wrap) {
      index = count;
    }
  }
  return w.SetCursor(index);
}

bool MoveDown(FileListWin& w, int32_t n, bool wrap) {
  const int32_t count = w.listing.count();
  if (count == 0) return false;
  int32_t index = w.cursor;
  for (int32_t i = 0; i < n; ++i) {
    if (index < count) {
      ++index;
    } else if (wrap) {
      index = 1;
    }
  }
  return w.SetCursor(index);
}

bool PreviousColumn(FileListWin& w, bool wrap) {
  const int32_t count = w.listing.count();
  if (count == 0) return false;
  ListGeometry& g = w.geometry;
  if (g.rowLayout) {
    const int32_t step = RowStep(w);
    const int32_t target = w.cursor - step;
    if (target >= 1) {
      g.vScroll = std::max(0, g.vScroll - step);
      return MoveWithView(w, target);
    }
    return MoveWithView(w, 1);
  }
  const int32_t rows = g.rowsPerColumn;
  int32_t target = w.cursor - rows;
  if (target < 1) {
    if (!wrap || count <= rows) return false;
    const int32_t remainder = count % rows;
    const int32_t lastStart = remainder ? count - remainder : count - rows;
    target = std::min(w.cursor + lastStart, count);
  }
  return w.SetCursor(target);
}

bool NextColumn(FileListWin& w, bool wrap) {
  const int32_t count = w.listing.count();
  if (count == 0) return false;
  ListGeometry& g = w.geometry;
  if (g.rowLayout) {
    const int32_t step = RowStep(w);
    const int32_t target = w.cursor + step;
    if (target <= count) {
      g.vScroll = std::min(std::max(0, count - g.rowsPerColumn), g.vScroll + step);
      return MoveWithView(w, target);
    }
    return MoveWithView(w, count);
  }
  const int32_t rows = g.rowsPerColumn;
  int32_t target = w.cursor + rows;
  if (target > count) {
    if (count <= rows) return false;
    const int32_t remainder = count % rows ? count % rows : rows;
    if (count - remainder >= w.cursor) {
      target = count;
    } else if (wrap) {
      target = w.cursor % rows ? w.cursor % rows : rows;
    } else {
      return false;
    }
  }
  return w.SetCursor(target);
}

bool PreviousScreen(FileListWin& w) {
  ListGeometry& g = w.geometry;
  if (g.rowLayout) return PreviousColumn(w, false);
  if (w.listing.count() == 0) return false;
  const int32_t columns = std::max<int32_t>(1, g.columnsVisible);
  const int32_t target = w.cursor - columns * g.rowsPerColumn;
  if (target >= 1) {
    g.hScroll = std::max(0, g.hScroll - columns);
    return MoveWithView(w, target);
  }
  g.hScroll = 0;
  return MoveWithView(w, 1);
}

bool NextScreen(FileListWin& w) {
  ListGeometry& g = w.geometry;
  if (g.rowLayout) return NextColumn(w, false);
  const int32_t count = w.listing.count();
  if (count == 0) return false;
  const int32_t columns = std::max<int32_t>(1, g.columnsVisible);
  const int32_t target = w.cursor + columns * g.rowsPerColumn;
  if (target <= count) {
    const int32_t total = (count - 1) / g.rowsPerColumn + 1;
    g.hScroll = std::min(std::max(0, total - columns), g.hScroll + columns);
    return MoveWithView(w, target);
  }
  return MoveWithView(w, count);
}

bool MoveToFirst(FileListWin& w) { return w.listing.count() > 0 && w.SetCursor(1); }

bool MoveToLast(FileListWin& w) { return w.listing.count() > 0 && w.SetCursor(w.listing.count()); }

bool MoveToScreenTop(FileListWin& w) {
  return w.listing.count() > 0 && w.SetCursor(std::max(1, w.geometry.firstVisible));
}

bool MoveToScreenEnd(FileListWin& w) {
  return w.listing.count() > 0 && w.SetCursor(std::max(1, w.geometry.lastVisible));
}

bool ToggleMark(FileListWin& w, int32_t index, bool redraw) {
  if (!w.listing.GoTo(index)) return false;
  FileEntry& entry = *w.listing.current();
  if (entry.marked) {
    entry.marked = 0;
    --w.markCount;
    w.markedSize -= static_cast<double>(entry.size);
  } else if (!(entry.attributes & CLASS_PARENT)) {
    entry.marked = 1;
    ++w.markCount;
    w.markedSize += static_cast<double>(entry.size);
  }
  const bool marked = entry.marked != 0;
  if (redraw) w.RedrawItem(index);
  return marked;
}

void ClearMarks(FileListWin& w) {
  for (EntryNode* node = w.listing.head(); node; node = node->next) node->entry.marked = 0;
  w.markCount = 0;
  w.markedSize = 0;
  RepaintIndicators(w);
}

void RepaintIndicators(FileListWin& w) {
  RECT client{0, 0, 0, 0};
  GetClientRect(w.Handle(), &client);
  const ListMetrics& m = w.metrics;
  if (w.geometry.rowLayout) {
    RECT strip{m.leftMargin, client.top, m.leftMargin + 3 * m.charWidth, client.bottom};
    InvalidateRect(w.Handle(), &strip, FALSE);
    return;
  }
  const int cell = m.charWidth * m.itemWidth;
  const int32_t columns = std::max<int32_t>(1, w.geometry.columnsVisible) + 1;
  for (int32_t c = 0; c < columns; ++c) {
    const int left = m.leftMargin + static_cast<int>(c) * cell;
    RECT strip{left, client.top, left + 2 * m.charWidth, client.bottom};
    InvalidateRect(w.Handle(), &strip, FALSE);
  }
}
