// The framework's file dialogs: open, and save with the overwrite question.
#include "framework/w_dlg_common.h"

#include <cstring>

namespace {

// "同名のファイルが存在します。上書きで保存しますか？\n"
const char kOverwriteQuestion[] =
    "\x93\xAF\x96\xBC\x82\xCC\x83t\x83@\x83" "C\x83\x8B\x82\xAA\x91\xB6\x8D\xDD\x82\xB5\x82\xDC\x82\xB7\x81"
    "B\x8F\xE3\x8F\x91\x82\xAB\x82\xC5\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H\x0A";
// "ファイルの上書き確認"
const char kOverwriteCaption[] = "\x83t\x83@\x83" "C\x83\x8B\x82\xCC\x8F\xE3\x8F\x91\x82\xAB\x8Am\x94" "F";

// Every file, the only filter the frame commands offer.
const char kAnyFileFilter[] = "Any File (*.*)\0*.*\0";

// A null owner gives a null window handle, which makes the dialogs and the question box ownerless.
HWND WindowOf(W_Win* owner) { return owner ? owner->Handle() : nullptr; }

// The returned structure points into `name`, so that buffer must outlive it and hold
// kFileDialogNameSize bytes.
OPENFILENAME FileDialogFor(W_Win* owner, char* name) {
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = WindowOf(owner);
  ofn.lpstrFilter = kAnyFileFilter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = kFileDialogNameSize;
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST;
  return ofn;
}

// The attribute query returns 0 when the path is found. A directory of that name does not count as
// an existing file.
bool Exists(const char* path) {
  unsigned attributes = 0;
  return _dos_getfileattr(path, &attributes) == 0 && !(attributes & _A_SUBDIR);
}

}  // namespace

BOOL OpenFileDialog(W_Win* owner, char* fileName) {
  if (!fileName) return FALSE;
  char name[kFileDialogNameSize];
  // The dialog edits this copy, so a cancel leaves the caller's name untouched.
  Cp932CopyCut(name, fileName, sizeof name);
  OPENFILENAME ofn = FileDialogFor(owner, name);
  ofn.Flags |= OFN_FILEMUSTEXIST;
  if (!GetOpenFileName(&ofn)) return FALSE;
  // The whole buffer is copied, so `fileName` must really have kFileDialogNameSize bytes.
  std::memcpy(fileName, name, sizeof name);
  return TRUE;
}

BOOL SaveFileDialog(W_Win* owner, char* fileName) {
  if (!fileName) return FALSE;
  char name[kFileDialogNameSize];
  Cp932CopyCut(name, fileName, sizeof name);
  for (;;) {
    // After a No the loop starts again with `name` still holding the refused choice, which becomes
    // the initial name of the next dialog.
    OPENFILENAME ofn = FileDialogFor(owner, name);
    if (!GetSaveFileName(&ofn)) return FALSE;
    if (Exists(name)) {
      // Both sizes count a terminator, so the question and the longest name fit with one byte to
      // spare.
      char question[sizeof kOverwriteQuestion + kFileDialogNameSize];
      std::strcpy(question, kOverwriteQuestion);
      std::strcat(question, name);
      if (MessageBox(WindowOf(owner), question, kOverwriteCaption, MB_YESNO) != IDYES) continue;
    }
    std::memcpy(fileName, name, sizeof name);
    return TRUE;
  }
}
