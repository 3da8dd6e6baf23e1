/*
 * Loads one bitmap, draws it on request at its own size without scaling, and frees it on
 * destruction.
 */
#include "app/dialogs/picture_button.h"

#include "framework/w_gdi.h"
#include "framework/w_win.h"

void DrawPicture(HDC hdc, const RECT& item, HBITMAP bitmap) {
  if (!hdc || !bitmap) return;
  OwnerDrawContext context(hdc, item);
  BitBltBitmap(context, item.left, item.top, bitmap, SRCCOPY);
}

PictureButton::PictureButton(UINT controlId, HINSTANCE instance)
    : W_OwnerDrawItem(controlId), bitmap_(LoadBitmap(instance, "KovraOpen")) {}

PictureButton::~PictureButton() {
  if (bitmap_) DeleteObject(bitmap_);
}

BOOL PictureButton::Handle(MessageRecord& record) {
  if (record.message != WM_DRAWITEM) return 0;
  const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(record.lParam);
  if (!draw) return 0;
  DrawPicture(draw->hDC, draw->rcItem, bitmap_);
  // The message counts as handled even when no bitmap was loaded and DrawPicture drew nothing.
  record.result = 1;
  return 1;
}
