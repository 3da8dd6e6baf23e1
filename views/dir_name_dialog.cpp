/*
 * Asks for a directory with a dialog that offers several ways to fill one path field. The instance
 * list, browse dialog, tree and jump list only write text into the combo box; nothing is accepted
 * until OK passes that text through ResolveDestination. AskDirectory runs the dialog and copies
 * its path back after IDOK. Numbered directories, the default way of input and the path history
 * come from the shared picker environment.
 */
#include "views/dir_name_dialog.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "base/main_window_class.h"
#include "base/paths.h"
#include "framework/w_enumw.h"
#include "launch/list_popups.h"
#include "views/browse_dialog.h"
#include "views/picker_environment.h"
#include "views/picker_texts.h"
#include "views/tree_dialog.h"
#include "views/window_pickers.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr size_t kMaxPath = DOS_PATH_SIZE - 1;

// `head`, a backslash unless it ends with one (or `rest` starts with one),
// then `rest`.
std::string JoinWithBackslash(const std::string& head, const char* rest) {
  std::string out = head;
  if (!EndsWithBackslash(out.c_str()) && rest[0] != '\\') out += '\\';
  return out + rest;
}

// `number` must be 1 to 9; ResolveDestination tests the digit before it calls.
const char* NumberedDirectory(int number) {
  const SettingsRecord& s = PickerSettings();
  const char* const dirs[9] = {s.NumDir1, s.NumDir2, s.NumDir3, s.NumDir4, s.NumDir5,
                               s.NumDir6, s.NumDir7, s.NumDir8, s.NumDir9};
  return dirs[number - 1];
}

}  // namespace

// The other main windows come first, in enumeration order; this instance's own is skipped in the
// loop and added last from its current title.
std::vector<std::string> InstanceDirectories() {
  std::vector<std::string> lines;
  HWND main = MainWindowHandle();
  WindowList windows;
  EnumerateWindows(nullptr, &windows, kMainWindowClass);
  for (const WindowRecord& record : windows)
    if (record.hwnd != main) lines.emplace_back(InstanceLine(record.text));
  if (main) {
    char title[512] = {};
    GetWindowText(main, title, sizeof title);
    lines.emplace_back(InstanceLine(title));
  }
  return lines;
}

// The jump file is loaded on each call, so no list is kept between two choices.
bool PickJumpDirectory(W_Win* owner, POINT at, char* pathOut) {
  JumpList list(PickerEnv().homeDir);
  LoadJumpFile(list);
  return ChooseJump(list, owner, at, pathOut);
}

// Turns typed text into a path by its first characters. The order of the tests matters: two
// backslashes must be seen before one, and a digit with a colon before the general colon case,
// which takes the text as it is. `out` needs DOS_PATH_SIZE bytes and stays empty unless the result
// is Resolved; empty input is Resolved with an empty path.
Destination ResolveDestination(const char* typed, const char* base, char* out) {
  out[0] = '\0';
  std::string text(typed);
  // Slashes are backslashes; a trail byte that happens to be 0x2F is not a
  // slash in cp932 (trail bytes start at 0x40), so every one is replaced.
  for (char& c : text)
    if (c == '/') c = '\\';
  std::string result;
  const char* t = text.c_str();
  bool baseIsRoot = std::strlen(base) == 3 && base[1] == ':';
  if (text.empty()) {
    result.clear();
  } else if (text == ".") {
    result = base;
  } else if (text.compare(0, 2, "..") == 0) {
    // At a root ".." is refused even when more follows, as in "..\x".
    if (baseIsRoot) return Destination::ParentOfRoot;
    char parent[DOS_PATH_SIZE];
    ParentOf(parent, base);
    result = parent;
    const char* rest = t + 2;
    // At a root the rest brings its own backslash.
    if (rest[0] && std::strlen(parent) == 3 && parent[2] == '\\' && rest[0] == '\\') result.resize(2);
    result += rest;
  } else if (text.compare(0, 2, "\\\\") == 0) {
    return Destination::NetworkPath;
  } else if (text[0] == '\\') {
    // Keeps only the root of the base: "\x" with base "C:\A" gives "C:\x".
    result = std::string(base, std::min<size_t>(3, std::strlen(base))) + (t + 1);
  } else if (text.size() >= 2 && text[0] >= '1' && text[0] <= '9' && text[1] == ':') {
    // With a third directory of "C:\Work", "3:sub" gives "C:\Work\sub" and "3:" alone gives
    // "C:\Work\".
    result = JoinWithBackslash(NumberedDirectory(text[0] - '0'), t + 2);
    if (!t[2] && !EndsWithBackslash(result.c_str())) result += '\\';
  } else if (HasDriveLetter(t) && text[2] != '\\' && PickerDriveKind((text[0] & ~0x20) - 'A' + 1)) {
    // Clearing bit 0x20 makes the letter upper case, so "d" and "D" both give 4. A letter whose
    // drive kind is 0 does not get here and is taken as typed.
    int drive = (text[0] & ~0x20) - 'A' + 1;
    const char* last = PickerLastDir(drive);
    // A drive with no remembered directory starts at its root. With "D:\Work" remembered, "D:sub"
    // becomes "D:\Work\sub".
    std::string dir = last && last[0] ? std::string(last) : std::string{static_cast<char>(text[0] & ~0x20), ':', '\\'};
    result = t[2] ? JoinWithBackslash(dir, t + 2) : dir;
  } else if (text.size() >= 2 && text[1] == ':') {
    result = text;
  } else {
    result = JoinWithBackslash(base, t);
  }
  // A longer path is not cut: a cut one would name another directory.
  if (result.size() > kMaxPath) return Destination::TooLong;
  std::memcpy(out, result.c_str(), result.size() + 1);
  return Destination::Resolved;
}

// `base`, `title`, `label` and `text` are kept as pointers, so the caller's strings must live as
// long as the dialog. `initial` is copied into `path`, cut to fit.
DirectoryChooserDialog::DirectoryChooserDialog(const char* templateName, W_Win* owner, int drive, const char* base,
                                               const char* initial, const char* title, const char* label,
                                               const char* text, bool allowBrowse)
    : W_Dlg(templateName, owner),
      drive_(drive),
      base_(base ? base : ""),
      title_(title),
      label_(label),
      text_(text),
      allowBrowse_(allowBrowse) {
  Cp932CopyCut(path, initial ? initial : "", sizeof path);
}

void DirectoryChooserDialog::SetupControls() {
  HWND self = Handle();
  if (title_) SetWindowText(self, title_);
  if (label_) SetDlgItemText(self, kDirLabelId, label_);
  SetDlgItemText(self, kDirTextId, text_ ? text_ : "");
  HWND combo = GetDlgItem(self, kDirPathComboId);
  SendMessage(combo, CB_LIMITTEXT, kMaxPath, 0);
  // Without settings the combo box simply has no history.
  if (const PickerEnvironment& env = PickerEnv(); env.settings) {
    for (const std::string& line : env.settings->pathHistory.entries())
      SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SetWindowText(combo, path);
  HWND list = GetDlgItem(self, kDirInstanceListId);
  for (const std::string& line : InstanceDirectories())
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  if (!allowBrowse_) EnableWindow(GetDlgItem(self, kDirBrowseId), FALSE);
  if (!followDefaultInput_) return;
  // Chooses where input starts. The browse, tree and jump ways are posted as commands, so their
  // nested windows open from the message loop and not inside this setup; browsing is left out when
  // it is not allowed.
  switch (PickerSettings().DefDirInput) {
    case 1: SetFocus(list); focusControl_ = kDirInstanceListId; break;
    case 2:
      if (allowBrowse_) PostMessage(self, WM_COMMAND, kDirBrowseId, 0);
      break;
    case 3: PostMessage(self, WM_COMMAND, kDirTreeId, 0); break;
    case 4: PostMessage(self, WM_COMMAND, kDirJumpId, 0); break;
    default: SetFocus(combo); focusControl_ = kDirPathComboId; break;
  }
}

BOOL DirectoryChooserDialog::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  HWND self = Handle();
  switch (id) {
    case kDirInstanceListId:
      if (notifyCode == LBN_SELCHANGE || notifyCode == LBN_DBLCLK) {
        HWND list = GetDlgItem(self, kDirInstanceListId);
        LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
        char line[600] = {};
        // Below 599 the text and its terminator fit into the 600-byte line; a longer entry is
        // ignored.
        if (index >= 0 && SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0) < 599) {
          SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(line));
          // Cut to the longest path the field accepts, since setting the text directly is not held
          // back by CB_LIMITTEXT.
          line[kMaxPath] = '\0';
          SetDlgItemText(self, kDirPathComboId, line);
        }
      }
      return TRUE;
    // OK and Browse share the resolving step. OK with an empty field does not close the dialog but
    // opens a chooser, as Browse does.
    case IDOK:
    case kDirBrowseId: {
      // The command can arrive without a click on the button, so the disabled state is checked
      // here too.
      if (id == kDirBrowseId && !IsWindowEnabled(GetDlgItem(self, kDirBrowseId))) return TRUE;
      char typed[DOS_PATH_SIZE] = {};
      GetDlgItemText(self, kDirPathComboId, typed, sizeof typed);
      char resolved[DOS_PATH_SIZE];
      switch (ResolveDestination(typed, base_, resolved)) {
        case Destination::ParentOfRoot:
          ShowError(kTextBaseIsRoot, base_);
          return TRUE;
        case Destination::NetworkPath:
          ShowError(kTextNetworkPath, typed);
          return TRUE;
        case Destination::TooLong:
          MessageBeep(0);
          return TRUE;
        case Destination::Resolved: break;
      }
      if (id == IDOK && resolved[0]) {
        // Runs before the path and the history change, so a refusal leaves both as they were and
        // the dialog open.
        if (!AcceptExtras()) return TRUE;
        std::memcpy(path, resolved, sizeof path);
        if (const PickerEnvironment& env = PickerEnv(); env.settings) {
          env.settings->pathHistory.Add(path);
          // Sent after Add, so the main window handles the command with the new entry already in
          // the history and before the dialog closes.
          if (HWND main = MainWindowHandle()) SendMessage(main, WM_COMMAND, CMD_SAVE_PATH_HISTORY, 0);
        }
        return W_Dlg::OnCommand(IDOK, notifyCode, result);
      }
      // An empty field starts at the base directory. If that is empty too, Browse gets null and
      // starts at the root of the Windows directory's drive.
      const char* start = resolved[0] ? resolved : base_;
      char chosen[DOS_PATH_SIZE] = {};
      bool picked;
      if (id == IDOK && PickerSettings().BrowseByTree) {
        // A local drive number is handed over here, so drive_ keeps its value; the tree command
        // below passes drive_ itself.
        int treeDrive = HasDriveLetter(start) ? (start[0] & ~0x20) - 'A' + 1 : drive_;
        picked = ChooseByTree(this, &treeDrive, chosen, nullptr);
      } else {
        picked = Browse(this, start[0] ? start : nullptr, "*.*", chosen, true, nullptr);
      }
      if (picked) SetDlgItemText(self, kDirPathComboId, chosen);
      SetFocus(GetDlgItem(self, kDirPathComboId));
      return TRUE;
    }
    case kDirTreeId: {
      char chosen[DOS_PATH_SIZE] = {};
      if (ChooseByTree(this, &drive_, chosen, nullptr)) SetDlgItemText(self, kDirPathComboId, chosen);
      SetFocus(GetDlgItem(self, kDirPathComboId));
      return TRUE;
    }
    case kDirJumpId: {
      // The jump list opens at the lower left corner of the path field, in screen coordinates.
      RECT box{};
      GetWindowRect(GetDlgItem(self, kDirPathComboId), &box);
      char chosen[DOS_PATH_SIZE] = {};
      if (PickJumpDirectory(this, POINT{box.left, box.bottom}, chosen))
        SetDlgItemText(self, kDirPathComboId, chosen);
      SetFocus(GetDlgItem(self, kDirPathComboId));
      return TRUE;
    }
    default: return W_Dlg::OnCommand(id, notifyCode, result);
  }
}


bool AskDirectory(W_Win* owner, int drive, const char* baseDirectory, char* pathInOut, const char* title,
                  const char* label, const char* text, bool allowBrowse) {
  bool ok = false;
  {
    // The inner block destroys the dialog before the main window is repainted.
    DirectoryChooserDialog dialog("DialogGetDirName", owner, drive, baseDirectory, pathInOut, title, label, text,
                                  allowBrowse);
    if (dialog.Create() && dialog.result == IDOK) {
      // The whole buffer is copied, so pathInOut must have room for sizeof dialog.path bytes.
      // Without OK it stays unchanged.
      std::memcpy(pathInOut, dialog.path, sizeof dialog.path);
      ok = true;
    }
  }
  RepaintMainWindow();
  return ok;
}
