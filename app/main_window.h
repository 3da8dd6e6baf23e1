// The program's main window: a frame window of class "KovraMainWin" whose
// constructor runs the start-up sequence, and which writes the instance's
// status file as the last instance closes or as Windows ends.
#pragma once

#include "commands/key_map.h"
#include "config/instance_settings.h"
#include "framework/w_win.h"
#include "win16/types.h"

#include <memory>

class DialogOpening;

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
  // Answers the instance number (45360), sets the title prefix (45057) and
  // shows the directory in the title (45344). Returns whether it took `id`.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  // Writes the status file when the state is saved; always agrees.
  BOOL OnQueryEndSession() override;

 private:
  // Steps of start-up whose objects come later; they do nothing yet.
  void CreateListFiles();
  void RebuildListMenus();
  void LoadCtl3d();
  void CreateChildren();
  void ApplySettings();
  // Shows the opening picture; closes it (nothing when none is shown).
  void ShowOpeningDialog();
  void CloseOpeningDialog();

  bool SaveStatus() const;

  std::unique_ptr<InstanceSettings> settings_;
  DialogOpening* opening_ = nullptr;
  KeyMap keyMap_{};
  // The directory this instance shows: its start directory until the file
  // list window keeps it.
  char directory_[DOS_PATH_SIZE] = {};
};
