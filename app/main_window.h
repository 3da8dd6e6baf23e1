// The program's main window: a frame window of class "KovraMainWin" whose
// constructor runs the start-up sequence.
#pragma once

#include "framework/w_win.h"

// The main window of one instance.
class KovraMainWin : public W_MainWin {
 public:
  // Runs the start-up sequence; when the home directory is unusable it shows
  // the error box and leaves the object without a window.
  KovraMainWin();
  ~KovraMainWin() override;
};
