// The display commands: the shown columns, the sort order and the wildcard.
#include "fileops/input_dialogs.h"
#include "listing/format.h"
#include "views/sort_dialog.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "win16/window.h"

namespace {

// Changes how the listing is shown: its columns, its sort order or its filter. A column command is
// recognised first, through DisplayItemsOf, whose result indexes this table and so must stay
// within 0 to 6. Slot 0 is a placeholder, because set 0 takes the columns from the settings
// instead.
constexpr int16_t kItemSets[] = {0, ITEM_NAME, 0x03, 0x07, 0x0F, 0x1F, ITEM_ALL};

}  // namespace

bool RunDisplayCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  const int set = DisplayItemsOf(code);
  if (set >= 0) {
    w.displayItems = set == 0 ? DisplayItemsFromSettings(w.settings()) : kItemSets[set];
    // The width is derived from the new column set, so displayItems has to be assigned first.
    w.metrics.itemWidth = ItemWidthCells(w.displayItems);
    w.Layout(true);
    w.ScrollToCursor(true);
    InvalidateRect(w.Handle(), nullptr, FALSE);
    return true;
  }
  switch (code) {
    case CMD_SORT:
      if (ShowSortDialog(ParentObject(w), w.sortState, w.settings())) {
        SortListing(w.listing, w.sortState, w.settings());
        InvalidateRect(w.Handle(), nullptr, FALSE);
        w.NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
      }
      return true;
    case CMD_WILDCARD:
      if (DialogGetWildCard(ParentObject(w), w.filter)) w.Refresh(true, true, true);
      return true;
    default: return false;
  }
}
