// HostResetWindowSystem: a clean window system for the next test.
#include "display/display.h"
#include "user/menu_internal.h"
#include "user/user_internal.h"
#include "win16/host.h"

namespace user {
void ResetDefWindow();
}

void HostResetWindowSystem() {
  user::DestroyAllWindows();
  // Follows the destruction of the windows, so messages or a quit request posted during it are
  // cleared too.
  user::ResetQueue();
  user::ResetTimers();
  HostUseTestClock(false);
  user::ResetFocus();
  user::ResetCaret();
  user::ResetCursor();
  user::ResetInput();
  user::ResetDefWindow();
  user::ResetMenus();
  user::ResetClasses();
  user::ResetSysColors();
  // Input still waiting in the display could otherwise reach the emptied queue at the next
  // retrieval.
  display::DropQueuedInput();
}
