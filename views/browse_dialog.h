// The browse dialog: a directory or a file chosen in a file list.
#pragma once

#include "framework/w_dlg.h"

// Lets the user choose a directory (`forDirectory`) or a file, starting at
// `startPath` (null: the root of the Windows directory's drive) with the
// file pattern `pattern` (null: "*.*"). `rect` (screen coordinates) places
// the dialog; null uses the remembered rectangle (BrowsePos), stored again
// when it closes. Returns true with the full path (at most 303 bytes) in
// the 304-byte `pathOut`; false on Cancel.
bool Browse(W_Win* owner, const char* startPath, const char* pattern, char* pathOut, bool forDirectory,
            const RECT* rect);
