// The library's settings dialog.
#pragma once

#include "win16/types.h"

// Control identifiers of the settings dialog: the methods lh5, lh6, lh7, the
// header levels 0, 1, 2, the version line.
namespace unlha_dialog {
constexpr int kLh5 = 101, kLh6 = 102, kLh7 = 103;
constexpr int kLevel0 = 110, kLevel1 = 111, kLevel2 = 112;
constexpr int kVersionText = 120;
}  // namespace unlha_dialog

// Shows the settings dialog over `owner`: the default method and header
// level of new members, and the version. On OK the choice is kept for the
// commands that follow and `buffer` (when given) receives its switches
// ("-jm2 -h2"). Returns TRUE on OK; FALSE on Cancel or when the dialog
// cannot be made, with the settings and the buffer left alone.
BOOL RunUnlhaConfigDialog(HWND owner, LPSTR buffer);
