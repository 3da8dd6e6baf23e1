// The "LISTBOX" control: a single-selection list of texts with item data,
// sorted under LBS_SORT, notifying its parent under LBS_NOTIFY, with a
// vertical bar that shows while items are out of view.
#include "user/controls/controls_internal.h"
#include "user/controls/listbox_internal.h"
#include "win16/dialog.h"
#include "win16/font.h"
#include "win16/gdi.h"
#include "win16/text.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace user {
namespace listbox {
namespace {

// Holds the state of each list box by window. An entry is made at WM_NCCREATE and erased at
// WM_NCDESTROY. The map itself is never destroyed, so it stays usable through program exit.
std::map<HWND, std::unique_ptr<ListBox>>& Lists() {
  static auto* lists = new std::map<HWND, std::unique_ptr<ListBox>>;
  return *lists;
}

// Takes the item height from the current font, or the system font when none is set. The floor of 1
// matters because FitToWholeItems divides by this height.
void Measure(ListBox& lb) {
  HDC dc = GetDC(lb.hwnd);
  HGDIOBJ old = SelectObject(dc, lb.font ? static_cast<HGDIOBJ>(lb.font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(lb.hwnd, dc);
  lb.itemHeight = std::max(1, static_cast<int>(tm.tmHeight));
}

// A list box shows whole items only: its height is cut down to the last
// item that fits, unless it asks to keep the height it was given.
void FitToWholeItems(ListBox& lb) {
  if ((lb.style & LBS_NOINTEGRALHEIGHT) || lb.combo) return;
  RECT client;
  GetClientRect(lb.hwnd, &client);
  // With a client height of 100 and items of 16, 4 pixels are left over, and the window shrinks by
  // 4 to show six whole items.
  int extra = client.bottom % lb.itemHeight;
  // A box shorter than one item is left alone, since cutting off its remainder would leave no
  // height at all.
  if (extra == 0 || client.bottom <= lb.itemHeight) return;
  RECT outer;
  GetWindowRect(lb.hwnd, &outer);
  // The frame keeps its size, so the outer height drops by the same amount. A WM_SIZE from this
  // call comes back here and stops at the zero remainder.
  SetWindowPos(lb.hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Only the low 16 bits count, as a signed number: 65535 becomes -1 and is refused. Code that uses
// the index afterwards must narrow it the same way.
bool Valid(const ListBox& lb, WPARAM index) {
  int i = static_cast<short>(index);
  return i >= 0 && i < static_cast<int>(lb.items.size());
}

// The items changed: the view and the bar follow.
void Changed(ListBox& lb) {
  int count = static_cast<int>(lb.items.size());
  // With 10 items and 4 visible, a top of 8 is pulled back to 6; when everything fits, it becomes
  // 0.
  lb.top = std::max(0, std::min(lb.top, count - VisibleCount(lb)));
  UpdateBar(lb);
  Redraw(lb);
}

// An index below 0 or past the end appends. Returns the index where the item ended up.
LRESULT Insert(ListBox& lb, int index, const char* text) {
  Item item;
  item.text = text ? text : "";
  int count = static_cast<int>(lb.items.size());
  if (index < 0 || index > count) index = count;
  lb.items.insert(lb.items.begin() + index, item);
  // Keeps the selection on the same item: inserting at 2 with item 2 selected moves the selection
  // to 3. With no selection, -1 stays as it is.
  if (lb.sel >= index) ++lb.sel;
  Changed(lb);
  return index;
}

// Under LBS_SORT the binary search relies on the items already being in lstrcmpi order. An equal
// text goes after those present: "b" added to "A", "B", "C" lands at 2.
LRESULT Add(ListBox& lb, const char* text) {
  if (!(lb.style & LBS_SORT)) return Insert(lb, -1, text);
  const char* t = text ? text : "";
  auto at = std::upper_bound(lb.items.begin(), lb.items.end(), t,
                             [](const char* a, const Item& b) { return lstrcmpi(a, b.text.c_str()) < 0; });
  return Insert(lb, static_cast<int>(at - lb.items.begin()), t);
}

// Returns how many items remain. Deleting the selected item clears the selection; deleting one
// before it shifts the selection down by one.
LRESULT Delete(ListBox& lb, WPARAM index) {
  if (!Valid(lb, index)) return LB_ERR;
  int i = static_cast<short>(index);
  lb.items.erase(lb.items.begin() + i);
  if (lb.sel == i) {
    lb.sel = -1;
  } else if (lb.sel > i) {
    --lb.sel;
  }
  Changed(lb);
  return static_cast<LRESULT>(lb.items.size());
}

void Focus(ListBox& lb, bool on) {
  lb.focused = on;
  if (!on) {
    // A lead byte still waiting for its trail byte is dropped, so it cannot pair with a byte typed
    // after the focus returns.
    lb.lead = 0;
    if (lb.tracking && !lb.combo) MouseUp(lb, -1, -1);
  }
  Redraw(lb);
  // The notice goes last, when the state is already up to date and nothing here needs `lb` any
  // more.
  Notify(lb, on ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBox* lb = Of(hwnd);
  // The state is made here, so messages that arrive before it exists, or after WM_NCDESTROY, get
  // default handling.
  if (message == WM_NCCREATE) {
    auto made = std::make_unique<ListBox>();
    made->hwnd = hwnd;
    auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    made->style = cs ? static_cast<DWORD>(cs->style) : 0;
    Lists()[hwnd] = std::move(made);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  if (!lb) return DefWindowProc(hwnd, message, wParam, lParam);
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case WM_CREATE:
      // The height must be measured first: both the fitting and the bar depend on it.
      Measure(*lb);
      FitToWholeItems(*lb);
      UpdateBar(*lb);
      return 0;
    case WM_NCDESTROY:
      // This frees the state, so `lb` must not be used below; only the window handle is passed on.
      Lists().erase(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFONT:
      lb->font = reinterpret_cast<HFONT>(wParam);
      Measure(*lb);
      FitToWholeItems(*lb);
      Changed(*lb);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(lb->font);
    case WM_SETREDRAW:
      lb->redraw = wParam != 0;
      if (lb->redraw) Changed(*lb);
      return 0;
    case WM_SIZE:
      FitToWholeItems(*lb);
      Changed(*lb);
      return 0;
    case WM_ENABLE: Redraw(*lb); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS: Focus(*lb, true); return 0;
    case WM_KILLFOCUS: Focus(*lb, false); return 0;
    // Reports the background as erased, leaving all drawing to Paint.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(*lb, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_KEYDOWN: KeyDown(*lb, static_cast<int>(wParam)); return 0;
    case WM_CHAR: Char(*lb, static_cast<BYTE>(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Coordinates are read as signed words, so points left of or above the client area stay
      // negative.
      MouseDown(*lb, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)),
                message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE: MouseMove(*lb, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); return 0;
    case WM_LBUTTONUP: MouseUp(*lb, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))); return 0;
    case WM_VSCROLL: Scroll(*lb, static_cast<int>(wParam), static_cast<short>(LOWORD(lParam))); return 0;
    case LB_ADDSTRING: return Add(*lb, text);
    // Inserts exactly where asked, even under LBS_SORT; -1 appends.
    case LB_INSERTSTRING: return Insert(*lb, static_cast<short>(wParam), text);
    case LB_DELETESTRING: return Delete(*lb, wParam);
    case LB_RESETCONTENT:
      lb->items.clear();
      lb->sel = -1;
      lb->top = 0;
      Changed(*lb);
      return LB_OKAY;
    case LB_GETCOUNT: return static_cast<LRESULT>(lb->items.size());
    case LB_GETCURSEL: return lb->sel < 0 ? LB_ERR : lb->sel;
    case LB_SETCURSEL: {
      int i = static_cast<short>(wParam);
      // An index of -1 is accepted and clears the selection, though the reply is then LB_ERR as
      // well.
      if (i < -1 || i >= static_cast<int>(lb->items.size())) return LB_ERR;
      Choose(*lb, i, false);
      return i < 0 ? LB_ERR : i;
    }
    case LB_GETTEXT: {
      if (!Valid(*lb, wParam) || !lParam) return LB_ERR;
      const std::string& t = lb->items[static_cast<size_t>(static_cast<short>(wParam))].text;
      // Copies the terminating null too, so the caller's buffer needs one byte more than
      // LB_GETTEXTLEN reports.
      std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN:
      return Valid(*lb, wParam) ? static_cast<LRESULT>(lb->items[static_cast<size_t>(static_cast<short>(wParam))].text.size())
                                : LB_ERR;
    case LB_GETITEMDATA:
      return Valid(*lb, wParam) ? lb->items[static_cast<size_t>(static_cast<short>(wParam))].data : LB_ERR;
    case LB_SETITEMDATA:
      if (!Valid(*lb, wParam)) return LB_ERR;
      lb->items[static_cast<size_t>(static_cast<short>(wParam))].data = lParam;
      return LB_OKAY;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
      return Find(*lb, static_cast<short>(wParam), text ? text : "", message == LB_FINDSTRINGEXACT);
    case LB_SELECTSTRING: {
      int found = Find(*lb, static_cast<short>(wParam), text ? text : "", false);
      // When nothing matches, the current selection stays.
      if (found != LB_ERR) Choose(*lb, found, false);
      return found;
    }
    case LB_GETTOPINDEX: return lb->top;
    case LB_SETTOPINDEX:
      if (!Valid(*lb, wParam)) return LB_ERR;
      SetTop(*lb, static_cast<short>(wParam));
      return LB_OKAY;
    case LB_GETITEMHEIGHT: return lb->itemHeight;
    case LB_SETITEMHEIGHT:
      lb->itemHeight = std::max(1, static_cast<int>(static_cast<short>(LOWORD(lParam))));
      Changed(*lb);
      return LB_OKAY;
    case LB_GETITEMRECT: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      if (!Valid(*lb, wParam) || !r) return LB_ERR;
      RECT c;
      GetClientRect(hwnd, &c);
      // Counted from the first visible item: index 5 with top 2 and height 16 gives 48 to 64.
      // Items above the view get negative positions.
      int y = (static_cast<short>(wParam) - lb->top) * lb->itemHeight;
      *r = RECT{c.left, y, c.right, y + lb->itemHeight};
      return LB_OKAY;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// The map keeps ownership; the pointer is good until the window's WM_NCDESTROY.
ListBox* Of(HWND hwnd) {
  auto it = Lists().find(hwnd);
  return it == Lists().end() ? nullptr : it->second.get();
}

}  // namespace listbox

bool RegisterListBoxClass() {
  WNDCLASS wc{};
  // Without CS_DBLCLKS the window would never receive WM_LBUTTONDBLCLK.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = listbox::Proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "LISTBOX";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
