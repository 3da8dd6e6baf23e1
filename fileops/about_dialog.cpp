#include "fileops/about_dialog.h"

DialogAboutBox::DialogAboutBox(W_Win* owner) : W_Dlg("DialogAbout", owner) {}

void DialogAbout(W_Win* owner) {
  DialogAboutBox dialog(owner);
  dialog.Create();
}
