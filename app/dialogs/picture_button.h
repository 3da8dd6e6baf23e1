// The opening picture: an owner-drawn button that owns the bitmap
// "KovraOpen" and draws it at its top-left corner.
#pragma once

#include "framework/w_odraw.h"
#include "win16/win16.h"

// Copies the whole of `bitmap` to the top-left corner of `item` of `hdc`
// (SRCCOPY); nothing when there is no bitmap.
void DrawPicture(HDC hdc, const RECT& item, HBITMAP bitmap);

// The owner-draw handler of the picture control; loads the bitmap when
// made and deletes it with itself.
class PictureButton : public W_OwnerDrawItem {
 public:
  // A picture for control `controlId`, the bitmap "KovraOpen" of `instance`
  // (none when it cannot be loaded).
  PictureButton(UINT controlId, HINSTANCE instance);
  ~PictureButton() override;
  PictureButton(const PictureButton&) = delete;
  PictureButton& operator=(const PictureButton&) = delete;

  // Draws the picture on WM_DRAWITEM; returns non-zero when it did.
  BOOL Handle(MessageRecord& record) override;
  // The loaded bitmap, or null.
  HBITMAP Bitmap() const { return bitmap_; }

 private:
  HBITMAP bitmap_ = nullptr;
};
