// The opening picture shown while the first instance starts: a modeless
// dialog without caption whose picture button fills it.
#pragma once

#include "app/dialogs/picture_button.h"
#include "framework/w_dlg.h"

// The picture control of the opening dialog.
constexpr int kOpeningPictureId = 5301;
// The opening dialog's size in pixels.
constexpr int kOpeningWidth = 300;
constexpr int kOpeningHeight = 96;

// The opening picture of template "DialogOpening"; the start-up destroys it.
class DialogOpening : public W_ModelessDlg {
 public:
  DialogOpening();
  // Moves the dialog to 300 x 96 pixels at the screen's centre (x = width
  // / 2 - 144, y = height / 2 - 48) and lets the picture fill it.
  void SetupControls() override;
  // The picture's handler, for its bitmap.
  const PictureButton& Picture() const { return picture_; }

 private:
  PictureButton picture_;
};
