/*
 * Puts the version into the about box by replacing one control's text once the dialog's window
 * exists.
 */
#include "app/dialogs/about_dialog.h"
#include <cstdio>
#include <cstring>

char* AboutNameLine(char* out) {
  std::snprintf(out, 64, "Kovra  Version %s", kKovraVersion);
  return out;
}

DialogAboutBox::DialogAboutBox(W_Win* owner) : W_Dlg("DialogAbout", owner) {}

void DialogAboutBox::SetupControls() {
  // The template's name line is the static that reads just "Kovra".
  for (HWND c = GetWindow(Handle(), GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    // A longer text arrives cut to 15 characters, so it can never equal the five-letter name.
    char text[16] = {};
    GetWindowText(c, text, sizeof text);
    if (std::strcmp(text, "Kovra") != 0) continue;
    char line[64];
    SetWindowText(c, AboutNameLine(line));
    break;
  }
}

void DialogAbout(W_Win* owner) {
  DialogAboutBox dialog(owner);
  dialog.Create();
}
