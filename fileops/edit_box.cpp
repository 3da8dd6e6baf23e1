#include "fileops/edit_box.h"

DialogEditBoxView::DialogEditBoxView(W_Win* owner, const char* text) : W_Dlg("DialogEditBox", owner), text_(text) {}

void DialogEditBoxView::SetupControls() { SetDlgItemText(Handle(), kEditBoxTextId, text_ ? text_ : ""); }

void DialogEditBox(W_Win* owner, const char* text) {
  DialogEditBoxView dialog(owner, text);
  dialog.Create();
}
