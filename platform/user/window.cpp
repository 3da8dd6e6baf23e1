// The window tree: creation, destruction and the relations between windows.
#include "display/display.h"
#include "ipc/ipc.h"
#include "user/handles.h"
#include "user/menu_internal.h"
#include "user/user_internal.h"

#include <algorithm>

namespace user {
namespace {

// The root of the tree, made on the first call of Desktop(). Its null parent is what ends the
// walks up the tree and marks its direct children as top-level windows.
Window* desktopWindow = nullptr;

// The default rectangle of an overlapped window whose creator left it to
// the system: cascaded from the top left, three quarters of the screen.
void DefaultPlacement(int* x, int* y, int* w, int* h, bool position, bool size) {
  static int cascade = 0;
  SIZE screen = display::Current().ScreenSize();
  if (position) {
    // The offset is the same on both axes and wraps after eight windows: with a step of 20 they
    // start at 0, 20, 40 and so on up to 140, then at 0 again.
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    *x = *y = (cascade % 8) * step;
    ++cascade;
  }
  if (size) {
    *w = screen.cx * 3 / 4;
    *h = screen.cy * 3 / 4;
  }
}

// Takes `w` out of its parent's list but leaves `w->parent` as it was, so a caller that keeps the
// window must set the new parent itself.
void Unlink(Window* w) {
  if (!w->parent) return;
  auto& siblings = w->parent->children;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), w), siblings.end());
}

// Frees a window whose WM_NCDESTROY has been sent.
void Free(Window* w) {
  Unlink(w);
  // A child still listed here outlives this window; without this its parent pointer would lead
  // into freed memory.
  for (Window* child : w->children) child->parent = nullptr;
  if (w->cls) --w->cls->windows;
  // A window's menu bar goes with it.
  if (!(w->style & WS_CHILD) && w->menu) DestroyMenuObjects(w->menu);
  if (w->hasSurface) {
    display::Current().DestroySurface(static_cast<unsigned>(HANDLE_VALUE(w->handle)));
    SurfaceChanged(w, true);
  }
  // The handle goes before the memory, so that Find cannot return a deleted window.
  ReleaseHandle(w->handle);
  delete w;
}

// Sends WM_DESTROY to `hwnd` and then to its children, top down.
void SendDestroy(HWND hwnd) {
  Send(hwnd, WM_DESTROY, 0, 0);
  // The procedure may have destroyed the window or changed its children, so both are read afresh,
  // and the children are kept as handles rather than pointers.
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    Window* c = Find(k);
    // A child already marked is being destroyed by a call further up the stack. Marking it here
    // makes a DestroyWindow on it from its own WM_DESTROY return at once instead of starting a
    // second round.
    if (c && !c->destroying) {
      c->destroying = true;
      SendDestroy(k);
    }
  }
}

// Sends WM_NCDESTROY bottom up and frees the windows.
void SendNcDestroy(HWND hwnd) {
  Window* w = Find(hwnd);
  if (!w) return;
  std::vector<HWND> kids;
  for (Window* c : w->children) kids.push_back(c->handle);
  for (HWND k : kids) {
    Window* c = Find(k);
    // A child that a procedure has meanwhile moved to another parent is not freed with this one.
    if (c && c->parent == w) SendNcDestroy(k);
  }
  w = Find(hwnd);
  if (!w) return;
  // Timers, queued messages and the caret are dropped while the handle is still valid;
  // WM_NCDESTROY follows, and then the window is freed.
  KillWindowTimers(hwnd);
  DropMessages(hwnd);
  CaretWindowGone(hwnd);
  Send(hwnd, WM_NCDESTROY, 0, 0);
  w = Find(hwnd);
  if (w) Free(w);
}

// Tells each ancestor up to and including the first one that is not a child window. For a button
// in a panel in a frame, the panel hears first, then the frame, and the walk ends there.
void NotifyParents(Window* w, UINT event) {
  if (!(w->style & WS_CHILD) || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  LPARAM lp = MAKELONG(static_cast<WORD>(HANDLE_VALUE(w->handle)), w->id);
  for (Window* p = w->parent; p && p != desktopWindow; p = p->parent) {
    // The handle is saved before sending, because the procedure may destroy `p`.
    HWND ph = p->handle;
    Send(ph, WM_PARENTNOTIFY, event, lp);
    p = Find(ph);
    if (!p || !(p->style & WS_CHILD)) break;
  }
}

}  // namespace

Window* Desktop() {
  if (!desktopWindow) {
    desktopWindow = new Window;
    desktopWindow->handle = MAKE_HANDLE(HWND, kDesktopHandle);
    desktopWindow->style = WS_VISIBLE | WS_CLIPCHILDREN;
  }
  // The size is read on each call, so the desktop's rectangles follow a change of the screen.
  SIZE screen = display::Current().ScreenSize();
  desktopWindow->window = desktopWindow->client = RECT{0, 0, screen.cx, screen.cy};
  return desktopWindow;
}

Window* Find(HWND hwnd) {
  if (HANDLE_VALUE(hwnd) == kDesktopHandle) return Desktop();
  return LookupHandle(hwnd);
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent && w->parent->parent) w = w->parent;
  // The desktop has no parent and so gives null, as does a window that Free has cut loose from its
  // parent.
  return w && w->parent ? w : nullptr;
}

bool Visible(const Window* w) {
  for (; w; w = w->parent) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

bool IsWithin(const Window* w, const Window* ancestor) {
  for (; w; w = w->parent) {
    if (w == ancestor) return true;
  }
  return false;
}

// Each client rectangle is relative to the parent's client area, so the offsets add up: a child at
// (10, 20) in a top-level client at (100, 120) gives (110, 140).
POINT ClientScreenOrigin(const Window* w) {
  POINT p{0, 0};
  for (; w && w->parent; w = w->parent) {
    p.x += w->client.left;
    p.y += w->client.top;
  }
  return p;
}

POINT WindowScreenOrigin(const Window* w) {
  // Only the window's own step uses its window rectangle; from the parent upwards the client
  // origins count.
  POINT p{w->window.left, w->window.top};
  if (w->parent) {
    POINT q = ClientScreenOrigin(w->parent);
    p.x += q.x;
    p.y += q.y;
  }
  return p;
}

// A window comes before everything below it, so reading the list backwards meets children before
// their parents. DestroyAllWindows depends on that.
std::vector<HWND> Descendants(const Window* w) {
  std::vector<HWND> out;
  for (const Window* c : w->children) {
    out.push_back(c->handle);
    std::vector<HWND> below = Descendants(c);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

void RaiseToTop(Window* w) {
  if (!w->parent) return;
  auto& sib = w->parent->children;
  std::vector<Window*> lifted;
  if (IsTopLevel(w)) {
    // Owned windows (dialogs, tips) are never hidden behind their owner.
    for (Window* s : sib) {
      if (s != w && s->owner == w) lifted.push_back(s);
    }
  }
  // `w` goes in last, so it lands right below the windows it owns. With the order A, B, D and D
  // owned by B, raising B gives D, B, A.
  lifted.push_back(w);
  for (Window* x : lifted) sib.erase(std::remove(sib.begin(), sib.end(), x), sib.end());
  sib.insert(sib.begin(), lifted.begin(), lifted.end());
  ipc::NoteRaised(w->handle);
}

// Calls the procedure directly on the caller's stack. It may destroy any window, so a Window
// pointer held across this call must be looked up again by handle.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  if (!w || !w->proc) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

void BroadcastTopLevel(UINT message, WPARAM wParam, LPARAM lParam) {
  // Handles are copied first because the procedures may create or destroy windows and so change
  // the list; one that is gone by its turn is skipped by Send.
  std::vector<HWND> tops;
  for (Window* w : Desktop()->children) tops.push_back(w->handle);
  for (HWND h : tops) Send(h, message, wParam, lParam);
}

void DestroyAllWindows() {
  std::vector<HWND> tops;
  for (Window* w : Desktop()->children) tops.push_back(w->handle);
  for (HWND h : tops) DestroyWindow(h);
  // Whatever a procedure refused to let go of is freed without messages.
  while (!Desktop()->children.empty()) {
    Window* w = Desktop()->children.front();
    std::vector<HWND> all = Descendants(w);
    // Backwards, so that children are freed before their parents. Free also unlinks each window,
    // which is what lets the outer loop end.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
      if (Window* c = Find(*it)) Free(c);
    }
    Free(w);
  }
  ResetHandles();
}

}  // namespace user

using user::Window;

// Links the window into the tree first, then sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE,
// WM_MOVE and the parents' notice, and shows it last. Any of these may destroy the window, so it
// is looked up again after each step and null is returned once it is gone.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  user::EnsureSystemClasses();
  // From the first window on, a signal that ends the session waits for the
  // loop (within its bound) instead of ending the process on the spot.
  user::WatchEndOfSession();
  user::Class* cls = user::FindClass(className);
  if (!cls) return nullptr;
  Window* parentWindow = user::Desktop();
  Window* owner = nullptr;
  if (style & WS_CHILD) {
    parentWindow = user::Find(parent);
    if (!parentWindow || parentWindow->destroying) return nullptr;
  } else if (parent) {
    Window* o = user::Find(parent);
    if (!o) return nullptr;
    // Owners are top-level windows: a control given as `parent` stands for the window it sits in,
    // and the desktop gives no owner.
    owner = user::TopLevelOf(o);
  }
  bool child = (style & WS_CHILD) != 0;
  bool overlapped = !child && !(style & WS_POPUP);
  if (child || (style & WS_POPUP)) {
    // Children (and pop-ups) left to the system start at 0 and are placed later.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  } else {
    // Only x and width are tested for the default; y and height are then replaced along with them,
    // whatever they held.
    bool defPos = x == CW_USEDEFAULT, defSize = width == CW_USEDEFAULT;
    user::DefaultPlacement(&x, &y, &width, &height, defPos, defSize);
  }
  // Coordinates are 16-bit quantities.
  auto clamp = [](int v, int lo) { return v < lo ? lo : v > 32767 ? 32767 : v; };
  // Out-of-range values are pinned, not wrapped: an x of 40000 becomes 32767 and a width of -5
  // becomes 0.
  x = clamp(x, -32768);
  y = clamp(y, -32768);
  width = clamp(width, 0);
  height = clamp(height, 0);

  Window* w = new Window;
  w->handle = user::AllocateHandle(w);
  if (!w->handle) {
    delete w;
    return nullptr;
  }
  HWND hwnd = w->handle;
  w->cls = cls;
  // From here on the window is counted in its class, and Free takes the count back, so later
  // failures must go through Free and not a plain delete.
  ++cls->windows;
  w->proc = cls->proc;
  DWORD initial = style;
  // The window starts hidden and restored; the three bits stay in `initial` and are applied
  // through ShowWindow at the end.
  w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  if (overlapped) w->style |= WS_CAPTION | WS_CLIPSIBLINGS;
  w->exStyle = exStyle;
  w->instance = instance;
  if (child) {
    // For a child the menu argument carries its id, of which the low 16 bits are kept.
    w->id = static_cast<WORD>(HANDLE_VALUE(menu));
  } else {
    // Without a menu of its own the window gets its class's menu.
    if (!menu && cls->menuName) menu = LoadMenu(instance, cls->menuName);
    w->menu = menu;
  }
  w->parent = parentWindow;
  w->owner = owner;
  w->extra.assign(static_cast<size_t>(cls->wndExtra), 0);
  w->window = RECT{x, y, x + width, y + height};
  // Dialog controls keep their creation order as z-order, so children go to
  // the bottom; a new top-level window comes up on top.
  if (child) {
    parentWindow->children.push_back(w);
  } else {
    parentWindow->children.insert(parentWindow->children.begin(), w);
  }

  // The procedure sees the style as the caller asked for it, but the placement after defaults and
  // clamping, and the class's menu if that was filled in.
  CREATESTRUCT cs{};
  cs.lpCreateParams = param;
  cs.hInstance = instance;
  cs.hMenu = menu;
  cs.hwndParent = parent;
  cs.cx = width;
  cs.cy = height;
  cs.x = x;
  cs.y = y;
  cs.style = static_cast<LONG>(style);
  cs.lpszName = windowName;
  cs.lpszClass = className;
  cs.dwExStyle = exStyle;

  if (!user::Send(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    // Refused: the window never existed for its creator.
    if (user::Find(hwnd)) {
      // Only WM_NCDESTROY is sent here, without WM_DESTROY, since creation never got as far as
      // WM_CREATE.
      user::Send(hwnd, WM_NCDESTROY, 0, 0);
      if (Window* gone = user::Find(hwnd)) user::Free(gone);
    }
    return nullptr;
  }
  w = user::Find(hwnd);
  if (!w) return nullptr;
  w->created = true;
  // Goes in as the window rectangle and comes back as the client rectangle, both in the parent's
  // client coordinates.
  RECT calc = w->window;
  user::Send(hwnd, WM_NCCALCSIZE, 0, reinterpret_cast<LPARAM>(&calc));
  if (!(w = user::Find(hwnd))) return nullptr;
  w->client = calc;
  // The framebuffer covers the client area only, so it cannot be made before WM_NCCALCSIZE has
  // given its size.
  if (user::IsTopLevel(w)) {
    w->hasSurface = display::Current().CreateSurface(static_cast<unsigned>(HANDLE_VALUE(hwnd)),
                                                     w->client.right - w->client.left,
                                                     w->client.bottom - w->client.top);
  }
  // Unlike a refused WM_NCCREATE, this takes the full way out, with WM_DESTROY and WM_NCDESTROY.
  if (user::Send(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!(w = user::Find(hwnd))) return nullptr;
  int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
  user::Send(hwnd, WM_SIZE, SIZE_RESTORED, MAKELONG(cw, ch));
  if (!(w = user::Find(hwnd))) return nullptr;
  user::Send(hwnd, WM_MOVE, 0, user::PackPoint(w->client.left, w->client.top));
  if (!(w = user::Find(hwnd))) return nullptr;
  user::NotifyParents(w, WM_CREATE);
  if (!user::Find(hwnd)) return nullptr;
  // With both bits set, maximized wins.
  if (initial & WS_MAXIMIZE) {
    ShowWindow(hwnd, (initial & WS_VISIBLE) ? SW_SHOWMAXIMIZED : SW_MAXIMIZE);
  } else if (initial & WS_MINIMIZE) {
    ShowWindow(hwnd, (initial & WS_VISIBLE) ? SW_SHOWMINIMIZED : SW_MINIMIZE);
  } else if (initial & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOW);
  }
  ipc::Publish();
  return user::Find(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = user::Find(hwnd);
  if (!w || w == user::Desktop()) return FALSE;
  // Reached when a procedure calls DestroyWindow again from inside the destruction; the outer call
  // finishes the work.
  if (w->destroying) return TRUE;
  w->destroying = true;
  // Owned windows go first, completely.
  std::vector<HWND> owned;
  // Collected before any is destroyed, because each DestroyWindow below changes the desktop's
  // list.
  for (Window* t : user::Desktop()->children) {
    if (t->owner == w) owned.push_back(t->handle);
  }
  for (HWND o : owned) DestroyWindow(o);
  if (!(w = user::Find(hwnd))) return TRUE;

  if (w->style & WS_VISIBLE) {
    // Gone from the screen without the messages of hiding.
    bool top = user::IsTopLevel(w);
    w->style &= ~WS_VISIBLE;
    if (top && w->hasSurface) {
      display::Current().ShowSurface(static_cast<unsigned>(HANDLE_VALUE(hwnd)), false, RECT{});
    } else if (w->parent && user::Visible(w->parent)) {
      // The window rectangle is already in the parent's client coordinates, so it names the
      // uncovered area as it stands.
      user::Invalidate(w->parent, gdi::RectSet(user::ToGdi(w->window)), true);
    }
  }
  user::NotifyParents(w, WM_DESTROY);
  if (!(w = user::Find(hwnd))) return TRUE;
  user::ForgetFocus(w, true);
  // Two passes: every WM_DESTROY goes out, parents first, before this function frees anything;
  // then WM_NCDESTROY runs from the bottom up and frees each window after its own.
  user::SendDestroy(hwnd);
  user::SendNcDestroy(hwnd);
  ipc::Publish();
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  if (user::IsForeignWindow(hwnd)) return TRUE;
  if (ipc::IsRemote(hwnd)) return ipc::RemoteIsWindow(hwnd);
  // A window being destroyed still answers until its WM_NCDESTROY is over.
  return user::Find(hwnd) != nullptr;
}

HWND GetDesktopWindow() { return user::Desktop()->handle; }

HWND GetParent(HWND hwnd) {
  if (ipc::IsRemote(hwnd)) return ipc::RemoteGetParent(hwnd);
  Window* w = user::Find(hwnd);
  if (!w || !w->parent) return nullptr;
  // A window without WS_CHILD answers with its owner or null; the desktop, though its parent in
  // the tree, is not reported.
  if (w->style & WS_CHILD) return w->parent->handle;
  return w->owner ? w->owner->handle : nullptr;
}

HWND SetParent(HWND child, HWND parent) {
  Window* w = user::Find(child);
  Window* p = parent ? user::Find(parent) : user::Desktop();
  // Refusing a parent that is `w` itself or lies below it keeps the tree free of loops, which
  // would make the walks up it endless.
  if (!w || !p || w == user::Desktop() || user::IsWithin(p, w)) return nullptr;
  Window* old = w->parent;
  bool wasVisible = user::Visible(w);
  if (wasVisible) ShowWindow(child, SW_HIDE);
  user::Unlink(w);
  w->parent = p;
  // The moved window comes up on top of its new siblings, whereas a newly created child goes to
  // the bottom.
  p->children.insert(p->children.begin(), w);
  if (wasVisible) ShowWindow(child, SW_SHOW);
  return old ? old->handle : nullptr;
}

HWND GetWindow(HWND hwnd, UINT relation) {
  // A remote window's children and siblings within its parent; top-level
  // windows of other processes are walked with EnumWindows.
  if (relation != GW_OWNER && ipc::IsRemote(hwnd)) return ipc::RemoteGetWindow(hwnd, relation);
  Window* w = user::Find(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (relation == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
  if (!w->parent) return nullptr;
  const auto& sib = w->parent->children;
  auto it = std::find(sib.begin(), sib.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return sib.front()->handle;
    case GW_HWNDLAST: return sib.back()->handle;
    case GW_HWNDNEXT: return (it == sib.end() || it + 1 == sib.end()) ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return (it == sib.begin() || it == sib.end()) ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : GetDesktopWindow(), GW_CHILD); }

HWND GetNextWindow(HWND hwnd, UINT relation) {
  return relation == GW_HWNDNEXT || relation == GW_HWNDPREV ? GetWindow(hwnd, relation) : nullptr;
}

BOOL IsChild(HWND parent, HWND child) {
  Window* p = user::Find(parent);
  Window* c = user::Find(child);
  if (!p || !c || p == c) return FALSE;
  // The style is tested before each step up, so the walk ends at the first window that is not a
  // child. A top-level window is therefore no child of the desktop here.
  for (Window* w = c; w && (w->style & WS_CHILD); w = w->parent) {
    if (w->parent == p) return TRUE;
  }
  return FALSE;
}

int GetDlgCtrlID(HWND hwnd) {
  Window* w = user::Find(hwnd);
  return w && (w->style & WS_CHILD) ? w->id : 0;
}

HWND GetDlgItem(HWND dialog, int id) {
  Window* d = user::Find(dialog);
  if (!d) return nullptr;
  for (Window* c : d->children) {
    // Looks at direct children only, top of the z-order first, so the topmost wins when ids
    // repeat. The id is cut to 16 bits: -1 finds a control with id 0xFFFF.
    if (c->id == static_cast<WORD>(id)) return c->handle;
  }
  return nullptr;
}
