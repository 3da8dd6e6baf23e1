// The busy state of a window while it works without taking input: the mouse
// captured to the window and the wait cursor shown, both put back as they
// were when the work ends. A capture keeps the cursor, so the wait cursor
// stays while the mouse moves.
#pragma once

#include "win16/types.h"

class BusyCursor {
 public:
  // Captures the mouse to `owner` (when it is a window) and shows the wait
  // cursor.
  explicit BusyCursor(HWND owner);
  // Shows the previous cursor again and gives the capture back to the
  // window that held it before, or releases it.
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  HWND owner_;            // the window holding the capture, or null
  HWND previousCapture_;  // the capture window before
  HCURSOR previousCursor_;
};
