// USER services: the clipboard. One window at a time has it open; the data
// handed to it are global memory blocks that then belong to the clipboard.
// Text is shared with the other programs of the desktop.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

#define CF_TEXT 1

// Sent to the clipboard's owner when its data are emptied away (by
// EmptyClipboard of any window, or by text another program put there).
#define WM_DESTROYCLIPBOARD 0x0307

// Opens the clipboard for `hwnd` (null: for no window). Returns FALSE when
// another window has it open, or `hwnd` is not a window.
BOOL OpenClipboard(HWND hwnd);
// Closes the clipboard; text set while it was open goes to the desktop's
// clipboard now. Returns FALSE when it was not open.
BOOL CloseClipboard();
// Frees every datum on the clipboard and makes the window that opened it the
// owner (the previous owner gets WM_DESTROYCLIPBOARD). FALSE when not open.
BOOL EmptyClipboard();
// Puts the global block `data` on the clipboard as `format`, replacing (and
// freeing) the format's previous block; the block then belongs to the
// clipboard. Returns `data`, or null when the clipboard is not open or
// `data` is not a global block.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The clipboard's block of `format`, or null when the clipboard is not open
// or holds no such format. The block still belongs to the clipboard: lock it
// to read, never free it.
HANDLE GetClipboardData(UINT format);
// TRUE when the clipboard holds `format` (it need not be open).
BOOL IsClipboardFormatAvailable(UINT format);
// The number of formats the clipboard holds.
int CountClipboardFormats();
// The format after `format` (0: the first one), or 0 after the last one or
// when the clipboard is not open.
UINT EnumClipboardFormats(UINT format);
// The window that last emptied the clipboard, or null.
HWND GetClipboardOwner();
// The window that has the clipboard open, or null.
HWND GetOpenClipboardWindow();

#pragma GCC visibility pop
