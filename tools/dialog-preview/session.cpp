/*
 * Saves a dialog's picture or keeps the dialog running until it closes. ArmModal notes the session
 * in `armed` and starts a timer, which the modal dialog's own loop dispatches to SaveActiveDialog.
 * RunModeless owns its loop, so it saves directly or pumps messages itself.
 */
#include "session.h"

#include "snapshot.h"

namespace {

// Carries the session to the timer callback, which has no parameter for it; it holds one session
// at a time.
Session* armed = nullptr;

// The modal dialog is up and active: save it, then end it as Cancel.
void SaveActiveDialog(HWND, UINT, UINT id, DWORD) {
  KillTimer(nullptr, id);
  Session* session = armed;
  armed = nullptr;
  HWND dialog = GetActiveWindow();
  if (!session || !dialog) return;
  session->Save(dialog);
  EndDialog(dialog, IDCANCEL);
}

}  // namespace

void Session::ArmModal() {
  if (!Saving()) return;
  armed = this;
  // Without a window the system chooses the timer id and passes it to the callback, which needs it
  // for KillTimer.
  SetTimer(nullptr, 0, 50, SaveActiveDialog);
}

void Session::Save(HWND dialog) {
  std::string reason;
  if (SaveDialogPng(dialog, png, &reason)) {
    saved = true;
  } else {
    error = "cannot save " + png + ": " + reason;
  }
}

int Session::RunModeless(HWND dialog, const std::function<bool()>& closed) {
  if (!dialog) {
    error = "the dialog could not be made";
    return 1;
  }
  ShowWindow(dialog, SW_SHOW);
  if (Saving()) {
    Save(dialog);
    return error.empty() ? 0 : 1;
  }
  MSG msg;
  // Both end conditions are tested before GetMessage, which may block; GetMessage itself ends the
  // loop on WM_QUIT.
  while (IsWindow(dialog) && !closed() && GetMessage(&msg, nullptr, 0, 0)) {
    if (IsDialogMessage(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
