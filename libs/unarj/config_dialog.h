// The library's settings dialog.
#pragma once

#include "win16/types.h"

// Control identifiers: what existing files get (kept, replaced when older,
// always replaced) and the version line.
namespace unarj_dialog {
constexpr int kKeep = 101, kNewer = 102, kAlways = 103;
constexpr int kVersionText = 120;
}  // namespace unarj_dialog

// Shows the settings dialog over `owner`: what an extraction without -u or
// -c does with existing files, and the version. On OK the choice is kept for
// the commands that follow and `buffer` (when given) receives its switch
// ("-u", "-c" or empty). Returns TRUE on OK; FALSE on Cancel or when the
// dialog cannot be made, with the settings and the buffer left alone.
BOOL RunUnarjConfigDialog(HWND owner, LPSTR buffer, WORD version);
