/*
 * Builds the settings form, runs it and turns the checked buttons into default settings and switch
 * text. A working copy of the shared settings passes through two callbacks: one checks the radio
 * buttons from it, the other reads them back into it. The shared settings and the caller's buffer
 * are touched only after the dialog returns IDOK.
 */
#include "unlha/config_dialog.h"

#include "common/settings_dialog.h"
#include "unlha/core/settings.h"
#include "win16/button.h"
#include "win16/user.h"

namespace {

constexpr WORD kVersion = 62;

using namespace unlha_dialog;

}  // namespace

BOOL RunUnlhaConfigDialog(HWND owner, LPSTR buffer) {
  LibraryDialog d("UNLHA.DLL \x82\xcc\x90\xdd\x92\xe8", 180, 110);  // UNLHA.DLL の設定
  d.Text(VersionLine("UNLHA.DLL", kVersion), 6, 6, 168, 8, kVersionText);
  // コマンドに指定がないときの既定:
  d.Text("\x83R\x83}\x83\x93\x83h\x82\xc9\x8ew\x92\xe8\x82\xaa\x82\xc8\x82\xa2\x82\xc6\x82\xab\x82\xcc\x8a\xf9\x92\xe8:",
         6, 20, 168);
  d.Group("\x88\xb3\x8fk\x95\xfb\x8e\xae", 6, 32, 80, 50);  // 圧縮方式
  d.Radio(kLh5, "lh5 (&5)", 12, 44, 70, true);
  d.Radio(kLh6, "lh6 (&6)", 12, 56, 70, false);
  d.Radio(kLh7, "lh7 (&7)", 12, 68, 70, false);
  d.Group("\x83w\x83\x62\x83_ \x83\x8c\x83x\x83\x8b", 94, 32, 80, 50);  // ヘッダ レベル
  d.Radio(kLevel0, "\x83\x8c\x83x\x83\x8b 0 (&0)", 100, 44, 70, true);      // レベル 0 (&0)
  d.Radio(kLevel0 + 1, "\x83\x8c\x83x\x83\x8b 1 (&1)", 100, 56, 70, false);  // レベル 1 (&1)
  d.Radio(kLevel0 + 2, "\x83\x8c\x83x\x83\x8b 2 (&2)", 100, 68, 70, false);  // レベル 2 (&2)
  d.OkCancel();
  unlha::Settings chosen = unlha::CurrentSettings();
  auto fill = [&](HWND dialog) {
    // Button identifiers run in step with the methods: method 6 gives 101 + 6 - 5 = 102, the lh6
    // button.
    CheckRadioButton(dialog, kLh5, kLh7, kLh5 + chosen.method - 5);
    CheckRadioButton(dialog, kLevel0, kLevel0 + 2, kLevel0 + chosen.level);
  };
  auto take = [&](HWND dialog) {
    for (int id = kLh5; id <= kLh7; ++id)
      if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) chosen.method = 5 + id - kLh5;
    for (int level = 0; level <= 2; ++level)
      if (IsDlgButtonChecked(dialog, kLevel0 + level) == BST_CHECKED) chosen.level = level;
    return true;
  };
  if (d.Run(owner, fill, take) != IDOK) return FALSE;
  // CurrentSettings returns a reference, so this assignment changes the defaults that later
  // commands start from.
  unlha::CurrentSettings() = chosen;
  PutOptionText(buffer, unlha::SettingsSwitches(chosen));
  return TRUE;
}
