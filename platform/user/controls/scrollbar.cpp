// The "SCROLLBAR" control: a horizontal or vertical bar (SBS_HORZ,
// SBS_VERT) that tells its parent of presses with WM_HSCROLL/WM_VSCROLL,
// lParam = MAKELONG(position, control), and answers the arrow keys.
#include "user/controls/controls_internal.h"
#include "user/scroll_bars.h"
#include "user/user_internal.h"

#include <map>

namespace user {
namespace {

// One control's state.
struct ScrollBar {
  sb::State state;        // range, position, disabled arrows
  bool vertical = false;  // SBS_VERT
};

// The map is made on first use and never deleted, so it is still there whenever a window goes away
// at exit. An entry lives from WM_NCCREATE to WM_NCDESTROY, and a std::map entry keeps its
// address, so a pointer from Of holds until that window's own entry is erased.
std::map<HWND, ScrollBar>& Bars() {
  static auto* bars = new std::map<HWND, ScrollBar>;
  return *bars;
}

ScrollBar* Of(HWND hwnd) {
  auto it = Bars().find(hwnd);
  return it == Bars().end() ? nullptr : &it->second;
}

RECT Whole(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r;
}

// The position is an argument, not read from the state, so that a caller can draw the thumb
// somewhere other than state.pos.
void Paint(HWND hwnd, HDC dc, int pos, sb::Part pressed) {
  ScrollBar* b = Of(hwnd);
  if (!b) return;
  sb::Draw(dc, Whole(hwnd), b->vertical, b->state, pos, pressed, IsWindowEnabled(hwnd));
}

// Serves as the paint hook of sb::Target. The unnamed flag is ignored, since the control knows its
// own axis.
void PaintNow(HWND hwnd, bool, int pos, sb::Part pressed) {
  HDC dc = GetDC(hwnd);
  if (!dc) return;
  Paint(hwnd, dc, pos, pressed);
  ReleaseDC(hwnd, dc);
}

// The read hook of sb::Target looks the window up on each call, so a control destroyed in the
// meantime gives a default state instead of a dangling pointer.
sb::State Read(HWND hwnd, bool) {
  ScrollBar* b = Of(hwnd);
  return b ? b->state : sb::State{};
}

// Both halves of lParam are cut to 16 bits: a position of -1 reaches the parent as 0xFFFF. A
// control without a parent tells nobody.
void Notify(HWND hwnd, const ScrollBar& b, UINT code, int pos) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  SendMessage(parent, b.vertical ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(HANDLE_VALUE(hwnd))));
}

// Only asks the parent to scroll; the control's own position is left as it was.
void Key(HWND hwnd, int vk) {
  ScrollBar* b = Of(hwnd);
  if (!b) return;
  UINT code;
  switch (vk) {
    case VK_UP: case VK_LEFT: code = SB_LINEUP; break;
    case VK_DOWN: case VK_RIGHT: code = SB_LINEDOWN; break;
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_HOME: code = SB_TOP; break;
    case VK_END: code = SB_BOTTOM; break;
    default: return;
  }
  // The arrows of one direction answer along either axis, as the system's do.
  Notify(hwnd, *b, code, 0);
  // The parent may have destroyed the control while it handled the first message, so the state is
  // looked up again before the closing one.
  if ((b = Of(hwnd))) Notify(hwnd, *b, SB_ENDSCROLL, 0);
}

LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      ScrollBar b;
      b.vertical = cs && (cs->style & SBS_VERT);
      Bars()[hwnd] = b;
      return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_NCDESTROY: Bars().erase(hwnd); return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (ScrollBar* b = Of(hwnd)) Paint(hwnd, dc, b->state.pos, sb::Part::None);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick presses arrives as a double click; it
    // must scroll like the first or it would be lost.
    case WM_LBUTTONDBLCLK: {
      ScrollBar* b = Of(hwnd);
      if (!b) return 0;
      POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ClientToScreen(hwnd, &p);
      RECT r = Whole(hwnd);
      POINT o{0, 0};
      ClientToScreen(hwnd, &o);
      sb::Target t;
      t.capture = t.owner = t.control = hwnd;
      t.notify = GetParent(hwnd);
      t.vertical = b->vertical;
      // Tracking works in screen coordinates: a client area of 16 by 100 whose corner is at (200,
      // 50) becomes {200, 50, 216, 150}.
      t.screen = RECT{r.left + o.x, r.top + o.y, r.right + o.x, r.bottom + o.y};
      t.read = Read;
      t.paint = PaintNow;
      sb::Track(t, p);
      return 0;
    }
    case WM_KEYDOWN: Key(hwnd, static_cast<int>(wParam)); return 0;
    // Keeps a dialog from taking the arrow keys to move the focus, so they reach Key.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

// Gives the live state, not a copy, or null when the window is not a scroll bar. Changing it draws
// nothing; RedrawScrollControl does that.
sb::State* ScrollControlState(HWND hwnd) {
  ScrollBar* b = Of(hwnd);
  return b ? &b->state : nullptr;
}

void RedrawScrollControl(HWND hwnd) {
  ScrollBar* b = Of(hwnd);
  if (b && IsWindowVisible(hwnd)) PaintNow(hwnd, b->vertical, b->state.pos, sb::Part::None);
}

bool RegisterScrollBarClass() {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = Proc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "SCROLLBAR";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
