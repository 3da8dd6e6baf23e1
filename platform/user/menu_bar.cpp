// Menu bars: a top-level window's bar, its layout and its drawing in the
// non-client strip above the client area (on the screen's framebuffer, where
// the frame lives).
#include "display/display.h"
#include "user/menu_internal.h"
#include "win16/gdi.h"

namespace user {
namespace {

// Item rectangles are kept in the menu itself, measured from the bar's own top left corner, and
// painting lays them out again for the window's current width before drawing. A bar height of 0
// stands for no bar, and both the screen rectangle and the painting depend on that test. SetMenu
// and DrawMenuBar end in the same painting, which draws on the screen's DC rather than the
// window's own.
constexpr int kBarPadding = 8;  // each side of a bar item's text

}  // namespace

// A menu handle that FindMenu no longer knows counts as no menu, so the height is 0.
int MenuBarHeight(const Window* w) {
  if (!w || (w->style & WS_CHILD) || !w->menu || !FindMenu(w->menu)) return 0;
  return GetSystemMetrics(SM_CYMENU);
}

int LayoutMenuBar(Menu* m, int width) {
  int height = GetSystemMetrics(SM_CYMENU);
  int x = 0;
  for (MenuItem& item : m->items) {
    int w = 2 * kBarPadding;
    if (item.flags & MF_BITMAP) {
      BITMAP bm{};
      if (item.bitmap && GetObject(item.bitmap, sizeof bm, &bm)) w += bm.bmWidth;
    } else if (!IsSeparator(item)) {
      w += MeasureMenuText(item.text).cx;
    }
    // Text 30 wide gives an item 46 wide, 16 of it padding, so a first item spans 0 to 46 and the
    // next starts at 46. The bottom row is left out for the dividing line.
    item.rect = RECT{x, 0, x + w, height - 1};
    x += w;
  }
  // An MF_HELP item and the ones after it stand at the right end.
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (!(m->items[i].flags & MF_HELP)) continue;
    // Items filling 200 of a bar 300 wide move right by 100, keeping their order. When they
    // already fill or overrun the bar, nothing moves.
    int shift = width - x;
    if (shift > 0) {
      for (size_t k = i; k < m->items.size(); ++k) {
        m->items[k].rect.left += shift;
        m->items[k].rect.right += shift;
      }
    }
    break;
  }
  return height;
}

RECT MenuBarScreenRect(const Window* w) {
  int h = MenuBarHeight(w);
  if (!h) return RECT{0, 0, 0, 0};
  POINT co = ClientScreenOrigin(w);
  return RECT{co.x, co.y - h, co.x + (w->client.right - w->client.left), co.y};
}

void PaintMenuBar(Window* w, int selected) {
  // A negative selection takes the item TrackedBarItem reports, so an ordinary repaint can keep
  // its highlight.
  if (selected < 0) selected = TrackedBarItem(w);
  Menu* m = w ? FindMenu(w->menu) : nullptr;
  if (!m || !MenuBarHeight(w) || !Visible(w) || (w->style & WS_MINIMIZE)) return;
  RECT bar = MenuBarScreenRect(w);
  LayoutMenuBar(m, bar.right - bar.left);
  HDC dc = GetDC(nullptr);
  if (!dc) return;
  PrepareMenuDc(dc);
  // With the origin at the bar's corner, the item rectangles serve as drawing coordinates
  // unchanged.
  SetViewportOrg(dc, bar.left, bar.top);
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  RECT ground{0, 0, bar.right - bar.left, bar.bottom - bar.top};
  FillRect(dc, &ground, face);
  DeleteObject(face);
  // The line that parts the bar from the client area.
  HPEN edge = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWFRAME));
  HGDIOBJ oldPen = SelectObject(dc, edge);
  MoveTo(dc, 0, ground.bottom - 1);
  LineTo(dc, ground.right, ground.bottom - 1);
  // The pen must be out of the DC before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(edge);
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    RECT r = item.rect;
    bool hot = static_cast<int>(i) == selected;
    if (hot) {
      HBRUSH high = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
      FillRect(dc, &r, high);
      DeleteObject(high);
    }
    if (item.flags & MF_BITMAP) {
      BITMAP bm{};
      if (item.bitmap && GetObject(item.bitmap, sizeof bm, &bm)) {
        HDC src = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(src, item.bitmap);
        BitBlt(dc, r.left + kBarPadding, r.top, bm.bmWidth, bm.bmHeight, src, 0, 0, hot ? NOTSRCCOPY : SRCCOPY);
        SelectObject(src, old);
        DeleteDC(src);
      }
      continue;
    }
    if (IsSeparator(item)) continue;
    int color = hot ? COLOR_HIGHLIGHTTEXT : (item.flags & MF_GRAYED) ? COLOR_GRAYTEXT : COLOR_MENUTEXT;
    SetTextColor(dc, GetSysColor(color));
    DrawText(dc, item.text.c_str(), static_cast<int>(item.text.size()), &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
  ReleaseDC(nullptr, dc);
  if (w->hasSurface) display::Current().PresentMenuBar(static_cast<unsigned>(HANDLE_VALUE(w->handle)));
}

}  // namespace user

using user::Window;

BOOL SetMenu(HWND hwnd, HMENU menu) {
  Window* w = user::Find(hwnd);
  if (!w || (w->style & WS_CHILD) || w == user::Desktop()) return FALSE;
  // Null is accepted and removes the bar; the menu replaced is not destroyed here.
  if (menu && !user::FindMenu(menu)) return FALSE;
  w->menu = menu;
  // The client area follows the bar's height.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // SetWindowPos sends messages whose handlers may destroy the window, so it is looked up again.
  if ((w = user::Find(hwnd))) user::PaintMenuBar(w, -1);
  return TRUE;
}

HMENU GetMenu(HWND hwnd) {
  Window* w = user::Find(hwnd);
  if (!w || (w->style & WS_CHILD)) return nullptr;
  return w->menu;
}

void DrawMenuBar(HWND hwnd) {
  if (Window* w = user::Find(hwnd)) user::PaintMenuBar(w, -1);
}
