// The main window's option commands: the option dialogs, the key dialogs,
// the list-editing dialogs and the help document. A dialog ended with OK
// has its settings saved (the other instances reload), reloaded and applied
// here; a list written to its file is reloaded by every instance.
#include "app/main_window.h"

#include "app/startup/instance_data.h"
#include "base/command_codes.h"
#include "commands/key_dialogs.h"
#include "commands/key_map_file.h"
#include "config/dialog_services.h"
#include "config/option_dialogs.h"
#include "fileops/input_dialogs.h"
#include "launch/list_dialogs.h"
#include "launch/list_files.h"
#include "views/instance_messages.h"
#include "win16/kernel.h"
#include "views/browse_dialog.h"
#include "views/dir_name_dialog.h"
#include "views/tree_dialog.h"
#include "win16/shell.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <string>

namespace {

// Runs the dialogs behind the option and help commands and carries their results to disk and to
// the other instances. RunOptionCommand lets a dialog edit either the live settings record or a
// separate copy or list, and an accepted edit is written out before anyone is told to read it
// again. InstallDialogServices supplies the pickers that the dialogs call back into, so it has to
// run before the first of them opens; CreateChildren sees to that.
bool AskName(W_Win* owner, char* text, const char* caption, const char* label) {
  return DialogGetFileName(owner, text, caption, label);
}

// The message goes to this instance too, so its own reload comes from the queue, through
// OnCommand.
void ReloadEveryInstance() { PostToAllInstances(WM_COMMAND, CMD_RELOAD_SETTINGS, 0); }

// "Kovra ﾍﾙﾌﾟ"
const char kHelpCaption[] = "Kovra \xCD\xD9\xCC\xDF";
// "ﾍﾙﾌﾟﾌｧｲﾙが開けません\n%s"
const char kHelpNotOpened[] = "\xCD\xD9\xCC\xDF\xCC\xA7\xB2\xD9\x82\xAA\x8AJ\x82\xAF\x82\xDC\x82\xB9\x82\xF1\n%s";

}  // namespace

void KovraMainWin::InstallDialogServices() {
  // Starts from the services already installed, so entries not assigned here keep their values.
  DialogServices services = Services();
  services.askName = AskName;
  services.browse = Browse;
  services.askDirectory = AskDirectory;
  services.pickFromTree = [](W_Win* owner, char* pathOut) {
    int drive = 0;
    return ChooseByTree(owner, &drive, pathOut, nullptr);
  };
  services.pickFromJumpList = PickJumpDirectory;
  services.instanceDirectories = InstanceDirectories;
  // Points into settings_, which is why the destructor installs empty services before it frees the
  // settings.
  services.pathHistory = &settings_->pathHistory;
  SetDialogServices(services);
}

// True means the id was recognised, not that something changed: a cancelled dialog returns true as
// well, which keeps OnCommand from passing the code on.
bool KovraMainWin::RunOptionCommand(UINT id) {
  SettingsRecord& s = settings_->record;
  const char* home = Instance().homeDir;
  bool changed = false;
  switch (id) {
    case CMD_OPT_FILE_OPERATIONS: changed = RunFileTaskDialog(this, s); break;
    case CMD_OPT_PATHS: changed = RunPathTaskDialog(this, s); break;
    case CMD_OPT_WINDOW: changed = RunWindowDialog(this, s, Handle()); break;
    case CMD_OPT_DISPLAY: changed = RunViewInfoDialog(this, s); break;
    case CMD_OPT_VIEWER_EDITOR: changed = RunViewerDialog(this, s); break;
    case CMD_OPT_COLORS: changed = RunColorDialog(this, s); break;
    case CMD_OPT_NUMBER_JUMP: changed = RunNumJumpDialog(this, s, home); break;
    case CMD_OPT_KEYS: {
      // The dialog edits a copy, so cancelling leaves the bindings in use untouched.
      KeyMap working = keyMap_;
      if (!RunKeyCustomization(this, working, s.KeyMapFile, home)) return true;
      keyMap_ = working;
      SaveKeyMap(keyMap_, s.KeyMapFile);
      settings_->Save();
      // The key map and the settings are on disk by now, as the receivers read both again. This
      // instance already holds the new map and is left out, but it does join the update check that
      // follows.
      PostToOtherInstances(WM_COMMAND, CMD_RELOAD_KEY_MAP, 0);
      PostToAllInstances(WM_COMMAND, CMD_UPDATE_CHECK, 0);
      return true;
    }
    case CMD_OPT_LAUNCHER: {
      LauncherList list(home);
      LoadLauncherFile(list);
      // The other list commands follow this pattern too: load from the file, edit, save. The
      // reload is broadcast only if the dialog was accepted and the file was written.
      if (RunProgramListDialog(this, list) && SaveLauncherFile(list)) ReloadEveryInstance();
      return true;
    }
    case CMD_OPT_NUMBER_LAUNCHER: {
      NumLauncherList list(home);
      LoadNumLauncherFile(list);
      if (RunNumLauncherDialog(this, list) && SaveNumLauncherFile(list)) ReloadEveryInstance();
      return true;
    }
    case CMD_OPT_JUMP: {
      JumpList list(home);
      LoadJumpFile(list);
      // Refreshes directory_, so the dialog is given the folder the list shows now.
      TakeListFolder();
      if (RunJumpListDialog(this, list, directory_) && SaveJumpFile(list)) ReloadEveryInstance();
      return true;
    }
    case CMD_OPT_EXTENSIONS: {
      ExtList list(home);
      LoadExtFile(list);
      if (RunExtListDialog(this, list) && SaveExtFile(list)) ReloadEveryInstance();
      return true;
    }
    case CMD_QUICK_HELP:
      if (RunKeyHelp(this, keyMap_) == CMD_HELP) OpenHelpDocument();
      return true;
    case CMD_HELP: OpenHelpDocument(); return true;
    default: return false;
  }
  if (changed) {
    // Saving comes before reloading, because Reload() would otherwise bring back the old values
    // over the edits in the record.
    settings_->Save();
    settings_->Reload();
    ApplySettings();
  }
  return true;
}

void KovraMainWin::OpenHelpDocument() {
  UpdateWindow(Handle());
  std::string path = Instance().homeDir;
  if (!path.empty() && path.back() != '\\') path += '\\';
  path += "KOVRA16.HLP";
  // The document is HTML: unless WIN.INI names another program for .HLP,
  // the desktop's browser opens it.
  char program[128] = {};
  GetProfileString("extensions", "hlp", "", program, sizeof program);
  if (!program[0]) WriteProfileString("extensions", "hlp", "browser ^.hlp");
  HINSTANCE opened = ShellExecute(Handle(), "open", path.c_str(), nullptr, Instance().homeDir, SW_SHOWNORMAL);
  // ShellExecute reports success with a value above 32; 32 and below are error codes, not handles.
  if (reinterpret_cast<uintptr_t>(opened) <= 32) {
    char text[400];
    std::snprintf(text, sizeof text, kHelpNotOpened, path.c_str());
    MessageBox(Handle(), text, kHelpCaption, MB_OK | MB_ICONEXCLAMATION);
  }
}
