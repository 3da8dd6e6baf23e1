// What the common dialogs share: the last error, the test hook, template
// items in dialog units, texts written in UTF-8 and shown in cp932, and the
// message boxes they ask with.
#pragma once

#include "win16/commdlg.h"
#include "win16/dialog.h"
#include "win16/host.h"
#include "win16/user.h"

#include <string>

namespace commdlg {

// Records why the current common dialog returns (0: cancelled or done).
void SetError(DWORD code);

// Asks the test hook for an answer; false when no hook is set.
bool AskHook(const CommonDialogRequest& request, CommonDialogAnswer* answer);

// A cp932 text from a UTF-8 literal of the dialogs' own wording.
std::string Sj(const char* utf8);

// Runs `dialog` modally over `owner` with `state` in WM_INITDIALOG's lParam.
// Returns EndDialog's value, or -1 when it could not be made.
int RunDialog(const DialogTemplate& dialog, HWND owner, DLGPROC proc, void* state);

// Keeps `state` with a dialog window and finds it again (null before).
void AttachState(HWND dialog, void* state);
void* StateOf(HWND dialog);

// Centres a dialog over its owner (or the screen), kept on the screen.
void Centre(HWND dialog, HWND owner);

// Shows a message box of the dialogs (cp932 text) and returns the button.
int Ask(HWND owner, const std::string& text, const std::string& caption, UINT type);

// Registers a window class of the dialogs when the window system lacks it
// (a reset window system forgets classes). False when it cannot.
bool EnsureClass(const char* name, WNDPROC proc, UINT style);

}  // namespace commdlg
