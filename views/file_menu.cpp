#include "views/file_menu.h"

#include "framework/w_app.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "win16/menu.h"
#include "win16/user.h"

void ShowFileMenu(FileListWin& w) {
  HINSTANCE instance = W_App::Current() ? W_App::Current()->instance : nullptr;
  HMENU menu = LoadMenu(instance, "FileMenu");
  if (!menu) return;
  HWND owner = ParentWindow(w);
  if (HMENU popup = GetSubMenu(menu, 0); popup && owner) {
    POINT at;
    GetCursorPos(&at);
    TrackPopupMenu(popup, TPM_LEFTBUTTON, at.x, at.y, 0, owner, nullptr);
  }
  DestroyMenu(menu);
}
