/*
 * Shows a caller's text in an edit control, filling it at setup and placing the caret after the
 * base class has written its controls.
 */
#include "fileops/edit_box.h"

DialogEditBoxView::DialogEditBoxView(W_Win* owner, const char* text) : W_Dlg("DialogEditBox", owner), text_(text) {}

void DialogEditBoxView::SetupControls() {
  // A null text gives an empty edit.
  SetDlgItemText(Handle(), kEditBoxTextId, text_ ? text_ : "");
  focusControl_ = kEditBoxTextId;
}

void DialogEditBoxView::WriteControls() {
  W_Dlg::WriteControls();
  // A text to read, not to replace: no selection.
  SendDlgItemMessage(Handle(), kEditBoxTextId, EM_SETSEL, 0, MAKELONG(0, 0));
}

void DialogEditBox(W_Win* owner, const char* text) {
  DialogEditBoxView dialog(owner, text);
  dialog.Create();
}
