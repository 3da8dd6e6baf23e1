/*
 * Sets up the opening dialog: the constructor registers the picture's draw handler, and
 * SetupControls sizes the window and then the picture control inside it.
 */
#include "app/dialogs/opening_dialog.h"

#include "framework/w_app.h"

namespace {

HINSTANCE ProgramInstance() {
  W_App* app = W_App::Current();
  return app ? app->instance : nullptr;
}

}  // namespace

DialogOpening::DialogOpening() : W_ModelessDlg("DialogOpening", nullptr), picture_(kOpeningPictureId, ProgramInstance()) {
  AddOwnerDrawItem(&picture_);
}

void DialogOpening::SetupControls() {
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 144;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 48;
  MoveWindow(Handle(), x, y, kOpeningWidth, kOpeningHeight, TRUE);
  // Read after the move, so that the picture gets the client area of the new size.
  RECT client;
  GetClientRect(Handle(), &client);
  if (HWND picture = GetDlgItem(Handle(), kOpeningPictureId)) {
    MoveWindow(picture, 0, 0, client.right - client.left, client.bottom - client.top, TRUE);
  }
}
