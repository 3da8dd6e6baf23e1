// The dialog manager: dialogs from templates, their keyboard interface and
// the helpers that reach their controls.
#pragma once

#include "win16/kernel.h"
#include "win16/resources.h"
#include "win16/types.h"
#include "win16/window.h"

#pragma GCC visibility push(default)

// The WM_GETDLGCODE answers (DLGC_*) are in win16/messages.h.

// WM_CTLCOLOR kinds (HIWORD of lParam).
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6

// Dialog messages.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// DM_GETDEFID's high word when the dialog has a default push button.
#define DC_HASDEFID 0x534B

// The extra bytes of a dialog window: the answer a dialog procedure gives
// for a message it handled (DWL_MSGRESULT) and a long for the program.
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT 0
#define DWL_USER 8

// A dialog procedure: TRUE when it handled the message (the answer then is
// DWL_MSGRESULT, or the return value itself for WM_INITDIALOG, WM_CTLCOLOR
// and the owner-draw comparisons), FALSE to leave it to the dialog manager.
typedef BOOL (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// ---- Making dialogs -------------------------------------------------------

// Runs a modal dialog from the template `name` of `instance` with `owner`
// disabled meanwhile. Returns EndDialog's value, or -1 when the template is
// missing or broken or the dialog cannot be made.
int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
// DialogBox with `param` in WM_INITDIALOG's lParam.
int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
// Runs a modal dialog from a compiled template in a global block (from
// LoadResource or BuildDialogTemplate). Returns as DialogBox.
int DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc);
// DialogBoxIndirect with `param` in WM_INITDIALOG's lParam.
int DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc, LPARAM param);
// Makes a modeless dialog from the template `name`; it shows when the
// template has WS_VISIBLE. Returns the dialog, or null when the template is
// missing or broken or a control cannot be made.
HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
// CreateDialog with `param` in WM_INITDIALOG's lParam.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
// Makes a modeless dialog from compiled template bytes in memory.
HWND CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc);
// CreateDialogIndirect with `param` in WM_INITDIALOG's lParam.
HWND CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                               LPARAM param);
// Ends a modal dialog: its loop returns `result` once the current message is
// handled, and the dialog is destroyed. FALSE for a window that is no dialog.
BOOL EndDialog(HWND dialog, int result);

// Compiles `dialog` into a new moveable global block in the resource form
// (see HACKING.md "Compiled resources"), for DialogBoxIndirect. Free it with
// GlobalFree. Returns null when memory runs out or a control has no class.
HGLOBAL BuildDialogTemplate(const DialogTemplate* dialog);

// A control for a template built in memory: the built-in class `classAtom`
// (CTLCLASS_*) or, when `className` is given, the registered class of that
// name; `text` (cp932); WS_CHILD | WS_VISIBLE | `style`; at (x, y), `cx` by
// `cy` dialog units.
DialogItemTemplate DialogItem(WORD id, WORD classAtom, const std::string& text, DWORD style, int x, int y, int cx,
                              int cy, const char* className = nullptr);

// ---- The dialog's own behaviour -------------------------------------------

// The dialog manager's handling of `message` for dialog `hwnd`: the dialog
// procedure first, then the defaults (Enter and Esc commands, the default
// button, focus kept and restored, the grey background). Returns the answer.
LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Handles `msg` when it is keyboard input for dialog `dialog` (Tab, arrows,
// Enter, Esc, mnemonics), translating and dispatching it. Returns TRUE when
// the message was handled (the caller then neither translates nor dispatches it).
BOOL IsDialogMessage(HWND dialog, MSG* msg);
// The next (or with `previous` the previous) enabled, visible WS_TABSTOP
// control after `control` (null: from the start), wrapping around. Returns
// it, or `control` when no other stops.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) enabled, visible control in `control`'s WS_GROUP,
// wrapping inside the group. Returns it, or `control` when alone.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Converts a rectangle from dialog units of `dialog`'s font to pixels.
void MapDialogRect(HWND dialog, RECT* rect);
// The system font's dialog base units: LOWORD width, HIWORD height.
LONG GetDialogBaseUnits();

// ---- Controls of a dialog ------------------------------------------------

// Sends a message to control `id` of `dialog`; 0 when there is no such control.
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
// Sets the text of control `id`.
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies the text of control `id` (at most size - 1 bytes, never half a
// character, plus NUL). Returns the bytes copied, 0 for no such control.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
// Sets the text of control `id` to a decimal number (`isSigned`: as -32768..32767).
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The number in control `id`'s text (blanks around it allowed); `ok` (may be
// null) says whether the text was a number in range. 0 when it was not.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* ok, BOOL isSigned);
// Sets the check state of button `id` (BST_*).
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
// The check state of button `id` (BST_*), 0 when there is none.
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks radio button `check` and unchecks the others of first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

#pragma GCC visibility pop
