/*
 * Turns a button press into a return value: OnCommand stores the matching quit code before
 * destroying the dialog, and DialogQuit looks that result up in the same list.
 */
#include "app/dialogs/quit_dialog.h"

DialogQuitBox::DialogQuitBox(W_Win* owner) : W_Dlg("DialogQuit", owner) {}

BOOL DialogQuitBox::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  for (UINT code : kQuitCodes) {
    if (id == code) {
      result = static_cast<int>(code);
      Destroy();
      return 1;
    }
  }
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

UINT DialogQuit(W_Win* owner) {
  DialogQuitBox dialog(owner);
  if (!dialog.Create()) return 0;
  for (UINT code : kQuitCodes) {
    if (dialog.result == static_cast<int>(code)) return code;
  }
  return 0;
}
