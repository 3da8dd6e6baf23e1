// USER services: drawing icons, and freeing icons and cursors loaded from
// resources. LoadIcon and LoadCursor are declared in win16/user.h.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Draws `icon` (or a cursor, its hot spot ignored) with its top-left corner
// at (x, y) of `hdc`, leaving the pixels under its transparent parts as they
// were. Returns FALSE for a handle that names no drawable image.
BOOL DrawIcon(HDC hdc, int x, int y, HICON icon);
// Lets go of an icon. Icons from LoadIcon are shared by every caller and
// stay; returns FALSE for a handle that names no icon.
BOOL DestroyIcon(HICON icon);
// Lets go of a cursor, as DestroyIcon does for icons.
BOOL DestroyCursor(HCURSOR cursor);

#pragma GCC visibility pop
