/*
 * Turns a file list into a chooser: the key and double-click handlers pick out the gestures that
 * end the dialog and post IDOK or IDCANCEL to the parent window, and other input falls through to
 * FileListWin. The browseForDirectory value given to the constructor decides which gestures count.
 */
#include "views/browse_list_win.h"

#include "framework/w_lib.h"
#include "framework/w_lib.h"
#include "win16/keys.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

BrowseListWin::BrowseListWin(W_Win* parent, UINT id, const ListEnvironment& environment, int16_t forDirectory)
    : FileListWin(parent, id, environment), browseForDirectory(forDirectory) {
  browseMode = 1;
  create_.className = kBrowseListWinClass;
}

void BrowseListWin::RegisterWindowClass() { RegisterPlainClass(kBrowseListWinClass, CS_DBLCLKS); }

bool BrowseListWin::CursorOnFile() {
  if (listing.count() == 0 || !listing.GoTo(cursor)) return false;
  return !(listing.current()->attributes & (ATTR_DIRECTORY | CLASS_PARENT));
}

// Posted, not sent: the list's own handler returns before the dialog acts on the command and may
// close.
void BrowseListWin::SendToDialog(UINT id) {
  if (HWND dialog = GetParent(Handle())) PostMessage(dialog, WM_COMMAND, id, 0);
}

BOOL BrowseListWin::OnKey(MessageRecord& record) {
  // While the list is busy or in search mode even Esc goes to FileListWin, so it does not cancel
  // the dialog.
  if (record.message == WM_KEYDOWN && !busy && !searchMode) {
    const bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    if (record.wParam == VK_ESCAPE) {
      SendToDialog(IDCANCEL);
      return TRUE;
    }
    if (record.wParam == VK_RETURN) {
      if (!browseForDirectory && !shift && !ctrl && CursorOnFile()) {
        SendToDialog(IDOK);
        return TRUE;
      }
      if (browseForDirectory && shift) {
        SendToDialog(IDOK);
        return TRUE;
      }
    }
  }
  return FileListWin::OnKey(record);
}

BOOL BrowseListWin::OnMouse(UINT message, POINT point, UINT keys) { return FileListWin::OnMouse(message, point, keys); }

void BrowseListWin::OnDoubleClick(int32_t index, UINT keys) {
  if (!browseForDirectory && listing.GoTo(index) &&
      !(listing.current()->attributes & (ATTR_DIRECTORY | CLASS_PARENT))) {
    SetCursor(index);
    SendToDialog(IDOK);
    return;
  }
  FileListWin::OnDoubleClick(index, keys);
}

// The empty body replaces the base behaviour, so a drag cannot begin here.
void BrowseListWin::StartDrag(POINT) {}

void BrowseListWin::OpenFilePopup(POINT) {}
