/*
 * Builds the settings dialogs in code and runs them modally, one for encoding and one for
 * restoring. The encode dialog edits a copy of the process-wide settings: one callback fills the
 * controls from it, another reads them back, and only OK stores the copy and writes the matching
 * switches to the caller's buffer. Restoring has nothing to store and shows a note.
 */
#include "ish/ish_config_dialog.h"

#include "common/settings_dialog.h"
#include "ish/ish_settings.h"
#include "win16/button.h"
#include "win16/edit.h"
#include "win16/user.h"

namespace {

using namespace ish_dialog;

// Runs parallel to the consecutive radio identifiers: index i belongs to control kJis7 + i, so
// ShiftJis at index 2 is control 103. Reordering either side alone would select the wrong variant.
constexpr IshVariant kVariants[] = {IshVariant::Jis7, IshVariant::Jis8, IshVariant::ShiftJis, IshVariant::NonKana};

BOOL RunEncodeDialog(HWND owner, LPSTR buffer, WORD version) {
  LibraryDialog d("ISH.DLL \x82\xcc\x90\xdd\x92\xe8 (\x95\xcf\x8a\xb7)", 200, 116);  // ISH.DLL の設定 (変換)
  d.Text(VersionLine("ISH.DLL", version), 6, 6, 188, 8, kVersionText);
  d.Group("\x8a\xf9\x92\xe8\x82\xcc\x8c`\x8e\xae (/s \x82\xcc\x82\xc6\x82\xab)", 6, 20, 188, 38);  // 既定の形式 (/s のとき)
  d.Radio(kJis7, "jis&7", 12, 32, 84, true);
  d.Radio(kJis8, "jis&8", 100, 32, 84, false);
  d.Radio(kShiftJis, "&shift_jis", 12, 44, 84, false);
  d.Radio(kNonKana, "&non-kana", 100, 44, 84, false);
  // 分割する行数(&V) (0: 分割しない):
  d.Label("\x95\xaa\x8a\x84\x82\xb7\x82\xe9\x8ds\x90\x94(&V) (0: \x95\xaa\x8a\x84\x82\xb5\x82\xc8\x82\xa2):", 6, 66,
          130);
  d.Edit(kVolumeLines, 140, 64, 54);
  d.Check(kBareLf, "\x89\xfc\x8ds\x82\xf0 LF \x82\xbe\x82\xaf\x82\xc9\x82\xb7\x82\xe9 (&L)", 6, 82, 188);  // 改行を LF だけにする (&L)
  d.OkCancel();
  // A copy, not a reference, so Cancel leaves the settings in force untouched.
  IshEncodeSettings chosen = CurrentIshEncodeSettings();
  auto fill = [&](HWND dialog) {
    for (int i = 0; i < 4; ++i)
      if (kVariants[i] == chosen.variant) CheckRadioButton(dialog, kJis7, kNonKana, kJis7 + i);
    SendDlgItemMessage(dialog, kVolumeLines, EM_LIMITTEXT, 5, 0);
    SetDlgItemInt(dialog, kVolumeLines, chosen.volumeLines, FALSE);
    CheckDlgButton(dialog, kBareLf, chosen.crlf ? BST_UNCHECKED : BST_CHECKED);
  };
  auto take = [&](HWND dialog) {
    BOOL number = FALSE;
    UINT lines = GetDlgItemInt(dialog, kVolumeLines, &number, FALSE);
    // Tests the flag and not the value, because 0 is a valid entry meaning no splitting. Returning
    // here, before chosen is changed, keeps the dialog open.
    if (!number) {
      MessageBeep(0);
      SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kVolumeLines)), TRUE);
      return false;
    }
    for (int i = 0; i < 4; ++i)
      if (IsDlgButtonChecked(dialog, kJis7 + i) == BST_CHECKED) chosen.variant = kVariants[i];
    chosen.volumeLines = lines;
    // The box asks for bare LF while the field stores CR LF, hence the inversion here and in fill.
    chosen.crlf = IsDlgButtonChecked(dialog, kBareLf) != BST_CHECKED;
    return true;
  };
  if (d.Run(owner, fill, take) != IDOK) return FALSE;
  CurrentIshEncodeSettings() = chosen;
  PutOptionText(buffer, IshEncodeSwitches(chosen));
  return TRUE;
}

BOOL RunRestoreDialog(HWND owner, LPSTR buffer, WORD version) {
  // RunNoteDialog is given no control identifiers, so this ties the header's constants to the
  // numbers it uses.
  static_assert(kVersionText == 120 && kNoteText == 121, "the note dialog's controls");
  // ISH.DLL の設定 (復元)
  // ISH.DLL には復元の設定項目がありません。
  // 復元する形式は ISH テキストから判別します。
  const char* note =
      "ISH.DLL \x82\xc9\x82\xcd\x95\x9c\x8c\xb3\x82\xcc\x90\xdd\x92\xe8\x8d\x80\x96\xda\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
      "\x82\xb9\x82\xf1\x81\x42\n"
      "\x95\x9c\x8c\xb3\x82\xb7\x82\xe9\x8c`\x8e\xae\x82\xcd ISH \x83\x65\x83L\x83X\x83g\x82\xa9\x82\xe7\x94\xbb\x95\xca"
      "\x82\xb5\x82\xdc\x82\xb7\x81\x42";
  return RunNoteDialog(owner, buffer, "ISH.DLL \x82\xcc\x90\xdd\x92\xe8 (\x95\x9c\x8c\xb3)", "ISH.DLL", version, note);
}

}  // namespace

BOOL RunIshConfigDialog(HWND owner, LPSTR buffer, int mode, WORD version) {
  return mode == 2 ? RunEncodeDialog(owner, buffer, version) : RunRestoreDialog(owner, buffer, version);
}
