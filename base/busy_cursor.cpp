#include "base/busy_cursor.h"

#include "win16/user.h"
#include "win16/window.h"

BusyCursor::BusyCursor(HWND owner)
    : owner_(owner && IsWindow(owner) ? owner : nullptr), previousCapture_(GetCapture()) {
  if (owner_) SetCapture(owner_);
  previousCursor_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
}

BusyCursor::~BusyCursor() {
  SetCursor(previousCursor_);
  // A capture lost meanwhile (a box disabled the owner, another window took
  // it) is left as it is.
  if (!owner_ || previousCapture_ == owner_ || GetCapture() != owner_) return;
  if (previousCapture_ && IsWindow(previousCapture_)) {
    SetCapture(previousCapture_);
  } else {
    ReleaseCapture();
  }
}
