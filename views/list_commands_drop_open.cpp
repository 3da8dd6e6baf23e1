// Drop open (0xB455): the selection dropped onto a running application the
// user picks from the windows that take dropped files.
#include "base/main_window_class.h"
#include "framework/w_enumw.h"
#include "views/drag_drop.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/window_pickers.h"
#include "win16/styles.h"
#include "win16/window.h"

#include <cstring>

namespace {

bool AcceptsFiles(HWND hwnd) { return (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// The windows a drop can go to, in the window manager's order: another
// instance's main window never; a top-level window that takes files; else
// its first child that does, in its place.
WindowList DropTargets() {
  WindowList all, targets;
  EnumerateWindows(nullptr, &all);
  for (const WindowRecord& window : all) {
    if (!IsWindow(window.hwnd) || std::strcmp(window.className, kMainWindowClass) == 0) continue;
    if (AcceptsFiles(window.hwnd)) {
      targets.push_back(window);
      continue;
    }
    WindowList children;
    EnumerateWindows(window.hwnd, &children);
    for (const WindowRecord& child : children) {
      if (!AcceptsFiles(child.hwnd)) continue;
      WindowRecord entry = window;
      entry.hwnd = child.hwnd;
      targets.push_back(entry);
      break;
    }
  }
  return targets;
}

void DropOpen(FileListWin& w) {
  if (w.browseMode) return;
  HWND target = DialogFileOpen(ParentObject(w), DropTargets());
  if (!target || !IsWindow(target) || target == w.Handle()) return;
  RECT client{};
  GetClientRect(target, &client);
  POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  ClientToScreen(target, &centre);
  if (!DropOnWindow(w, target, centre, false, false)) return;
  HWND top = target;
  while (HWND parent = GetParent(top)) top = parent;
  BringWindowToTop(top);
  SetActiveWindow(top);
}

}  // namespace

bool RunDropOpenCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  if (code != CMD_DROP_OPEN) return false;
  DropOpen(w);
  return true;
}
