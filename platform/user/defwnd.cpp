// DefWindowProc: the default answer to every message a window leaves alone.
#include "display/display.h"
#include "user/menu_internal.h"
#include "user/scroll_bars.h"
#include "user/user_internal.h"
#include "win16/gdi.h"
#include "win16/text.h"

#include <cstring>

namespace user {
namespace {

// Alt went down and nothing else has been pressed since: its release enters
// the menu.
bool altAlone = false;

// The heaviest frame wins. WS_CAPTION holds both the border and dialog-frame bits, so a captioned
// window without WS_THICKFRAME gets the dialog width. CalcClient and PaintFrame both measure with
// this and must keep agreeing.
int FrameWidth(DWORD style, DWORD exStyle) {
  if (style & WS_THICKFRAME) return GetSystemMetrics(SM_CXFRAME);
  if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) return GetSystemMetrics(SM_CXDLGFRAME);
  if (style & WS_BORDER) return GetSystemMetrics(SM_CXBORDER);
  return 0;
}

// Takes screen coordinates and tries the areas in order, the first match winning; right and bottom
// edges are exclusive. What no test claims is HTBORDER, including the corner where two scroll bars
// meet.
LRESULT HitTest(Window* w, int sx, int sy) {
  POINT wo = WindowScreenOrigin(w);
  RECT win{wo.x, wo.y, wo.x + (w->window.right - w->window.left), wo.y + (w->window.bottom - w->window.top)};
  if (sx < win.left || sx >= win.right || sy < win.top || sy >= win.bottom) return HTNOWHERE;
  // CalcClient gives a minimized window its whole area as client, so this must come before the
  // client test for a press to count as one on the caption.
  if (w->style & WS_MINIMIZE) return HTCAPTION;
  POINT co = ClientScreenOrigin(w);
  int cw = w->client.right - w->client.left, ch = w->client.bottom - w->client.top;
  if (sx >= co.x && sx < co.x + cw && sy >= co.y && sy < co.y + ch) return HTCLIENT;
  if ((w->style & WS_VSCROLL) && sx >= co.x + cw && sy >= co.y && sy < co.y + ch) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && sy >= co.y + ch && sx >= co.x && sx < co.x + cw) return HTHSCROLL;
  RECT bar = MenuBarScreenRect(w);
  if (sx >= bar.left && sx < bar.right && sy >= bar.top && sy < bar.bottom) return HTMENU;
  // The menu bar also lies above the client area and would pass this test, so it has to be tried
  // before.
  if ((w->style & WS_CAPTION) == WS_CAPTION && sy < co.y && sx >= co.x && sx < co.x + cw) return HTCAPTION;
  return HTBORDER;
}

// Draws a child's frame and the ground of its scroll bars (the bars
// themselves are drawn over it by the scroll-bar code).
void PaintFrame(HWND hwnd, Window* w) {
  if (IsTopLevel(w)) return;
  HDC dc = GetWindowDC(hwnd);
  if (!dc) return;
  int width = w->window.right - w->window.left, height = w->window.bottom - w->window.top;
  RECT all{0, 0, width, height};
  int frame = FrameWidth(w->style, w->exStyle);
  if (frame > 0) {
    HBRUSH edge = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_ACTIVEBORDER));
    // Only the bands around the client area: the client is the window's own.
    RECT bands[] = {{0, 0, width, frame}, {0, height - frame, width, height}, {0, 0, frame, height},
                    {width - frame, 0, width, height}};
    for (const RECT& b : bands) FillRect(dc, &b, face);
    FrameRect(dc, &all, edge);
    DeleteObject(edge);
    DeleteObject(face);
  }
  RECT c = w->client;
  // Window and client rectangles share one origin, while a window DC starts at the window's
  // corner. With window.left 100 and client.right 180, the vertical bar starts at x 80.
  int dx = -w->window.left, dy = -w->window.top;
  HBRUSH bar = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  if (w->style & WS_VSCROLL) {
    RECT r{c.right + dx, c.top + dy, width - frame, height - frame};
    FillRect(dc, &r, bar);
  }
  if (w->style & WS_HSCROLL) {
    RECT r{c.left + dx, c.bottom + dy, width - frame, height - frame};
    FillRect(dc, &r, bar);
  }
  DeleteObject(bar);
  ReleaseDC(hwnd, dc);
}

// Posted rather than sent, so the command runs after the key message has been handled. The key may
// reach a child control, but the command is for its top-level window.
void PostToTop(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = Find(hwnd);
  Window* top = w ? TopLevelOf(w) : nullptr;
  if (top) PostMessage(top->handle, message, wParam, lParam);
}

// The low four bits of a system command are reserved for the system, so they are masked off before
// comparing.
LRESULT SysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if ((wParam & 0xFFF0) == SC_MOUSEMENU) {
    MenuMouseCommand(hwnd, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    return 0;
  }
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: Send(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    // The low byte is the mnemonic typed with Alt; it is 0 when Alt alone or F10 asked for the
    // menu.
    case SC_KEYMENU: MenuKeyCommand(hwnd, static_cast<int>(lParam & 0xFF)); break;
    default: break;  // the rest wait for the task list
  }
  return 0;
}

}  // namespace

// WM_NCCALCSIZE passes one rectangle as both `window` and `client`, so `window` must not be read
// after the first copy. Every later step works on `client` alone.
void CalcClient(const Window* w, const RECT& window, RECT* client) {
  *client = window;
  if (w->style & WS_MINIMIZE) return;
  int frame = FrameWidth(w->style, w->exStyle);
  client->left += frame;
  client->right -= frame;
  client->top += frame;
  client->bottom -= frame;
  // The caption takes one border line less than its metric. With a frame of 4, a caption of 20 and
  // a border of 1, the client starts 4 + 19 = 23 down, before the menu bar.
  if ((w->style & WS_CAPTION) == WS_CAPTION) client->top += GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER);
  client->top += MenuBarHeight(w);
  // In a framed window the bar overlaps the frame by one border line; unframed, it takes its full
  // width. With a bar of 16 and border and frame of 1, a window 100 wide has its client from 1 to
  // 84.
  if (w->style & WS_VSCROLL) client->right -= GetSystemMetrics(SM_CXVSCROLL) - (frame ? GetSystemMetrics(SM_CXBORDER) : 0);
  if (w->style & WS_HSCROLL) client->bottom -= GetSystemMetrics(SM_CYHSCROLL) - (frame ? GetSystemMetrics(SM_CYBORDER) : 0);
  // A window too small for its parts ends with an empty client area rather than a negative size.
  if (client->right < client->left) client->right = client->left;
  if (client->bottom < client->top) client->bottom = client->top;
}

void ResetDefWindow() { altAlone = false; }

}  // namespace user

using user::Window;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* w = user::Find(hwnd);
  if (!w) return 0;
  switch (message) {
    case WM_NCCREATE: {
      // A new window's bars start from the defaults, whatever had its handle before.
      user::ForgetWindowScrollBars(hwnd);
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      // Stored ahead of WM_CREATE, where the static control already reads it as its icon name. A
      // name that is really a resource number is no string and must not be copied.
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) w->text = cs->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      RECT* r = reinterpret_cast<RECT*>(lParam);
      // With wParam TRUE the parameter block begins with the proposed window rectangle, so both
      // forms are read and answered in place.
      if (r) user::CalcClient(w, *r, r);
      return 0;
    }
    case WM_NCHITTEST: return user::HitTest(w, static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
    case WM_NCACTIVATE:
      // The frame is redrawn as the window turns active; so is its menu bar.
      user::PaintMenuBar(w, -1);
      return TRUE;
    case WM_WINDOWPOSCHANGING:
      if (lParam) user::DefaultPosChanging(hwnd, reinterpret_cast<WINDOWPOS*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED:
      if (lParam) user::DefaultPosChanged(hwnd, reinterpret_cast<const WINDOWPOS*>(lParam));
      return 0;
    case WM_MOVE:
    case WM_SIZE:
      // The menu bar follows its window.
      user::PaintMenuBar(w, -1);
      return 0;
    case WM_NCPAINT:
      user::PaintFrame(hwnd, w);
      user::PaintWindowScrollBars(hwnd);
      return 0;
    case WM_SETTEXT:
      w->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      // A top-level window's text is also its title on the desktop.
      if (w->hasSurface) display::Current().SetTitle(static_cast<unsigned>(HANDLE_VALUE(hwnd)), Cp932ToUtf8(w->text));
      return TRUE;
    case WM_GETTEXT: {
      char* buffer = reinterpret_cast<char*>(lParam);
      if (!buffer || wParam == 0) return 0;
      return static_cast<LRESULT>(Cp932CopyCut(buffer, w->text.c_str(), static_cast<size_t>(wParam)));
    }
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(w->text.size());
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCDESTROY: user::ForgetWindowScrollBars(hwnd); return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN: return TRUE;
    case WM_SYSCOMMAND: return user::SysCommand(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      // A press on the menu bar tracks it with the mouse; one on a scroll bar scrolls.
      if (wParam == HTMENU && message == WM_NCLBUTTONDOWN) user::Send(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, lParam);
      // A second quick press comes as a double-click and must scroll too, while the menu bar
      // answers single presses only.
      if (wParam == HTVSCROLL || wParam == HTHSCROLL) {
        user::TrackWindowScrollBar(hwnd, static_cast<int>(wParam),
                                   POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty pair validates the update region; without it WM_PAINT would keep coming.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = w->cls ? w->cls->background : nullptr;
      if (!brush || !wParam) return 0;
      RECT r{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
      FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !(w->style & WS_MINIMIZE)) SetFocus(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      if ((w->style & WS_CHILD) && w->parent) {
        LRESULT r = user::Send(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    case WM_SETCURSOR: {
      if ((w->style & WS_CHILD) && w->parent && user::Send(w->parent->handle, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // Some hit codes are negative, HTERROR being -2, so the word is read as signed; unsigned it
      // would be 65534 and miss the test below.
      short hit = static_cast<short>(LOWORD(lParam));
      if (hit == HTCLIENT) {
        if (w->cls && w->cls->cursor) {
          SetCursor(w->cls->cursor);
          return TRUE;
        }
        return FALSE;
      }
      if (hit == HTERROR || hit == HTNOWHERE) return FALSE;
      SetCursor(LoadCursor(nullptr, IDC_ARROW));
      return FALSE;
    }
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU) {
        // A held Alt repeats; only the first press may open the menu.
        if (!(lParam & (1L << 30))) user::altAlone = true;
        return 0;
      }
      user::altAlone = false;
      // Bit 29 is set while Alt is down. F10 arrives as a system key even without Alt, so it needs
      // no such test.
      if (wParam == VK_F4 && (lParam & (1L << 29))) {
        user::PostToTop(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
      } else if (wParam == VK_F10) {
        user::PostToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      // Alt down then up opens the menu; Alt down, F4, Alt up does not, since F4 cleared the flag.
      if (wParam == VK_MENU && user::altAlone) user::PostToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, 0);
      user::altAlone = false;
      return 0;
    case WM_KEYDOWN:
      user::altAlone = false;
      return 0;
    case WM_SYSCHAR:
      // Alt+character opens the menu with that mnemonic.
      if (lParam & (1L << 29)) user::PostToTop(hwnd, WM_SYSCOMMAND, SC_KEYMENU, static_cast<LPARAM>(wParam & 0xFF));
      return 0;
    case WM_SHOWWINDOW:
    case WM_GETDLGCODE:
    default: return 0;
  }
}
