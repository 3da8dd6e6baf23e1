/*
 * Prompts for a member's new name with a dialog built in code. `fill` presets the edit, `take`
 * copies the entry into `chosen`, and the caller's string changes only after OK.
 */
#include "unlha/rename_dialog.h"

#include "common/settings_dialog.h"
#include "win16/edit.h"
#include "win16/user.h"

using namespace unlha_dialog;

bool AskNewMemberName(const std::string& oldName, std::string& newName) {
  LibraryDialog d("UNLHA.DLL - \x96\xbc\x91O\x82\xcc\x95\xcf\x8dX", 220, 74);  // UNLHA.DLL - 名前の変更
  d.Text("\x8f\x91\x8c\xc9\x93\xe0\x82\xcc\x96\xbc\x91O:", 6, 6, 208);  // 書庫内の名前:
  d.Text(oldName, 12, 16, 202, 8, kOldNameText);
  d.Text("\x90V\x82\xb5\x82\xa2\x96\xbc\x91O:", 6, 30, 208);  // 新しい名前:
  d.Edit(kNewNameEdit, 6, 40, 208);
  d.OkCancel();
  std::string chosen;
  auto fill = [&](HWND dialog) {
    // One less than the buffer in `take`, which leaves room for the terminating null.
    SendDlgItemMessage(dialog, kNewNameEdit, EM_LIMITTEXT, DOS_PATH_SIZE - 1, 0);
    // The edit (the first tab stop) takes the focus, its text selected.
    SetDlgItemText(dialog, kNewNameEdit, oldName.c_str());
  };
  auto take = [&](HWND dialog) {
    char text[DOS_PATH_SIZE] = {};
    // An empty entry beeps and returns false, so `chosen` is not set from it.
    if (GetDlgItemText(dialog, kNewNameEdit, text, sizeof text) == 0) {
      MessageBeep(0);
      return false;
    }
    chosen = text;
    return true;
  };
  if (d.Run(nullptr, fill, take) != IDOK) return false;
  newName = chosen;
  return true;
}
