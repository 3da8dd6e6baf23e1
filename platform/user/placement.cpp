// Placement: showing and hiding, minimized and maximized states, moving,
// sizing, z-order and coordinate conversion.
#include "display/display.h"
#include "ipc/ipc.h"
#include "user/user_internal.h"

#include <algorithm>

namespace user {

HWND ActivateBy(HWND top, WORD how);

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

void ShowSurface(Window* w) {
  if (!IsTopLevel(w) || !w->hasSurface) return;
  POINT o = WindowScreenOrigin(w);
  RECT screen{o.x, o.y, o.x + Width(w->window), o.y + Height(w->window)};
  display::Current().ShowSurface(static_cast<unsigned>(HANDLE_VALUE(w->handle)), (w->style & WS_VISIBLE) != 0, screen);
}

// Everything in `w` and below is to be painted (it has just come into view).
void InvalidateTree(Window* w) {
  w->update = gdi::RectSet(gdi::Rect{0, 0, Width(w->client), Height(w->client)});
  w->erase = true;
  InvalidateFrame(w);
  for (Window* c : w->children) {
    if (c->style & WS_VISIBLE) InvalidateTree(c);
  }
}

// The parent area a child covered needs painting once it is gone or moved.
void ExposeInParent(Window* w, const RECT& where) {
  if (IsTopLevel(w) || !w->parent || !Visible(w->parent)) return;
  Invalidate(w->parent, gdi::RectSet(ToGdi(where)), true);
}

// Moves and sizes `w` to `rect` (parent client coordinates), sending WM_MOVE
// and WM_SIZE for what changed.
void Place(HWND hwnd, RECT rect, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return;
  RECT oldWindow = w->window, oldClient = w->client;
  w->window = rect;
  RECT calc = rect;
  Send(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&calc));
  if (!(w = Find(hwnd))) return;
  w->client = calc;
  bool moved = calc.left != oldClient.left || calc.top != oldClient.top;
  bool sized = Width(calc) != Width(oldClient) || Height(calc) != Height(oldClient);
  if (w->hasSurface && sized) {
    display::Current().ResizeSurface(static_cast<unsigned>(HANDLE_VALUE(hwnd)), Width(calc), Height(calc));
    SurfaceChanged(w, false);
  }
  if (w->style & WS_VISIBLE) ShowSurface(w);
  if (!(flags & SWP_NOREDRAW) && Visible(w) && (moved || sized || oldWindow.left != rect.left || oldWindow.top != rect.top)) {
    if (IsTopLevel(w)) {
      bool whole = (Width(calc) != Width(oldClient) && (w->cls->style & CS_HREDRAW)) ||
                   (Height(calc) != Height(oldClient) && (w->cls->style & CS_VREDRAW));
      gdi::RectSet all(gdi::Rect{0, 0, Width(calc), Height(calc)});
      if (whole) {
        Invalidate(w, all, true);
      } else if (sized) {
        Invalidate(w, all.Minus(gdi::RectSet(gdi::Rect{0, 0, Width(oldClient), Height(oldClient)})), true);
      }
    } else {
      ExposeInParent(w, oldWindow);
      InvalidateTree(w);
    }
  }
  if (moved) {
    Send(hwnd, WM_MOVE, 0, PackPoint(calc.left, calc.top));
    if (!(w = Find(hwnd))) return;
  }
  if (sized) {
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELONG(Width(calc), Height(calc)));
  }
}

// Makes `w` visible (with WM_SHOWWINDOW when `notify`).
void Reveal(HWND hwnd, bool notify) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_VISIBLE)) return;
  if (notify) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!(w = Find(hwnd))) return;
  }
  w->style |= WS_VISIBLE;
  ShowSurface(w);
  if (Visible(w)) InvalidateTree(w);
}

// Hides `w` (with WM_SHOWWINDOW when `notify`), moving focus and
// activation off it.
void Conceal(HWND hwnd, bool notify) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
  if (notify) {
    Send(hwnd, WM_SHOWWINDOW, FALSE, 0);
    if (!(w = Find(hwnd))) return;
  }
  w->style &= ~WS_VISIBLE;
  ShowSurface(w);
  ExposeInParent(w, w->window);
  ForgetFocus(w, false);
  if (IsTopLevel(w) && GetActiveWindow() == hwnd) {
    Window* next = nullptr;
    for (Window* t : Desktop()->children) {
      if (t != w && Visible(t) && !(t->style & WS_DISABLED)) {
        next = t;
        break;
      }
    }
    ActivateBy(next ? next->handle : nullptr, WA_ACTIVE);
  }
}

void RememberNormal(Window* w) {
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->normal = w->window;
    w->normalValid = true;
  }
}

RECT MaximizedRect(Window* w) {
  SIZE screen = display::Current().ScreenSize();
  RECT full{0, 0, screen.cx, screen.cy};
  // The frame lies just outside the screen, so the caption and client fill it.
  RECT client;
  CalcClient(w, full, &client);
  int f = client.left - full.left;
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{screen.cx + 2 * f, screen.cy + 2 * f};
  mmi.ptMaxPosition = POINT{-f, -f};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = mmi.ptMaxSize;
  // The window may ask for a smaller or shifted maximized rectangle.
  Send(w->handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return RECT{mmi.ptMaxPosition.x, mmi.ptMaxPosition.y, mmi.ptMaxPosition.x + mmi.ptMaxSize.x,
              mmi.ptMaxPosition.y + mmi.ptMaxSize.y};
}

}  // namespace

RECT IconRect(Window*) {
  SIZE screen = display::Current().ScreenSize();
  int size = GetSystemMetrics(SM_CXICON);
  return RECT{8, screen.cy - size - 8, 8 + size, screen.cy - 8};
}

}  // namespace user

using user::Window;

BOOL ShowWindow(HWND hwnd, int command) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteShowWindow(hwnd, command);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  BOOL wasVisible = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  bool top = user::IsTopLevel(w);
  bool activate = false;
  switch (command) {
    case SW_HIDE: user::Conceal(hwnd, true); return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      user::Reveal(hwnd, true);
      if (!(w = user::Find(hwnd))) return wasVisible;
      if (!(w->style & WS_MINIMIZE)) {
        user::RememberNormal(w);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        user::Place(hwnd, user::IconRect(w), 0);
        if ((w = user::Find(hwnd))) user::ForgetFocus(w, false);
      }
      if (command == SW_SHOWMINIMIZED) {
        activate = true;
      } else if (command == SW_MINIMIZE && top && GetActiveWindow() == hwnd) {
        // Minimizing hands the activation to the next window.
        Window* next = nullptr;
        for (Window* t : user::Desktop()->children) {
          if (t->handle != hwnd && user::Visible(t) && !(t->style & (WS_DISABLED | WS_MINIMIZE))) {
            next = t;
            break;
          }
        }
        if (next) user::ActivateBy(next->handle, WA_ACTIVE);
      }
      break;
    case SW_SHOWMAXIMIZED:
      user::Reveal(hwnd, true);
      if (!(w = user::Find(hwnd))) return wasVisible;
      if (!(w->style & WS_MAXIMIZE)) {
        user::RememberNormal(w);
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        RECT max = user::MaximizedRect(w);
        if (user::Find(hwnd)) user::Place(hwnd, max, 0);
      }
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      user::Reveal(hwnd, true);
      if (!(w = user::Find(hwnd))) return wasVisible;
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        user::Place(hwnd, w->normalValid ? w->normal : w->window, 0);
      }
      activate = command != SW_SHOWNOACTIVATE;
      break;
    case SW_SHOW:
      user::Reveal(hwnd, true);
      activate = true;
      break;
    case SW_SHOWNA:
      user::Reveal(hwnd, true);
      break;
    default: return wasVisible;
  }
  if (activate && top && user::Find(hwnd)) user::ActivateBy(hwnd, WA_ACTIVE);
  return wasVisible;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteMoveWindow(hwnd, x, y, width, height, repaint);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  auto clamp = [](int v, int lo) { return v < lo ? lo : v > 32767 ? 32767 : v; };
  x = clamp(x, -32768);
  y = clamp(y, -32768);
  width = clamp(width, 0);
  height = clamp(height, 0);
  user::Place(hwnd, RECT{x, y, x + width, y + height}, repaint ? 0 : SWP_NOREDRAW);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteSetWindowPos(hwnd, after, x, y, cx, cy, flags);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  RECT r = w->window;
  auto clamp = [](int v, int lo) { return v < lo ? lo : v > 32767 ? 32767 : v; };
  if (!(flags & SWP_NOMOVE)) {
    x = clamp(x, -32768);
    y = clamp(y, -32768);
    r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + clamp(cx, 0);
    r.bottom = r.top + clamp(cy, 0);
  }
  bool changed = r.left != w->window.left || r.top != w->window.top || r.right != w->window.right ||
                 r.bottom != w->window.bottom;
  if (changed || (flags & SWP_FRAMECHANGED)) {
    // A changed frame (scroll bars or border added by SetWindowLong) moves the client area.
    if (flags & SWP_FRAMECHANGED) user::InvalidateFrame(w);
    user::Place(hwnd, r, flags);
    if (!(w = user::Find(hwnd))) return TRUE;
  }
  if (!(flags & SWP_NOZORDER) && w->parent) {
    auto& sib = w->parent->children;
    if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      user::RaiseToTop(w);
    } else if (after == HWND_BOTTOM) {
      sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
      sib.push_back(w);
      ipc::NoteLowered(w->handle);
    } else if (Window* a = user::Find(after)) {
      if (a->parent == w->parent && a != w) {
        sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
        sib.insert(std::find(sib.begin(), sib.end(), a) + 1, w);
      }
    }
  }
  if (flags & SWP_SHOWWINDOW) user::Reveal(hwnd, false);
  if (flags & SWP_HIDEWINDOW) user::Conceal(hwnd, false);
  if (!(w = user::Find(hwnd))) return TRUE;
  if (!(flags & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && user::IsTopLevel(w) && user::Visible(w)) {
    user::ActivateBy(hwnd, WA_ACTIVE);
  }
  return TRUE;
}

BOOL BringWindowToTop(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteBringWindowToTop(hwnd);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  user::RaiseToTop(w);
  if (user::IsTopLevel(w) && user::Visible(w)) user::ActivateBy(hwnd, WA_ACTIVE);
  return TRUE;
}

BOOL OpenIcon(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteOpenIcon(hwnd);
  Window* w = user::Find(hwnd);
  if (!w) return FALSE;
  if (!(w->style & WS_MINIMIZE)) return TRUE;
  if (!user::Send(hwnd, WM_QUERYOPEN, 0, 0)) return FALSE;
  ShowWindow(hwnd, SW_SHOWNORMAL);
  return !IsIconic(hwnd);
}

BOOL CloseWindow(HWND hwnd) {
  if (!user::Find(hwnd)) return FALSE;
  ShowWindow(hwnd, SW_MINIMIZE);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetWindowRect(hwnd, rect);
  Window* w = user::Find(hwnd);
  if (!w || !rect) return FALSE;
  POINT o = user::WindowScreenOrigin(w);
  *rect = RECT{o.x, o.y, o.x + (w->window.right - w->window.left), o.y + (w->window.bottom - w->window.top)};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Window* w = user::Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

void ClientToScreen(HWND hwnd, POINT* point) {
  Window* w = user::Find(hwnd);
  if (!w || !point) return;
  POINT o = user::ClientScreenOrigin(w);
  point->x += o.x;
  point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point) {
  Window* w = user::Find(hwnd);
  if (!w || !point) return;
  POINT o = user::ClientScreenOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
}

namespace {

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

HWND WindowFromPoint(POINT point) {
  for (Window* top : user::Desktop()->children) {
    if (!(top->style & WS_VISIBLE) || !Contains(top->window, point.x, point.y)) continue;
    Window* found = top;
    // Down through the visible, enabled children under the point.
    for (;;) {
      POINT o = user::ClientScreenOrigin(found);
      Window* next = nullptr;
      for (Window* c : found->children) {
        if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && Contains(c->window, point.x - o.x, point.y - o.y)) {
          next = c;
          break;
        }
      }
      if (!next) break;
      found = next;
    }
    return found->handle;
  }
  return nullptr;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* p = user::Find(parent);
  if (!p) return nullptr;
  RECT client{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
  if (!Contains(client, point.x, point.y)) return nullptr;
  for (Window* c : p->children) {
    if (Contains(c->window, point.x, point.y)) return c->handle;
  }
  return parent;
}
