// Scroll bars: the SCROLLBAR control and the bars a window gets from
// WS_HSCROLL and WS_VSCROLL; their codes and the functions that set them.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Which bar a scroll-bar function works on.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// WM_HSCROLL and WM_VSCROLL codes (wParam). lParam is MAKELONG(position,
// control): the position for the thumb codes, the control's handle for a
// SCROLLBAR control and 0 for a window's own bars.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

// EnableScrollBar arrows.
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_LTUP 0x0001
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_RTDN 0x0002
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_BOTH 0x0003

// Moves the thumb of bar `bar` (SB_HORZ, SB_VERT, or SB_CTL for a SCROLLBAR
// control) to `pos`, kept within the range, redrawing it when asked. Returns
// the previous position, 0 for a bad window or bar.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
// The thumb position of a bar, 0 for a bad window or bar.
int GetScrollPos(HWND hwnd, int bar);
// Sets a bar's range (positions min..max; the position is kept inside it).
// A window's own bar with min == max is hidden, as the system does; a range
// over 32767 is refused. Returns FALSE for a bad window, bar or range.
BOOL SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
// Copies a bar's range to *min and *max (0, 0 for a hidden one). Returns
// FALSE for a bad window or bar.
BOOL GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// Shows or hides a window's bar (SB_HORZ, SB_VERT, SB_BOTH: the client area
// changes) or a SCROLLBAR control (SB_CTL). Returns nothing, as on 3.1.
void ShowScrollBar(HWND hwnd, int bar, BOOL show);
// Enables or disables a bar's arrows (ESB_*): a disabled arrow is drawn
// grey and sends nothing. Returns FALSE when nothing changed or the bar is bad.
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);

#pragma GCC visibility pop
