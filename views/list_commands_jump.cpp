// Moving to another folder or drive: the drive dialog, a drive by its
// number, the directory dialog, the jump popup, the number-jump folders; the
// path history entry of the listed folder, and the disk commands this system
// cannot carry out.
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "launch/list_files.h"
#include "launch/list_popups.h"
#include "views/dir_name_dialog.h"
#include "views/drive_dialog.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "views/list_paths.h"
#include "views/picker_environment.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstdio>

namespace {

// "Kovra 16bit版 では、ﾎﾞﾘｭｰﾑﾗﾍﾞﾙは設定できません"
const char kNoVolumeLabel[] =
    "Kovra 16bit"
    "\x94\xC5\x20\x82\xC5\x82\xCD\x81\x41\xCE\xDE\xD8\xAD\xB0\xD1\xD7\xCD\xDE"
    "\xD9\x82\xCD\x90\xDD\x92\xE8\x82\xC5"
    "\x82\xAB\x82\xDC\x82\xB9\x82\xF1";
// "Kovra 16bit版 では、ディスク取り出しは出来ません"
const char kNoEject[] =
    "Kovra 16bit"
    "\x94\xC5\x20\x82\xC5\x82\xCD\x81\x41\x83\x66\x83\x42\x83\x58\x83\x4E\x8E"
    "\xE6\x82\xE8\x8F\x6F\x82\xB5\x82\xCD"
    "\x8F\x6F\x97\x88\x82\xDC\x82\xB9\x82\xF1";

// "ﾄﾞﾗｲﾌﾞ変更"
const char kChangeDriveTitle[] = "\xC4\xDE\xD7\xB2\xCC\xDE\x95\xCF\x8DX";
// "ｶﾚﾝﾄﾃﾞｨﾚｸﾄﾘ： %s"
const char kCurrentDirSubject[] = "\xB6\xDA\xDD\xC4\xC3\xDE\xA8\xDA\xB8\xC4\xD8\x81" "F %s";
// "ﾃﾞｨﾚｸﾄﾘ 変更"
const char kChangeDirTitle[] = "\xC3\xDE\xA8\xDA\xB8\xC4\xD8 \x95\xCF\x8DX";
// "変更先ﾃﾞｨﾚｸﾄﾘ (&D)"
const char kChangeDirLabel[] = "\x95\xCF\x8DX\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";
// "ﾃﾞｨｽｸ の ﾌｫｰﾏｯﾄ"
const char kFormatTitle[] = "\xC3\xDE\xA8\xBD\xB8 \x82\xCC \xCC\xAB\xB0\xCF\xAF\xC4";
// "指定したﾄﾞﾗｲﾌﾞ %c:は、ﾘﾑｰﾊﾞﾌﾞﾙﾒﾃﾞｨｱではありません"
const char kNotRemovable[] =
    "\x8Ew\x92\xE8\x82\xB5\x82\xBD\xC4\xDE\xD7\xB2\xCC\xDE %c:\x82\xCD\x81" "A\xD8\xD1\xB0\xCA\xDE\xCC\xDE"
    "\xD9\xD2\xC3\xDE\xA8\xB1\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1";

const char* NumberJumpFolder(const SettingsRecord& s, int n) {
  const char* const folders[9] = {s.NumDir1, s.NumDir2, s.NumDir3, s.NumDir4, s.NumDir5,
                                  s.NumDir6, s.NumDir7, s.NumDir8, s.NumDir9};
  return n >= 1 && n <= 9 ? folders[n - 1] : "";
}

void NumberJump(FileListWin& w, int n) {
  const char* folder = NumberJumpFolder(w.settings(), n);
  char full[DOS_PATH_SIZE];
  // An empty slot, or a drive that is not there, does nothing.
  if (!folder[0] || !FullPathOf(w, folder, nullptr, full)) return;
  w.ChangeWindowPath(full, true);
}

void DriveByNumber(FileListWin& w, int drive) {
  if (drive < 1 || drive > 26) return;
  char target[DOS_PATH_SIZE] = {};
  DialogOperationUi ui(ParentObject(w));
  if (ChangeDrive(ui, drive, true, w.environment().lastDirByDrive, target, IsBrowsableArchive))
    w.ChangeWindowPath(target, true);
  SetFocus(w.Handle());
}

// The drive dialog over every kind of drive; Cancel leaves the window alone.
void DriveFromDialog(FileListWin& w) {
  const int drive = AskDrive(ParentObject(w), 0, PICK_DRIVE_ALL, kChangeDriveTitle, false);
  if (drive) {
    DriveByNumber(w, drive);
  } else {
    SetFocus(w.Handle());
  }
}

// The directory dialog: a typed, picked or remembered folder is entered.
void DirectoryFromDialog(FileListWin& w) {
  char subject[DOS_PATH_SIZE + 32];
  std::snprintf(subject, sizeof subject, kCurrentDirSubject, w.path);
  char target[DOS_PATH_SIZE] = {};
  const int drive = (w.path[0] & ~0x20) - 'A' + 1;
  if (AskDirectory(ParentObject(w), drive, w.path, target, kChangeDirTitle, kChangeDirLabel, subject, !w.browseMode) &&
      target[0]) {
    DialogOperationUi ui(ParentObject(w));
    char full[DOS_PATH_SIZE] = {};
    // A missing folder is reported here and again by the path change, which
    // then leaves the window where it was.
    ResolveDirectory(ui, w.path, target, full, false, true, IsBrowsableArchive);
    if (full[0]) w.ChangeWindowPath(full, true);
  }
  SetFocus(w.Handle());
}

// Formatting is left to the host; the dialog still tells a drive that is
// not removable.
void FormatDisk(FileListWin& w) {
  const int drive = AskDrive(ParentObject(w), 0, PICK_DRIVE_REMOVABLE, kFormatTitle, false);
  if (drive >= 1 && drive <= 26 && PickerDriveKind(drive) != PICK_DRIVE_REMOVABLE)
    w.ShowError(kNotRemovable, 'A' + drive - 1);
}

// The jump popup: the list is read from its file each time, so a change
// saved by any instance shows at once.
void JumpFromList(FileListWin& w) {
  JumpList list(w.environment().homeDir);
  LoadJumpFile(list);
  char target[DOS_PATH_SIZE] = {};
  if (ChooseJump(list, ParentObject(w), PopupPosition(w), target)) w.ChangeWindowPath(target, true);
}

}  // namespace

bool RunJumpCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT*) {
  const int number = NumberJumpOf(code);
  if (number) {
    NumberJump(w, number);
    return true;
  }
  switch (code) {
    case CMD_CHANGE_DRIVE:
      if (extra) {
        DriveByNumber(w, extra);
      } else {
        DriveFromDialog(w);
      }
      return true;
    case CMD_DRIVE_BAR: DriveByNumber(w, extra); return true;
    case CMD_CHANGE_DIR: DirectoryFromDialog(w); return true;
    case CMD_DISK_FORMAT:
      if (!w.browseMode) FormatDisk(w);
      return true;
    case CMD_JUMP: JumpFromList(w); return true;
    case CMD_ADD_PATH_HISTORY:
      w.environment().settings->pathHistory.Add(w.path);
      SendMessage(ParentWindow(w), WM_COMMAND, CMD_SAVE_PATH_HISTORY, 0);
      return true;
    case CMD_VOLUME_LABEL:
      if (!w.browseMode) MessageBox(w.Handle(), kNoVolumeLabel, nullptr, MB_OK | MB_ICONINFORMATION);
      return true;
    case CMD_DISK_EJECT: MessageBox(w.Handle(), kNoEject, nullptr, MB_OK | MB_ICONEXCLAMATION); return true;
    default: return false;
  }
}
