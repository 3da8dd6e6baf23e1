// Window enumeration into a list of records: handle, class name and text.
#pragma once

#include "win16/win16.h"

#include <vector>

// One enumerated window.
struct WindowRecord {
  HWND hwnd;
  char className[128];
  char text[512];
};

// The windows found by EnumerateWindows, in the system's order.
using WindowList = std::vector<WindowRecord>;

// Fills `list` with every top-level window (`parent` null) or every child
// of `parent`, in enumeration order; with `className`, keeps only exact,
// case-sensitive matches. An absent list is an assertion. Returns TRUE
// when the enumeration ran.
BOOL EnumerateWindows(HWND parent, WindowList* list, const char* className = nullptr);

// The enumeration callback: appends `hwnd` to the WindowList at `lParam`.
// Returns TRUE to go on.
BOOL APPENDWINDOWLIST(HWND hwnd, LPARAM lParam);
