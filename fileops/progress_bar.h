// The progress bar of the copy progress dialog: an owner-drawn button whose
// position runs from 0 to 1000, drawn as a black outline around a part in
// the active caption colour and the rest in the window colour.
#pragma once

#include "framework/w_odraw.h"
#include "win16/win16.h"

// The bar's full position.
constexpr long kProgressBarRange = 1000;

// Draws a bar at `position` (0..1000) into `item` of `hdc`: a black
// one-pixel rectangle over the whole item, and inside it (the item shrunk
// by 2 pixels on every side) the first w = width x position / 1000 pixels
// in COLOR_ACTIVECAPTION and the rest in COLOR_WINDOW.
void DrawProgressBar(HDC hdc, const RECT& item, long position);

// The owner-draw handler of one bar control of a dialog: keeps the position
// and draws the bar on WM_DRAWITEM. The dialog owns it and registers it
// with AddOwnerDrawItem.
class ProgressBar : public W_OwnerDrawItem {
 public:
  // A bar for control `controlId` at position 0.
  explicit ProgressBar(UINT controlId) : W_OwnerDrawItem(controlId) {}

  // Draws the bar on WM_DRAWITEM; returns non-zero when it did.
  BOOL Handle(MessageRecord& record) override;

  // Sets the position (held to 0..1000) and invalidates control `controlId`
  // of `dialog` without erasing, when the position changed.
  void SetPosition(HWND dialog, long position);
  // The position.
  long Position() const { return position_; }

 private:
  long position_ = 0;
};
