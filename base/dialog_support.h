// Small helpers the shared dialogs have in common.
#pragma once

#include "win16/win16.h"

// The main window of this instance, or null while there is none.
HWND MainWindowHandle();
// Paints the main window at once, after a dialog over it has gone.
void RepaintMainWindow();
