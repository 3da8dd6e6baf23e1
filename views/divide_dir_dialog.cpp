/*
 * Asks where a split should go and how large its pieces are, by adding size and batch fields to
 * the shared directory chooser. DialogGetDivideDir runs the box; after OK the chooser calls
 * AcceptExtras, which turns the checked button or the typed kB into bytes and can refuse. The
 * caller's outputs are written only after an accepted OK.
 */
#include "views/divide_dir_dialog.h"

#include "base/dialog_support.h"
#include "views/dir_name_dialog.h"
#include "win16/win16.h"

#include <cctype>
#include <cstring>

namespace {

// 分割サイズが不適切です
constexpr char kBadPieceSize[] = "\x95\xAA\x8A\x84\x83T\x83" "C\x83Y\x82\xAA\x95s\x93K\x90\xD8\x82\xC5\x82\xB7";

class DivideDirDialog : public DirectoryChooserDialog {
 public:
  DivideDirDialog(W_Win* owner, int drive, const char* base, const char* initial, const char* subject)
      : DirectoryChooserDialog("DialogGetDivideDir", owner, drive, base, initial, nullptr, nullptr, subject, true) {}

  void SetupControls() override {
    DirectoryChooserDialog::SetupControls();
    HWND self = Handle();
    CheckRadioButton(self, kDivideSizeFirstId, kDivideSizeTypedId, kDivideSizeFirstId);
    SendDlgItemMessage(self, kDivideSizeEditId, EM_LIMITTEXT, 5, 0);
    SetDlgItemText(self, kDivideSizeEditId, "");
    CheckDlgButton(self, kDivideBatchId, 0);
  }

  // The typed-size button goes past the chooser straight to W_Dlg and then moves the focus, so
  // that the number can be typed at once.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override {
    if (id == static_cast<UINT>(kDivideSizeTypedId)) {
      W_Dlg::OnCommand(id, notifyCode, result);
      SetFocus(GetDlgItem(Handle(), kDivideSizeEditId));
      return TRUE;
    }
    return DirectoryChooserDialog::OnCommand(id, notifyCode, result);
  }

  int64_t pieceSize = 0;
  bool makeBatch = false;

 protected:
  bool AcceptExtras() override {
    HWND self = Handle();
    int64_t size = 0;
    // size stays 0 here when the typed button is the checked one.
    for (int id = kDivideSizeFirstId; id < kDivideSizeTypedId; ++id)
      if (IsDlgButtonChecked(self, id)) size = DividePieceSize(id);
    if (IsDlgButtonChecked(self, kDivideSizeTypedId)) {
      char typed[16] = {};
      GetDlgItemText(self, kDivideSizeEditId, typed, sizeof typed);
      size = DivideTypedSize(typed);
      // One test covers empty, zero, non-numeric and too large text; pieceSize and makeBatch are
      // not set yet.
      if (size == 0) {
        MessageBox(self, kBadPieceSize, nullptr, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(self, kDivideSizeEditId));
        return false;
      }
    }
    // With no button checked the first size applies, 1380 * 1024 = 1413120 bytes, so an accepted
    // pieceSize is never 0.
    if (size == 0) size = DividePieceSize(kDivideSizeFirstId);
    pieceSize = size;
    makeBatch = IsDlgButtonChecked(self, kDivideBatchId) != 0;
    return true;
  }
};

}  // namespace

int64_t DividePieceSize(int id) {
  switch (id) {
    case 5011: return 1380 * 1024;
    case 5012: return 1200 * 1024;
    case 5013: return 700 * 1024;
    case 5014: return 620 * 1024;
    default: return 0;
  }
}

int64_t DivideTypedSize(const char* text) {
  // Blanks around the number are allowed; anything else is not a number.
  while (*text == ' ') ++text;
  int64_t kb = 0;
  bool digits = false;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
    kb = kb * 10 + (*text - '0');
    digits = true;
    // Tested after each digit, so kb cannot overflow however long the text is: "123456" ends at
    // its sixth digit.
    if (kb > 99999) return 0;
  }
  while (*text == ' ') ++text;
  // Text left over refuses the whole input, as in "12k" or "1 2".
  if (!digits || *text) return 0;
  return kb * 1024;
}

bool DialogGetDivideDir(W_Win* owner, int drive, const char* baseDirectory, char* pathInOut, int64_t* pieceSize,
                        bool* makeBatch, const char* subject) {
  bool ok = false;
  {
    DivideDirDialog dialog(owner, drive, baseDirectory, pathInOut, subject);
    if (dialog.Create() && dialog.result == IDOK) {
      // Copies the whole buffer, not just the string, so pathInOut must have room for
      // DOS_PATH_SIZE bytes.
      std::memcpy(pathInOut, dialog.path, sizeof dialog.path);
      *pieceSize = dialog.pieceSize;
      *makeBatch = dialog.makeBatch;
      ok = true;
    }
  }
  RepaintMainWindow();
  return ok;
}
