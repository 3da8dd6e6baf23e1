// Menu tracking: the modal loop behind TrackPopupMenu and the keyboard entry
// to a window's menu bar (SC_KEYMENU). The menus show as pop-up windows of
// their own class; keys and clicks go to the loop, everything else is
// dispatched as usual. The choice is posted to the owner as WM_COMMAND once
// the menus are gone.
#include "user/menu_internal.h"
#include "win16/gdi.h"

#include <algorithm>
#include <cctype>

namespace user {
namespace {

constexpr char kPopupClass[] = "#32768";

// One open menu: the bar (no window) or a popup.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;
  POINT origin{};   // screen position of the menu's top-left
  SIZE size{};
  int selected = -1;
};

struct Tracker {
  HWND owner = nullptr;
  HWND barWindow = nullptr;  // the window whose bar is tracked, if any
  std::vector<Level> levels;
  bool done = false;
  bool chosen = false;
  UINT id = 0;
};

Tracker* active = nullptr;

Level* LevelOf(HWND hwnd) {
  if (!active) return nullptr;
  for (Level& l : active->levels) {
    if (l.window == hwnd) return &l;
  }
  return nullptr;
}

LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Level* l = LevelOf(hwnd);
      Menu* m = l ? FindMenu(l->menu) : nullptr;
      if (dc && m) PaintPopup(dc, m, l->selected, l->size);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

bool EnsureClass() {
  if (FindClass(kPopupClass)) return true;
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  return RegisterClass(&wc) != 0;
}

Menu* MenuOf(const Level& l) { return FindMenu(l.menu); }

// The highlighted item of a level, or null (the owner may have changed the
// menu meanwhile).
const MenuItem* SelectedItem(const Level& l) {
  Menu* m = MenuOf(l);
  if (!m || l.selected < 0 || static_cast<size_t>(l.selected) >= m->items.size()) return nullptr;
  return &m->items[static_cast<size_t>(l.selected)];
}

bool IsBar(const Level& l) { return !l.window; }

// Tells the owner which item is highlighted now.
void NotifySelect(Tracker* t, const Level& l, bool mouse) {
  Menu* m = MenuOf(l);
  if (!m || l.selected < 0 || static_cast<size_t>(l.selected) >= m->items.size()) {
    return;
  }
  const MenuItem& item = m->items[static_cast<size_t>(l.selected)];
  UINT flags = MF_HILITE | (item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_BITMAP |
                                          MF_SEPARATOR | MF_OWNERDRAW));
  if (mouse) flags |= MF_MOUSESELECT;
  WPARAM what = (item.flags & MF_POPUP) ? static_cast<WPARAM>(HANDLE_VALUE(item.popup)) : item.id;
  Send(t->owner, WM_MENUSELECT, what, MAKELONG(flags, HANDLE_VALUE(l.menu)));
}

void Repaint(Tracker* t, Level& l) {
  if (IsBar(l)) {
    PaintMenuBar(Find(t->barWindow), l.selected);
  } else {
    InvalidateRect(l.window, nullptr, FALSE);
    UpdateWindow(l.window);
  }
}

void Select(Tracker* t, size_t level, int index, bool mouse) {
  Level& l = t->levels[level];
  if (l.selected == index) return;
  l.selected = index;
  Repaint(t, l);
  NotifySelect(t, t->levels[level], mouse);
}

// Closes the popups above `keep` levels.
void CloseAbove(Tracker* t, size_t keep) {
  while (t->levels.size() > keep) {
    HWND w = t->levels.back().window;
    t->levels.pop_back();
    if (w) DestroyWindow(w);
  }
}

// Opens `popup` at screen point (x, y) as a new level, kept on the screen.
void OpenPopup(Tracker* t, HMENU popup, int index, int x, int y, UINT align) {
  Menu* m = FindMenu(popup);
  if (!m || !EnsureClass()) return;
  Send(t->owner, WM_INITMENUPOPUP, static_cast<WPARAM>(HANDLE_VALUE(popup)), MAKELONG(index, 0));
  if (!(m = FindMenu(popup)) || t->done) return;
  SIZE size = LayoutPopup(m);
  if (align & TPM_CENTERALIGN) x -= size.cx / 2;
  if (align & TPM_RIGHTALIGN) x -= size.cx;
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  x = std::max(0, std::min(x, sw - size.cx));
  y = std::max(0, std::min(y, sh - size.cy));
  // A menu is never the active window: the keys stay with the window that
  // has them, and the menu loop reads them there.
  HWND w = CreateWindowEx(WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, "", WS_POPUP, x, y, size.cx, size.cy, t->owner, nullptr,
                          nullptr, nullptr);
  if (!w) return;
  Level l;
  l.menu = popup;
  l.window = w;
  l.origin = POINT{x, y};
  l.size = size;
  t->levels.push_back(l);
  ShowWindow(w, SW_SHOWNOACTIVATE);
  InvalidateRect(w, nullptr, FALSE);
  UpdateWindow(w);
}

// Opens the popup of the selected item of the top level, if it has one.
void OpenSelected(Tracker* t, bool selectFirst);

// The next item from `from` in `direction`, skipping separators and wrapping
// around; from -1 the first (or last) one. -1 when there is none.
int Step(const Menu* m, int from, int direction) {
  int n = static_cast<int>(m->items.size());
  int i = from;
  for (int k = 0; k < n; ++k) {
    i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
    if (!IsSeparator(m->items[static_cast<size_t>(i)])) return i;
  }
  return -1;
}

void OpenSelected(Tracker* t, bool selectFirst) {
  size_t top = t->levels.size() - 1;
  Level l = t->levels[top];
  const MenuItem* selected = SelectedItem(l);
  if (!selected) return;
  const MenuItem item = *selected;
  if (!(item.flags & MF_POPUP) || (item.flags & (MF_GRAYED | MF_DISABLED))) return;
  HMENU popup = item.popup;
  int x, y;
  if (IsBar(l)) {
    RECT bar = MenuBarScreenRect(Find(t->barWindow));
    x = bar.left + item.rect.left;
    y = bar.top + item.rect.bottom + 1;
  } else {
    x = l.origin.x + l.size.cx - 3;
    y = l.origin.y + item.rect.top - 3;
  }
  OpenPopup(t, popup, l.selected, x, y, 0);
  if (selectFirst && t->levels.size() > top + 1) {
    Menu* sub = MenuOf(t->levels.back());
    if (sub) Select(t, t->levels.size() - 1, Step(sub, -1, 1), false);
  }
}

void Choose(Tracker* t, const MenuItem& item) {
  if (item.flags & (MF_GRAYED | MF_DISABLED)) return;
  t->chosen = true;
  t->id = item.id;
  t->done = true;
}

// Activates item `index` of the top level: opens its popup or chooses it.
void Activate(Tracker* t, int index, bool mouse) {
  size_t top = t->levels.size() - 1;
  Menu* m = MenuOf(t->levels[top]);
  if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
  Select(t, top, index, mouse);
  const MenuItem item = m->items[static_cast<size_t>(index)];
  if (item.flags & MF_POPUP) {
    if (t->levels.size() == top + 1) OpenSelected(t, true);
  } else if (!IsSeparator(item)) {
    Choose(t, item);
  }
}

// Moves the bar's selection by `direction` and drops that item's popup.
void MoveOnBar(Tracker* t, int direction) {
  Menu* bar = MenuOf(t->levels[0]);
  if (!bar) return;
  bool dropped = t->levels.size() > 1;
  CloseAbove(t, 1);
  Select(t, 0, Step(bar, t->levels[0].selected, direction), false);
  if (dropped) OpenSelected(t, true);
}

void Key(Tracker* t, int vk) {
  size_t top = t->levels.size() - 1;
  Level& l = t->levels[top];
  Menu* m = MenuOf(l);
  if (!m) {
    t->done = true;
    return;
  }
  bool bar = IsBar(l);
  switch (vk) {
    case VK_UP:
    case VK_DOWN:
      if (bar) {
        OpenSelected(t, true);
      } else {
        Select(t, top, Step(m, l.selected, vk == VK_DOWN ? 1 : -1), false);
      }
      break;
    case VK_LEFT:
    case VK_RIGHT: {
      if (bar) {
        MoveOnBar(t, vk == VK_RIGHT ? 1 : -1);
        break;
      }
      const MenuItem* item = SelectedItem(l);
      if (vk == VK_RIGHT && item && (item->flags & MF_POPUP) && !(item->flags & (MF_GRAYED | MF_DISABLED))) {
        OpenSelected(t, true);
      } else if (vk == VK_LEFT && top > (t->barWindow ? 1u : 0u)) {
        CloseAbove(t, top);
      } else if (t->barWindow) {
        MoveOnBar(t, vk == VK_RIGHT ? 1 : -1);
      }
      break;
    }
    case VK_RETURN: Activate(t, l.selected, false); break;
    case VK_ESCAPE:
      if (top == 0) {
        t->done = true;
      } else {
        CloseAbove(t, top);
      }
      break;
    case VK_MENU:
    case VK_F10: t->done = true; break;
    default: break;
  }
}

// Asks the owner what a character no mnemonic matches should do: -2 to
// ignore it (with a beep), -1 to close the menu, or an item position.
int AskMenuChar(Tracker* t, HMENU menu, bool popup, int c) {
  LRESULT r = Send(t->owner, WM_MENUCHAR, static_cast<WPARAM>(c),
                   MAKELONG(popup ? MF_POPUP : 0, HANDLE_VALUE(menu)));
  switch (HIWORD(r)) {
    case MNC_CLOSE: return -1;
    case MNC_EXECUTE: return LOWORD(r);
    default: MessageBeep(0); return -2;
  }
}

void Char(Tracker* t, int c) {
  Level& l = t->levels.back();
  Menu* m = MenuOf(l);
  if (!m) return;
  int key = c < 0x80 ? std::toupper(c) : c;
  for (size_t i = 0; i < m->items.size(); ++i) {
    if (!IsSeparator(m->items[i]) && Mnemonic(m->items[i].text) == key) {
      Activate(t, static_cast<int>(i), false);
      return;
    }
  }
  int answer = AskMenuChar(t, l.menu, !IsBar(l), c);
  if (answer == -1) t->done = true;
  if (answer >= 0 && !t->done && !t->levels.empty()) Activate(t, answer, false);
}

// The level and item under a screen point; false when outside every menu.
bool HitTest(Tracker* t, POINT p, size_t* level, int* index) {
  for (size_t k = t->levels.size(); k-- > 0;) {
    const Level& l = t->levels[k];
    Menu* m = MenuOf(l);
    if (!m) continue;
    RECT r;
    POINT at;
    if (IsBar(l)) {
      r = MenuBarScreenRect(Find(t->barWindow));
      at = POINT{p.x - r.left, p.y - r.top};
    } else {
      r = RECT{l.origin.x, l.origin.y, l.origin.x + l.size.cx, l.origin.y + l.size.cy};
      at = POINT{p.x - l.origin.x, p.y - l.origin.y};
    }
    if (p.x < r.left || p.x >= r.right || p.y < r.top || p.y >= r.bottom) continue;
    *level = k;
    *index = MenuItemAt(m, at);
    return true;
  }
  return false;
}

void Mouse(Tracker* t, const MSG& msg) {
  size_t level = 0;
  int index = -1;
  bool inside = HitTest(t, msg.pt, &level, &index);
  bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
              msg.message == WM_LBUTTONDBLCLK || msg.message == WM_RBUTTONDBLCLK;
  bool up = msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONUP;
  if (!inside) {
    // A press outside every menu cancels; the press itself is eaten.
    if (down) t->done = true;
    return;
  }
  if (index < 0) return;
  Menu* m = MenuOf(t->levels[level]);
  const MenuItem item = m->items[static_cast<size_t>(index)];
  if (IsSeparator(item)) return;
  if (t->levels[level].selected != index || (down && (item.flags & MF_POPUP))) {
    CloseAbove(t, level + 1);
    Select(t, level, index, true);
    if (item.flags & MF_POPUP) OpenSelected(t, false);
  }
  if (up && !(item.flags & MF_POPUP)) Choose(t, item);
}

bool IsMouse(UINT m) { return m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK; }

// Runs the menu loop until a choice or a cancel, then tidies up and posts
// the choice.
void Run(Tracker* t) {
  // Every click reaches the menu, over any window or none.
  SetCapture(t->owner);
  while (!t->done && !t->levels.empty()) {
    if (!IsWindow(t->owner)) break;
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    if (msg.message == WM_QUIT) {
      // The quit belongs to the application's loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
      TranslateMessage(&msg);
      Key(t, static_cast<int>(msg.wParam));
    } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
      Char(t, static_cast<int>(msg.wParam & 0xFF));
    } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
      // Releases belong to the presses the menu took.
    } else if (IsMouse(msg.message)) {
      Mouse(t, msg);
    } else {
      DispatchMessage(&msg);
    }
  }
  if (GetCapture() == t->owner) ReleaseCapture();
  CloseAbove(t, 0);
  active = nullptr;
  if (t->barWindow) {
    if (Window* w = Find(t->barWindow)) PaintMenuBar(w, -1);
  }
  if (IsWindow(t->owner)) {
    Send(t->owner, WM_MENUSELECT, 0, MAKELONG(0xFFFF, 0));
    if (t->chosen) PostMessage(t->owner, WM_COMMAND, t->id, 0);
  }
}

}  // namespace

int TrackedBarItem(const Window* w) {
  if (!active || !w || active->barWindow != w->handle || active->levels.empty()) return -1;
  const Level& bar = active->levels[0];
  return IsBar(bar) ? bar.selected : -1;
}

void MenuKeyCommand(HWND hwnd, int key) {
  Window* w = Find(hwnd);
  if (!w || !MenuBarHeight(w) || active) return;
  HMENU bar = w->menu;
  Tracker t;
  t.owner = hwnd;
  t.barWindow = hwnd;
  // The menus paint from the tracker from the first popup on.
  active = &t;
  Send(hwnd, WM_INITMENU, static_cast<WPARAM>(HANDLE_VALUE(bar)), 0);
  Menu* m = FindMenu(bar);
  if (!m || !IsWindow(hwnd) || m->items.empty()) {
    active = nullptr;
    return;
  }
  Level l;
  l.menu = bar;
  t.levels.push_back(l);
  if (key) {
    int want = key < 0x80 ? std::toupper(key) : key;
    int found = -1;
    for (size_t i = 0; i < m->items.size() && found < 0; ++i) {
      if (Mnemonic(m->items[i].text) == want) found = static_cast<int>(i);
    }
    if (found < 0) found = AskMenuChar(&t, bar, false, key & 0xFF);
    m = FindMenu(bar);
    if (!m || !IsWindow(hwnd) || found < 0 || static_cast<size_t>(found) >= m->items.size()) {
      active = nullptr;
      return;
    }
    Select(&t, 0, found, false);
    const MenuItem item = m->items[static_cast<size_t>(found)];
    if (item.flags & MF_POPUP) {
      OpenSelected(&t, true);
    } else {
      Choose(&t, item);
    }
  } else {
    Select(&t, 0, Step(m, -1, 1), false);
  }
  Run(&t);
}

void MenuMouseCommand(HWND hwnd, int x, int y) {
  Window* w = Find(hwnd);
  if (!w || !MenuBarHeight(w) || active) return;
  HMENU bar = w->menu;
  Tracker t;
  t.owner = hwnd;
  t.barWindow = hwnd;
  active = &t;
  Send(hwnd, WM_INITMENU, static_cast<WPARAM>(HANDLE_VALUE(bar)), 0);
  Menu* m = FindMenu(bar);
  w = Find(hwnd);
  if (!m || !w) {
    active = nullptr;
    return;
  }
  Level l;
  l.menu = bar;
  t.levels.push_back(l);
  RECT strip = MenuBarScreenRect(w);
  LayoutMenuBar(m, strip.right - strip.left);
  int found = MenuItemAt(m, POINT{x - strip.left, y - strip.top});
  if (found >= 0 && !IsSeparator(m->items[static_cast<size_t>(found)])) {
    Select(&t, 0, found, true);
    // A plain command on the bar is chosen when the button comes up.
    if (m->items[static_cast<size_t>(found)].flags & MF_POPUP) OpenSelected(&t, false);
  }
  Run(&t);
}

}  // namespace user

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
  if (!user::FindMenu(menu) || !IsWindow(owner) || user::active) return FALSE;
  user::Tracker t;
  t.owner = owner;
  user::active = &t;
  user::Send(owner, WM_INITMENU, static_cast<WPARAM>(HANDLE_VALUE(menu)), 0);
  if (user::FindMenu(menu) && IsWindow(owner)) user::OpenPopup(&t, menu, 0, x, y, flags);
  if (t.levels.empty()) {
    user::active = nullptr;
    return FALSE;
  }
  user::Run(&t);
  return TRUE;
}
