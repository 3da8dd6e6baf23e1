// The keys and the mouse of a file list window.
#include "views/file_list_win.h"

#include "commands/key_translation.h"
#include "views/drag_drop.h"
#include "views/file_menu.h"
#include "views/list_cursor.h"
#include "win16/keys.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstdlib>

namespace {

// GetKeyState sets the top bit of its short result while the key is down, which makes the value
// negative. It reports the state as of the message being handled, not of this instant.
bool KeyDown(int vk) { return GetKeyState(vk) < 0; }

}  // namespace

BOOL FileListWin::OnKey(MessageRecord& record) {
  KeyInput input{};
  switch (record.message) {
    case WM_KEYDOWN: input.message = KeyMessage::KeyDown; break;
    case WM_CHAR: input.message = KeyMessage::Char; break;
    default: return FALSE;
  }
  // Without a key map there is nothing to translate with, and the message is left as not handled.
  if (!environment_.keyMap) return FALSE;
  input.key = record.wParam;
  input.keyData = record.lParam;
  input.shift = KeyDown(VK_SHIFT);
  input.ctrl = KeyDown(VK_CONTROL);
  input.busy = busy != 0;
  input.searching = searchMode != 0;
  input.searchTextEmpty = searchText[0] == '\0';
  const KeyAction action = TranslateKeyMessage(*environment_.keyMap, input);
  HWND self = Handle();
  // Sent, not posted: the handler has run before the next line, so the search has ended before any
  // command posted below is taken from the queue.
  if (action.sendSearchEnd) SendMessage(self, WM_COMMAND, CMD_SEARCH_END, 0);
  if (action.sendSearchInput) SendMessage(self, WM_COMMAND, CMD_SEARCH_INPUT, MAKELONG(0, action.character));
  if (action.postCommand) PostMessage(self, WM_COMMAND, action.code, MAKELONG(HANDLE_VALUE(self), action.repeat));
  return action.handled ? TRUE : FALSE;
}

// Looks at F10 alone and leaves other system keys, such as Alt combinations, as not handled.
BOOL FileListWin::OnSysKey(MessageRecord& record) {
  if (record.message != WM_SYSKEYDOWN || record.wParam != VK_F10 || !environment_.keyMap) return FALSE;
  KeyInput input{};
  input.message = KeyMessage::SysKeyDown;
  input.key = record.wParam;
  input.keyData = record.lParam;
  input.shift = KeyDown(VK_SHIFT);
  input.ctrl = KeyDown(VK_CONTROL);
  const KeyAction action = TranslateKeyMessage(*environment_.keyMap, input);
  // An F10 bound to no command keeps its usual meaning: the menu bar.
  if (!action.postCommand || !IsBoundSlot(action.code)) return FALSE;
  PostMessage(Handle(), WM_COMMAND, action.code, MAKELONG(HANDLE_VALUE(Handle()), action.repeat));
  return TRUE;
}

void FileListWin::PressOnItem(int32_t index, UINT keys, bool right, POINT point) {
  // With Ctrl or Shift held the press changes neither cursor nor marks; OnMouse does that when the
  // button goes up.
  const bool modified = (keys & (MK_CONTROL | MK_SHIFT)) != 0;
  if (!modified) {
    bool keepGroup = false;
    // Pressing one marked item of several keeps the whole group, so that a drag can start from it.
    // A press on an unmarked item, or with a single mark set, clears the marks.
    if (markCount > 1 && listing.GoTo(index) && listing.current()->marked) keepGroup = true;
    if (!keepGroup && markCount > 0) ClearMarks(*this);
    SetCursor(index);
  }
  NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  if (HWND parent = GetParent(Handle())) UpdateWindow(parent);
  if (right && !browseMode) OpenFilePopup(point);
}

void FileListWin::OpenFilePopup(POINT) { ShowFileMenu(*this); }

void FileListWin::StartDrag(POINT) { DragOut(*this); }

BOOL FileListWin::OnMouse(UINT message, POINT point, UINT keys) {
  if (busy) return TRUE;
  const int32_t index = HitTest(point.x, point.y);
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      // Item numbers start at 1, so 0 means the point hit no item.
      if (!index) return TRUE;
      PressOnItem(index, keys, message == WM_RBUTTONDOWN, point);
      if (message == WM_LBUTTONDOWN) {
        dragArmed_ = true;
        dragStart_ = point;
      }
      return TRUE;
    case WM_LBUTTONUP: {
      dragArmed_ = false;
      if (!index) return TRUE;
      if (browseMode) {
        if (!(keys & (MK_CONTROL | MK_SHIFT))) NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
        return TRUE;
      }
      if (keys & MK_CONTROL) {
        SetCursor(index);
        ToggleMark(*this, index, true);
        NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
        NotifyParent(LIST_NOTIFY_DIR_CHANGED);
      } else if (keys & MK_SHIFT) {
        const int32_t from = cursor;
        SetCursor(index);
        // The loop below toggles the starting item as well, so a mark already there is taken off
        // first and the item ends up marked either way. From 3 to 6, item 3 is toggled here if
        // marked, then 3, 4 and 5 in the loop and 6 after it. A click on the cursor's own item
        // toggles it once.
        if (index != from && listing.GoTo(from) && listing.current()->marked) ToggleMark(*this, from, true);
        const int32_t step = index > from ? 1 : -1;
        for (int32_t i = from; i != index; i += step) ToggleMark(*this, i, true);
        ToggleMark(*this, index, true);
        NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
        NotifyParent(LIST_NOTIFY_DIR_CHANGED);
      } else {
        NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
      }
      return TRUE;
    }
    case WM_LBUTTONDBLCLK:
      dragArmed_ = false;
      if (!index) return TRUE;
      OnDoubleClick(index, keys);
      return TRUE;
    case WM_MOUSEMOVE:
      // A move without the left button means that it was released where this window did not see
      // it, so the pending drag is dropped.
      if (!dragArmed_ || !(keys & MK_LBUTTON) || browseMode) {
        dragArmed_ = false;
        return TRUE;
      }
      // A drag starts only past the double-click box, so a shaking hand
      // still clicks.
      if (std::abs(point.x - dragStart_.x) > GetSystemMetrics(SM_CXDOUBLECLK) / 2 ||
          std::abs(point.y - dragStart_.y) > GetSystemMetrics(SM_CYDOUBLECLK) / 2) {
        // Disarmed before the drag runs, so moves that arrive during or after it cannot start a
        // second one.
        dragArmed_ = false;
        StartDrag(dragStart_);
      }
      return TRUE;
    default: return FALSE;
  }
}

// Shift chooses the edit command, otherwise view. The index is unused: the command carries only
// the window's handle.
void FileListWin::OnDoubleClick(int32_t, UINT keys) {
  const UINT code = (keys & MK_SHIFT) ? CMD_AUTO_EDIT_CONFIRM : CMD_AUTO_VIEW_CONFIRM;
  PostMessage(Handle(), WM_COMMAND, code, MAKELONG(HANDLE_VALUE(Handle()), 0));
}
