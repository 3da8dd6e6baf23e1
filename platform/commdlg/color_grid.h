// The swatch grid of the colour dialog: a control showing colours in rows of
// up to eight cells, one of which may be selected, chosen with the arrow keys
// or the mouse. Its parent hears WM_COMMAND with CGN_* in the high word.
#pragma once

#include "win16/commdlg.h"
#include "win16/types.h"

namespace commdlg {

// The class name; EnsureColorGridClass registers it.
extern const char kColorGridClass[];
// Registers the class when the window system lacks it; false on failure.
bool EnsureColorGridClass();

// Its messages and notifications (CGM_*, CGN_*) are in win16/commdlg.h.

}  // namespace commdlg
