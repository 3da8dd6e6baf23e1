/*
 * Asks through a dialog box and turns the pressed button into a place, which DialogTreeSave reads
 * back only when the box ended with IDOK.
 */
#include "views/tree_save.h"

#include "base/drives.h"

#include <cstdio>

char* FormatTreeSaveDrive(char* out, int drive, const char* label) {
  std::snprintf(out, 280, "%c:  - %s", 'A' + drive - 1, label ? label : "");
  return out;
}

DialogTreeSaveBox::DialogTreeSaveBox(W_Win* owner, int drive) : W_Dlg("DialogTreeSave", owner), drive(drive) {}

void DialogTreeSaveBox::SetupControls() {
  char label[262] = {};
  VolumeLabel(drive, label);
  char line[280];
  SetDlgItemText(Handle(), 5201, FormatTreeSaveDrive(line, drive, label));
}

BOOL DialogTreeSaveBox::OnCommand(UINT id, UINT notifyCode, LRESULT* resultOut) {
  if (id == 5181 || id == 5182) {
    // Set before IDOK is passed on, because the caller reads it afterwards; an IDOK from elsewhere
    // leaves kTreeSaveCancel, which counts as Cancel.
    place = id == 5181 ? kTreeSaveDiskRoot : kTreeSaveProgramDir;
    return W_Dlg::OnCommand(IDOK, notifyCode, resultOut);
  }
  return W_Dlg::OnCommand(id, notifyCode, resultOut);
}

int DialogTreeSave(W_Win* owner, int drive) {
  DialogTreeSaveBox dialog(owner, drive);
  bool ran = dialog.Create();
  return ran && dialog.result == IDOK ? dialog.place : kTreeSaveCancel;
}
