// The bars of WS_HSCROLL and WS_VSCROLL windows, drawn in the non-client
// area beside the client rectangle, and the scroll-bar functions, which
// reach these and the SCROLLBAR control alike.
#include "user/scroll_bars.h"
#include "user/user_internal.h"

#include <algorithm>
#include <map>

namespace user {
namespace {

// Kept for each window whether or not its style shows the bars, so a hidden bar keeps its values.
struct Bars {
  sb::State horz, vert;
};

// Allocated once and not deleted, so it stays usable while static objects are destroyed at exit.
std::map<HWND, Bars>& AllBars() {
  static auto* bars = new std::map<HWND, Bars>;
  return *bars;
}

// The first lookup creates both bars with the default range 0 to 100 and position 0. The reference
// holds until ForgetWindowScrollBars erases the entry; adding other windows to the map does not
// move it.
sb::State& WindowBar(HWND hwnd, bool vertical) {
  Bars& b = AllBars()[hwnd];
  return vertical ? b.vert : b.horz;
}

DWORD StyleBit(bool vertical) { return vertical ? WS_VSCROLL : WS_HSCROLL; }

// A bar's rectangle in window coordinates. It lies over the window's
// border line where there is one, so its outline and the border coincide.
bool BarRect(const Window* w, bool vertical, RECT* r) {
  // A minimized window keeps its style bits but has no bar to draw or press.
  if (!(w->style & StyleBit(vertical)) || (w->style & WS_MINIMIZE)) return false;
  bool framed = (w->style & (WS_BORDER | WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME);
  // With a frame the bar grows by one pixel at both ends: a client area from y 1 to 99 gives a
  // vertical bar from 0 to 100.
  int ov = framed ? 1 : 0;
  RECT c{w->client.left - w->window.left, w->client.top - w->window.top, w->client.right - w->window.left,
         w->client.bottom - w->window.top};
  if (vertical) {
    *r = RECT{c.right, c.top - ov, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom + ov};
  } else {
    *r = RECT{c.left - ov, c.bottom, c.right + ov, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
  }
  // Clip to the window itself; a bar with nothing left counts as absent.
  int width = w->window.right - w->window.left, height = w->window.bottom - w->window.top;
  r->right = std::min<int>(r->right, width);
  r->bottom = std::min<int>(r->bottom, height);
  r->top = std::max<int>(r->top, 0);
  r->left = std::max<int>(r->left, 0);
  return r->right > r->left && r->bottom > r->top;
}

// `pos` is passed apart from the stored position so that sb::Track can draw a dragged thumb before
// the owner has accepted the move.
void PaintBar(HWND hwnd, bool vertical, int pos, sb::Part pressed) {
  Window* w = Find(hwnd);
  RECT r;
  if (!w || IsTopLevel(w) || !Visible(w) || !BarRect(w, vertical, &r)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  sb::Draw(dc, r, vertical, WindowBar(hwnd, vertical), pos, pressed, IsWindowEnabled(hwnd));
  ReleaseDC(hwnd, dc);
}

// The thumb of a window bar moved from `oldPos` to its position: only the
// stretch of track the two thumbs cover is drawn again, so a list stepping
// page by page does not redraw its arrows and whole track each time.
void PaintThumbMove(HWND hwnd, bool vertical, int oldPos) {
  Window* w = Find(hwnd);
  RECT r;
  if (!w || IsTopLevel(w) || !Visible(w) || !BarRect(w, vertical, &r)) return;
  const sb::State& s = WindowBar(hwnd, vertical);
  sb::Geometry before = sb::Layout(r, vertical, s, oldPos), after = sb::Layout(r, vertical, s, s.pos);
  if (!before.hasThumb || !after.hasThumb || !IsWindowEnabled(hwnd)) {
    PaintBar(hwnd, vertical, s.pos, sb::Part::None);
    return;
  }
  RECT span{std::min(before.thumb.left, after.thumb.left), std::min(before.thumb.top, after.thumb.top),
            std::max(before.thumb.right, after.thumb.right), std::max(before.thumb.bottom, after.thumb.bottom)};
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  IntersectClipRect(dc, span.left, span.top, span.right, span.bottom);
  sb::DrawThumbMove(dc, r, vertical, s, vertical ? span.top : span.left, vertical ? span.bottom : span.right);
  ReleaseDC(hwnd, dc);
}

// Returns a copy; sb::Track reads again at each step because the owner's scroll handler may have
// changed the values.
sb::State ReadBar(HWND hwnd, bool vertical) { return WindowBar(hwnd, vertical); }

// The frame changed (a bar shown or hidden): the client area follows.
void FrameChanged(HWND hwnd) {
  // The flags make the zero position and size ignored; only the frame is worked out again.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void ShowWindowBar(Window* w, bool vertical, bool show) {
  DWORD bit = StyleBit(vertical);
  // Nothing to do when the bar is already as asked, which spares a frame change on each
  // SetScrollRange call.
  if (((w->style & bit) != 0) == show) return;
  if (show) {
    w->style |= bit;
  } else {
    w->style &= ~bit;
  }
  FrameChanged(w->handle);
}

bool IsBarKind(int bar) { return bar == SB_HORZ || bar == SB_VERT; }

void Redraw(HWND hwnd, int bar) {
  if (bar == SB_CTL) {
    RedrawScrollControl(hwnd);
  } else {
    PaintBar(hwnd, bar == SB_VERT, WindowBar(hwnd, bar == SB_VERT).pos, sb::Part::None);
  }
}

// The values of bar `bar` of `hwnd`, or null for a bad window or bar.
sb::State* StateOf(HWND hwnd, int bar) {
  // The style is not checked, so a hidden bar can still be read and set; SetScrollRange needs this
  // to bring one back. SB_BOTH gives null, as it names no single bar.
  Window* w = Find(hwnd);
  if (!w) return nullptr;
  if (bar == SB_CTL) return ScrollControlState(hwnd);
  if (!IsBarKind(bar)) return nullptr;
  return &WindowBar(hwnd, bar == SB_VERT);
}

}  // namespace

void PaintWindowScrollBars(HWND hwnd) {
  for (bool vertical : {false, true}) PaintBar(hwnd, vertical, WindowBar(hwnd, vertical).pos, sb::Part::None);
}

void TrackWindowScrollBar(HWND hwnd, int hit, POINT screen) {
  Window* w = Find(hwnd);
  bool vertical = hit == HTVSCROLL;
  RECT r;
  if (!w || !BarRect(w, vertical, &r)) return;
  POINT origin = WindowScreenOrigin(w);
  sb::Target t;
  // The window plays all three roles, and `control` stays null because no SCROLLBAR control is
  // involved.
  t.capture = t.notify = t.owner = hwnd;
  t.vertical = vertical;
  t.screen = RECT{r.left + origin.x, r.top + origin.y, r.right + origin.x, r.bottom + origin.y};
  t.read = ReadBar;
  t.paint = PaintBar;
  sb::Track(t, screen);
}

void ForgetWindowScrollBars(HWND hwnd) { AllBars().erase(hwnd); }

BOOL SetWindowBarState(HWND hwnd, int bar, int min, int max, int pos, BOOL redraw) {
  // Everything is checked before the first write, so a refused call leaves the bar as it was.
  if (!IsBarKind(bar) || !Find(hwnd) || max < min || max - min > 32767) return FALSE;
  sb::State& s = WindowBar(hwnd, bar == SB_VERT);
  s.min = min;
  s.max = max;
  s.pos = std::max(min, std::min(pos, max));
  if (redraw) Redraw(hwnd, bar);
  return TRUE;
}

}  // namespace user

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  user::sb::State* s = user::StateOf(hwnd, bar);
  if (!s) return 0;
  int old = s->pos;
  s->pos = std::max(s->min, std::min(pos, s->max));
  if (redraw && s->pos != old) {
    if (bar == SB_CTL) {
      user::Redraw(hwnd, bar);
    } else {
      user::PaintThumbMove(hwnd, bar == SB_VERT, old);
    }
  }
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  user::sb::State* s = user::StateOf(hwnd, bar);
  return s ? s->pos : 0;
}

BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw) {
  user::sb::State* s = user::StateOf(hwnd, bar);
  if (!s || max < min || max - min > 32767) return FALSE;
  // The new range is stored before ShowWindowBar runs, so painting set off by the frame change
  // uses it.
  s->min = min;
  s->max = max;
  // The position is kept where it still fits: 80 becomes 50 when the range shrinks to 0 to 50.
  s->pos = std::max(min, std::min(s->pos, max));
  if (bar != SB_CTL) {
    // An empty range hides a window's bar and a real one brings it back.
    user::ShowWindowBar(user::Find(hwnd), bar == SB_VERT, min != max);
  }
  if (redraw) user::Redraw(hwnd, bar);
  return TRUE;
}

BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max) {
  user::sb::State* s = user::StateOf(hwnd, bar);
  if (!s) return FALSE;
  int lo = s->min, hi = s->max;
  // A hidden window bar reports 0 to 0, though its stored range is untouched. Find cannot fail
  // here, since StateOf has just found the window.
  if (bar != SB_CTL && !(user::Find(hwnd)->style & user::StyleBit(bar == SB_VERT))) lo = hi = 0;
  if (min) *min = lo;
  if (max) *max = hi;
  return TRUE;
}

void ShowScrollBar(HWND hwnd, int bar, BOOL show) {
  user::Window* w = user::Find(hwnd);
  if (!w) return;
  if (bar == SB_CTL) {
    if (user::ScrollControlState(hwnd)) ShowWindow(hwnd, show ? SW_SHOWNA : SW_HIDE);
    return;
  }
  // SB_BOTH changes both bits together, so the frame is recalculated once; an unknown bar gives 0
  // and is ignored.
  DWORD want = bar == SB_BOTH ? (WS_HSCROLL | WS_VSCROLL) : bar == SB_VERT ? WS_VSCROLL : bar == SB_HORZ ? WS_HSCROLL : 0;
  if (!want) return;
  DWORD style = show ? (w->style | want) : (w->style & ~want);
  if (style == w->style) return;
  w->style = style;
  user::FrameChanged(hwnd);
}

BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows) {
  if (bar == SB_BOTH) {
    // Both calls are made before the results are combined; a direct || would skip the vertical bar
    // once the horizontal one had changed.
    BOOL a = EnableScrollBar(hwnd, SB_HORZ, arrows);
    BOOL b = EnableScrollBar(hwnd, SB_VERT, arrows);
    return a || b;
  }
  user::sb::State* s = user::StateOf(hwnd, bar);
  if (!s) return FALSE;
  UINT bits = arrows & ESB_DISABLE_BOTH;
  // FALSE also means that the arrows were already in this state.
  if (s->disabled == bits) return FALSE;
  s->disabled = bits;
  user::Redraw(hwnd, bar);
  return TRUE;
}
