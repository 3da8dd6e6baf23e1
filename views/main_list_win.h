// The list window of the main window.
#pragma once

#include "views/file_list_win.h"

// Child identifier 516 of the main window.
constexpr UINT MAIN_LIST_ID = 516;

class MainListWin : public FileListWin {
 public:
  // The main window's list; its creation also clears the temporary folder
  // of what earlier runs left.
  MainListWin(W_Win* parent, const ListEnvironment& environment);
};
