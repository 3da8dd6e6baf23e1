// Jumps: the jump popup, the number-jump folders, a drive by its number, the path history
// entry of the listed folder, and the disk commands this system cannot
// carry out.
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "launch/list_files.h"
#include "launch/list_popups.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "win16/user.h"
#include "win16/window.h"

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
  if (ChangeDrive(ui, drive, true, w.environment().lastDirByDrive, target)) w.ChangeWindowPath(target, true);
  SetFocus(w.Handle());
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
    case CMD_DRIVE_BAR: DriveByNumber(w, extra); return true;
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
