// The window and instance pickers: a running application to drop files
// onto, and another running instance of the program to switch to.
#pragma once

#include "framework/w_dlg.h"
#include "framework/w_enumw.h"

// The pickers' list and the instance picker's "新規 Kovra の起動" button.
constexpr int kPickerListId = 5140;
constexpr int kPickerNewInstanceId = 5181;

// Lets the user pick one of `windows` (as EnumerateWindows lists them),
// leaving out this instance's main window; the first line starts selected.
// Returns the chosen window, or null on Cancel.
HWND DialogFileOpen(W_Win* owner, const WindowList& windows);

// Lets the user pick a running instance: the others first, each by its
// title without "Kovra - ", then this one. Returns true with the chosen
// main window in `handle`; false on Cancel or after "新規 Kovra の起動",
// which posts the new-instance command to the owner.
bool DialogGetInstance(W_Win* owner, HWND* handle);

// The line a main window of the program shows in the instance picker: its
// title without its first 8 bytes ("Kovra - "), empty when shorter.
const char* InstanceLine(const char* title);
