// The paint cycle: update regions, WM_PAINT, BeginPaint/EndPaint, window
// contexts clipped to what a window may draw on, and scrolling.
#include "display/display.h"
#include "gdi/objects.h"
#include "gdi/window_dc.h"
#include "user/user_internal.h"
#include "win16/gdi.h"

#include <cstring>
#include <map>

namespace user {
namespace {

// A surface that takes nothing, for contexts of windows with nowhere to draw.
gdi::Surface NullSurface() {
  // Static storage keeps the pointer valid for as long as a context holds a copy of this surface.
  static uint32_t pixel;
  return gdi::Surface{&pixel, 1, 1, 1};
}

// Contexts from GetDC/GetWindowDC, with the window they show on release.
std::map<HDC, HWND>& OpenDcs() {
  // Allocated once and not destroyed, so the map stays usable even while other statics are torn
  // down at exit.
  static auto* dcs = new std::map<HDC, HWND>;
  return *dcs;
}

// Contexts from BeginPaint, until EndPaint.
std::map<HDC, HWND>& PaintDcs() {
  static auto* dcs = new std::map<HDC, HWND>;
  return *dcs;
}

// BeginPaint calls this with the window being painted; null means nobody is listening.
void (*paintObserver)(HWND) = nullptr;

// Points a live context of a window below `top` at the framebuffer as it is
// now, so a context kept across a resize never draws into freed pixels.
void Retarget(HDC hdc, HWND owner, Window* top, bool gone) {
  Window* w = Find(owner);
  auto lock = gdi::TableLock();
  gdi::DcData* data = gdi::FindDc(hdc);
  if (!data) return;
  // A context of another top-level window is left alone. One whose owner no longer exists passes
  // this test and is sent to the null surface below, whichever window changed.
  if (w && TopLevelOf(w) != top) return;
  if (gone || !w) {
    // The window or its framebuffer is gone: the context draws nowhere.
    data->windowSurface = NullSurface();
    data->baseClip.clear();
    return;
  }
  gdi::Surface surface = display::Current().Pixels(static_cast<unsigned>(HANDLE_VALUE(top->handle)));
  if (!surface.pixels) surface = NullSurface();
  data->windowSurface = surface;
  std::vector<gdi::Rect> kept;
  // The clip can only shrink here. If it reached x = 100 and the surface is now 80 wide, it ends
  // at 80; if the surface grew to 120, it still ends at 100 and the new strip needs a fresh
  // context.
  for (const gdi::Rect& r : data->baseClip) {
    gdi::Rect cut = gdi::Intersect(r, surface.Bounds());
    if (!cut.Empty()) kept.push_back(cut);
  }
  data->baseClip.swap(kept);
}

gdi::Rect ClientBounds(const Window* w) {
  return gdi::Rect{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

// Searches depth first, a parent before its children, so a parent's painting comes before that of
// the windows inside it. A hidden window ends the search of its whole subtree. `inside` turns true
// at `filter` and stays true below it, which limits the result to that window and its descendants.
Window* FirstToPaint(Window* w, Window* filter, bool inside) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  inside = inside || w == filter;
  if (inside && (!w->update.Empty() || w->ncDirty) && w->parent) return w;
  for (Window* c : w->children) {
    if (Window* found = FirstToPaint(c, filter, inside)) return found;
  }
  return nullptr;
}

// `limit` is in the coordinates the context itself will use, and is shifted by the origin to meet
// the visible region, which is in surface coordinates. A window with no surface still gets a
// context, with an empty clip, so callers can draw without a special case.
HDC MakeDc(Window* w, bool whole, const gdi::RectSet* limit) {
  gdi::Surface surface;
  POINT origin;
  if (!SurfaceOf(w, whole, &surface, &origin)) {
    return gdi::CreateWindowDC(NullSurface(), 0, 0, gdi::ClipList(NullSurface(), {}));
  }
  gdi::RectSet visible = VisibleRegion(w, whole);
  if (limit) {
    gdi::RectSet l = *limit;
    l.Offset(origin.x, origin.y);
    visible = visible.And(l);
  }
  return gdi::CreateWindowDC(surface, origin.x, origin.y, gdi::ClipList(surface, visible.Rects()));
}

// Sends WM_ERASEBKGND with a context limited to `region`; true when the
// window erased.
bool Erase(Window* w, const gdi::RectSet& region) {
  // The handle is copied first because the handler may destroy the window, after which `w` must
  // not be read.
  HWND hwnd = w->handle;
  HDC hdc = MakeDc(w, false, &region);
  LRESULT erased = Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  gdi::ReleaseWindowDC(hdc);
  return erased != 0;
}

// Returns a copy made under the table lock, so the caller can use it after the lock is dropped. A
// handle that is not a region gives an empty set.
gdi::RectSet RegionOf(HRGN rgn) {
  auto lock = gdi::TableLock();
  gdi::Object* o = gdi::FindKind(HANDLE_VALUE(rgn), gdi::Kind::Region);
  return o ? o->region.set : gdi::RectSet();
}

}  // namespace

void SurfaceChanged(Window* top, bool gone) {
  for (auto* dcs : {&OpenDcs(), &PaintDcs()}) {
    for (auto& entry : *dcs) Retarget(entry.first, entry.second, top, gone);
  }
}

// `origin` is where the window's own (0,0) falls on the surface, which begins at the top-level
// window's client corner. With that corner at screen (100,80) and a child's client at (130,120),
// it is (30,40). For the whole of a framed top-level window it can be negative, since the frame
// starts above and left of the client.
bool SurfaceOf(Window* w, bool wholeWindow, gdi::Surface* surface, POINT* origin) {
  if (w == Desktop()) {
    *surface = display::Current().ScreenPixels();
    *origin = POINT{0, 0};
    return surface->pixels != nullptr;
  }
  Window* top = TopLevelOf(w);
  if (!top || !top->hasSurface) return false;
  *surface = display::Current().Pixels(static_cast<unsigned>(HANDLE_VALUE(top->handle)));
  if (!surface->pixels) return false;
  POINT base = ClientScreenOrigin(top);
  POINT mine = wholeWindow ? WindowScreenOrigin(w) : ClientScreenOrigin(w);
  *origin = POINT{mine.x - base.x, mine.y - base.y};
  return true;
}

// The result is in surface coordinates, not the window's own; it is empty when the window is not
// visible or has no surface.
gdi::RectSet VisibleRegion(Window* w, bool wholeWindow) {
  gdi::Surface surface;
  POINT origin;
  if (!Visible(w) || !SurfaceOf(w, wholeWindow, &surface, &origin)) return gdi::RectSet();
  if (w == Desktop()) return gdi::RectSet(surface.Bounds());
  Window* top = TopLevelOf(w);
  POINT base = ClientScreenOrigin(top);
  auto toSurface = [&](const Window* x, const RECT& r) {
    // `r` is in x's parent's client coordinates.
    POINT p = x->parent ? ClientScreenOrigin(x->parent) : POINT{0, 0};
    return gdi::Rect{r.left + p.x - base.x, r.top + p.y - base.y, r.right + p.x - base.x, r.bottom + p.y - base.y};
  };
  gdi::Rect area = w == top && !wholeWindow ? surface.Bounds() : toSurface(w, wholeWindow ? w->window : w->client);
  area = gdi::Intersect(area, surface.Bounds());
  // Each ancestor's client area cuts the child down. The walk stops before the top-level window
  // because the surface bounds have already been applied for it.
  for (Window* a = w->parent; a && a != top && a->parent; a = a->parent) area = gdi::Intersect(area, toSurface(a, a->client));
  gdi::RectSet region(area);
  if (w->style & WS_CLIPCHILDREN) {
    for (Window* c : w->children) {
      if (c->style & WS_VISIBLE) region = region.Minus(gdi::RectSet(toSurface(c, c->window)));
    }
  }
  // Top-level windows are left out because each draws on its own surface, where a sibling cannot
  // cover it.
  if ((w->style & WS_CLIPSIBLINGS) && w != top && w->parent) {
    for (Window* s : w->parent->children) {
      if (s == w) break;  // only the siblings above
      if (s->style & WS_VISIBLE) region = region.Minus(gdi::RectSet(toSurface(s, s->window)));
    }
  }
  return region;
}

void PresentClient(Window* w, const RECT& rect) {
  Window* top = TopLevelOf(w);
  if (!top || !top->hasSurface) return;
  POINT base = ClientScreenOrigin(top);
  POINT mine = ClientScreenOrigin(w);
  RECT r{rect.left + mine.x - base.x, rect.top + mine.y - base.y, rect.right + mine.x - base.x,
         rect.bottom + mine.y - base.y};
  display::Current().Present(static_cast<unsigned>(HANDLE_VALUE(top->handle)), r);
}

// `region` is in the client coordinates of `w` and may reach outside it; only the part inside is
// kept. The erase flag is only ever raised here, so a later call without `erase` does not cancel
// an erase already pending.
void Invalidate(Window* w, const gdi::RectSet& region, bool erase) {
  if (!Visible(w)) return;
  gdi::RectSet mine = region.And(gdi::RectSet(ClientBounds(w)));
  if (!mine.Empty()) {
    w->update = w->update.Or(mine);
    if (erase) w->erase = true;
  }
  // Such a window's own painting leaves its children untouched, so they have nothing to repaint.
  if (w->style & WS_CLIPCHILDREN) return;
  for (Window* c : w->children) {
    gdi::RectSet r = region;
    // Into the child's coordinates: a region spanning x 10 to 50 with a child client at 30 becomes
    // -20 to 20, and the recursive call cuts it to 0 to 20.
    r.Offset(-c->client.left, -c->client.top);
    Invalidate(c, r, erase);
  }
}

void InvalidateFrame(Window* w) {
  bool hasFrame = w->window.left != w->client.left || w->window.top != w->client.top ||
                  w->window.right != w->client.right || w->window.bottom != w->client.bottom;
  // Top-level frames belong to the host's window manager.
  if (hasFrame && !IsTopLevel(w) && Visible(w)) w->ncDirty = true;
}

Window* NextToPaint(Window* filter) {
  Window* d = Desktop();
  for (Window* top : d->children) {
    // Without a filter, every visible window counts as inside from the start.
    if (Window* w = FirstToPaint(top, filter, filter == nullptr)) return w;
  }
  return nullptr;
}


HWND WindowOfDc(HDC hdc) {
  auto paint = PaintDcs().find(hdc);
  if (paint != PaintDcs().end()) return paint->second;
  auto open = OpenDcs().find(hdc);
  return open != OpenDcs().end() ? open->second : nullptr;
}

void SetPaintObserver(void (*observer)(HWND)) { paintObserver = observer; }

}  // namespace user

using user::Window;

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    // With no window given, `rect` is ignored and each top-level window is invalidated in full.
    for (Window* top : user::Desktop()->children) InvalidateRect(top->handle, nullptr, erase);
    return;
  }
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return;
  gdi::Rect r = rect ? user::ToGdi(*rect) : user::ClientBounds(w);
  user::Invalidate(w, gdi::RectSet(r), erase != FALSE);
}

void InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
  if (!rgn) {
    InvalidateRect(hwnd, nullptr, erase);
    return;
  }
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return;
  user::Invalidate(w, user::RegionOf(rgn), erase != FALSE);
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = user::Find(hwnd);
  if (!w) return;
  if (!rect) {
    w->update = gdi::RectSet();
  } else {
    w->update = w->update.Minus(gdi::RectSet(user::ToGdi(*rect)));
  }
  // The pending erase is dropped only once nothing is left to paint; after a partial validation
  // the remainder still needs it.
  if (w->update.Empty()) w->erase = false;
}

void ValidateRgn(HWND hwnd, HRGN rgn) {
  Window* w = user::Find(hwnd);
  if (!w) return;
  if (!rgn) {
    ValidateRect(hwnd, nullptr);
    return;
  }
  w->update = w->update.Minus(user::RegionOf(rgn));
  if (w->update.Empty()) w->erase = false;
}

BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
  Window* w = user::Find(hwnd);
  if (!w) return FALSE;
  if (erase && w->erase && !w->update.Empty()) {
    // Cleared before sending, so the same erase is not sent again by BeginPaint. The update region
    // itself stays, and the window is still due a WM_PAINT.
    w->erase = false;
    user::Erase(w, w->update);
    if (!(w = user::Find(hwnd))) return FALSE;
  }
  // Read after the erase, so the answer includes whatever the handler invalidated or validated.
  gdi::Rect box = w->update.Box();
  if (rect) *rect = user::ToRect(box);
  return !w->update.Empty();
}

void UpdateWindow(HWND hwnd) {
  Window* w = user::Find(hwnd);
  if (!w || !user::Visible(w)) return;
  // Sent directly, and once: a handler that validates nothing does not cause a loop here. A dirty
  // frame alone is enough to send it.
  if ((!w->update.Empty() || w->ncDirty) && w->parent) user::Send(hwnd, WM_PAINT, 0, 0);
  if (!(w = user::Find(hwnd))) return;
  // Handles are collected rather than pointers because painting one child may destroy others; the
  // recursive call looks each one up and returns if it is gone.
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) UpdateWindow(k);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  Window* w = user::Find(hwnd);
  if (!w || !ps) return nullptr;
  std::memset(ps, 0, sizeof *ps);
  if (w->ncDirty) {
    // Cleared before the message, so a frame change made by the handler is kept for the next
    // paint.
    w->ncDirty = false;
    user::Send(hwnd, WM_NCPAINT, 1, 0);
    if (!(w = user::Find(hwnd))) return nullptr;
  }
  // Paired with CaretPaintEnd in EndPaint, so each successful BeginPaint needs its EndPaint.
  user::CaretPaintBegin(w);
  gdi::RectSet region = w->update;
  bool erase = w->erase;
  // Validated first, as the system does, so what the window invalidates
  // while painting is painted next time.
  w->update = gdi::RectSet();
  w->erase = false;
  HDC hdc = user::MakeDc(w, false, &region);
  // Recorded before WM_ERASEBKGND goes out, so a resize made by that handler already retargets
  // this context through SurfaceChanged.
  if (hdc) user::PaintDcs()[hdc] = hwnd;
  if (user::paintObserver) user::paintObserver(hwnd);
  ps->hdc = hdc;
  ps->rcPaint = user::ToRect(region.Box());
  ps->fErase = TRUE;
  if (erase && !region.Empty()) {
    ps->fErase = user::Send(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0) ? FALSE : TRUE;
  }
  return hdc;
}

void EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
  if (!ps) return;
  // Taken off the list before release, so SurfaceChanged cannot reach a released context. Both
  // steps happen even if the window was destroyed while painting.
  user::PaintDcs().erase(ps->hdc);
  gdi::ReleaseWindowDC(ps->hdc);
  Window* w = user::Find(hwnd);
  if (!w) return;
  user::PresentClient(w, ps->rcPaint);
  user::CaretPaintEnd(w);
}

HDC GetDC(HWND hwnd) {
  Window* w = hwnd ? user::Find(hwnd) : user::Desktop();
  if (!w) return nullptr;
  HDC hdc = user::MakeDc(w, false, nullptr);
  // The handle comes from `w`, so a context asked for with a null window is recorded under the
  // desktop.
  if (hdc) user::OpenDcs()[hdc] = w->handle;
  return hdc;
}

HDC GetWindowDC(HWND hwnd) {
  Window* w = hwnd ? user::Find(hwnd) : user::Desktop();
  if (!w) return nullptr;
  HDC hdc = user::MakeDc(w, true, nullptr);
  if (hdc) user::OpenDcs()[hdc] = w->handle;
  return hdc;
}

// The window argument is ignored in favour of the owner recorded with the context. A context from
// BeginPaint is not in this list, so it yields 0 and is not released.
int ReleaseDC(HWND, HDC hdc) {
  auto& dcs = user::OpenDcs();
  auto it = dcs.find(hdc);
  if (it == dcs.end()) return 0;
  HWND owner = it->second;
  dcs.erase(it);
  gdi::ReleaseWindowDC(hdc);
  if (Window* w = user::Find(owner)) {
    // What was drawn through the context is not tracked, so the whole client area is presented.
    RECT all{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    user::PresentClient(w, all);
  }
  return 1;
}

void ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  Window* w = user::Find(hwnd);
  if (!w || (dx == 0 && dy == 0)) return;
  gdi::Rect area = scroll ? gdi::Intersect(user::ToGdi(*scroll), user::ClientBounds(w)) : user::ClientBounds(w);
  if (clip) area = gdi::Intersect(area, user::ToGdi(*clip));
  if (area.Empty()) return;
  gdi::Surface surface;
  POINT origin;
  // The caret stays where it is while the contents move under it.
  user::CaretPaintBegin(w);
  if (user::Visible(w) && user::SurfaceOf(w, false, &surface, &origin)) {
    // Only pixels this window owns move; the rest of the area is repainted.
    gdi::Rect s{area.left + origin.x, area.top + origin.y, area.right + origin.x, area.bottom + origin.y};
    gdi::RectSet visible = user::VisibleRegion(w, false);
    gdi::Rect box = gdi::Intersect(s, visible.Box());
    // The pixels whose source also lies in the box. For a box of rows 0 to 100 and dy = -20 this
    // is rows 0 to 80, and row 0 is read from row 20.
    gdi::Rect dest = gdi::Intersect(gdi::Rect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy}, box);
    if (!dest.Empty()) {
      int width = dest.right - dest.left;
      // memmove is needed because source and destination overlap within one row when dy is 0.
      auto copyRow = [&](int y) {
        std::memmove(surface.Row(y) + dest.left, surface.Row(y - dy) + dest.left - dx, sizeof(uint32_t) * width);
      };
      // Rows are copied in the order that reads each source before it is overwritten. With dy =
      // 10, row 20 reads row 10, so going down from the top would read a row 10 already replaced
      // by row 0.
      if (dy > 0) {
        for (int y = dest.bottom - 1; y >= dest.top; --y) copyRow(y);
      } else {
        for (int y = dest.top; y < dest.bottom; ++y) copyRow(y);
      }
      RECT shown = user::ToRect(area);
      user::PresentClient(w, shown);
    }
  }
  user::CaretPaintEnd(w);
  // What was waiting to be painted moves with the contents.
  gdi::RectSet inArea = w->update.And(gdi::RectSet(area));
  // A pending strip at rows 50 to 60 scrolled by -20 becomes 30 to 40; what leaves the area is
  // dropped.
  gdi::RectSet moved = inArea;
  moved.Offset(dx, dy);
  w->update = w->update.Minus(inArea).Or(moved.And(gdi::RectSet(area)));
  gdi::RectSet kept(gdi::Rect{area.left + dx, area.top + dy, area.right + dx, area.bottom + dy});
  // The strip nothing moved into: for rows 0 to 100 and dy = -20, `kept` is -20 to 80 and rows 80
  // to 100 are exposed. A scroll larger than the area exposes all of it.
  gdi::RectSet exposed = gdi::RectSet(area).Minus(kept);
  // Must follow the shift of the update region above, or the newly exposed strip would be moved as
  // well.
  user::Invalidate(w, exposed, true);
  if (!scroll) {
    // Scrolling the whole client area carries the children along.
    std::vector<HWND> kids;
    for (Window* c : w->children) kids.push_back(c->handle);
    for (HWND k : kids) {
      Window* c = user::Find(k);
      // Moving one child sends messages, and their handlers may have destroyed a later one.
      if (!c) continue;
      // SWP_NOREDRAW keeps the move from invalidating the child and the parent area it left, since
      // the scroll has dealt with the contents.
      SetWindowPos(k, nullptr, c->window.left + dx, c->window.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
}
