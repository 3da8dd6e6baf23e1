// The window handle table (internal to the window system).
#pragma once

#include "user/user_internal.h"

namespace user {

// The fixed handle of the desktop window, below every process's block.
constexpr unsigned kDesktopHandle = 0x0100;

// A fresh handle for `w`; null when the process's block is full.
HWND AllocateHandle(Window* w);
// Frees a handle for reuse (not before every other free one was used).
void ReleaseHandle(HWND hwnd);
// The window behind a handle, or null. Safe from any thread.
Window* LookupHandle(HWND hwnd);
// Forgets every handle.
void ResetHandles();

}  // namespace user
