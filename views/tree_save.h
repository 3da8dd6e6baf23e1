// The question where the tree file of a removable disk goes: to the disk's
// root directory or to the program's directory.
#pragma once

#include "framework/w_dlg.h"

// The answers of DialogTreeSave.
enum TreeSavePlace { kTreeSaveCancel = 0, kTreeSaveProgramDir = 1, kTreeSaveDiskRoot = 2 };

// The tree-file question of template "DialogTreeSave".
class DialogTreeSaveBox : public W_Dlg {
 public:
  // The question for `drive` (1 = A:).
  DialogTreeSaveBox(W_Win* owner, int drive);
  // Shows "A:  - " and the drive's volume label.
  void SetupControls() override;
  // 5181 chooses the root, 5182 the program's directory; both end as OK.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;

  int drive;
  int place = kTreeSaveCancel;
};

// The line that names the drive: "%c:  - " and the label at once after it.
// Writes into `out` (at least 280 bytes) and returns it.
char* FormatTreeSaveDrive(char* out, int drive, const char* label);

// Asks where the tree file of `drive` goes. Returns 2 (the disk's root),
// 1 (the program's directory) or 0 (Cancel).
int DialogTreeSave(W_Win* owner, int drive);
