// The framework's use of the system's common dialogs: the open-file and
// save-file dialogs of the frame commands.
#pragma once

#include "framework/w_win.h"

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
