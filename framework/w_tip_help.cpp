/*
 * Creates a pop-up at a provisional size, measures its text in the window's own device context and
 * then resizes it to fit. Create() also starts a timer, whose first tick destroys the window.
 */
#include "framework/w_tip_help.h"

#include "win16/text.h"

#include <cstring>

namespace {

const char kClassName[] = "W_TipHelp";
constexpr UINT kLifeTimer = 1;

}  // namespace

W_TipHelp::W_TipHelp(W_Win* owner, const char* text, int x, int y) : W_Win(kClassName, owner), x_(x), y_(y) {
  Cp932CopyCut(text_, text ? text : "", sizeof text_);
  create_.style = WS_POPUP | WS_BORDER | WS_VISIBLE;
  // Shown over the main window, which stays the active one.
  create_.exStyle = WS_EX_NOACTIVATE;
  create_.title = text_;
  create_.x = x;
  create_.y = y;
  create_.right = 64;
  create_.bottom = 16;
}

W_TipHelp::~W_TipHelp() {
  // The base destructor leaves the window on the screen, so the timer is stopped while the handle
  // is still known.
  if (Handle()) KillTimer(Handle(), kLifeTimer);
}

BOOL W_TipHelp::Create() {
  if (!W_Win::Create()) return FALSE;
  int width = 64, height = 16;
  if (HDC dc = GetDC(Handle())) {
    SIZE size{};
    if (GetTextExtentPoint(dc, text_, static_cast<int>(std::strlen(text_)), &size) && size.cx > 0 && size.cy > 0) {
      // A fifth is added as margin: text 100 wide gives 120. If measuring fails, 64 by 16 stays.
      width = size.cx * 6 / 5;
      height = size.cy * 6 / 5;
    }
    ReleaseDC(Handle(), dc);
  }
  MoveWindow(Handle(), x_, y_, width, height, TRUE);
  SetTimer(Handle(), kLifeTimer, kLife, nullptr);
  return TRUE;
}

BOOL W_TipHelp::OnPaint() {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(Handle(), &ps);
  if (!dc) return 1;
  RECT client{};
  GetClientRect(Handle(), &client);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  DrawText(dc, text_, -1, &client, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  EndPaint(Handle(), &ps);
  return 1;
}

BOOL W_TipHelp::OnTimer(UINT id) {
  if (id != kLifeTimer) return 0;
  KillTimer(Handle(), kLifeTimer);
  Destroy();
  return 1;
}
