/*
 * Lets the user pick a file or a folder in a dialog built around a list window, and hands the
 * chosen path back to the caller. Browse gathers the list's environment, runs DialogBrowse and
 * puts the current drive and folder back afterwards. Inside the dialog, buttons become commands
 * sent to the list, and the list's notifications come back through OnCommand to TakeResult. That
 * method keeps `path` and the status line in step with the list, so `path` is ready when OK closes
 * the dialog.
 */
#include "views/browse_dialog.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "base/drives.h"
#include "base/paths.h"
#include "commands/key_map.h"
#include "listing/file_entry.h"
#include "views/browse_list_win.h"
#include "views/file_list_win.h"
#include "views/picker_environment.h"
#include "views/picker_layout.h"
#include "views/picker_texts.h"
#include "win16/win16.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The ids 5181-5187 must agree with ListCommandOf, or a button's press would go to
// W_Dlg::OnCommand instead of the list.
const int kFirstRow[] = {IDOK, 5181, 5182, 5183, 5184, 0};
const int kSecondRow[] = {IDCANCEL, 5185, 5186, 5187, 0};
const PickerShape kBrowseShape{7, 12, 32, kBrowseStatusId, kBrowseHintId, kBrowseListId, kFirstRow, kSecondRow};

// The list commands of buttons 5181-5187.
UINT ListCommandOf(UINT id) {
  switch (id) {
    case 5181: return CMD_CHANGE_DRIVE;
    case 5182: return CMD_JUMP;
    case 5183: return CMD_SORT;
    case 5184: return CMD_FILE_SEARCH;
    case 5185: return CMD_MAKE_DIR;
    case 5186: return CMD_RENAME;
    case 5187: return CMD_DELETE;
    default: return 0;
  }
}

// The buffer has room for the format, both strings and 64 more bytes for the number; snprintf cuts
// a longer line instead of overrunning.
std::string Compose(const char* filter, const std::string& path, double freeKb) {
  std::vector<char> line(std::strlen(filter) + path.size() + 64 + sizeof kTextBrowseStatus);
  std::snprintf(line.data(), line.size(), kTextBrowseStatus, filter, path.c_str(), freeKb);
  return line.data();
}

}  // namespace

// Shortens the line by folding folders from the right, one more each round, until it fits. With
// C:\WORK\SOURCE\MAIN the path becomes C:\WORK\...\MAIN, then C:\...\MAIN. The root and the last
// name stay until the final cut.
std::string BrowseStatusText(const char* filter, const char* path, double freeKb, int width) {
  // The root ("C:\") and the names after it, split at backslashes that are
  // no trail bytes.
  std::string root;
  std::vector<std::string> names;
  const char* rest = path;
  if (HasDriveLetter(path) && path[2] == '\\') {
    root.assign(path, 3);
    rest = path + 3;
  }
  while (*rest) {
    // In cp932 the byte 0x5C can be the second half of a character, as in 0x95 0x5C, so a plain
    // byte search could split a name in the middle.
    const char* slash = Cp932FindByte(rest, '\\');
    if (!slash) {
      names.emplace_back(rest);
      break;
    }
    names.emplace_back(rest, slash);
    rest = slash + 1;
  }
  // The path with the names from `first` up to the one before the last
  // folded into "...\".
  auto folded = [&](size_t first) {
    std::string out = root;
    for (size_t i = 0; i < first; ++i) out += names[i] + "\\";
    out += "...\\";
    out += names.back();
    return out;
  };
  // A line of exactly `width` bytes is shown whole.
  const size_t w = std::min<size_t>(static_cast<size_t>(std::max(0, width)), DOS_PATH_SIZE - 1);
  std::string text = Compose(filter, path, freeKb);
  const size_t n = names.size();
  // Putting "..." in place of a name of three bytes or fewer would save nothing, so folding starts
  // only when the name before the last is longer.
  if (text.size() > w && n >= 2 && names[n - 2].size() > 3) {
    size_t first = n - 2;
    text = Compose(filter, folded(first), freeKb);
    while (text.size() > w && first > 0) text = Compose(filter, folded(--first), freeKb);
  }
  // Cuts what is still too long after folding, or could not be folded. A negative width counts as
  // 0 and leaves an empty text.
  text.resize(Cp932CutLength(text.c_str(), text.size(), w));
  return text;
}

DialogBrowse::DialogBrowse(W_Win* owner, const char* startPath, const char* pattern, bool forDirectory,
                           const ListEnvironment& environment)
    : W_Dlg("DialogBrowse", owner),
      start_(startPath ? startPath : ""),
      pattern_(pattern && pattern[0] ? pattern : "*.*"),
      forDirectory_(forDirectory),
      environment_(environment) {
  BrowseListWin::RegisterWindowClass();
}

DialogBrowse::~DialogBrowse() { delete list; }

void DialogBrowse::SetupControls() {
  HWND self = Handle();
  SetWindowText(self, forDirectory_ ? kTextChooseDirectory : kTextChooseFile);
  SetDlgItemText(self, kBrowseHintId, forDirectory_ ? kTextHintDirectory : kTextHintFile);
  const SettingsRecord& s = PickerSettings();
  const PickerEnvironment& env = PickerEnv();
  lastRect = PlacePicker(self, rect, s.BrowsePos, s.BrowsePosL, s.BrowsePosR, s.BrowsePosT, s.BrowsePosB,
                         env.fixedCharWidth, env.fixedCharHeight);
  list = new BrowseListWin(this, kBrowseListId, environment_, forDirectory_ ? 1 : 0);
  // Without a list the dialog stays open with `list` null, which is why the other methods test it
  // before use.
  if (!list->CreateAt(start_.c_str(), GetDlgItem(self, kBrowseListId))) {
    delete list;
    list = nullptr;
    return;
  }
  // Laid out with the list attached, so that it follows its new size.
  LayoutPicker(self, kBrowseShape);
  // The pattern is the filter of the first read.
  Cp932CopyCut(list->filter, pattern_.c_str(), sizeof list->filter);
  // SendMessage returns only after the list has handled the command, so TakeResult below sees the
  // outcome of the refresh.
  SendMessage(list->Handle(), WM_COMMAND, CMD_REFRESH, MAKELONG(HANDLE_VALUE(list->Handle()), 0));
  TakeResult();
  SetFocus(list->Handle());
  focusControl_ = kBrowseListId;
}

// When choosing a directory the result is the listed folder itself, whatever the cursor is on.
// When choosing a file it is the entry under the cursor, or the parent folder on the parent entry;
// an empty list leaves the folder.
void DialogBrowse::TakeResult() {
  if (!list) return;
  const char* listed = list->path;
  Cp932CopyCut(path, listed, sizeof path);
  if (!forDirectory_ && list->listing.count() > 0 && list->listing.GoTo(list->cursor)) {
    const FileEntry& entry = *list->listing.current();
    char full[DOS_PATH_SIZE];
    if (entry.attributes & CLASS_PARENT) {
      // The joined path is built in `full` first, so a join that fails leaves the folder in
      // `path`.
      ParentOf(path, listed);
    } else if (JoinPath(full, listed, entry.name)) {
      std::memcpy(path, full, sizeof path);
    }
  }
  HWND status = GetDlgItem(Handle(), kBrowseStatusId);
  if (!status) return;
  RECT client{};
  GetClientRect(status, &client);
  // Turns the status control's pixel width into characters: 400 pixels at a unit of 8 give 50. The
  // minimum of 1 keeps the division below from dividing by zero.
  const int unit = std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits())));
  const double freeKb = DriveFreeBytes(listed) / 1024.0;
  SetWindowText(status, BrowseStatusText(list->filter, listed, freeKb, client.right / unit).c_str());
}

BOOL DialogBrowse::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  if (UINT code = ListCommandOf(id)) {
    if (list) {
      SendMessage(list->Handle(), WM_COMMAND, code, MAKELONG(HANDLE_VALUE(list->Handle()), 0));
      SetFocus(list->Handle());
    }
    return TRUE;
  }
  switch (id) {
    case LIST_NOTIFY_DIR_CHANGED:
    case LIST_NOTIFY_CURSOR_CHANGED:
    case LIST_NOTIFY_FILTER_CHANGED: TakeResult(); return TRUE;
    case CMD_SAVE_PATH_HISTORY:
      // The list's folder went into the path history, which the main
      // window saves.
      if (HWND main = MainWindowHandle()) SendMessage(main, WM_COMMAND, id, 0);
      return TRUE;
    case IDOK:
      if (!list) return TRUE;
      // Refreshes `path` before the base class handles OK, since Browse copies it once the dialog
      // has ended.
      TakeResult();
      break;
    default: break;
  }
  return W_Dlg::OnCommand(id, notifyCode, result);
}

BOOL DialogBrowse::OnSize(const RECT&, UINT sizeType) {
  // A minimized window has no useful client area to lay out, and its rectangle must not replace
  // the one Browse may remember.
  if (sizeType == SIZE_MINIMIZED) return FALSE;
  LayoutPicker(Handle(), kBrowseShape);
  GetWindowRect(Handle(), &lastRect);
  // The status control may have a new width, so its text is folded again to fit.
  TakeResult();
  return FALSE;
}

BOOL DialogBrowse::OnMove(int, int) {
  if (!IsIconic(Handle())) GetWindowRect(Handle(), &lastRect);
  return FALSE;
}

namespace {

// The environment of the browse list: the main list's, else the pickers'
// settings with the default keys. False when there are no settings.
bool BrowseEnvironment(ListEnvironment* out) {
  const PickerEnvironment& env = PickerEnv();
  if (env.list && env.list->settings) {
    *out = *env.list;
    return true;
  }
  if (!env.settings) return false;
  // Static because the environment keeps a pointer to this map after the function returns; it is
  // filled once, on the first use.
  static KeyMap defaultKeys = [] {
    KeyMap map{};
    SetDefaultKeyMap(&map);
    return map;
  }();
  *out = ListEnvironment{};
  out->settings = env.settings;
  out->keyMap = &defaultKeys;
  out->lastDirByDrive = env.lastDirByDrive;
  out->homeDir = env.homeDir;
  return true;
}

}  // namespace

// Returns true only when the dialog ended with OK. `pathOut` must have room for the whole of
// DialogBrowse::path, and is left untouched otherwise.
bool Browse(W_Win* owner, const char* startPath, const char* pattern, char* pathOut, bool forDirectory,
            const RECT* rect) {
  ListEnvironment environment;
  if (!BrowseEnvironment(&environment)) return false;
  // The list makes its folder the current one; the caller's comes back.
  unsigned drive = 0, drives = 0;
  _dos_getdrive(&drive);
  char current[DOS_PATH_SIZE] = {};
  const bool haveCurrent = _dos_getdcwd(drive, current, sizeof current) == 0;
  bool chosen = false;
  RECT last{};
  {
    DialogBrowse dialog(owner, startPath, pattern, forDirectory, environment);
    dialog.rect = rect;
    if (dialog.Create() && dialog.result == IDOK) {
      std::memcpy(pathOut, dialog.path, sizeof dialog.path);
      chosen = true;
    }
    // Copied out before the block ends, because the dialog and its list are destroyed there, ahead
    // of the drive and folder being restored.
    last = dialog.lastRect;
  }
  _dos_setdrive(drive, &drives);
  if (haveCurrent) ChangeDirectory(current, false);
  SettingsRecord* s = environment.settings ? &environment.settings->record : nullptr;
  // A position is remembered only when the settings ask for it and the caller gave no rectangle of
  // its own.
  if (!rect && s && s->BrowsePos) RememberPickerRect(last, &s->BrowsePosL, &s->BrowsePosR, &s->BrowsePosT, &s->BrowsePosB);
  // What the dialog's commands did to a folder the main list shows.
  if (HWND main = MainWindowHandle()) PostMessage(main, WM_COMMAND, CMD_UPDATE_CHECK, 0);
  RepaintMainWindow();
  return chosen;
}
