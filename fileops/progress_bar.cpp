/*
 * Keeps a position between 0 and kProgressBarRange and paints it as a two-colour bar. SetPosition
 * only stores the value and invalidates the control; the painting follows when WM_DRAWITEM reaches
 * Handle, which passes the stored position to DrawProgressBar.
 */
#include "fileops/progress_bar.h"

#include "framework/w_win.h"

#include <cstdint>

void DrawProgressBar(HDC hdc, const RECT& item, long position) {
  if (position < 0) position = 0;
  if (position > kProgressBarRange) position = kProgressBarRange;

  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  Rectangle(hdc, item.left, item.top, item.right, item.bottom);
  // The old pen goes back first, because a pen must not be deleted while it is selected into a
  // device context.
  SelectObject(hdc, oldPen);
  DeleteObject(pen);

  RECT inner{item.left + 2, item.top + 2, item.right - 2, item.bottom - 2};
  // An item 4 pixels wide or high, or smaller, has no inside left and shows only the outline.
  if (inner.right <= inner.left || inner.bottom <= inner.top) return;
  int32_t width = inner.right - inner.left;
  // Multiplied before dividing to keep the fraction: 200 pixels at position 333 give 66600 / 1000
  // = 66.
  int32_t w = width * static_cast<int32_t>(position) / static_cast<int32_t>(kProgressBarRange);

  RECT rest{inner.left + w, inner.top, inner.right, inner.bottom};
  HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(hdc, &rest, window);
  DeleteObject(window);

  RECT done{inner.left, inner.top, inner.left + w, inner.bottom};
  if (w > 0) {
    HBRUSH caption = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
    FillRect(hdc, &done, caption);
    DeleteObject(caption);
  }
}

BOOL ProgressBar::Handle(MessageRecord& record) {
  if (record.message != WM_DRAWITEM) return 0;
  const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(record.lParam);
  if (!draw) return 0;
  DrawProgressBar(draw->hDC, draw->rcItem, position_);
  record.result = 1;
  return 1;
}

void ProgressBar::SetPosition(HWND dialog, long position) {
  if (position < 0) position = 0;
  if (position > kProgressBarRange) position = kProgressBarRange;
  if (position == position_) return;
  position_ = position;
  // The whole bar is drawn over, so nothing needs erasing first.
  if (HWND control = GetDlgItem(dialog, ControlId())) InvalidateRect(control, nullptr, FALSE);
}
