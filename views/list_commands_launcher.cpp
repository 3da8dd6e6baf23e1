// The launcher commands of a file list window: the launcher popup and the
// nine number launcher slots, each entry run on the window's folder, cursor
// and marks. Both lists are read from their files at each use, so a change
// saved by any instance shows at once.
#include "launch/launch_texts.h"
#include "launch/launcher_run.h"
#include "launch/list_files.h"
#include "launch/list_popups.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/list_launch_host.h"
#include "win16/user.h"

#include <cstdio>

namespace {

void FromLauncher(FileListWin& w) {
  if (w.browseMode) return;
  LauncherList list(w.environment().homeDir);
  LoadLauncherFile(list);
  char program[304], options[304], directory[304];
  uint16_t flags = 0;
  if (!ChooseLauncherEntry(list, ParentObject(w), PopupPosition(w), program, options, directory, &flags)) return;
  ListLaunchHost host(w);
  RunLauncherEntry(host, SubjectOf(w), program, options, directory, flags);
}

void FromNumberLauncher(FileListWin& w, int number) {
  NumLauncherList list(w.environment().homeDir);
  LoadNumLauncherFile(list);
  LauncherEntry entry{};
  if (!NumberedLauncherEntry(list, number, &entry) || !entry.program[0]) {
    char text[128];
    std::snprintf(text, sizeof text, launch_text::kNumLauncherEmpty, number);
    MessageBox(w.Handle(), text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  ListLaunchHost host(w);
  RunLauncherEntry(host, SubjectOf(w), entry.program, entry.options, entry.directory, entry.flags);
}

}  // namespace

bool RunLauncherCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  if (code == CMD_LAUNCHER) {
    FromLauncher(w);
    return true;
  }
  if (code >= CMD_NUMBER_LAUNCHER_FIRST && code <= CMD_NUMBER_LAUNCHER_LAST) {
    FromNumberLauncher(w, static_cast<int>(code - CMD_NUMBER_LAUNCHER_BASE));
    return true;
  }
  return false;
}
