// The library's settings dialog, one for encoding and one for restoring.
#pragma once

#include "win16/types.h"

// Control identifiers: the variants jis7, jis8, shift_jis and non-kana, the
// volume size, the bare-LF check box, the version line and the restore note.
namespace ish_dialog {
constexpr int kJis7 = 101, kJis8 = 102, kShiftJis = 103, kNonKana = 104;
constexpr int kVolumeLines = 130, kBareLf = 140;
constexpr int kVersionText = 120, kNoteText = 121;
}  // namespace ish_dialog

// Shows the settings dialog over `owner`. Mode 2 (encoding): the variant,
// volume size and line end that encode commands use when they name none;
// on OK they are kept and `buffer` (when given) receives their switches
// ("/s7", "/s8 /mv=2000 /lf"); a volume size that is not a number from 0 to
// 65535 keeps the dialog open. Any other mode (restoring): the version and
// a note, as restoring has nothing to set; OK gives the empty option text.
// Returns TRUE on OK; FALSE on Cancel or when the dialog cannot be made,
// with the settings and the buffer left alone.
BOOL RunIshConfigDialog(HWND owner, LPSTR buffer, int mode, WORD version);
