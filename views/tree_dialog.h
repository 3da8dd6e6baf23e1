// The tree dialog: a directory chosen in the drive's tree.
#pragma once

#include "framework/w_dlg.h"

class TreeListWin;

// Control identifiers of the tree dialog.
constexpr int kTreeWindowId = 5400;
constexpr int kTreePathId = 5201;

// The tree dialog of template "DialogTree" around a TreeListWin.
class DialogTreeBox : public W_Dlg {
 public:
  // The tree of `drive` (A = 1) in a dialog over `owner`.
  DialogTreeBox(W_Win* owner, int drive);
  ~DialogTreeBox() override;

  // Makes the tree, places and lays out the dialog, shows the selected path.
  void SetupControls() override;
  // Buttons 5181-5185 go to the tree as its commands (the focus goes back to
  // it); CMD_TREE_CURSOR_CHANGED shows the new path; OK takes the path.
  BOOL OnCommand(UINT id, UINT notifyCode, LRESULT* result) override;
  BOOL OnSize(const RECT& rect, UINT sizeType) override;
  BOOL OnMove(int x, int y) override;

  // The rectangle to open in (screen coordinates), or null for the stored
  // or default one.
  const RECT* rect = nullptr;
  int drive;
  char path[304] = {};   // the chosen path after OK
  RECT lastRect{};       // the dialog's last screen rectangle
  TreeListWin* tree = nullptr;
};

// Lets the user choose a directory in the tree of drive `*drive` (A = 1; 0
// or null: the current drive), which the dialog may change (the drive shown
// last is written back). `rect` (screen coordinates) places the dialog; null
// uses the remembered rectangle (TreePos), which is stored again when the
// dialog closes. Returns true with the path (at most 303 bytes) in the
// 304-byte `pathOut` on OK; false on Cancel.
bool ChooseByTree(W_Win* owner, int* drive, char* pathOut, const RECT* rect);
