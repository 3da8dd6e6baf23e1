// The caret: one per system, owned by a window, hidden while that window
// paints. Drawn as an inverted block in the owner's framebuffer.
#include "gdi/window_dc.h"
#include "user/user_internal.h"
#include "win16/gdi.h"

namespace user {
namespace {

struct Caret {
  HWND owner = nullptr;
  int width = 0, height = 0;
  POINT pos{0, 0};
  int hideCount = 1;  // shown while 0
  bool drawn = false;  // the block is inverted on the screen now
};

Caret caret;
UINT blinkTime = 530;

// Inverts the caret block (drawing it or taking it away again).
void Toggle() {
  if (!caret.owner) return;
  HDC hdc = GetDC(caret.owner);
  if (!hdc) return;
  RECT r{caret.pos.x, caret.pos.y, caret.pos.x + caret.width, caret.pos.y + caret.height};
  InvertRect(hdc, &r);
  ReleaseDC(caret.owner, hdc);
  caret.drawn = !caret.drawn;
}

}  // namespace

void CaretPaintBegin(Window* w) {
  if (caret.owner == w->handle && caret.drawn) Toggle();
}

void CaretPaintEnd(Window* w) {
  if (caret.owner == w->handle && caret.hideCount == 0 && !caret.drawn) Toggle();
}

void ResetCaret() { caret = Caret{}; }

void CaretWindowGone(HWND hwnd) {
  // The caret goes with its window; its pixels went with the framebuffer.
  if (caret.owner == hwnd) caret = Caret{};
}

}  // namespace user

BOOL CreateCaret(HWND hwnd, HBITMAP, int width, int height) {
  if (!user::Find(hwnd)) return FALSE;
  DestroyCaret();
  user::caret.owner = hwnd;
  user::caret.width = width > 0 ? width : GetSystemMetrics(SM_CXBORDER);
  user::caret.height = height > 0 ? height : GetSystemMetrics(SM_CYBORDER);
  user::caret.hideCount = 1;
  user::caret.pos = POINT{0, 0};
  return TRUE;
}

BOOL DestroyCaret() {
  if (!user::caret.owner) return FALSE;
  if (user::caret.drawn && user::Find(user::caret.owner)) user::Toggle();
  user::caret = user::Caret{};
  return TRUE;
}

BOOL SetCaretPos(int x, int y) {
  if (!user::caret.owner) return FALSE;
  bool drawn = user::caret.drawn;
  if (drawn) user::Toggle();
  user::caret.pos = POINT{x, y};
  if (drawn) user::Toggle();
  return TRUE;
}

void GetCaretPos(POINT* point) {
  if (point) *point = user::caret.pos;
}

BOOL ShowCaret(HWND hwnd) {
  if (!user::caret.owner || (hwnd && hwnd != user::caret.owner)) return FALSE;
  if (user::caret.hideCount > 0 && --user::caret.hideCount == 0 && !user::caret.drawn) user::Toggle();
  return TRUE;
}

BOOL HideCaret(HWND hwnd) {
  if (!user::caret.owner || (hwnd && hwnd != user::caret.owner)) return FALSE;
  if (user::caret.hideCount++ == 0 && user::caret.drawn) user::Toggle();
  return TRUE;
}

UINT GetCaretBlinkTime() { return user::blinkTime; }

void SetCaretBlinkTime(UINT ms) { user::blinkTime = ms ? ms : 1; }
