// Keyboard focus, window activation and mouse capture.
#include "display/display.h"
#include "ipc/ipc.h"
#include "user/user_internal.h"

#include <vector>

namespace user {
namespace {

HWND focus = nullptr;
HWND active = nullptr;
HWND capture = nullptr;

void RaiseOnScreen(Window* top) {
  if (!top->hasSurface || !Visible(top)) return;
  display::Current().RaiseSurface(static_cast<unsigned>(HANDLE_VALUE(top->handle)));
  std::vector<Window*> owned;
  for (Window* t : Desktop()->children) {
    if (t != top && t->owner == top && t->hasSurface && Visible(t)) owned.push_back(t);
  }
  // Lowest first, so the topmost owned window ends on top and has the keys.
  for (auto it = owned.rbegin(); it != owned.rend(); ++it)
    display::Current().RaiseSurface(static_cast<unsigned>(HANDLE_VALUE((*it)->handle)));
}

// Activates `top` (a top-level window or null); `how` is WA_ACTIVE or
// WA_CLICKACTIVE.
HWND Activate(HWND top, WORD how) {
  HWND old = active;
  if (top == old) return old;
  Window* o = Find(old);
  Window* n = Find(top);
  active = top;
  if (o) {
    Send(old, WM_NCACTIVATE, FALSE, 0);
    Send(old, WM_ACTIVATE, WA_INACTIVE,
         MAKELONG(static_cast<WORD>(HANDLE_VALUE(top)), (o->style & WS_MINIMIZE) ? 1 : 0));
  }
  if (!o && n) Send(top, WM_ACTIVATEAPP, TRUE, 0);
  if (n && !o && !Find(top)) return old;
  if ((n = Find(top))) {
    // The activated window comes up on top of the others, its owned windows
    // (dialogs, boxes) still above it, on the host's screen too.
    RaiseToTop(n);
    RaiseOnScreen(n);
    Send(top, WM_NCACTIVATE, TRUE, 0);
    Send(top, WM_ACTIVATE, how, MAKELONG(static_cast<WORD>(HANDLE_VALUE(old)), (n->style & WS_MINIMIZE) ? 1 : 0));
  } else if (o && Find(old)) {
    Send(old, WM_ACTIVATEAPP, FALSE, 0);
  }
  // The focus belongs to the active window; one left elsewhere is taken away.
  Window* f = Find(focus);
  if (f && (!Find(top) || TopLevelOf(f) != Find(top))) SetFocus(nullptr);
  return old;
}

}  // namespace

HWND ActivateBy(HWND top, WORD how) { return Activate(top, how); }

void ForgetFocus(Window* w, bool destroying) {
  HWND hwnd = w->handle;
  if (destroying && Find(active) == w) {
    // As the window leaves the screen the owner, else the next visible
    // top-level window, takes over; the leaving one hears it is inactive.
    Window* next = w->owner && !w->owner->destroying && Visible(w->owner) ? w->owner : nullptr;
    if (!next) {
      for (Window* t : Desktop()->children) {
        if (t != w && !t->destroying && Visible(t) && !(t->style & WS_DISABLED)) {
          next = t;
          break;
        }
      }
    }
    Activate(next ? next->handle : nullptr, WA_ACTIVE);
    if (!(w = Find(hwnd))) return;
  }
  Window* f = Find(focus);
  if (f && IsWithin(f, w)) SetFocus(nullptr);
  if (!(w = Find(hwnd))) return;
  Window* c = Find(capture);
  if (c && IsWithin(c, w)) capture = nullptr;
}

void ResetFocus() { focus = active = capture = nullptr; }

}  // namespace user

using user::Window;

HWND SetFocus(HWND hwnd) {
  HWND old = user::focus;
  if (hwnd) {
    Window* w = user::Find(hwnd);
    if (!w || w == user::Desktop() || w->destroying) return nullptr;
    if (hwnd == old) return old;
    Window* top = user::TopLevelOf(w);
    if (top && top->handle != user::active) {
      user::Activate(top->handle, WA_ACTIVE);
      if (!user::Find(hwnd)) return nullptr;
      old = user::focus;
      if (hwnd == old) return old;
    }
  } else if (!old) {
    return nullptr;
  }
  user::focus = hwnd;
  if (old && user::Find(old)) user::Send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (hwnd && user::focus == hwnd && user::Find(hwnd)) user::Send(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() { return user::Find(user::focus) ? user::focus : nullptr; }

HWND SetActiveWindow(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteSetActiveWindow(hwnd);
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return nullptr;
  Window* top = user::TopLevelOf(w);
  if (!top) return nullptr;
  return user::Activate(top->handle, WA_ACTIVE);
}

HWND GetActiveWindow() { return user::Find(user::active) ? user::active : nullptr; }

HWND SetCapture(HWND hwnd) {
  HWND old = user::capture;
  Window* w = user::Find(hwnd);
  user::capture = w ? hwnd : nullptr;
  return user::Find(old) ? old : nullptr;
}

void ReleaseCapture() { user::capture = nullptr; }

HWND GetCapture() { return user::Find(user::capture) ? user::capture : nullptr; }
