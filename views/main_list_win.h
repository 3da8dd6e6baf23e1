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
  // The end of the program: the extraction folders handed to drops go too,
  // unless another instance runs (it may still be asking about them).
  ~MainListWin() override;

  // The first instance (number 0) removes the "kov…" folders that earlier
  // runs left directly in the temporary folder, with all they hold; one
  // that cannot be removed gives a warning. True when none is left.
  bool CleanTempDirectory();
};
