// The ListBox control's drawing, keyboard (arrows, pages, a typed first
// letter, double-byte aware) and mouse, and the dropped list of a combo box.
#include "user/controls/listbox_internal.h"
#include "user/scroll_bars.h"
#include "win16/dialog.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/scrollbar.h"
#include "win16/text.h"

#include <algorithm>

namespace user {
namespace listbox {
namespace {

// Draws the list and turns keys, mouse and scroll codes into a new selection or a new first item.
// Input that picks an item ends in Choose, which stores the selection, scrolls it into view
// through ScrollInto and SetTop, and notifies last. A set combo handle switches the list to
// dropped behaviour: notifications go to the combo, and the mouse is captured from outside through
// TrackDroppedList. Since notifying runs foreign code that may destroy the window, the state is
// looked up again before further use.
COLORREF Sys(int i) { return GetSysColor(i); }

// A dotted frame around the focused item.
void FocusFrame(HDC dc, const RECT& r) {
  COLORREF c = Sys(COLOR_WINDOWTEXT);
  // Every second pixel is set, and right and bottom are exclusive, hence the -1 on those edges.
  for (int x = r.left; x < r.right; x += 2) {
    SetPixel(dc, x, r.top, c);
    SetPixel(dc, x, r.bottom - 1, c);
  }
  for (int y = r.top; y < r.bottom; y += 2) {
    SetPixel(dc, r.left, y, c);
    SetPixel(dc, r.right - 1, y, c);
  }
}

bool Dropped(const ListBox& lb) { return lb.combo != nullptr; }

}  // namespace

// Counts whole rows only: 50 pixels at height 16 give 3. At least 1 is returned, so paging and
// scrolling still move in a tiny window.
int VisibleCount(const ListBox& lb) {
  RECT c;
  GetClientRect(lb.hwnd, &c);
  return std::max(1, static_cast<int>(c.bottom - c.top) / lb.itemHeight);
}

void UpdateBar(ListBox& lb) {
  if (!(lb.style & WS_VSCROLL) || !lb.redraw) return;
  int count = static_cast<int>(lb.items.size());
  // The range is that of the first item shown, not of the items: 10 items with 4 visible give 0 to
  // 6.
  int max = std::max(0, count - VisibleCount(lb));
  if (lb.style & LBS_DISABLENOSCROLL) {
    SetWindowBarState(lb.hwnd, SB_VERT, 0, max, lb.top, TRUE);
  } else {
    // The bar shows only while some items are out of view.
    SetScrollRange(lb.hwnd, SB_VERT, 0, max, FALSE);
    // Showing or hiding the bar can resize the client area, and WM_SIZE then runs Changed, which
    // may move top. So the state is fetched again and its current top is used.
    if (ListBox* again = Of(lb.hwnd)) SetScrollPos(again->hwnd, SB_VERT, again->top, TRUE);
  }
}

void Redraw(ListBox& lb) {
  if (lb.redraw) InvalidateRect(lb.hwnd, nullptr, FALSE);
}

void SetTop(ListBox& lb, int top) {
  int count = static_cast<int>(lb.items.size());
  top = std::max(0, std::min(top, count - VisibleCount(lb)));
  // Stopping here when nothing moves saves a repaint and a bar update.
  if (top == lb.top) return;
  lb.top = top;
  Redraw(lb);
  UpdateBar(lb);
}

// Scrolls no further than needed. With top 2 and 4 rows visible, index 7 makes top 4, so it lands
// on the last row; an index above the view becomes the first row.
void ScrollInto(ListBox& lb, int index) {
  if (index < 0) return;
  int vis = VisibleCount(lb);
  if (index < lb.top) SetTop(lb, index);
  else if (index >= lb.top + vis) SetTop(lb, index - vis + 1);
}

// The receiver handles this before SendMessage returns, so a caller must not assume the list still
// exists afterwards.
void Notify(const ListBox& lb, int code) {
  HWND to = lb.combo ? lb.combo : GetParent(lb.hwnd);
  if (!to) return;
  SendMessage(to, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(lb.hwnd)),
              MAKELONG(static_cast<WORD>(HANDLE_VALUE(lb.hwnd)), static_cast<WORD>(code)));
}

// Pulls the index into range, where -1 means no selection, and returns whether the selection
// changed. Choosing the current item again still scrolls it into view but sends nothing.
bool Choose(ListBox& lb, int index, bool notify) {
  int count = static_cast<int>(lb.items.size());
  if (index >= count) index = count - 1;
  if (index < -1) index = -1;
  if (index == lb.sel) {
    ScrollInto(lb, index);
    return false;
  }
  lb.sel = index;
  Redraw(lb);
  ScrollInto(lb, index);
  if (notify && ((lb.style & LBS_NOTIFY) || lb.combo)) Notify(lb, LBN_SELCHANGE);
  return true;
}

int ItemAt(const ListBox& lb, int y) {
  int count = static_cast<int>(lb.items.size());
  if (count == 0) return -1;
  // Division alone would turn -5 / 16 into row 0, so a point above the client area is made row -1
  // explicitly. Points below the last item give the last item.
  int row = y < 0 ? -1 : y / lb.itemHeight;
  return std::max(0, std::min(lb.top + row, count - 1));
}

int Find(const ListBox& lb, int after, const std::string& prefix, bool exact) {
  int count = static_cast<int>(lb.items.size());
  if (count == 0) return LB_ERR;
  if (after < -1 || after >= count) after = -1;
  for (int k = 1; k <= count; ++k) {
    // Starts after `after`, wraps round and tries `after` itself last: with 3 items and after 1
    // the order is 2, 0, 1. With -1 it is 0, 1, 2.
    int i = (after + k) % count;
    const std::string& t = lb.items[static_cast<size_t>(i)].text;
    // A prefix must also end on a character boundary of the item's text. A one-byte prefix does
    // not match the first half of a double-byte character, since the cut length there is 0, not 1.
    if (exact ? lstrcmpi(t.c_str(), prefix.c_str()) == 0
              : t.size() >= prefix.size() && lstrcmpi(t.substr(0, prefix.size()).c_str(), prefix.c_str()) == 0 &&
                    Cp932CutLength(t.data(), t.size(), prefix.size()) == prefix.size()) {
      return i;
    }
  }
  return LB_ERR;
}

void Paint(ListBox& lb, HDC dc) {
  RECT c;
  GetClientRect(lb.hwnd, &c);
  HGDIOBJ oldFont = SelectObject(dc, lb.font ? static_cast<HGDIOBJ>(lb.font) : GetStockObject(SYSTEM_FONT));
  SetTextColor(dc, Sys(COLOR_WINDOWTEXT));
  SetBkColor(dc, Sys(COLOR_WINDOW));
  HWND parent = GetParent(lb.hwnd);
  HBRUSH own = nullptr;
  // The parent may change the DC's colours and supply a brush, so the defaults are set before
  // asking and the text colour is read back after. A combo's list does not ask.
  HBRUSH ground = parent && !lb.combo
                      ? reinterpret_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, reinterpret_cast<WPARAM>(dc),
                                                             MAKELONG(static_cast<WORD>(HANDLE_VALUE(lb.hwnd)),
                                                                      CTLCOLOR_LISTBOX)))
                      : nullptr;
  // `own` marks a brush made here; one from the parent belongs to the parent and is not deleted
  // below.
  if (!ground) ground = own = CreateSolidBrush(Sys(COLOR_WINDOW));
  FillRect(dc, &c, ground);
  COLORREF text = IsWindowEnabled(lb.hwnd) ? GetTextColor(dc) : Sys(COLOR_GRAYTEXT);
  HBRUSH high = CreateSolidBrush(Sys(COLOR_HIGHLIGHT));
  SetBkMode(dc, TRANSPARENT);
  int count = static_cast<int>(lb.items.size());
  for (int i = lb.top; i < count; ++i) {
    int y = (i - lb.top) * lb.itemHeight;
    if (y >= c.bottom) break;
    RECT r{c.left, y, c.right, y + lb.itemHeight};
    const std::string& t = lb.items[static_cast<size_t>(i)].text;
    bool selected = i == lb.sel;
    if (selected) FillRect(dc, &r, high);
    SetTextColor(dc, selected ? Sys(COLOR_HIGHLIGHTTEXT) : text);
    if (lb.style & LBS_USETABSTOPS) {
      // The tab origin equals the text's left edge, so columns line up from row to row.
      TabbedTextOut(dc, r.left + 2, y, t.data(), static_cast<int>(t.size()), 0, nullptr, r.left + 2);
    } else {
      TextOut(dc, r.left + 2, y, t.data(), static_cast<int>(t.size()));
    }
    if (selected && lb.focused) FocusFrame(dc, r);
  }
  if (lb.focused && lb.sel < 0 && count == 0) {
    RECT r{c.left, 0, c.right, lb.itemHeight};
    FocusFrame(dc, r);
  }
  DeleteObject(high);
  if (own) DeleteObject(own);
  SelectObject(dc, oldFont);
}

void KeyDown(ListBox& lb, int vk) {
  int count = static_cast<int>(lb.items.size());
  if (count == 0) return;
  // One row less than a full page, so a row of the old view remains as context.
  int page = std::max(1, VisibleCount(lb) - 1);
  int at = lb.sel;
  switch (vk) {
    case VK_UP: case VK_LEFT: at = at < 0 ? 0 : at - 1; break;
    case VK_DOWN: case VK_RIGHT: at = at < 0 ? 0 : at + 1; break;
    case VK_PRIOR: at = at < 0 ? 0 : at - page; break;
    case VK_NEXT: at = at < 0 ? 0 : at + page; break;
    case VK_HOME: at = 0; break;
    case VK_END: at = count - 1; break;
    default: return;
  }
  // Clamped before Choose, because Up on item 0 gives -1, which Choose would take as clearing the
  // selection.
  Choose(lb, std::max(0, std::min(at, count - 1)), true);
}

void Char(ListBox& lb, BYTE c) {
  std::string prefix;
  // Checked first: a trail byte can itself lie in the lead byte range and must complete the pair,
  // not start another.
  if (lb.lead) {
    prefix = std::string{static_cast<char>(lb.lead), static_cast<char>(c)};
    lb.lead = 0;
  } else if (IsDBCSLeadByte(c)) {
    lb.lead = c;
    return;
  } else if (c < 0x20) {
    return;
  } else {
    prefix = std::string(1, static_cast<char>(c));
  }
  // Each press of a letter goes on to the next item starting with it.
  int found = Find(lb, lb.sel, prefix, false);
  if (found != LB_ERR) Choose(lb, found, true);
}

void MouseDown(ListBox& lb, int x, int y, bool dbl) {
  HWND hwnd = lb.hwnd;
  // The dropped list holds the capture, so presses anywhere on the screen can arrive here. One
  // outside the window closes the list with FALSE, one on its frame may be for the scroll bar, and
  // one inside picks an item but leaves closing to MouseUp.
  if (Dropped(lb)) {
    RECT c;
    GetClientRect(hwnd, &c);
    POINT p{x, y};
    ClientToScreen(hwnd, &p);
    RECT w;
    GetWindowRect(hwnd, &w);
    bool inWindow = p.x >= w.left && p.x < w.right && p.y >= w.top && p.y < w.bottom;
    bool inClient = x >= 0 && y >= 0 && x < c.right && y < c.bottom;
    if (!inWindow) {
      SendMessage(lb.combo, kComboListDone, FALSE, 0);
      return;
    }
    if (!inClient) {
      // The list's own scroll bar, while the list keeps the mouse.
      LRESULT hit = SendMessage(hwnd, WM_NCHITTEST, 0, MAKELONG(p.x, p.y));
      if (hit == HTVSCROLL) {
        // The capture is given up for the bar's tracking and taken back only if the window
        // survived and still serves a combo.
        ReleaseCapture();
        TrackWindowScrollBar(hwnd, HTVSCROLL, p);
        if (IsWindow(hwnd) && Of(hwnd) && Of(hwnd)->combo) SetCapture(hwnd);
      }
      return;
    }
    Choose(lb, ItemAt(lb, y), true);
    return;
  }
  if (!lb.focused) SetFocus(hwnd);
  ListBox* again = Of(hwnd);
  if (!again) return;
  Choose(*again, ItemAt(*again, y), true);
  // The selection notice may have destroyed the list, so it is looked up once more before tracking
  // starts.
  if ((again = Of(hwnd)) == nullptr) return;
  if (dbl) {
    if (again->style & LBS_NOTIFY) Notify(*again, LBN_DBLCLK);
    return;
  }
  again->tracking = true;
  SetCapture(hwnd);
}

void MouseMove(ListBox& lb, int x, int y) {
  (void)x;
  if (!lb.tracking) return;
  int count = static_cast<int>(lb.items.size());
  if (count == 0) return;
  RECT c;
  GetClientRect(lb.hwnd, &c);
  // Beyond an edge the target is the row just out of view, so each move scrolls by one: with top 3
  // and 4 visible rows it is 2 or 7.
  int at = y < 0 ? lb.top - 1 : y >= c.bottom ? lb.top + VisibleCount(lb) : ItemAt(lb, y);
  Choose(lb, std::max(0, std::min(at, count - 1)), true);
}

void MouseUp(ListBox& lb, int x, int y) {
  if (Dropped(lb)) {
    RECT c;
    GetClientRect(lb.hwnd, &c);
    // Only a release over the items accepts the choice; elsewhere the list stays open.
    if (x >= 0 && y >= 0 && x < c.right && y < c.bottom && lb.tracking) {
      SendMessage(lb.combo, kComboListDone, TRUE, 0);
    }
    return;
  }
  if (!lb.tracking) return;
  lb.tracking = false;
  if (GetCapture() == lb.hwnd) ReleaseCapture();
}

void Scroll(ListBox& lb, int code, int pos) {
  int page = std::max(1, VisibleCount(lb) - 1);
  switch (code) {
    case SB_LINEUP: SetTop(lb, lb.top - 1); break;
    case SB_LINEDOWN: SetTop(lb, lb.top + 1); break;
    case SB_PAGEUP: SetTop(lb, lb.top - page); break;
    case SB_PAGEDOWN: SetTop(lb, lb.top + page); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(lb, pos); break;
    case SB_TOP: SetTop(lb, 0); break;
    // The count lies past the last valid top; SetTop brings it back to the last full page.
    case SB_BOTTOM: SetTop(lb, static_cast<int>(lb.items.size())); break;
    default: break;
  }
}

}  // namespace listbox

// Tracking set here lets the list follow the mouse without a press on it first. Switching off
// releases the capture only if this list holds it, so another window's capture is left alone.
void TrackDroppedList(HWND list, bool on) {
  listbox::ListBox* lb = listbox::Of(list);
  if (!lb) return;
  lb->tracking = on;
  if (on) {
    SetCapture(list);
  } else if (GetCapture() == list) {
    ReleaseCapture();
  }
}

void SetListCombo(HWND list, HWND combo) {
  if (listbox::ListBox* lb = listbox::Of(list)) lb->combo = combo;
}

}  // namespace user
