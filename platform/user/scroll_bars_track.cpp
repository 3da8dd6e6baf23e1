// Scroll bars: a press held on an arrow, a page area or the thumb, tracked
// in a loop of its own until the button comes up, as the system does.
#include "user/scroll_bars.h"

namespace user {
namespace sb {
namespace {

constexpr UINT kRepeatTimer = 0xFFF1;  // the tracking loop's own timer id
constexpr UINT kFirstDelay = 400;       // ms before a held step repeats
constexpr UINT kRepeatDelay = 50;       // ms between repeats

UINT CodeFor(Part part) {
  switch (part) {
    case Part::ArrowLow: return SB_LINEUP;
    case Part::ArrowHigh: return SB_LINEDOWN;
    case Part::PageLow: return SB_PAGEUP;
    case Part::PageHigh: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

// The bar's rectangle with the screen point made relative to the bar.
RECT Local(const Target& t) {
  return RECT{0, 0, t.screen.right - t.screen.left, t.screen.bottom - t.screen.top};
}
POINT ToLocal(const Target& t, POINT screen) { return POINT{screen.x - t.screen.left, screen.y - t.screen.top}; }

void Notify(const Target& t, UINT code, int pos) {
  if (!IsWindow(t.notify)) return;
  SendMessage(t.notify, t.vertical ? WM_VSCROLL : WM_HSCROLL, code,
              MAKELONG(static_cast<WORD>(pos), static_cast<WORD>(HANDLE_VALUE(t.control))));
}

// True when a step on `part` may be sent: its arrow is enabled, and a page
// step still has the thumb on the way towards the held point.
bool StepApplies(const Target& t, Part part, POINT local) {
  State s = t.read(t.owner, t.vertical);
  if (s.max <= s.min) return false;
  if (part == Part::ArrowLow || part == Part::PageLow) {
    if (s.disabled & ESB_DISABLE_LTUP) return false;
  } else if (s.disabled & ESB_DISABLE_RTDN) {
    return false;
  }
  Geometry g = Layout(Local(t), t.vertical, s, s.pos);
  return HitPart(g, t.vertical, local) == part;
}

}  // namespace

void Track(const Target& t, POINT at) {
  if (!t.read || !t.paint) return;
  State s = t.read(t.owner, t.vertical);
  RECT local = Local(t);
  POINT p = ToLocal(t, at);
  Geometry g = Layout(local, t.vertical, s, s.pos);
  Part part = HitPart(g, t.vertical, p);
  if (part == Part::None) return;
  int grab = 0;        // where in the thumb it was taken
  int dragPos = s.pos;  // the dragged thumb's position
  if (part == Part::Thumb) {
    grab = t.vertical ? p.y - g.thumb.top : p.x - g.thumb.left;
  } else if (!StepApplies(t, part, p)) {
    return;
  }
  SetCapture(t.capture);
  t.paint(t.owner, t.vertical, s.pos, part);
  if (part != Part::Thumb) {
    Notify(t, CodeFor(part), 0);
    SetTimer(t.capture, kRepeatTimer, kFirstDelay, nullptr);
  }
  bool held = true;
  while (held && IsWindow(t.capture) && GetCapture() == t.capture) {
    MSG msg;
    if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      WaitMessage();
      continue;
    }
    switch (msg.message) {
      case WM_QUIT: PostQuitMessage(static_cast<int>(msg.wParam)); held = false; break;
      // Input read before the capture began may still come as non-client
      // messages, whose points are on the screen already.
      case WM_LBUTTONUP:
      case WM_NCLBUTTONUP: held = false; break;
      case WM_MOUSEMOVE:
      case WM_NCMOUSEMOVE: {
        POINT m{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (msg.message == WM_MOUSEMOVE) ClientToScreen(msg.hwnd, &m);
        p = ToLocal(t, m);
        if (part == Part::Thumb) {
          State now = t.read(t.owner, t.vertical);
          int edge = (t.vertical ? p.y : p.x) - grab;
          int pos = PosFromEdge(local, t.vertical, now, edge);
          if (pos != dragPos) {
            dragPos = pos;
            t.paint(t.owner, t.vertical, dragPos, part);
            Notify(t, SB_THUMBTRACK, dragPos);
          }
        }
        break;
      }
      case WM_TIMER:
        if (msg.hwnd == t.capture && msg.wParam == kRepeatTimer) {
          if (StepApplies(t, part, p)) Notify(t, CodeFor(part), 0);
          if (IsWindow(t.capture)) SetTimer(t.capture, kRepeatTimer, kRepeatDelay, nullptr);
        } else {
          DispatchMessage(&msg);
        }
        break;
      case WM_KEYDOWN:
      case WM_KEYUP:
      case WM_CHAR:
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_NCLBUTTONDOWN:
      case WM_NCLBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONUP:
        break;  // the press owns the mouse and the keyboard until it ends
      default: DispatchMessage(&msg); break;
    }
  }
  if (IsWindow(t.capture)) KillTimer(t.capture, kRepeatTimer);
  if (GetCapture() == t.capture) ReleaseCapture();
  if (part == Part::Thumb) Notify(t, SB_THUMBPOSITION, dragPos);
  Notify(t, SB_ENDSCROLL, 0);
  if (IsWindow(t.owner)) {
    State now = t.read(t.owner, t.vertical);
    t.paint(t.owner, t.vertical, now.pos, Part::None);
  }
}

}  // namespace sb
}  // namespace user
