/*
 * Shows the choice for existing files and, on OK, stores it for the process and passes the
 * matching switch on for the caller's buffer. The two callbacks work on a local copy: fill sets
 * the radio buttons from it and take reads them back, so an outcome other than IDOK leaves the
 * shared settings as they were.
 */
#include "unarj/config_dialog.h"

#include "common/settings_dialog.h"
#include "unarj/arj_settings.h"
#include "win16/button.h"
#include "win16/user.h"

namespace {

using namespace unarj_dialog;

// Modes other than Always and IfNewer show as kKeep, just as ArjSettingsSwitches gives them no
// switch.
int IdOf(OverwriteMode mode) {
  return mode == OverwriteMode::Always ? kAlways : mode == OverwriteMode::IfNewer ? kNewer : kKeep;
}

}  // namespace

BOOL RunUnarjConfigDialog(HWND owner, LPSTR buffer, WORD version) {
  LibraryDialog d("UNARJ.DLL \x82\xcc\x90\xdd\x92\xe8", 180, 98);  // UNARJ.DLL の設定
  d.Text(VersionLine("UNARJ.DLL", version), 6, 6, 168, 8, kVersionText);
  // 既存のファイル (-u も -c もないとき):
  d.Group("\x8a\xf9\x91\xb6\x82\xcc\x83t\x83@\x83\x43\x83\x8b (-u \x82\xe0 -c \x82\xe0\x82\xc8\x82\xa2\x82\xc6\x82\xab):",
          6, 20, 168, 52);
  d.Radio(kKeep, "\x8e\x63\x82\xb7 (&K)", 12, 32, 156, true);  // 残す (&K)
  // 新しいときだけ置き換える (&N)
  d.Radio(kNewer, "\x90V\x82\xb5\x82\xa2\x82\xc6\x82\xab\x82\xbe\x82\xaf\x92u\x82\xab\x8a\xb7\x82\xa6\x82\xe9 (&N)", 12, 44,
          156, false);
  d.Radio(kAlways, "\x8f\xed\x82\xc9\x92u\x82\xab\x8a\xb7\x82\xa6\x82\xe9 (&A)", 12, 56, 156, false);  // 常に置き換える (&A)
  d.OkCancel();
  ArjSettings chosen = CurrentArjSettings();
  // CheckRadioButton clears the whole range from kKeep to kAlways, so the three identifiers must
  // stay consecutive.
  auto fill = [&](HWND dialog) { CheckRadioButton(dialog, kKeep, kAlways, IdOf(chosen.existingFiles)); };
  auto take = [&](HWND dialog) {
    if (IsDlgButtonChecked(dialog, kKeep) == BST_CHECKED) chosen.existingFiles = OverwriteMode::Never;
    if (IsDlgButtonChecked(dialog, kNewer) == BST_CHECKED) chosen.existingFiles = OverwriteMode::IfNewer;
    if (IsDlgButtonChecked(dialog, kAlways) == BST_CHECKED) chosen.existingFiles = OverwriteMode::Always;
    return true;
  };
  if (d.Run(owner, fill, take) != IDOK) return FALSE;
  CurrentArjSettings() = chosen;
  PutOptionText(buffer, ArjSettingsSwitches(chosen));
  return TRUE;
}
