// GetOpenFileName and GetSaveFileName: the name field, the files of the
// chosen filter, the folders of the directory shown, the file types and the
// drives, all through the DOS services.
#include "commdlg/commdlg_internal.h"
#include "commdlg/file_model.h"

#include "win16/button.h"
#include "win16/combobox.h"
#include "win16/dos.h"
#include "win16/edit.h"
#include "win16/listbox.h"
#include "win16/styles.h"
#include "win16/text.h"

#include <cstring>

namespace commdlg {
namespace {

// Lives on RunFileDialog's stack for one call. StartState fills it, and the dialog's handlers
// change dir and pattern as the user moves about. The lists are always read from these two.
struct FileState {
  OPENFILENAME* ofn = nullptr;
  bool save = false;
  std::vector<FileFilter> filters;
  std::string dir;      // the directory shown, full DOS path
  std::string pattern;  // the patterns the file list shows
  HWND owner = nullptr; // owns the boxes: the dialog, or the caller's window with the hook
};

std::string Caption(const FileState& s) {
  if (s.ofn->lpstrTitle && *s.ofn->lpstrTitle) return s.ofn->lpstrTitle;
  return Sj(s.save ? u8"名前を付けて保存" : u8"ファイルを開く");
}

// ---- Asking ------------------------------------------------------------------

void TellBadPath(const FileState& s, const std::string& text) {
  Ask(s.owner, text + "\n" + Sj(u8"パスが見つかりません。\nパス名を確認してください。"), Caption(s),
      MB_OK | MB_ICONEXCLAMATION);
}

void TellBadName(const FileState& s, const std::string& text) {
  Ask(s.owner, text + "\n" + Sj(u8"ファイル名が正しくありません。"), Caption(s), MB_OK | MB_ICONEXCLAMATION);
}

// Whether a chosen file may be taken, asking what the flags ask.
bool Acceptable(const FileState& s, const std::string& path) {
  // IsFolder is called for its second result, whether the path is a file; the folder answer is not
  // needed here.
  bool isFile = false;
  IsFolder(path, &isFile);
  if (!s.save && (s.ofn->Flags & OFN_FILEMUSTEXIST) && !isFile) {
    Ask(s.owner, path + "\n" + Sj(u8"ファイルが見つかりません。\nファイル名を確認してください。"), Caption(s),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Answering no returns false, so the dialog stays open with the name still in its field. Without
  // OFN_OVERWRITEPROMPT an existing file is accepted with no question.
  if (s.save && (s.ofn->Flags & OFN_OVERWRITEPROMPT) && isFile) {
    int answer = Ask(s.owner, path + Sj(u8" は既に存在します。\n上書きしますか?"), Caption(s),
                     MB_YESNO | MB_ICONEXCLAMATION);
    return answer == IDYES;
  }
  return true;
}

// Ends with `path` chosen: writes it back. Returns TRUE on success.
BOOL Choose(FileState& s, const std::string& path, bool readOnly) {
  // The result is stored as the extended error either way: 0 clears it, anything else explains the
  // FALSE below. Flags and the current directory change only after the path was written.
  DWORD error = WriteChosenPath(s.ofn, path);
  SetError(error);
  if (error) return FALSE;
  if (readOnly) {
    s.ofn->Flags |= OFN_READONLY;
  } else {
    s.ofn->Flags &= ~static_cast<DWORD>(OFN_READONLY);
  }
  // Unless the caller forbids it, the program's current drive and directory move to s.dir.
  if (!(s.ofn->Flags & OFN_NOCHANGEDIR)) {
    unsigned drives = 0;
    // DOS counts drives from 1 here: for "C:\\" the letter gives 'C' - 'A' + 1 = 3. This relies on
    // s.dir beginning with a capital drive letter.
    _dos_setdrive(static_cast<unsigned>(s.dir[0] - 'A' + 1), &drives);
    _dos_chdir(s.dir.c_str());
  }
  return TRUE;
}

void StartState(FileState& s, OPENFILENAME* ofn, bool save) {
  s.ofn = ofn;
  s.save = save;
  s.filters = ParseFilters(ofn->lpstrFilter);
  // nFilterIndex counts from 1, and 0 selects the first filter as well. With three filters, 2
  // gives index 1, while 5 is out of range and falls back to 0.
  size_t index = ofn->nFilterIndex ? ofn->nFilterIndex - 1 : 0;
  if (index >= s.filters.size()) index = 0;
  s.pattern = s.filters.empty() ? "*.*" : s.filters[index].pattern;
  // An initial name that is a pattern filters the list in place of the filter's.
  std::string given(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile));
  // Only a bare name counts: "*.TXT" replaces the filter's pattern, but one with a folder in front
  // does not, because NameOf then differs from it.
  if (!given.empty() && given.size() < DOS_PATH_SIZE && NameOf(given) == given &&
      (Cp932FindByte(given.c_str(), '*') || Cp932FindByte(given.c_str(), '?')))
    s.pattern = given;
  // The starting folder is the caller's if it resolves and exists, else the current directory of
  // the current drive (drive 0), else the root of C.
  char buffer[DOS_PATH_SIZE] = "";
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir &&
      _dos_fullpath(buffer, ofn->lpstrInitialDir, sizeof buffer) == 0 && IsFolder(buffer)) {
    s.dir = buffer;
  } else if (_dos_getdcwd(0, buffer, sizeof buffer) == 0) {
    s.dir = buffer;
  } else {
    s.dir = "C:\\";
  }
}

// The initial text of the name field: the caller's name, or the patterns.
std::string InitialName(const FileState& s) {
  if (s.ofn->lpstrFile && *s.ofn->lpstrFile) {
    // Bounded by nMaxFile, so a buffer without a terminator is not read past its end.
    std::string given(s.ofn->lpstrFile, strnlen(s.ofn->lpstrFile, s.ofn->nMaxFile));
    return given;
  }
  return s.pattern;
}

// ---- The dialog ----------------------------------------------------------

void FillLists(HWND dlg, FileState& s) {
  // Reads the folder again from disk on each call, so it also refreshes the lists after an error.
  // The name field is left alone, and that is how it differs from Show.
  HWND files = GetDlgItem(dlg, CDID_FILE_FILES), dirs = GetDlgItem(dlg, CDID_FILE_DIRS);
  SendMessage(files, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : ListFiles(s.dir, s.pattern))
    SendMessage(files, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessage(dirs, LB_RESETCONTENT, 0, 0);
  for (const std::string& name : ListFolders(s.dir))
    SendMessage(dirs, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SetDlgItemText(dlg, CDID_FILE_PATH, s.dir.c_str());
  HWND drives = GetDlgItem(dlg, CDID_FILE_DRIVES);
  char drive[3] = {s.dir[0], ':', 0};
  // CB_SELECTSTRING matches a prefix, so "C:" finds the item even when a volume label follows.
  // Selecting by message sends no CBN_SELCHANGE, so DriveChosen is not entered from here.
  SendMessage(drives, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(drive));
}

// Moves the dialog to a folder and puts the pattern in place of the typed name. A new pattern must
// be in s.pattern before the call. The argument may be s.dir itself.
void Show(HWND dlg, FileState& s, const std::string& dir) {
  s.dir = dir;
  FillLists(dlg, s);
  SetDlgItemText(dlg, CDID_FILE_NAME, s.pattern.c_str());
}

void EnterFolderItem(HWND dlg, FileState& s) {
  HWND dirs = GetDlgItem(dlg, CDID_FILE_DIRS);
  int at = static_cast<int>(SendMessage(dirs, LB_GETCURSEL, 0, 0));
  if (at < 0) return;
  char item[DOS_NAME_SIZE + 4] = "";
  SendMessage(dirs, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
  std::string text = item;
  // Keeps the subtraction below from wrapping round, as the size is unsigned.
  if (text.size() < 2) return;
  // Drops the first and last byte that enclose the name in the list, so an item of five bytes
  // yields the three in the middle.
  std::string name = text.substr(1, text.size() - 2);
  std::string next = name == ".." ? ParentOf(s.dir) : JoinPath(s.dir, name);
  // The folder may have gone since the list was filled, or its disk may have been changed. The
  // lists are then read again for the folder still shown.
  if (!IsFolder(next)) {
    TellBadPath(s, next);
    FillLists(dlg, s);
    return;
  }
  Show(dlg, s, next);
}

// Does what OK asks with `text` typed. Returns true when the dialog ends.
bool Take(FileState& s, const std::string& text, HWND dlg, bool readOnly, BOOL* result) {
  // ReadTyped settles what the text means, relative to the folder shown. Only a file can end the
  // dialog; a folder or a pattern moves it, and the rest report and wait.
  Typed typed = ReadTyped(s.dir, text, s.ofn->lpstrDefExt);
  switch (typed.kind) {
    case Typed::Nothing:
      MessageBeep(0);
      return false;
    case Typed::Folder:
      // With the hook dlg is null and there is nothing to move, so an answer that names a folder
      // or a pattern ends as FALSE in RunFileDialog.
      if (dlg) Show(dlg, s, typed.path);
      return false;
    case Typed::Pattern:
      // Stays in force while the user changes folders or drives, until another pattern is typed or
      // a file type is chosen.
      s.pattern = typed.pattern;
      if (dlg) Show(dlg, s, typed.path);
      return false;
    case Typed::BadPath:
      TellBadPath(s, text);
      return false;
    case Typed::BadName:
      TellBadName(s, text);
      return false;
    case Typed::File:
      // Tests the folder of the typed path, which need not be the folder shown.
      if ((s.ofn->Flags & OFN_PATHMUSTEXIST) && !IsFolder(ParentOf(typed.path))) {
        TellBadPath(s, text);
        return false;
      }
      if (!Acceptable(s, typed.path)) return false;
      // No dialog has followed the path here, so dir is set to the file's folder for Choose to
      // make current.
      if (!dlg) s.dir = ParentOf(typed.path);
      *result = Choose(s, typed.path, readOnly);
      // True even when Choose failed: the dialog ends all the same, and result tells the two cases
      // apart.
      return true;
  }
  return false;
}

// A drive's item: "T:", and its volume label after a blank when it has one.
std::string DriveItem(int drive) {
  std::string item{static_cast<char>('A' + drive), ':'};
  // A drive that is not ready only goes without its label; nobody is asked.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  // Zeroed so that the name is empty unless the search fills it in.
  find_t found{};
  std::string query = item + "\\*.*";
  // The search for _A_VOLID finds the volume label. A drive labelled WORK is listed as "C: WORK",
  // one without a label as "C:".
  if (_dos_findfirst(query.c_str(), _A_VOLID, &found) == 0 && found.name[0]) item += std::string(" ") + found.name;
  _dos_findclose(&found);
  // The mode reaches beyond this function, so the earlier value is put back.
  SetErrorMode(oldMode);
  return item;
}

void Init(HWND dlg, FileState& s) {
  AttachState(dlg, &s);
  s.owner = dlg;
  SetWindowText(dlg, Caption(s).c_str());
  // Leaves room for the terminator in the buffer of the same size that IDOK reads into.
  SendDlgItemMessage(dlg, CDID_FILE_NAME, EM_LIMITTEXT, DOS_PATH_SIZE - 1, 0);
  HWND types = GetDlgItem(dlg, CDID_FILE_TYPES);
  for (const FileFilter& f : s.filters)
    SendMessage(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(f.description.c_str()));
  // The same rule as in StartState, so the type shown selected is the one whose pattern was taken.
  size_t index = s.ofn->nFilterIndex ? s.ofn->nFilterIndex - 1 : 0;
  SendMessage(types, CB_SETCURSEL, index < s.filters.size() ? index : 0, 0);
  if (s.filters.empty()) EnableWindow(types, FALSE);
  HWND drives = GetDlgItem(dlg, CDID_FILE_DRIVES);
  for (int d = 0; d < 26; ++d) {
    // In Win16 GetDriveType takes a number counted from 0 for A, and returns 0 for a drive that is
    // not there.
    if (!GetDriveType(d)) continue;
    std::string name = DriveItem(d);
    SendMessage(drives, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // A hidden box is never checked, so Choose will clear OFN_READONLY when a file is taken.
  if (s.ofn->Flags & OFN_HIDEREADONLY) {
    ShowWindow(GetDlgItem(dlg, CDID_FILE_READONLY), SW_HIDE);
  } else {
    CheckDlgButton(dlg, CDID_FILE_READONLY, (s.ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
  }
  // Must follow the filling of the drives box, in which it selects the current drive. FillLists is
  // used and not Show, which would put the pattern in the name field.
  FillLists(dlg, s);
  SetDlgItemText(dlg, CDID_FILE_NAME, InitialName(s).c_str());
  Centre(dlg, s.ofn->hwndOwner);
  SendMessage(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, CDID_FILE_NAME)), TRUE);
}

void DriveChosen(HWND dlg, FileState& s) {
  HWND drives = GetDlgItem(dlg, CDID_FILE_DRIVES);
  int at = static_cast<int>(SendMessage(drives, CB_GETCURSEL, 0, 0));
  // "T: " and a label of up to 11 bytes.
  char name[32] = "";
  // A failed read gives a negative length and is dropped together with items too short to hold a
  // letter and a colon.
  if (at < 0 || SendMessage(drives, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name)) < 2)
    return;
  char buffer[DOS_PATH_SIZE];
  // DOS keeps a current directory for each drive, and choosing a drive opens the folder current
  // there. The number counts from 1, so D is 4.
  if (_dos_getdcwd(static_cast<unsigned>(name[0] - 'A' + 1), buffer, sizeof buffer) != 0 || !IsFolder(buffer)) {
    TellBadPath(s, std::string(name));
    // Also sets the drives box back to the drive of the folder still shown.
    FillLists(dlg, s);
    return;
  }
  Show(dlg, s, buffer);
}

BOOL FileProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    Init(dlg, *reinterpret_cast<FileState*>(lp));
    // Init has placed the focus in the name field, and FALSE keeps the dialog manager from moving
    // it.
    return FALSE;
  }
  auto* s = static_cast<FileState*>(StateOf(dlg));
  // Messages that arrive before WM_INITDIALOG find no state attached and get the default handling.
  if (!s || msg != WM_COMMAND) return FALSE;
  int id = static_cast<int>(LOWORD(wp));
  WORD code = HIWORD(lp);
  switch (id) {
    case IDOK: {
      HWND focus = GetFocus();
      // Enter pressed in the folder list opens the selected folder. Without this test it would
      // take the text of the name field.
      if (focus == GetDlgItem(dlg, CDID_FILE_DIRS)) {
        EnterFolderItem(dlg, *s);
        return TRUE;
      }
      char text[DOS_PATH_SIZE] = "";
      GetDlgItemText(dlg, CDID_FILE_NAME, text, sizeof text);
      BOOL result = FALSE;
      bool readOnly = IsDlgButtonChecked(dlg, CDID_FILE_READONLY) == BST_CHECKED;
      // IDABORT closes the dialog after a failed Choose. RunFileDialog then returns FALSE and
      // leaves the error that Choose recorded.
      if (Take(*s, text, dlg, readOnly, &result)) EndDialog(dlg, result ? IDOK : IDABORT);
      return TRUE;
    }
    case IDCANCEL:
      SetError(0);
      EndDialog(dlg, IDCANCEL);
      return TRUE;
    case CDID_FILE_FILES:
      if (code == LBN_SELCHANGE || code == LBN_DBLCLK) {
        HWND files = GetDlgItem(dlg, CDID_FILE_FILES);
        int at = static_cast<int>(SendMessage(files, LB_GETCURSEL, 0, 0));
        char name[DOS_NAME_SIZE] = "";
        if (at >= 0 && SendMessage(files, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(name)) > 0)
          SetDlgItemText(dlg, CDID_FILE_NAME, name);
        // Handled as OK after the name was copied to the field. The focus must not be in the
        // folder list then, or IDOK would enter a folder.
        if (code == LBN_DBLCLK) SendMessage(dlg, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    case CDID_FILE_DIRS:
      // A single click only selects; the folder opens on a double click, or on OK while the list
      // has the focus.
      if (code == LBN_DBLCLK) EnterFolderItem(dlg, *s);
      return TRUE;
    case CDID_FILE_TYPES:
      if (code == CBN_SELCHANGE) {
        int at = static_cast<int>(SendDlgItemMessage(dlg, CDID_FILE_TYPES, CB_GETCURSEL, 0, 0));
        if (at >= 0 && static_cast<size_t>(at) < s->filters.size()) {
          s->pattern = s->filters[static_cast<size_t>(at)].pattern;
          // Written to the caller's structure at once, counting from 1, so the new type remains
          // there even if the user then cancels.
          s->ofn->nFilterIndex = static_cast<DWORD>(at + 1);
          Show(dlg, *s, s->dir);
        }
      }
      return TRUE;
    case CDID_FILE_DRIVES:
      if (code == CBN_SELCHANGE) DriveChosen(dlg, *s);
      return TRUE;
    default: return FALSE;
  }
}

// The caption is not set here because it depends on the caller; Init sets it from the state. The
// order of the items is the tab order.
DialogTemplate FileTemplate() {
  DialogTemplate t;
  t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  t.cx = 334;
  t.cy = 136;
  auto& items = t.items;
  const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP;
  const DWORD combo = CBS_DROPDOWNLIST | WS_BORDER | WS_TABSTOP | WS_GROUP;
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"ファイル名(&N):"), SS_LEFT, 6, 6, 124, 9));
  items.push_back(DialogItem(CDID_FILE_NAME, CTLCLASS_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 6, 16,
                       124, 12));
  items.push_back(DialogItem(CDID_FILE_FILES, CTLCLASS_LISTBOX, "", list, 6, 32, 124, 70));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"ディレクトリ(&D):"), SS_LEFT, 138, 6, 110, 9));
  // Folder names may contain an ampersand, and SS_NOPREFIX shows it as it is instead of
  // underlining the next letter.
  items.push_back(DialogItem(CDID_FILE_PATH, CTLCLASS_STATIC, "", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 138, 18, 110, 9));
  items.push_back(DialogItem(CDID_FILE_DIRS, CTLCLASS_LISTBOX, "", list, 138, 32, 110, 70));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"ファイルの種類(&T):"), SS_LEFT, 6, 106, 124, 9));
  // A drop-down box's height includes its opened list, so the 60 units reach below the closed
  // field.
  items.push_back(DialogItem(CDID_FILE_TYPES, CTLCLASS_COMBOBOX, "", combo, 6, 116, 124, 60));
  items.push_back(DialogItem(0xFFFF, CTLCLASS_STATIC, Sj(u8"ドライブ(&V):"), SS_LEFT, 138, 106, 110, 9));
  items.push_back(DialogItem(CDID_FILE_DRIVES, CTLCLASS_COMBOBOX, "", combo, 138, 116, 110, 80));
  items.push_back(DialogItem(IDOK, CTLCLASS_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 256, 6, 72, 14));
  items.push_back(DialogItem(IDCANCEL, CTLCLASS_BUTTON, Sj(u8"ｷｬﾝｾﾙ"), BS_PUSHBUTTON | WS_TABSTOP, 256, 24, 72, 14));
  items.push_back(DialogItem(CDID_FILE_READONLY, CTLCLASS_BUTTON, Sj(u8"読み取り専用(&R)"),
                       BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 256, 70, 74, 12));
  return t;
}

// Both public calls come here. The structure is tested before StartState, which reads its fields
// and the name buffer without checks of its own.
BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  if (!ofn || ofn->lStructSize != sizeof(OPENFILENAME)) {
    SetError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  if (!ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetError(CDERR_INITIALIZATION);
    return FALSE;
  }
  // Cleared first, so an error left by an earlier dialog cannot be mistaken for this one's.
  SetError(0);
  FileState state;
  StartState(state, ofn, save);
  CommonDialogRequest request;
  request.kind = save ? CommonDialogKind::SaveFileName : CommonDialogKind::OpenFileName;
  request.file = ofn;
  CommonDialogAnswer answer;
  if (AskHook(request, &answer)) {
    if (!answer.ok) return FALSE;
    // No dialog exists to own the message boxes, so the caller's window does.
    state.owner = ofn->hwndOwner;
    BOOL result = FALSE;
    bool readOnly = (ofn->Flags & OFN_READONLY) != 0;
    // Both must hold: Take says whether a file was accepted, result whether it was written back. A
    // refused answer is not asked for again.
    return Take(state, answer.fileName, nullptr, readOnly, &result) && result;
  }
  int result = RunDialog(FileTemplate(), ofn->hwndOwner, FileProc, &state);
  if (result == -1) SetError(CDERR_DIALOGFAILURE);
  // IDCANCEL and IDABORT both give FALSE; the extended error, 0 or the one from Choose, tells them
  // apart.
  return result == IDOK;
}

}  // namespace
}  // namespace commdlg

BOOL GetOpenFileName(OPENFILENAME* ofn) { return commdlg::RunFileDialog(ofn, false); }

BOOL GetSaveFileName(OPENFILENAME* ofn) { return commdlg::RunFileDialog(ofn, true); }
