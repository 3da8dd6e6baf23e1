/*
 * Looks the main window up through the application object on each call, caching no handle.
 */
#include "base/dialog_support.h"

#include "framework/w_app.h"
#include "framework/w_win.h"

HWND MainWindowHandle() {
  W_App* app = W_App::Current();
  return app && app->MainWin ? app->MainWin->Handle() : nullptr;
}

void RepaintMainWindow() {
  // UpdateWindow paints only what is already invalidated.
  if (HWND main = MainWindowHandle()) UpdateWindow(main);
}
