// The archiver libraries' own settings dialogs behind the option commands
// 48192 (UNLHA), 48193 (UNZIP), 48197 (UNARJ), 48198 (ISH encoding) and
// 48199 (ISH restoring), over the archivers' owner window.
#pragma once

#include "win16/types.h"

// Shows the settings dialog of command `code` when its library is loaded:
// UNLHA, UNZIP and UNARJ with an empty 640-byte buffer and mode 1, ISH with
// an empty 256-byte buffer and mode 2 (encoding) or 1 (restoring). Returns
// true when OK was chosen; false for another code or a missing library.
bool ShowLibrarySettings(UINT code);

// True when the library behind command `code` is loaded (its menu item is
// enabled).
bool LibrarySettingsAvailable(UINT code);
