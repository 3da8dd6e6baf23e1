// The framework's use of the system's common dialogs: the font choice for a
// font setting, and the open-file and save-file dialogs of the frame commands.
#pragma once

#include "framework/w_win.h"

#include <cstdint>

// Runs the system font dialog for `owner` on the face `faceName` (a
// LF_FACESIZE buffer, at most 31 bytes) and the logical height `*height`, in
// the Shift-JIS character set, offering fixed-pitch screen fonts of 8 to 72
// points. On OK stores the chosen face and logical height and returns TRUE;
// on Cancel changes nothing and returns FALSE.
BOOL ChooseFontFor(W_Win* owner, char* faceName, int16_t* height);

// The size of the file name buffers of the file dialogs.
constexpr int kFileDialogNameSize = 261;

// Runs the open-file dialog for `owner` with `fileName` (kFileDialogNameSize
// bytes) as the initial name. Returns TRUE with the chosen path stored, FALSE
// when cancelled (the name unchanged).
BOOL OpenFileDialog(W_Win* owner, char* fileName);

// Runs the save-file dialog for `owner` as OpenFileDialog; a name that
// exists is confirmed first, and No asks for a name again. Returns TRUE with
// the chosen path stored, FALSE when cancelled (the name unchanged).
BOOL SaveFileDialog(W_Win* owner, char* fileName);
