// The framework's library: the window registry and the shared window
// procedure, assertion and message boxes, the message pump, popup tracking,
// menu helpers and small window helpers.
#pragma once

#include "win16/win16.h"

#include <cstdarg>

class W_Win;

// Shows the "ASSERTION FAILURE" box for a failed check of `expression` at
// `line` of framework source `source`; Cancel ends the program at once,
// OK returns and the caller carries on.
void AssertionFailure(const char* expression, const char* source, unsigned line);

// Checks a framework condition; the box names the expression as written and
// the source passed in.
#define W_CHECK(condition, source) \
  ((condition) ? (void)0 : AssertionFailure(#condition, source, __LINE__))

// The exit code of a program ended at once by an assertion or the
// out-of-memory box.
constexpr int kAbortExitCode = 3;

// ---- The window registry ---------------------------------------------------

// Adds (object, window) to the registry; FALSE when it cannot be stored.
BOOL RegistryAdd(W_Win* object, HWND hwnd);
// Removes the pair of `hwnd`; FALSE when it is not listed.
BOOL RegistryRemove(HWND hwnd);
// The object attached to `hwnd`, or null (no assertion).
W_Win* FindWin(HWND hwnd);
// The object attached to `hwnd`; a window without one is an assertion.
W_Win* GetWin(HWND hwnd);

// The window procedure every framework window is subclassed with: hands
// each message to its object's Dispatch. Returns the answer.
LRESULT W_WNDPROC(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// ---- Message boxes ---------------------------------------------------------

// printf-formatted box captioned "Message!", OK only. Returns the answer.
int ShowMessage(const char* format, ...);
// printf-formatted box captioned "Error!" with the warning icon. Returns the answer.
int ShowError(const char* format, ...);
// printf-formatted box captioned "Error!" with the information icon. Returns the answer.
int ShowNote(const char* format, ...);
// Formats into a 512-byte buffer and shows it owned by `owner`. Returns the answer.
int ShowFormattedBox(HWND owner, const char* caption, UINT type, const char* format, va_list args);

// ---- Message pump and popup menus -------------------------------------------

// Dispatches every message waiting for `window` (and its children; null:
// none), then waiting paint messages up to the first other message, which
// stays queued.
void PumpMessages(W_Win* window);
// Tracks popup `menu` at screen point `point` for `owner`. Returns the
// chosen command identifier (41188-41571), or 0.
// The popup's window answers WM_MENUCHAR with MenuCharAnswer.
UINT TrackPopupAt(HMENU menu, W_Win* owner, POINT point);
// The WM_MENUCHAR answer for character `c` in `menu`: the first item whose
// text starts with the byte 0x1E and that key (ASCII case ignored) is
// chosen; otherwise the character is ignored.
LRESULT MenuCharAnswer(HMENU menu, int c);

// ---- Menu helpers ----------------------------------------------------------

// Appends a bitmap item. Returns FALSE when the menu refuses it.
BOOL AppendBitmapItem(HMENU menu, UINT id, HBITMAP bitmap);
// Inserts a bitmap item before `position` (flags MF_BYCOMMAND/MF_BYPOSITION).
BOOL InsertBitmapItem(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap);
// Appends a new popup menu with text `text`. Returns it, or null (then it is destroyed).
HMENU AppendNewPopup(HMENU menu, LPCSTR text);
// Inserts a new popup before `position`. Returns it, or null (then it is destroyed).
HMENU InsertNewPopup(HMENU menu, UINT position, UINT flags, LPCSTR text);
// Turns item `position` into a bitmap item. Returns FALSE on failure.
BOOL ModifyToBitmap(HMENU menu, UINT position, UINT flags, UINT id, HBITMAP bitmap);
// Gives item `position` (flags MF_BYCOMMAND/MF_BYPOSITION) its own check-mark
// pictures: `checked` while checked, `unchecked` while not (both null: the
// usual mark). Returns FALSE when there is no such item.
BOOL SetCheckBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
// Enables or greys command `id` of the window's menu. Returns the previous state or -1.
int EnableMenuCommand(W_Win* window, UINT id, BOOL enabled);
// Checks (MF_CHECKED) or unchecks (MF_UNCHECKED) command `id` of the window's menu.
// Returns the previous state or -1.
int CheckMenuCommand(W_Win* window, UINT id, UINT state);

// ---- Small helpers ---------------------------------------------------------

// Confines the mouse cursor to the window's client area (null: frees it).
void ConfineCursor(W_Win* window);
// Gives the window a caret shaped by `bitmap` (null: the system's size). Returns TRUE on success.
BOOL CreateCaretFor(W_Win* window, HBITMAP bitmap);
// The window's client rectangle, or the whole screen when no window is given.
RECT ClientRect(W_Win* window);
// Swaps left/right and top/bottom where they are reversed.
void NormalizeRect(RECT* rect);
// Registers window class `name` for the application's instance once: the
// class style `style`, DefWindowProc (the object subclasses), the arrow
// cursor and no background, so a dialog template can hold such a control.
void RegisterPlainClass(const char* name, UINT style);
// Adds the longest line's length in bytes and the line count of the multi-line `text`
// (lines end at '\n') to the rectangle's origin, as right and bottom.
void TextExtentInCharacters(RECT* rect, const char* text);
// Major version x 100 + minor version of the running Windows (3.10 gives 310).
int WindowsVersion();
// Ends Windows; kind 3 restarts it instead. Returns what ExitWindows answered.
BOOL ExitWindowsWith(int kind);
