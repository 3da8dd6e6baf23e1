/*
 * Lets the user pick a directory in a dialog built around a TreeListWin, which holds the nodes and
 * does the work on them. ChooseByTree settles the starting drive, runs the dialog and reads path,
 * drive and lastRect back from it once Create returns. Inside, the buttons become commands sent to
 * the tree, and the tree's posted cursor notices bring the shown path up to date. OnSize and
 * OnMove keep lastRect current, because it is needed after the window is gone.
 */
#include "views/tree_dialog.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "views/picker_environment.h"
#include "views/picker_layout.h"
#include "views/tree_list_win.h"
#include "win16/win16.h"

#include <cstring>

namespace {

const int kFirstRow[] = {IDOK, 5181, 5182, 5183, 0};
const int kSecondRow[] = {IDCANCEL, 5184, 5185, 0};
const PickerShape kTreeShape{1, 6, 35, kTreePathId, 0, kTreeWindowId, kFirstRow, kSecondRow};

// The commands of buttons 5181-5185.
UINT TreeCommandOf(UINT id) {
  switch (id) {
    case 5181: return CMD_CHANGE_DRIVE;
    case 5182: return CMD_SORT;
    case 5183: return CMD_MAKE_DIR;
    case 5184: return CMD_TREE_RESCAN;
    case 5185: return CMD_TREE_SAVE;
    default: return 0;
  }
}

}  // namespace

DialogTreeBox::DialogTreeBox(W_Win* owner, int drive) : W_Dlg("DialogTree", owner), drive(drive) {
  // Registered ahead of Create, so that the window class exists when the controls of the template
  // are made.
  TreeListWin::RegisterWindowClass();
}

// The dialog owns the tree, which holds this object as its parent. When SetupControls never ran,
// tree is null and nothing is deleted.
DialogTreeBox::~DialogTreeBox() { delete tree; }

void DialogTreeBox::SetupControls() {
  HWND self = Handle();
  const SettingsRecord& s = PickerSettings();
  const PickerEnvironment& env = PickerEnv();
  lastRect = PlacePicker(self, rect, s.TreePos, s.TreePosL, s.TreePosR, s.TreePosT, s.TreePosB, env.fixedCharWidth,
                         env.fixedCharHeight);
  LayoutPicker(self, kTreeShape);
  tree = new TreeListWin(this, kTreeWindowId);
  tree->CreateFor(drive, GetDlgItem(self, kTreeWindowId));
  char selected[304];
  tree->SelectedPath(selected);
  SetDlgItemText(self, kTreePathId, selected);
  SetFocus(tree->Handle());
  focusControl_ = kTreeWindowId;
}

BOOL DialogTreeBox::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  if (UINT code = TreeCommandOf(id)) {
    if (tree) {
      SendMessage(tree->Handle(), WM_COMMAND, code, 0);
      SetFocus(tree->Handle());
    }
    return TRUE;
  }
  if (id == CMD_TREE_CURSOR_CHANGED) {
    char selected[304] = {};
    if (tree) tree->SelectedPath(selected);
    SetDlgItemText(Handle(), kTreePathId, selected);
    return TRUE;
  }
  if (id == IDOK) {
    if (tree) {
      tree->SelectedPath(path);
      drive = tree->drive;
    }
    // An empty tree selects nothing, so OK is swallowed here and the dialog stays open.
    if (!path[0]) return TRUE;
  }
  // Cancel too hands back the drive shown last, which ChooseByTree writes to the caller.
  if (id == IDCANCEL && tree) drive = tree->drive;
  return W_Dlg::OnCommand(id, notifyCode, result);
}

BOOL DialogTreeBox::OnSize(const RECT&, UINT sizeType) {
  if (sizeType == SIZE_MINIMIZED) return FALSE;
  LayoutPicker(Handle(), kTreeShape);
  GetWindowRect(Handle(), &lastRect);
  return FALSE;
}

BOOL DialogTreeBox::OnMove(int, int) {
  // The rectangle of an icon must not replace the one remembered for the next opening.
  if (!IsIconic(Handle())) GetWindowRect(Handle(), &lastRect);
  return FALSE;
}

bool ChooseByTree(W_Win* owner, int* drive, char* pathOut, const RECT* rect) {
  int start = drive ? *drive : 0;
  if (start < 1 || start > 26) {
    unsigned current = 0;
    _dos_getdrive(&current);
    start = static_cast<int>(current);
  }
  bool chosen = false;
  RECT last{};
  {
    DialogTreeBox dialog(owner, start);
    dialog.rect = rect;
    if (dialog.Create() && dialog.result == IDOK) {
      std::memcpy(pathOut, dialog.path, sizeof dialog.path);
      chosen = true;
    }
    if (drive) *drive = dialog.drive;
    last = dialog.lastRect;
  }
  const PickerEnvironment& env = PickerEnv();
  if (!rect && env.settings && env.settings->record.TreePos) {
    SettingsRecord& s = env.settings->record;
    RememberPickerRect(last, &s.TreePosL, &s.TreePosR, &s.TreePosT, &s.TreePosB);
  }
  RepaintMainWindow();
  return chosen;
}
