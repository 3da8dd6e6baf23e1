// What a drop carries and means, apart from any window: the drop block's
// bytes, the keys the sender held, whether a drop moves or copies, and
// where each dropped item lands.
#pragma once

#include "win16/types.h"

#include <string>
#include <vector>

// The drop block of `names` (full paths, cp932): the 8-byte header (offset
// of the names 8, the point in the target's client coordinates, non-zero
// when the point lies outside the client area), each name with its NUL,
// then the empty name that ends the list.
std::string DropBlockBytes(const std::vector<std::string>& names, POINT point, bool nonClient);

// The lParam of a WM_DROPFILES that this program sends: the keys the sender
// held as the button went up, since the receiver cannot see the keys held
// over another process's window. Any other lParam (0 from the desktop and
// from other programs) carries none.
LPARAM DropKeysParam(bool ctrl, bool shift);
// The keys an lParam of DropKeysParam carries; false for any other lParam.
bool DropKeysFromParam(LPARAM lParam, bool* ctrl, bool* shift);

// Ctrl forces a copy; Shift forces a move; without either, a drop from the
// drive the window shows moves and one from another drive copies.
bool DropIsMove(bool ctrl, bool shift, bool sameDrive);

// The folder that holds the dropped full path `path` into the 304-byte
// `out` (a drive root keeps its backslash) and the item's name in it into
// the 262-byte `name`. False for a path without a folder part or a name.
bool SplitDroppedPath(const char* path, char* out, char* name);

// True when the two full paths lie on the same drive letter (ASCII case ignored).
bool SameDriveLetter(const char* a, const char* b);
