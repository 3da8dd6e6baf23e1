// USER services: accelerator tables, which turn key presses into commands.
#pragma once

#include "win16/types.h"
#include "win16/window.h"

#pragma GCC visibility push(default)

// The accelerator table named `name` among `module`'s resources (null: the
// program's own), or null when there is none. Tables are shared and live as
// long as the module.
HACCEL LoadAccelerators(HINSTANCE module, LPCSTR name);
// When `msg` is a key press (WM_KEYDOWN, WM_SYSKEYDOWN) or character
// (WM_CHAR, WM_SYSCHAR) that `table` lists, sends the entry's command to
// `hwnd` as WM_COMMAND with HIWORD(lParam) 1, and returns TRUE: the message
// is then not to be translated or dispatched. FALSE otherwise.
int TranslateAccelerator(HWND hwnd, HACCEL table, MSG* msg);

#pragma GCC visibility pop
