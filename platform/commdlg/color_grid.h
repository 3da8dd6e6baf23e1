// The swatch grid of the colour dialog: a control showing colours in rows of
// up to eight cells, one of which may be selected, chosen with the arrow keys
// or the mouse. Its parent hears WM_COMMAND with CGN_* in the high word.
#pragma once

#include "win16/types.h"
#include "win16/messages.h"

namespace commdlg {

// The class name; EnsureColorGridClass registers it.
extern const char kColorGridClass[];
// Registers the class when the window system lacks it; false on failure.
bool EnsureColorGridClass();

// Messages of the grid.
#define CGM_SETCOLORS (WM_USER + 0x60)  // wParam count (<= 48), lParam const COLORREF*
#define CGM_SETSEL (WM_USER + 0x61)     // wParam index, -1 for none
#define CGM_GETSEL (WM_USER + 0x62)     // the selected index, -1 for none
#define CGM_SETCOLOR (WM_USER + 0x63)   // wParam index, lParam colour
#define CGM_GETCOLOR (WM_USER + 0x64)   // wParam index: its colour
#define CGM_CELLRECT (WM_USER + 0x65)   // wParam index, lParam RECT*: the cell in client pixels

// Notifications.
#define CGN_SELCHANGE 1  // the user selected a cell
#define CGN_DBLCLK 2     // the user double-clicked a cell

}  // namespace commdlg
