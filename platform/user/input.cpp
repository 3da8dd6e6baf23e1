// Keyboard and mouse input: host events become key and mouse messages in
// the queue; the key state GetKeyState reports follows the messages as they
// are retrieved; TranslateMessage's characters for the Japanese keyboard.
#include "display/display.h"
#include "user/queue.h"
#include "shell/drop_block.h"
#include "user/user_internal.h"
#include "win16/kernel.h"

#include <cstring>

namespace user {

HWND ActivateBy(HWND top, WORD how);
void SetCursorPosition(int x, int y);

namespace {

BYTE syncState[256];   // as of the last key message retrieved
BYTE asyncState[256];  // as the host reported it
// The characters the host's keyboard layout typed with a key, plain and
// shifted, as its presses told; 0 where none was told. The virtual keys are
// the Japanese keyboard's by position, so on another layout the same key
// types another character (Shift+; is ":" on a US keyboard, "+" on a
// Japanese one) and the host's own is the one the user sees on the key.
char hostChars[256][2];

constexpr BYTE kDown = 0x80;
constexpr BYTE kToggled = 0x01;

struct LastClick {
  HWND hwnd = nullptr;
  UINT button = 0;
  DWORD time = 0;
  POINT at{0, 0};
};
LastClick lastClick;

void Press(BYTE* table, int vk, bool down) {
  if (down) {
    if (!(table[vk] & kDown)) table[vk] ^= kToggled;
    table[vk] |= kDown;
  } else {
    table[vk] &= static_cast<BYTE>(~kDown);
  }
}

bool AsyncDown(int vk) { return (asyncState[vk] & kDown) != 0; }

void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MSG msg{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
  GetCursorPos(&msg.pt);
  Enqueue(msg);
}

HWND KeyTarget(bool* noFocus) {
  HWND f = GetFocus();
  *noFocus = f == nullptr;
  return f ? f : GetActiveWindow();
}

void Key(const display::Event& e) {
  int vk = e.vk & 0xFF;
  bool previous = AsyncDown(vk);
  Press(asyncState, vk, e.down);
  if (e.down && e.hostChar) hostChars[vk][AsyncDown(VK_SHIFT) ? 1 : 0] = e.hostChar;
  bool alt = AsyncDown(VK_MENU);
  // Alt held and F10 are system keys; so are keys that reach the active
  // window for want of a focus window, which is settled when they are taken.
  bool sys = (alt && !AsyncDown(VK_CONTROL)) || vk == VK_F10 || vk == VK_MENU;
  UINT message = e.down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  DWORD lp = static_cast<DWORD>(e.down ? (e.repeat & 0xFFFF) : 1);
  if (alt) lp |= 1u << 29;
  if (previous || !e.down) lp |= 1u << 30;
  if (!e.down) lp |= 1u << 31;
  Post(kFocusTarget, message, static_cast<WPARAM>(vk), static_cast<LPARAM>(static_cast<LONG>(lp)));
}

void Chars(const display::Event& e) {
  for (char c : e.bytes) Post(kFocusTarget, WM_CHAR, static_cast<BYTE>(c), 1);
}

WPARAM KeyFlags() {
  WPARAM k = 0;
  if (AsyncDown(VK_LBUTTON)) k |= MK_LBUTTON;
  if (AsyncDown(VK_RBUTTON)) k |= MK_RBUTTON;
  if (AsyncDown(VK_MBUTTON)) k |= MK_MBUTTON;
  if (AsyncDown(VK_SHIFT)) k |= MK_SHIFT;
  if (AsyncDown(VK_CONTROL)) k |= MK_CONTROL;
  return k;
}

bool Holds(const Window* w, int x, int y) {
  return x >= w->window.left && x < w->window.right && y >= w->window.top && y < w->window.bottom;
}

// The window under screen point (x, y) below child `hwnd`: the deepest
// visible, enabled window in a later sibling holding the point, else the
// parent (null for a top-level window).
HWND WindowBelow(HWND hwnd, int x, int y) {
  Window* w = Find(hwnd);
  if (!w || !w->parent || w->parent == Desktop()) return nullptr;
  Window* parent = w->parent;
  auto usable = [](const Window* c) { return (c->style & WS_VISIBLE) && !(c->style & WS_DISABLED); };
  POINT o = ClientScreenOrigin(parent);
  auto& siblings = parent->children;
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i] != w) continue;
    for (size_t j = i + 1; j < siblings.size(); ++j) {
      Window* found = siblings[j];
      if (!usable(found) || !Holds(found, x - o.x, y - o.y)) continue;
      for (bool deeper = true; deeper;) {
        deeper = false;
        POINT co = ClientScreenOrigin(found);
        for (Window* c : found->children) {
          if (usable(c) && Holds(c, x - co.x, y - co.y)) {
            found = c;
            deeper = true;
            break;
          }
        }
      }
      return found->handle;
    }
    break;
  }
  return parent->handle;
}

void Mouse(const display::Event& e) {
  POINT at;
  GetCursorPos(&at);
  if (e.button && (at.x != e.x || at.y != e.y)) {
    // A button pressed somewhere new: the pointer moved there first.
    display::Event move = e;
    move.button = 0;
    Mouse(move);
  }
  SetCursorPosition(e.x, e.y);
  static const int buttonKeys[] = {0, VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};
  static const UINT downs[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
  int button = e.button >= 0 && e.button <= 3 ? e.button : 0;
  if (button) Press(asyncState, buttonKeys[button], e.down);
  UINT message = downs[button];
  if (button && !e.down) message += 1;  // the button-up message follows the down one

  HWND capture = GetCapture();
  HWND target = capture ? capture : LocalWindowFromPoint(POINT{e.x, e.y});
  if (!target) return;
  if (!capture) {
    Window* tw = Find(target);
    bool disabled = false;
    for (Window* x = tw; x && x->parent; x = x->parent) disabled = disabled || (x->style & WS_DISABLED);
    if (disabled) {
      // A window disabled under a modal dialog takes no mouse input; a click
      // on it beeps and brings the dialog forward.
      if (button && e.down) {
        MessageBeep(0);
        Window* top = TopLevelOf(tw);
        for (Window* t : Desktop()->children) {
          if (t->owner == top && Visible(t) && !(t->style & WS_DISABLED)) {
            ActivateBy(t->handle, WA_CLICKACTIVE);
            break;
          }
        }
      }
      return;
    }
  }
  LRESULT hit = HTCLIENT;
  if (!capture) {
    hit = Send(target, WM_NCHITTEST, 0, PackPoint(e.x, e.y));
    // A window answering HTTRANSPARENT (a group box, a label) lets the
    // mouse through to the window below it.
    while (hit == HTTRANSPARENT) {
      HWND below = WindowBelow(target, e.x, e.y);
      if (!below) break;
      target = below;
      hit = Send(target, WM_NCHITTEST, 0, PackPoint(e.x, e.y));
    }
    if (hit == HTNOWHERE || hit == HTERROR || hit == HTTRANSPARENT) return;
  }
  if (button && e.down) {
    Window* w = Find(target);
    Window* top = w ? TopLevelOf(w) : nullptr;
    if (top && top->handle != GetActiveWindow()) {
      LRESULT how = Send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top->handle), MAKELONG(static_cast<WORD>(hit), message));
      if (how == MA_ACTIVATE || how == MA_ACTIVATEANDEAT) ActivateBy(top->handle, WA_CLICKACTIVE);
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return;
      if (!Find(target)) return;
    }
  }
  if (!capture) {
    // The cursor shape is asked for with every mouse message, except while
    // captured, so a cursor set for a capture stays.
    Send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELONG(static_cast<WORD>(hit), message));
    if (!Find(target)) return;
  }
  if (button && e.down) {
    Window* w = Find(target);
    DWORD now = GetTickCount();
    int cx = GetSystemMetrics(SM_CXDOUBLECLK), cy = GetSystemMetrics(SM_CYDOUBLECLK);
    bool dbl = w && w->cls && (w->cls->style & CS_DBLCLKS) && lastClick.hwnd == target && lastClick.button == message &&
               now - lastClick.time <= GetDoubleClickTime() && e.x - lastClick.at.x <= cx && lastClick.at.x - e.x <= cx &&
               e.y - lastClick.at.y <= cy && lastClick.at.y - e.y <= cy;
    if (dbl) {
      message += 2;  // WM_xBUTTONDBLCLK
      lastClick = LastClick{};
    } else {
      lastClick = LastClick{target, message, now, POINT{e.x, e.y}};
    }
  }
  if (hit == HTCLIENT) {
    POINT p{e.x, e.y};
    ScreenToClient(target, &p);
    Post(target, message, KeyFlags(), PackPoint(p.x, p.y));
  } else {
    Post(target, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), PackPoint(e.x, e.y));
  }
}

}  // namespace

bool SettleKeyTarget(MSG* msg) {
  if (msg->hwnd != kFocusTarget) return true;
  bool noFocus = false;
  HWND target = KeyTarget(&noFocus);
  if (!target) return false;
  msg->hwnd = target;
  if (noFocus && msg->message == WM_KEYDOWN) msg->message = WM_SYSKEYDOWN;
  if (noFocus && msg->message == WM_KEYUP) msg->message = WM_SYSKEYUP;
  return true;
}

void PumpInput() {
  display::Event e;
  while (display::Current().NextEvent(&e)) {
    switch (e.kind) {
      case display::Event::Kind::Key: Key(e); break;
      case display::Event::Kind::Chars: Chars(e); break;
      case display::Event::Kind::Mouse: Mouse(e); break;
      case display::Event::Kind::Drop:
        shell::DeliverHostDrop(e.files, POINT{e.x, e.y}, MAKE_HANDLE(HWND, e.window));
        break;
    }
  }
}

void NoteRetrieved(const MSG& msg) {
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: Press(syncState, static_cast<int>(msg.wParam & 0xFF), true); break;
    case WM_KEYUP:
    case WM_SYSKEYUP: Press(syncState, static_cast<int>(msg.wParam & 0xFF), false); break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: Press(syncState, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: Press(syncState, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: Press(syncState, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: Press(syncState, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: Press(syncState, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: Press(syncState, VK_MBUTTON, false); break;
    default: break;
  }
}

int CharForKey(const MSG& msg) {
  int vk = static_cast<int>(msg.wParam & 0xFF);
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool caps = (GetKeyState(VK_CAPITAL) & 1) != 0;
  switch (vk) {
    case VK_BACK: return ctrl ? 0x7F : 8;
    case VK_TAB: return ctrl ? 0 : 9;
    case VK_RETURN: return ctrl ? 10 : 13;
    case VK_ESCAPE: return 27;
    case VK_SPACE: return ' ';
    default: break;
  }
  if (vk >= 'A' && vk <= 'Z') {
    if (ctrl) return vk - 'A' + 1;
    return (shift != caps) ? vk : vk - 'A' + 'a';
  }
  if (ctrl) {
    if (vk == VK_OEM_4) return 27;  // Ctrl+[
    if (vk == VK_OEM_5) return 28;  // Ctrl+yen
    if (vk == VK_OEM_6) return 29;  // Ctrl+]
    return 0;
  }
  if (char told = hostChars[vk][shift ? 1 : 0]) return static_cast<BYTE>(told);
  if (vk >= '0' && vk <= '9') {
    // The shifted digits of the Japanese keyboard; Shift+0 types nothing.
    static const char shifted[] = "\0!\"#$%&'()";
    return shift ? static_cast<BYTE>(shifted[vk - '0']) : vk;
  }
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return '0' + vk - VK_NUMPAD0;
  struct Pair {
    int vk;
    char plain, shifted;
  };
  static const Pair pairs[] = {
      {VK_MULTIPLY, '*', '*'}, {VK_ADD, '+', '+'},       {VK_SUBTRACT, '-', '-'}, {VK_DECIMAL, '.', '.'},
      {VK_DIVIDE, '/', '/'},   {VK_OEM_1, ':', '*'},     {VK_OEM_PLUS, ';', '+'}, {VK_OEM_COMMA, ',', '<'},
      {VK_OEM_MINUS, '-', '='}, {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'},    {VK_OEM_3, '@', '`'},
      {VK_OEM_4, '[', '{'},    {VK_OEM_5, '\\', '|'},    {VK_OEM_6, ']', '}'},    {VK_OEM_7, '^', '~'},
      {VK_OEM_102, '\\', '_'},
  };
  for (const Pair& p : pairs) {
    if (p.vk == vk) return static_cast<BYTE>(shift ? p.shifted : p.plain);
  }
  return 0;
}

void ResetInput() {
  std::memset(syncState, 0, sizeof syncState);
  std::memset(asyncState, 0, sizeof asyncState);
  std::memset(hostChars, 0, sizeof hostChars);
  lastClick = LastClick{};
}

}  // namespace user

int GetKeyState(int vk) {
  BYTE s = user::syncState[vk & 0xFF];
  return static_cast<short>(((s & user::kDown) ? 0xFF80 : 0) | (s & user::kToggled));
}

int GetAsyncKeyState(int vk) {
  BYTE s = user::asyncState[vk & 0xFF];
  return static_cast<short>((s & user::kDown) ? 0x8000 : 0);
}
