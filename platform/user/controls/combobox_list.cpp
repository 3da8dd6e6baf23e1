// The ComboBox control's dropped list, a list box in a popup top-level
// window of its own that takes the mouse while it shows, and the drawing of
// the field and its arrow button.
#include "user/controls/combobox_internal.h"
#include "user/controls/listbox_internal.h"
#include "user/sys_color_draw.h"
#include "win16/font.h"
#include "win16/gdi.h"

#include <algorithm>
#include <cstring>

namespace user {
namespace combo {
namespace {

// Builds, opens and closes a combo box's list and paints the part that stays visible. MakeList has
// to succeed first, because it stores the popup and list handles that Drop refuses to work
// without. Drop and CloseUp then switch the dropped flag, which Paint reads to show the button
// pushed in, and both invalidate the combo box so that the change gets drawn. The chosen item is
// not copied into Combo: Paint asks the list box for it each time.
const char kPopupClass[] = "#ComboDropList";

// Clicking the popup must not take activation from the window the combo box is in. The erase is
// claimed as done because the list box covers the popup's whole client area.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

// A second RegisterClass under the same name would fail, so later calls find the class with
// GetClassInfo and succeed.
bool EnsurePopupClass() {
  WNDCLASS probe;
  if (GetClassInfo(nullptr, kPopupClass, &probe)) return true;
  WNDCLASS wc{};
  wc.style = CS_SAVEBITS;
  wc.lpfnWndProc = PopupProc;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = kPopupClass;
  return RegisterClass(&wc) != 0;
}

}  // namespace

// The type is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST is 3 and shares a
// bit with each other type, so only a full comparison tells them apart.
bool DropDownList(const Combo& c) { return (c.style & 0x3) == CBS_DROPDOWNLIST; }

RECT ButtonRect(const Combo& c) {
  RECT r;
  GetClientRect(c.hwnd, &r);
  int w = GetSystemMetrics(SM_CXVSCROLL);
  return RECT{std::max<LONG>(r.left, r.right - w), r.top, r.right, r.bottom};
}

void Notify(const Combo& c, int code) {
  HWND parent = GetParent(c.hwnd);
  if (!parent) return;
  // The handle is cut to 16 bits because it shares the 32-bit lParam with the code.
  SendMessage(parent, WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID(c.hwnd)),
              MAKELONG(static_cast<WORD>(HANDLE_VALUE(c.hwnd)), static_cast<WORD>(code)));
}

void Paint(Combo& c, HDC dc) {
  RECT all;
  GetClientRect(c.hwnd, &all);
  RECT b = ButtonRect(c);
  if (DropDownList(c)) {
    // The selection field: a framed box with the chosen item, highlighted
    // while the combo box has the focus.
    RECT field{all.left, all.top, b.left + 1, all.bottom};
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FillSysColor(dc, field, COLOR_WINDOW);
    // The field reaches one pixel into the button's rectangle, so the two frames share one
    // vertical line.
    FrameRect(dc, &field, frame);
    DeleteObject(frame);
    int sel = c.list ? static_cast<int>(SendMessage(c.list, LB_GETCURSEL, 0, 0)) : LB_ERR;
    if (sel != LB_ERR) {
      char text[1024] = "";
      int n = static_cast<int>(SendMessage(c.list, LB_GETTEXTLEN, sel, 0));
      // LB_GETTEXT takes no buffer size, so the length is checked first; an item of 1024 bytes or
      // more leaves the text empty.
      if (n >= 0 && n < static_cast<int>(sizeof text)) SendMessage(c.list, LB_GETTEXT, sel, reinterpret_cast<LPARAM>(text));
      HGDIOBJ old = SelectObject(dc, c.font ? static_cast<HGDIOBJ>(c.font) : GetStockObject(SYSTEM_FONT));
      TEXTMETRIC tm{};
      GetTextMetrics(dc, &tm);
      RECT inner{field.left + 2, field.top + 2, field.right - 2, field.bottom - 2};
      if (c.focused) FillSysColor(dc, inner, COLOR_HIGHLIGHT);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(!IsWindowEnabled(c.hwnd) ? COLOR_GRAYTEXT
                                   : c.focused                ? COLOR_HIGHLIGHTTEXT
                                                              : COLOR_WINDOWTEXT));
      IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
      TextOut(dc, inner.left + 1, field.top + (field.bottom - field.top - tm.tmHeight) / 2, text,
              static_cast<int>(std::strlen(text)));
      // The button lies outside the clipped area, so the clipping has to go before it is drawn.
      SelectClipRgn(dc, nullptr);
      SelectObject(dc, old);
    }
  }
  // The arrow button: raised, pushed in while the list shows.
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
  FillSysColor(dc, b, COLOR_BTNFACE);
  FrameRect(dc, &b, frame);
  DeleteObject(frame);
  ButtonFaceEdges(dc, RECT{b.left + 1, b.top + 1, b.right - 1, b.bottom - 1}, c.dropped);
  int cx = (b.left + b.right) / 2 + (c.dropped ? 1 : 0), cy = (b.top + b.bottom) / 2 - 1 + (c.dropped ? 1 : 0);
  int color = IsWindowEnabled(c.hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  // Each row loses a pixel at both ends: the first runs from cx - 3 to cx + 4, the fourth from cx
  // to cx + 1.
  for (int i = 0; i < 4; ++i) SysColorLine(dc, cx - 3 + i, cy + i, cx + 4 - i, cy + i, color);
}

bool MakeList(Combo& c) {
  if (!EnsurePopupClass()) return false;
  HWND owner = c.hwnd;
  while (GetParent(owner) && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD)) owner = GetParent(owner);
  RECT r;
  GetWindowRect(c.hwnd, &r);
  // The creation height includes the field: the defaults give 100 - 22 = 78.
  int h = std::max(c.droppedHeight - c.fieldHeight, 20);
  c.popup = CreateWindowEx(WS_EX_TOPMOST, kPopupClass, "", WS_POPUP, r.left, r.bottom, r.right - r.left, h, owner,
                           nullptr, nullptr, nullptr);
  if (!c.popup) return false;
  DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
  if (c.style & CBS_SORT) style |= LBS_SORT;
  c.list = CreateWindow("LISTBOX", "", style, 0, 0, r.right - r.left, h, c.popup, MAKE_HANDLE(HMENU, kListId),
                        nullptr, nullptr);
  if (!c.list) return false;
  SetListCombo(c.list, c.hwnd);
  return true;
}

void Drop(Combo& c) {
  if (c.dropped || !c.popup || !c.list) return;
  HWND hwnd = c.hwnd;
  Notify(c, CBN_DROPDOWN);
  // The parent can destroy the combo box while handling CBN_DROPDOWN, so the copied handle is
  // tested before c is used again. It can also fill the list there, which is why the items are
  // counted only afterwards.
  if (!IsWindow(hwnd)) return;
  RECT r;
  GetWindowRect(hwnd, &r);
  int count = static_cast<int>(SendMessage(c.list, LB_GETCOUNT, 0, 0));
  int item = static_cast<int>(SendMessage(c.list, LB_GETITEMHEIGHT, 0, 0));
  // With the default heights and 16-pixel items the limit is 78: three items give 50, ten would
  // need 162 and are cut to 78, and an empty list still gets one row, 18.
  int most = std::max(c.droppedHeight - c.fieldHeight, item + 2);
  // The list is no taller than its items need.
  int h = std::min(most, std::max(1, count) * item + 2);
  int y = r.bottom;
  if (y + h > GetSystemMetrics(SM_CYSCREEN)) y = std::max<int>(0, r.top - h);
  SetWindowPos(c.popup, HWND_TOPMOST, r.left, y, r.right - r.left, h, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  MoveWindow(c.list, 0, 0, r.right - r.left, h, TRUE);
  int sel = static_cast<int>(SendMessage(c.list, LB_GETCURSEL, 0, 0));
  // Selecting the same item again makes the list box scroll it into view at the new size.
  if (sel != LB_ERR) SendMessage(c.list, LB_SETCURSEL, sel, 0);
  c.dropped = true;
  UpdateWindow(c.popup);
  TrackDroppedList(c.list, true);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseUp(Combo& c) {
  if (!c.dropped) return;
  // Cleared first, so that a nested call returns at once and CBN_CLOSEUP is sent once per opening.
  c.dropped = false;
  TrackDroppedList(c.list, false);
  ShowWindow(c.popup, SW_HIDE);
  InvalidateRect(c.hwnd, nullptr, FALSE);
  Notify(c, CBN_CLOSEUP);
}

}  // namespace combo
}  // namespace user
