/*
 * Applies stored positions and flags to the main window; the minimized flag comes after the
 * maximized one, so it decides the look when both are set.
 */
#include "app/startup/window_state.h"

#include "app/startup/instances.h"
#include "win16/user.h"
#include "win16/window.h"

void MoveToCascadePosition(HWND mainWindow, int left, int top, int32_t instanceNumber) {
  POINT point = CascadePosition(left, top, instanceNumber, CascadeStep());
  SetWindowPos(mainWindow, nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void ShowInStartState(HWND mainWindow, const StatusRecord& start) {
  // A zeroed record has right 0 and leaves the window where it is.
  if (start.right > 0) {
    MoveWindow(mainWindow, start.left, start.top, start.right - start.left, start.bottom - start.top, TRUE);
  }
  if (start.maximized) ShowWindow(mainWindow, SW_SHOWMAXIMIZED);
  // CloseWindow minimizes the window and does not destroy it.
  if (start.minimized) CloseWindow(mainWindow);
  ShowWindow(mainWindow, SW_SHOW);
}
