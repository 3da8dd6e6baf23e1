// The dialog manager's own state, shared by the dialog_*.cpp files and the
// controls that take part in its keyboard interface.
#pragma once

#include "win16/dialog.h"
#include "win16/gdi.h"
#include "win16/resources.h"

namespace user {

// The name the dialog class is registered under.
extern const char kDialogClass[];

// Everything the dialog manager keeps for one dialog window.
struct Dialog {
  HWND hwnd = nullptr;
  DLGPROC proc = nullptr;      // the program's dialog procedure (may be null)
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;        // the template's font, or null for the system font
  bool ownFont = false;        // `font` was made for this dialog and dies with it
  int baseX = 8, baseY = 16;   // dialog base units of its font
  WORD defId = 0;              // DM_SETDEFID; 0 until set (the template's default then)
  HWND savedFocus = nullptr;   // the control that had the focus when the dialog lost it
  bool modal = false;          // run by DialogBox
  bool ended = false;          // EndDialog was called
  int result = 0;              // EndDialog's value
  bool trailNext = false;      // the next WM_CHAR is the second byte of a character
};

// The dialog behind a window, or null when it is no dialog.
Dialog* DialogOf(HWND hwnd);
// Registers the dialog class once; false when it cannot be registered.
bool EnsureDialogClass();
// Makes a dialog from a read template: the window, its controls, the font,
// WM_INITDIALOG and the first focus. Shown when the template has WS_VISIBLE
// and `show` is set. Returns it, or null.
HWND CreateDialogFrom(HINSTANCE instance, const DialogTemplate& dialog, HWND owner, DLGPROC proc, LPARAM param,
                      bool modal);
// Reads the template `name` of `instance`; false when it is missing or broken.
bool LoadDialogTemplate(HINSTANCE instance, LPCSTR name, DialogTemplate* out);
// The length in bytes of compiled template bytes, read from their structure
// without looking past `limit` bytes; 0 when they do not end within it.
DWORD DialogTemplateLength(const void* bytes, DWORD limit);
// Drops the dialog state of a window going away.
void ForgetDialog(HWND hwnd);
// The dialog base units of `font` (null: the system font).
SIZE BaseUnitsOf(HFONT font);

// Gives `control` of dialog `dialog` the focus as the dialog manager does:
// an edit-like control (DLGC_HASSETSEL) gets its whole text selected.
void DialogSetFocus(HWND dialog, HWND control);
// A push button of a dialog got (`gained`) or lost the focus, `other` being
// the window on the other side: the default look moves with the focus.
void DialogButtonFocus(HWND button, bool gained, HWND other);
// The WM_GETDLGCODE answer of `hwnd` (0 for a bad window).
UINT DialogCode(HWND hwnd, const MSG* msg = nullptr);
// The window's class name, upper case (empty for a bad window).
std::string UpperClassName(HWND hwnd);
// The mnemonic character after '&' in a cp932 text, upper case; 0 for none.
int MnemonicOf(const char* text);
// Clicks a button as the mouse would (an auto button changes its check
// state, the parent hears BN_CLICKED); nothing for other windows.
void ClickButton(HWND button);
// The direct child of `dialog` that holds `hwnd` (itself when it is one), or null.
HWND DialogChildOf(HWND dialog, HWND hwnd);
// Gives the default-button look to the push button the focus is on, or else
// to the dialog's default button, and takes it from the others.
void SyncDefaultLook(HWND dialog, HWND focus);
// The brush and colours a control of `parent` paints its background with:
// WM_CTLCOLOR to the parent, or the face colour when it names no brush.
HBRUSH ControlColor(HWND parent, HWND control, HDC dc, int kind);

}  // namespace user
