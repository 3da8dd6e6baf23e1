/*
 * Runs the compress dialog as a round trip: the offered values go into the box's members,
 * SetupControls shows them, AcceptExtras reads them back, and DialogGetPackFile copies them to the
 * caller only after OK.
 */
#include "views/pack_file_dialog.h"

#include "archive/archive_texts.h"
#include "archive/archiver_set.h"
#include "base/dialog_support.h"
#include "win16/win16.h"

#include <cstring>

DialogGetPackFileBox::DialogGetPackFileBox(W_Win* owner, int drive, const char* directory, const char* offered,
                                           int offeredMethod, const char* subject)
    : DirectoryChooserDialog("DialogGetPackFile", owner, drive, directory, directory, nullptr, nullptr, subject, true),
      method(offeredMethod == 6 ? 6 : 5) {
  // A null offer becomes an empty name. The method was already forced to 5 unless it was 6, so one
  // radio button always matches.
  Cp932CopyCut(name, offered ? offered : "", sizeof name);
  // The name box takes the focus, whatever the destination dialog does.
  followDefaultInput_ = false;
}

void DialogGetPackFileBox::SetupControls() {
  DirectoryChooserDialog::SetupControls();
  HWND self = Handle();
  // One less than the buffer, which leaves room for the terminating null.
  SendDlgItemMessage(self, kPackNameId, EM_LIMITTEXT, DOS_PATH_SIZE - 1, 0);
  SetDlgItemText(self, kPackNameId, name);
  CheckRadioButton(self, kPackLh5Id, kPackLh6Id, method == 6 ? kPackLh6Id : kPackLh5Id);
  // The name is what is most often changed.
  SetFocus(GetDlgItem(self, kPackNameId));
  focusControl_ = kPackNameId;
}

bool DialogGetPackFileBox::AcceptExtras() {
  char typed[DOS_PATH_SIZE] = {};
  GetDlgItemText(Handle(), kPackNameId, typed, sizeof typed);
  // Both arrays are DOS_PATH_SIZE long, and `typed` starts zeroed, so the whole block can be
  // copied.
  std::memcpy(name, typed, sizeof name);
  method = IsDlgButtonChecked(Handle(), kPackLh6Id) ? 6 : 5;
  return true;
}

bool DialogGetPackFile(W_Win* owner, int drive, char* name, char* directory, int* method, const char* subject) {
  if (!LhaObject().available) {
    MessageBox(nullptr, kNoCompressDll, "Message!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  bool ok = false;
  {
    // The inner block destroys the dialog before the main window is repainted.
    DialogGetPackFileBox dialog(owner, drive, directory, name, *method, subject);
    if (dialog.Create() && dialog.result == IDOK) {
      // Whole arrays are copied, not just the strings, so the caller's buffers must have the full
      // size.
      std::memcpy(name, dialog.name, sizeof dialog.name);
      std::memcpy(directory, dialog.path, sizeof dialog.path);
      *method = dialog.method;
      ok = true;
    }
  }
  RepaintMainWindow();
  return ok;
}
