// The "STATIC" control class: text labels (left, centred, right, simple,
// without word wrap, with or without "&" prefixes), icons, and filled or
// framed rectangles in the black, grey and white of the screen.
#include "user/controls/controls_internal.h"
#include "user/dialog_internal.h"
#include "user/user_internal.h"
#include "win16/static.h"

#include <cstdlib>
#include <string>

namespace user {
namespace {

// Extra-byte layout: LONG font at 0, LONG icon at 4.
constexpr int kFontAt = 0;
constexpr int kIconAt = 4;
constexpr int kExtra = 8;

enum class Look { Text, Icon, Rect, Frame };

// What each SS_* kind draws: text with its DrawText format, an icon, or a
// rectangle (filled or framed) in a system colour.
struct Kind {
  Look look;
  UINT format;  // DrawText format for text kinds
  int colour;   // COLOR_* for rectangles and frames
};

Kind KindOf(DWORD style) {
  switch (style & 0x1F) {
    case SS_LEFT: return {Look::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_CENTER: return {Look::Text, DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_RIGHT: return {Look::Text, DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS, 0};
    case SS_ICON: return {Look::Icon, 0, 0};
    case SS_BLACKRECT: return {Look::Rect, 0, COLOR_WINDOWFRAME};
    case SS_GRAYRECT: return {Look::Rect, 0, COLOR_BTNSHADOW};
    case SS_WHITERECT: return {Look::Rect, 0, COLOR_WINDOW};
    case SS_BLACKFRAME: return {Look::Frame, 0, COLOR_WINDOWFRAME};
    case SS_GRAYFRAME: return {Look::Frame, 0, COLOR_BTNSHADOW};
    case SS_WHITEFRAME: return {Look::Frame, 0, COLOR_WINDOW};
    case SS_SIMPLE: return {Look::Text, DT_LEFT | DT_SINGLELINE, 0};
    case SS_LEFTNOWORDWRAP: return {Look::Text, DT_LEFT | DT_EXPANDTABS, 0};
    default: return {Look::Text, DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS, 0};
  }
}

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

template <typename H>
H HandleAt(HWND hwnd, int at) {
  return MAKE_HANDLE(H, static_cast<uintptr_t>(static_cast<DWORD>(GetWindowLong(hwnd, at))));
}

void SetHandleAt(HWND hwnd, int at, const void* h) {
  SetWindowLong(hwnd, at, static_cast<LONG_PTR>(reinterpret_cast<uintptr_t>(h)));
}

// The icon a template names by its text: "#number" or a resource name, from
// the module first and then among the system's icons.
HICON IconNamed(HINSTANCE instance, const std::string& text) {
  if (text.empty()) return nullptr;
  LPCSTR name = text.c_str();
  if (text[0] == '#' && text.size() > 1) {
    long number = std::strtol(text.c_str() + 1, nullptr, 10);
    if (number > 0 && number <= 0xFFFF) name = MAKEINTRESOURCE(number);
  }
  HICON icon = LoadIcon(instance, name);
  if (!icon && instance) icon = LoadIcon(nullptr, name);
  return icon;
}

void Paint(HWND hwnd, HDC dc) {
  DWORD style = Style(hwnd);
  Kind kind = KindOf(style);
  RECT r;
  GetClientRect(hwnd, &r);
  if (kind.look == Look::Rect) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(kind.colour));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    return;
  }
  if (kind.look == Look::Frame) {
    HBRUSH brush = CreateSolidBrush(GetSysColor(kind.colour));
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
    return;
  }
  HBRUSH ground = ControlColor(GetParent(hwnd), hwnd, dc, CTLCOLOR_STATIC);
  FillRect(dc, &r, ground);
  if (kind.look == Look::Icon) {
    // An icon that did not load shows nothing.
    if (HICON icon = HandleAt<HICON>(hwnd, kIconAt)) DrawIcon(dc, 0, 0, icon);
    return;
  }
  HFONT font = HandleAt<HFONT>(hwnd, kFontAt);
  HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  SetBkMode(dc, TRANSPARENT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  char text[1024];
  GetWindowText(hwnd, text, sizeof text);
  UINT format = kind.format | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
  DrawText(dc, text, -1, &r, format);
  SelectObject(dc, oldFont);
}

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (KindOf(Style(hwnd)).look != Look::Icon) break;
      auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      char text[256];
      GetWindowText(hwnd, text, sizeof text);
      HICON icon = IconNamed(cs ? cs->hInstance : nullptr, text);
      SetHandleAt(hwnd, kIconAt, icon);
      // An icon control takes the icon's size.
      if (icon) {
        SetWindowPos(hwnd, nullptr, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      Paint(hwnd, dc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // painting covers every pixel
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_ENABLE: InvalidateRect(hwnd, nullptr, FALSE); return 0;
    case WM_SETFONT:
      SetHandleAt(hwnd, kFontAt, reinterpret_cast<void*>(wParam));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return static_cast<LRESULT>(HANDLE_VALUE(HandleAt<HFONT>(hwnd, kFontAt)));
    case STM_SETICON: {
      HICON old = HandleAt<HICON>(hwnd, kIconAt);
      SetHandleAt(hwnd, kIconAt, reinterpret_cast<void*>(wParam));
      InvalidateRect(hwnd, nullptr, FALSE);
      return static_cast<LRESULT>(HANDLE_VALUE(old));
    }
    case STM_GETICON: return static_cast<LRESULT>(HANDLE_VALUE(HandleAt<HICON>(hwnd, kIconAt)));
    default: break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

bool RegisterStaticClass() {
  WNDCLASS wc{};
  wc.lpfnWndProc = StaticProc;
  wc.cbWndExtra = kExtra;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "STATIC";
  return RegisterClass(&wc) != 0;
}

}  // namespace user
