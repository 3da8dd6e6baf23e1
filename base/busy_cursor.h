// The busy state of a window while a listing is read: the mouse captured to
// the window and the wait cursor shown, the previous cursor restored at the
// end. The window system fills this in; until it exists the class does
// nothing, so reading works without windows.
#pragma once

#include "win16/types.h"

class BusyCursor {
 public:
  // Captures the mouse to `owner` and shows the wait cursor.
  explicit BusyCursor(HWND owner) : owner_(owner) {}
  // Restores the previous cursor and releases the capture.
  ~BusyCursor() = default;
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  [[maybe_unused]] HWND owner_;  // the window holding the capture
};
