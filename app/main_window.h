// The program's main window: a frame window of class "KovraMainWin" whose
// constructor runs the start-up sequence, and which writes the instance's
// status file as the last instance closes or as Windows ends.
#pragma once

#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_win.h"
#include "views/list_environment.h"
#include "win16/types.h"

#include <memory>

class DialogOpening;
class DriveBarWin;
class ToolBarWin;
class FileInfoWin;
class MainListWin;

// The main window of one instance.
class KovraMainWin : public W_MainWin {
 public:
  // Runs the start-up sequence; when the home directory is unusable it shows
  // the error box and leaves the object without a window.
  KovraMainWin();
  // Frees the settings and the instance data (the drive table's directories).
  ~KovraMainWin() override;

  // Writes the status file when this is the last instance and the state is
  // saved, then destroys the window.
  void Destroy() override;
  // The commands of the whole instance (settings, options, fonts, help,
  // the arrangements, the notifications of the list); every other code of
  // the program's range goes to the file list window. Returns whether it
  // took `id`.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  // Writes the status file when the state is saved; always agrees.
  BOOL OnQueryEndSession() override;
  // A focus that comes from outside this instance asks the list to check
  // its folder for changes (UpdateCheck).
  BOOL OnSetFocus(W_Win* previous) override;
  // Every key goes to the file list window; the main window keeps the focus.
  BOOL OnKey(MessageRecord& record) override;
  // F10 goes to the file list window; other system keys reach the menu.
  BOOL OnSysKey(MessageRecord& record) override;
  BOOL OnKillFocus(W_Win* next) override;
  // Enables the archiver libraries' settings items of the loaded libraries.
  BOOL OnInitMenu(HMENU menu) override;
  BOOL OnMove(int x, int y) override;
  // The grey frame along the client area's edge while maximized.
  BOOL OnPaint() override;
  // Lays the children out.
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnIdle() override;
  // A drive mounted or unmounted while the instance runs: the drive table
  // and the drive bar follow.
  BOOL OnOtherMessage(MessageRecord& record) override;
  // The pane's figures asked again after a drive did not answer in time.
  BOOL OnTimer(UINT id) override;

  // The file list window (null until the children exist).
  MainListWin* List() const { return list_; }

 private:
  // Steps of start-up whose objects come later; they do nothing yet.
  void CreateListFiles();
  void RebuildListMenus();
  void LoadCtl3d();
  // Makes the file list window on the start directory.
  void CreateChildren();
  // Hands the settings to the children after a reload and at start-up.
  void ApplySettings();
  // Puts the children where the settings and the client area say.
  void LayOutChildren();
  // The four arrangements of the instances.
  void Arrange(UINT code);
  // The library version box.
  void ShowLibraryVersions();
  // The information pane takes the list's status, cursor entry or filter.
  void FeedPane(UINT code);
  // Takes the list's folder for the title and the status file.
  void TakeListFolder();
  // The font dialogs of the pane, list and tree fonts.
  void ChooseFont(UINT code);
  // The option, key and list dialogs and the help document
  // (main_window_options.cpp): the pickers and boxes their buttons open,
  // one option command carried out (false for another code), and
  // KOVRA16.HLP opened with the desktop's program for it.
  void InstallDialogServices();
  bool RunOptionCommand(UINT id);
  void OpenHelpDocument();
  // Shows the opening picture; closes it (nothing when none is shown).
  void ShowOpeningDialog();
  void CloseOpeningDialog();

  bool SaveStatus() const;

  std::unique_ptr<InstanceSettings> settings_;
  DialogOpening* opening_ = nullptr;
  KeyMap keyMap_{};
  ListEnvironment environment_{};
  MainListWin* list_ = nullptr;
  FileInfoWin* pane_ = nullptr;
  DriveBarWin* driveBar_ = nullptr;
  ToolBarWin* toolBar_ = nullptr;
  // The directory this instance shows: its start directory until the file
  // list window keeps it.
  char directory_[DOS_PATH_SIZE] = {};
};
