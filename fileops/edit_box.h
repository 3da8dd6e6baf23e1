// The read-only text viewer: a scrolling multi-line edit in a fixed-pitch
// font, closed with OK or Cancel.
#pragma once

#include "framework/w_dlg.h"

// The viewer's edit control.
constexpr int kEditBoxTextId = 5110;

// The viewer of template "DialogEditBox".
class DialogEditBoxView : public W_Dlg {
 public:
  // A viewer of `text` (kept by the caller while the dialog runs).
  DialogEditBoxView(W_Win* owner, const char* text);
  // Puts the text into the edit, which takes the focus.
  void SetupControls() override;
  // Focuses the edit with the caret at the start and nothing selected.
  void WriteControls() override;

 private:
  const char* text_;
};

// Shows `text` read-only until OK or Cancel.
void DialogEditBox(W_Win* owner, const char* text);
