// The swatch grid control of the colour dialog.
#include "commdlg/color_grid.h"

#include "commdlg/commdlg_internal.h"
#include "win16/gdi.h"
#include "win16/keys.h"
#include "win16/user.h"

#include <algorithm>
#include <vector>

namespace commdlg {

// Lays a list of colours out as cells filling the client area and lets one be picked by key or
// mouse. GridProc makes a Grid at WM_CREATE, keeps it in a window property and frees it at
// WM_NCDESTROY; the handlers in between work on that one object. Painting, hit testing and
// CGM_CELLRECT all take their geometry from CellRect, so what is drawn and what is clicked agree.
// Keys and clicks go through Select with notification on, CGM_SETSEL through the same function
// with it off. Changes are shown by invalidating the window and drawing again at WM_PAINT.
const char kColorGridClass[] = "Win16ColorGrid";

namespace {

const char kGridProp[] = "Win16ColorGridState";
constexpr int kMaxColumns = 8;

struct Grid {
  std::vector<COLORREF> colors;
  int selected = -1;
  bool focused = false;
};

Grid* GridOf(HWND hwnd) { return static_cast<Grid*>(GetProp(hwnd, kGridProp)); }

// The lower bound of 1 keeps Rows and CellRect from dividing by zero in an empty grid. Five
// colours give 5 columns, 48 give 8.
int Columns(const Grid& g) { return std::max(1, std::min<int>(kMaxColumns, static_cast<int>(g.colors.size()))); }

int Rows(const Grid& g) {
  int columns = Columns(g);
  // Rounds up so that a part-filled last row counts: 17 colours in 8 columns make (17 + 7) / 8 = 3
  // rows.
  return std::max(1, (static_cast<int>(g.colors.size()) + columns - 1) / columns);
}

RECT CellRect(HWND hwnd, const Grid& g, int index) {
  RECT client;
  GetClientRect(hwnd, &client);
  int columns = Columns(g), rows = Rows(g);
  int col = index % columns, row = index / columns;
  RECT r;
  // Multiplying before dividing makes a cell's right edge equal its neighbour's left edge and
  // spreads the remainder. A width of 100 in 8 columns gives 0 to 12, 12 to 25, and so on up to
  // exactly 100.
  r.left = client.right * col / columns;
  r.right = client.right * (col + 1) / columns;
  r.top = client.bottom * row / rows;
  r.bottom = client.bottom * (row + 1) / rows;
  return r;
}

// Sent rather than posted, so the parent handles it before this returns. Select stores the index
// first, and a CGM_GETSEL from the parent's handler already gets the new one.
void Notify(HWND hwnd, WORD code) {
  HWND parent = GetParent(hwnd);
  if (parent)
    SendMessage(parent, WM_COMMAND, GetDlgCtrlID(hwnd), MAKELONG(HANDLE_VALUE(hwnd), code));
}

void Select(HWND hwnd, Grid& g, int index, bool notify) {
  if (index >= static_cast<int>(g.colors.size())) index = -1;
  g.selected = index;
  InvalidateRect(hwnd, nullptr, FALSE);
  // Clearing the selection is silent, but picking the cell that is already selected notifies
  // again, as the old index is not compared.
  if (notify && index >= 0) Notify(hwnd, CGN_SELCHANGE);
}

void Paint(HWND hwnd, Grid& g) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND leaves the background alone, so the whole client area is filled here; this also
  // wipes the previous selection frame.
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(dc, &client, face);
  DeleteObject(face);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HBRUSH gray = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
  for (int i = 0; i < static_cast<int>(g.colors.size()); ++i) {
    RECT cell = CellRect(hwnd, g, i);
    // A swatch sits inside its cell with a margin that shows the selection.
    RECT swatch{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
    FrameRect(dc, &swatch, gray);
    RECT inside{swatch.left + 1, swatch.top + 1, swatch.right - 1, swatch.bottom - 1};
    HBRUSH fill = CreateSolidBrush(g.colors[i]);
    FillRect(dc, &inside, fill);
    DeleteObject(fill);
    // Two one-pixel frames at offsets 1 and 2 form a thick border within the margin, clear of the
    // swatch's own frame at offset 3.
    if (i == g.selected) {
      RECT outer{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
      FrameRect(dc, &outer, black);
      RECT inner{cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 2};
      FrameRect(dc, &inner, black);
    }
  }
  if (g.focused) {
    // The focus shows as a dotted outline round the whole grid.
    HPEN dots = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    HGDIOBJ oldPen = SelectObject(dc, dots);
    // The null brush keeps Rectangle from filling over the swatches. Both old objects go back
    // before the pen is deleted, since a pen must not be deleted while selected.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 0, 0, client.right, client.bottom);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(dots);
  }
  EndPaint(hwnd, &ps);
}

int CellAt(HWND hwnd, const Grid& g, int x, int y) {
  for (int i = 0; i < static_cast<int>(g.colors.size()); ++i) {
    RECT r = CellRect(hwnd, g, i);
    // Right and bottom edges are exclusive, so a point on a shared edge belongs to one cell. The
    // blank rest of a short last row gives -1.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return i;
  }
  return -1;
}

void Key(HWND hwnd, Grid& g, WPARAM vk) {
  int count = static_cast<int>(g.colors.size());
  if (count == 0) return;
  int columns = Columns(g);
  int at = g.selected < 0 ? 0 : g.selected;
  int next = at;
  // Left and Right wrap round the list, Up and Down stop at the ends. With 10 colours in 8
  // columns, Right from 9 goes to 0, Down from 1 goes to 9, and Down from 2 stays.
  switch (vk) {
    case VK_LEFT: next = at > 0 ? at - 1 : count - 1; break;
    case VK_RIGHT: next = at + 1 < count ? at + 1 : 0; break;
    case VK_UP: next = at - columns >= 0 ? at - columns : at; break;
    case VK_DOWN: next = at + columns < count ? at + columns : at; break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return;
  }
  // The first arrow into a grid without a selection selects where it starts.
  if (g.selected < 0) next = at;
  Select(hwnd, g, next, true);
}

LRESULT GridProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Grid* g = GridOf(hwnd);
  switch (msg) {
    case WM_CREATE:
      SetProp(hwnd, kGridProp, new Grid);
      return 0;
    case WM_NCDESTROY:
      delete g;
      RemoveProp(hwnd, kGridProp);
      return DefWindowProc(hwnd, msg, wp, lp);
    default:
      break;
  }
  // Windows get messages such as WM_NCCREATE before WM_CREATE, when no Grid is attached yet.
  if (!g) return DefWindowProc(hwnd, msg, wp, lp);
  switch (msg) {
    case CGM_SETCOLORS: {
      const COLORREF* colors = reinterpret_cast<const COLORREF*>(lp);
      int count = std::min<int>(static_cast<int>(wp), 48);
      // The colours are copied, so the sender's array need not outlive the message.
      g->colors.assign(colors, colors + count);
      g->selected = -1;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case CGM_SETSEL: Select(hwnd, *g, static_cast<int>(static_cast<intptr_t>(wp)), false); return 0;
    case CGM_GETSEL: return g->selected;
    case CGM_SETCOLOR:
      if (wp < g->colors.size()) {
        g->colors[wp] = static_cast<COLORREF>(lp);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case CGM_GETCOLOR: return wp < g->colors.size() ? static_cast<LRESULT>(g->colors[wp]) : 0;
    case CGM_CELLRECT:
      if (wp >= g->colors.size() || !lp) return FALSE;
      *reinterpret_cast<RECT*>(lp) = CellRect(hwnd, *g, static_cast<int>(wp));
      return TRUE;
    // Without this the dialog manager would use the arrow keys to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_PAINT: Paint(hwnd, *g); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      g->focused = msg == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KEYDOWN: Key(hwnd, *g, wp); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      int cell = CellAt(hwnd, *g, static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp)));
      if (GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) SetFocus(hwnd);
      if (cell < 0) return 0;
      Select(hwnd, *g, cell, true);
      if (msg == WM_LBUTTONDBLCLK) Notify(hwnd, CGN_DBLCLK);
      return 0;
    }
    default: return DefWindowProc(hwnd, msg, wp, lp);
  }
}

}  // namespace

// CS_DBLCLKS is what makes the second press arrive as WM_LBUTTONDBLCLK; without it CGN_DBLCLK
// would not be sent.
bool EnsureColorGridClass() { return EnsureClass(kColorGridClass, GridProc, CS_DBLCLKS); }

}  // namespace commdlg
