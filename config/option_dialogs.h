// The option dialogs of the Options menu: each control bound to a setting
// of the record (or to a working value converted to and from one). The
// values reach the record only on OK; Cancel leaves it as it was. Saving the
// file, telling the other instances and applying the settings is the
// caller's part.
#pragma once

#include "config/settings_record.h"

class W_Win;

namespace option_dialog {
// The overwrite methods' radio buttons 5011..5017 in order, as setting codes.
constexpr int kOverwriteCodes[7] = {5, 6, 7, 8, 9, 10, 4};
constexpr int kWindowPositionButton = 5181;
constexpr int kFilePrecGroup = 5010;  // display: 5011 several columns, 5012 one column
constexpr int kItemChecks[4] = {5155, 5156, 5157, 5158};
constexpr int kCtl3dCheck = 5163;
constexpr int kViewerBrowse = 5181, kEditorBrowse = 5182;
constexpr int kFirstColorButton = 5301;
constexpr int kUserColorLabel1 = 5201;
constexpr int kNumJumpEdit1 = 5111, kNumJumpBrowse1 = 5181;
}  // namespace option_dialog

// The radio index of an overwrite method code: 5..10 are 0..5, 4 is 6, any
// other code 0. And back: an index outside 0..5 (none chosen: -1) is 4.
int OverwriteMethodIndex(int code);
int OverwriteMethodCode(int index);

// "DialogSetFileTask": overwriting, deleting and the other file operation
// settings. Returns true on OK.
bool RunFileTaskDialog(W_Win* owner, SettingsRecord& settings);
// "DialogSetPathTask": the directory input defaults.
bool RunPathTaskDialog(W_Win* owner, SettingsRecord& settings);
// "DialogSetWindow": window behaviour; "現在のウインドウ位置を既定値に登録"
// confirmed and then OK makes `mainWindow`'s place the default position.
bool RunWindowDialog(W_Win* owner, SettingsRecord& settings, HWND mainWindow);
// "DialogSetViewInfo": the list's display, the pane and the bars. Both
// widths are checked (8-254, 3-254) before either is stored; a refused one
// keeps the dialog open. After OK with the 3D box clicked, a note says it
// takes effect at the next start.
bool RunViewInfoDialog(W_Win* owner, SettingsRecord& settings);
// "DialogSetViewer": the default viewer and editor and when they are used;
// "参照..." chooses a program with the browse service.
bool RunViewerDialog(W_Win* owner, SettingsRecord& settings);
// "DialogSetColor": every colour setting, the user colours labelled with
// their extension patterns.
bool RunColorDialog(W_Win* owner, SettingsRecord& settings);
// "DialogSetNumJump": the nine number jump directories; "参照..." asks with
// the directory service, starting on the drive of `homeDir`.
bool RunNumJumpDialog(W_Win* owner, SettingsRecord& settings, const char* homeDir);
