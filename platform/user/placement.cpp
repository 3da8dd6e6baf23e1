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

// Moves and sizes `w` to `rect` (parent client coordinates). Returns
// SWP_NOMOVE when the client area kept its origin and SWP_NOSIZE when it kept
// its size, as WM_WINDOWPOSCHANGED reports them.
UINT Place(HWND hwnd, RECT rect, UINT flags) {
  Window* w = Find(hwnd);
  if (!w) return SWP_NOMOVE | SWP_NOSIZE;
  RECT oldWindow = w->window, oldClient = w->client;
  w->window = rect;
  RECT calc = rect;
  Send(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&calc));
  if (!(w = Find(hwnd))) return SWP_NOMOVE | SWP_NOSIZE;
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
  return (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
}

// Makes `w` visible (ShowWindow has sent WM_SHOWWINDOW already).
void Reveal(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || (w->style & WS_VISIBLE)) return;
  w->style |= WS_VISIBLE;
  ShowSurface(w);
  if (Visible(w)) InvalidateTree(w);
}

// Hides `w` (ShowWindow has sent WM_SHOWWINDOW already), moving focus and
// activation off it.
void Conceal(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return;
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

// Puts `w` after `after` among its siblings (HWND_TOP, HWND_BOTTOM or a sibling).
void Reorder(Window* w, HWND after) {
  if (!w->parent) return;
  auto& sib = w->parent->children;
  if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    RaiseToTop(w);
  } else if (after == HWND_BOTTOM) {
    sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
    sib.push_back(w);
    ipc::NoteLowered(w->handle);
  } else if (Window* a = Find(after)) {
    if (a->parent == w->parent && a != w) {
      sib.erase(std::remove(sib.begin(), sib.end(), w), sib.end());
      sib.insert(std::find(sib.begin(), sib.end(), a) + 1, w);
    }
  }
}

int Clamp(int v, int lo) { return v < lo ? lo : v > 32767 ? 32767 : v; }

// One change of place, as SetWindowPos makes it: WM_WINDOWPOSCHANGING (the
// window may alter the rectangle and flags), the new rectangle, the z-order,
// showing or hiding, then WM_WINDOWPOSCHANGED, whose default sends WM_MOVE
// and WM_SIZE. Returns the flags the change was made with, or nothing when
// the window went away.
bool Reposition(HWND hwnd, HWND after, RECT rect, UINT flags, UINT* made = nullptr) {
  Window* w = Find(hwnd);
  if (!w) return false;
  WINDOWPOS pos{hwnd, after, rect.left, rect.top, Width(rect), Height(rect), flags};
  Send(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(w = Find(hwnd))) return false;
  flags = pos.flags;
  RECT now = w->window;
  int x = (flags & SWP_NOMOVE) ? now.left : Clamp(pos.x, -32768);
  int y = (flags & SWP_NOMOVE) ? now.top : Clamp(pos.y, -32768);
  int cx = (flags & SWP_NOSIZE) ? Width(now) : Clamp(pos.cx, 0);
  int cy = (flags & SWP_NOSIZE) ? Height(now) : Clamp(pos.cy, 0);
  rect = RECT{x, y, x + cx, y + cy};
  bool changed = rect.left != now.left || rect.top != now.top || rect.right != now.right || rect.bottom != now.bottom;
  UINT client = SWP_NOMOVE | SWP_NOSIZE;
  if (changed || (flags & SWP_FRAMECHANGED)) {
    // A changed frame (scroll bars or border added by SetWindowLong) moves the client area.
    if (flags & SWP_FRAMECHANGED) InvalidateFrame(w);
    client = Place(hwnd, rect, flags);
    if (!(w = Find(hwnd))) return false;
  }
  if (!(flags & SWP_NOZORDER)) Reorder(w, pos.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) Reveal(hwnd);
  if (flags & SWP_HIDEWINDOW) Conceal(hwnd);
  if (!(w = Find(hwnd))) return false;
  WINDOWPOS done{hwnd, pos.hwndInsertAfter, w->window.left, w->window.top, Width(w->window), Height(w->window),
                 (flags & ~(SWP_NOMOVE | SWP_NOSIZE)) | client};
  Send(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&done));
  if (made) *made = flags;
  return Find(hwnd) != nullptr;
}

// Shows or hides `w` as ShowWindow does: WM_SHOWWINDOW, then the change of
// place that shows or hides it. Returns false when the window went away.
bool ShowState(HWND hwnd, bool show) {
  Window* w = Find(hwnd);
  if (!w) return false;
  if (((w->style & WS_VISIBLE) != 0) == show) return true;
  Send(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (!(w = Find(hwnd))) return false;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  return Reposition(hwnd, nullptr, w->window, flags);
}

// Gives `w` a new rectangle in a change of minimized or maximized state;
// a hidden window is shown in the same change (WM_SHOWWINDOW first).
bool PlaceState(HWND hwnd, RECT rect) {
  Window* w = Find(hwnd);
  if (!w) return false;
  UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  if (!(w->style & WS_VISIBLE)) {
    Send(hwnd, WM_SHOWWINDOW, TRUE, 0);
    if (!Find(hwnd)) return false;
    flags |= SWP_SHOWWINDOW;
  }
  return Reposition(hwnd, nullptr, rect, flags);
}

// The limits a window is told of before WM_GETMINMAXINFO lets it change them.
MINMAXINFO DefaultMinMax(Window* w) {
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
  return mmi;
}

void RememberNormal(Window* w) {
  if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
    w->normal = w->window;
    w->normalValid = true;
  }
}

RECT MaximizedRect(Window* w) {
  MINMAXINFO mmi = DefaultMinMax(w);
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

void DefaultPosChanging(HWND hwnd, WINDOWPOS* pos) {
  Window* w = Find(hwnd);
  if (!w || (pos->flags & SWP_NOSIZE) || !IsTopLevel(w)) return;
  // Overlapped and sizeable windows are told their limits; only a restored
  // sizeable one is held within its tracking sizes (an icon or a maximized
  // window has the size its state gives it).
  if (!(w->style & WS_THICKFRAME) && (w->style & WS_POPUP)) return;
  MINMAXINFO mmi = DefaultMinMax(w);
  Send(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  if (!(w = Find(hwnd)) || !(w->style & WS_THICKFRAME) || (w->style & (WS_MINIMIZE | WS_MAXIMIZE))) return;
  pos->cx = std::max(static_cast<int>(mmi.ptMinTrackSize.x), std::min(pos->cx, static_cast<int>(mmi.ptMaxTrackSize.x)));
  pos->cy = std::max(static_cast<int>(mmi.ptMinTrackSize.y), std::min(pos->cy, static_cast<int>(mmi.ptMaxTrackSize.y)));
}

void DefaultPosChanged(HWND hwnd, const WINDOWPOS* pos) {
  Window* w = Find(hwnd);
  if (!w) return;
  if (!(pos->flags & SWP_NOMOVE)) {
    Send(hwnd, WM_MOVE, 0, PackPoint(w->client.left, w->client.top));
    if (!(w = Find(hwnd))) return;
  }
  if (!(pos->flags & SWP_NOSIZE)) {
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    Send(hwnd, WM_SIZE, kind, MAKELONG(Width(w->client), Height(w->client)));
  }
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
    case SW_HIDE: user::ShowState(hwnd, false); return wasVisible;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      if (!(w->style & WS_MINIMIZE)) {
        user::RememberNormal(w);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
        user::PlaceState(hwnd, user::IconRect(w));
        if ((w = user::Find(hwnd))) user::ForgetFocus(w, false);
      } else {
        user::ShowState(hwnd, true);
      }
      if (!(w = user::Find(hwnd))) return wasVisible;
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
      if (!(w->style & WS_MAXIMIZE)) {
        user::RememberNormal(w);
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        RECT max = user::MaximizedRect(w);
        if (user::Find(hwnd)) user::PlaceState(hwnd, max);
      } else {
        user::ShowState(hwnd, true);
      }
      if (!user::Find(hwnd)) return wasVisible;
      activate = true;
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
    case SW_SHOWNOACTIVATE:
      if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) {
        w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        user::PlaceState(hwnd, w->normalValid ? w->normal : w->window);
      } else {
        user::ShowState(hwnd, true);
      }
      if (!user::Find(hwnd)) return wasVisible;
      activate = command != SW_SHOWNOACTIVATE;
      break;
    case SW_SHOW:
      user::ShowState(hwnd, true);
      activate = true;
      break;
    case SW_SHOWNA:
      user::ShowState(hwnd, true);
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
  x = user::Clamp(x, -32768);
  y = user::Clamp(y, -32768);
  width = user::Clamp(width, 0);
  height = user::Clamp(height, 0);
  user::Reposition(hwnd, nullptr, RECT{x, y, x + width, y + height},
                   SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteSetWindowPos(hwnd, after, x, y, cx, cy, flags);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  RECT r = w->window;
  if (!(flags & SWP_NOMOVE)) {
    x = user::Clamp(x, -32768);
    y = user::Clamp(y, -32768);
    r = RECT{x, y, x + (r.right - r.left), y + (r.bottom - r.top)};
  }
  if (!(flags & SWP_NOSIZE)) {
    r.right = r.left + user::Clamp(cx, 0);
    r.bottom = r.top + user::Clamp(cy, 0);
  }
  UINT made = flags;
  if (!user::Reposition(hwnd, after, r, flags, &made) || !(w = user::Find(hwnd))) return TRUE;
  if (!(made & (SWP_NOACTIVATE | SWP_HIDEWINDOW)) && user::IsTopLevel(w) && user::Visible(w)) {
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
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetClientRect(hwnd, rect);
  Window* w = user::Find(hwnd);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

void ClientToScreen(HWND hwnd, POINT* point) {
  if (point && ipc::IsRemote(hwnd)) {
    POINT o;
    if (ipc::RemoteClientOrigin(hwnd, &o)) point->x += o.x, point->y += o.y;
    return;
  }
  Window* w = user::Find(hwnd);
  if (!w || !point) return;
  POINT o = user::ClientScreenOrigin(w);
  point->x += o.x;
  point->y += o.y;
}

void ScreenToClient(HWND hwnd, POINT* point) {
  if (point && ipc::IsRemote(hwnd)) {
    POINT o;
    if (ipc::RemoteClientOrigin(hwnd, &o)) point->x -= o.x, point->y -= o.y;
    return;
  }
  Window* w = user::Find(hwnd);
  if (!w || !point) return;
  POINT o = user::ClientScreenOrigin(w);
  point->x -= o.x;
  point->y -= o.y;
}

namespace {

bool Contains(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

}  // namespace

namespace user {

Window* DeepestChildAt(Window* w, POINT point) {
  Window* found = w;
  for (;;) {
    POINT o = ClientScreenOrigin(found);
    Window* next = nullptr;
    for (Window* c : found->children) {
      if ((c->style & WS_VISIBLE) && !(c->style & WS_DISABLED) && Contains(c->window, point.x - o.x, point.y - o.y)) {
        next = c;
        break;
      }
    }
    if (!next) return found;
    found = next;
  }
}

HWND LocalWindowFromPoint(POINT point) {
  for (Window* top : Desktop()->children) {
    if (!(top->style & WS_VISIBLE) || !Contains(top->window, point.x, point.y)) continue;
    return DeepestChildAt(top, point)->handle;
  }
  return nullptr;
}

}  // namespace user

HWND WindowFromPoint(POINT point) {
  // Another desktop program's window on top there, when it takes drops.
  if (HWND foreign = user::ForeignWindowAt(point)) return foreign;
  // Across the desktop: the topmost visible top-level window of any process
  // under the point, then down through its children in its own process.
  for (HWND top : ipc::TopLevelWindows()) {
    if (Window* w = user::Find(top)) {
      if (w->parent != user::Desktop() || !(w->style & WS_VISIBLE) || !Contains(w->window, point.x, point.y)) continue;
      return user::DeepestChildAt(w, point)->handle;
    }
    if (ipc::RemoteIsWindowVisible(top) && !ipc::RemoteIsIconic(top)) {
      RECT r;
      if (!ipc::RemoteGetWindowRect(top, &r) || !Contains(r, point.x, point.y)) continue;
      HWND child = ipc::RemoteChildAt(top, point);
      return child ? child : top;
    }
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
