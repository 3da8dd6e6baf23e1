#include "unlha/rename_dialog.h"

#include "common/settings_dialog.h"
#include "win16/edit.h"
#include "win16/user.h"

namespace {

using namespace unlha_dialog;

struct RenameState {
  const std::string* oldName;
  std::string newName;
};

BOOL RenameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      KeepDialogState(dialog, lParam);
      RenameState& s = *DialogState<RenameState>(dialog);
      SendDlgItemMessage(dialog, kNewNameEdit, EM_LIMITTEXT, DOS_PATH_SIZE - 1, 0);
      SetDlgItemText(dialog, kNewNameEdit, s.oldName->c_str());
      CentreDialog(dialog);
      return TRUE;  // the edit (first tab stop) takes the focus, its text selected
    }
    case WM_COMMAND:
      if (wParam == IDOK) {
        char text[DOS_PATH_SIZE] = {};
        if (GetDlgItemText(dialog, kNewNameEdit, text, sizeof text) == 0) {
          MessageBeep(0);
          return TRUE;
        }
        DialogState<RenameState>(dialog)->newName = text;
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (wParam == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

bool AskNewMemberName(const std::string& oldName, std::string& newName) {
  LibraryDialog d("UNLHA.DLL - \x96\xbc\x91O\x82\xcc\x95\xcf\x8dX", 220, 74);  // UNLHA.DLL - 名前の変更
  d.Text("\x8f\x91\x8c\xc9\x93\xe0\x82\xcc\x96\xbc\x91O:", 6, 6, 208);  // 書庫内の名前:
  d.Text(oldName, 12, 16, 202, 8, kOldNameText);
  d.Text("\x90V\x82\xb5\x82\xa2\x96\xbc\x91O:", 6, 30, 208);  // 新しい名前:
  d.Edit(kNewNameEdit, 6, 40, 208);
  d.OkCancel();
  RenameState state{&oldName, {}};
  if (d.Run(nullptr, RenameProc, &state) != IDOK) return false;
  newName = state.newName;
  return true;
}
