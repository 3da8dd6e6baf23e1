/*
 * Paints fills, lines and button edges in the system colours. Each call looks the colour up anew
 * and deletes its brush or pen before returning, so a changed colour shows at the next drawing.
 */
#include "user/sys_color_draw.h"

#include "win16/user.h"

namespace user {

void FillSysColor(HDC dc, const RECT& r, int color) {
  HBRUSH b = CreateSolidBrush(GetSysColor(color));
  FillRect(dc, &r, b);
  DeleteObject(b);
}

void SysColorLine(HDC dc, int x0, int y0, int x1, int y1, int color) {
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(color));
  HGDIOBJ old = SelectObject(dc, pen);
  MoveTo(dc, x0, y0);
  LineTo(dc, x1, y1);
  // The pen must leave the device context before it is deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

void ButtonFaceEdges(HDC dc, const RECT& in, bool pressed) {
  if (pressed) {
    SysColorLine(dc, in.left, in.top, in.right, in.top, COLOR_BTNSHADOW);
    SysColorLine(dc, in.left, in.top, in.left, in.bottom, COLOR_BTNSHADOW);
    return;
  }
  // LineTo omits its end point: for a face 10 pixels wide the highlight covers x 0 to 8, leaving
  // the corner at 9 to the shadow.
  SysColorLine(dc, in.left, in.top, in.right - 1, in.top, COLOR_BTNHIGHLIGHT);
  SysColorLine(dc, in.left, in.top, in.left, in.bottom - 1, COLOR_BTNHIGHLIGHT);
  SysColorLine(dc, in.right - 1, in.top, in.right - 1, in.bottom, COLOR_BTNSHADOW);
  SysColorLine(dc, in.left, in.bottom - 1, in.right, in.bottom - 1, COLOR_BTNSHADOW);
}

}  // namespace user
