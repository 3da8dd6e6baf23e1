/*
 * Shows a fixed note instead of editable settings, passing the caller's owner, buffer and version
 * to the shared note dialog and returning its result unchanged.
 */
#include "unzip/config_dialog.h"

#include "common/settings_dialog.h"
#include "win16/user.h"

using namespace unzip_dialog;

BOOL RunUnzipConfigDialog(HWND owner, LPSTR buffer, WORD version) {
  // Compilation stops if either identifier moves from 120 or 121, so the header's constants cannot
  // drift unnoticed.
  static_assert(kVersionText == 120 && kNoteText == 121, "the note dialog's controls");
  // UNZIP.DLL の設定
  // UNZIP.DLL には設定できる項目がありません。
  // 解凍先の既存ファイルはコマンドが決めます。
  const char* note =
      "UNZIP.DLL \x82\xc9\x82\xcd\x90\xdd\x92\xe8\x82\xc5\x82\xab\x82\xe9\x8d\x80\x96\xda\x82\xaa\x82\xa0\x82\xe8\x82\xdc"
      "\x82\xb9\x82\xf1\x81\x42\n"
      "\x89\xf0\x93\x80\x90\xe6\x82\xcc\x8a\xf9\x91\xb6\x83t\x83@\x83\x43\x83\x8b\x82\xcd\x83R\x83}\x83\x93\x83h\x82\xaa"
      "\x8c\x88\x82\xdf\x82\xdc\x82\xb7\x81\x42";
  return RunNoteDialog(owner, buffer, "UNZIP.DLL \x82\xcc\x90\xdd\x92\xe8", "UNZIP.DLL", version, note);
}
