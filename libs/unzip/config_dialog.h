// The library's settings dialog.
#pragma once

#include "win16/types.h"

// Control identifiers: the version line and the note beneath it.
namespace unzip_dialog {
constexpr int kVersionText = 120, kNoteText = 121;
}  // namespace unzip_dialog

// Shows the settings dialog over `owner`: the version, and the note that the
// library keeps no settings (its commands say everything). On OK `buffer`
// (when given) receives the empty option text. Returns TRUE on OK; FALSE on
// Cancel or when the dialog cannot be made, the buffer left alone.
BOOL RunUnzipConfigDialog(HWND owner, LPSTR buffer, WORD version);
