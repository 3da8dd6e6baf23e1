// The frame of every command of a file list window.
#include "views/list_dispatcher.h"

#include "framework/w_lib.h"
#include "listing/listing.h"
#include "views/file_list_win.h"
#include "views/instance_messages.h"
#include "win16/messages.h"
#include "win16/user.h"
#include "win16/window.h"

namespace {

// "圧縮 ﾌｧｲﾙ 直視ﾓｰﾄﾞ では実行できません"
const char kRefusedInArchive[] =
    "\x88\xB3\x8Fk \xCC\xA7\xB2\xD9 \x92\xBC\x8E\x8B\xD3\xB0\xC4\xDE \x82\xC5\x82\xCD\x8E\xC0\x8Ds\x82\xC5\x82\xAB"
    "\x82\xDC\x82\xB9\x82\xF1";

const CommandGroup kGroups[] = {
    RunCursorCommand, RunMarkCommand, RunFolderCommand, RunFileOperationCommand, RunCopyMoveCommand, RunSplitJoinCommand, RunFindCommand, RunClipboardCommand, RunArchiveCommand, RunDisplayCommand,
    RunWindowCommand, RunInstanceCommand, RunSystemCommand, RunMainWindowCommand,
    RunTreeCommand, RunJumpCommand, RunOpenCommand, RunLauncherCommand, RunDropOpenCommand,
};

bool IsRefresh(UINT code) { return code == CMD_REFRESH || code == CMD_UPDATE_CHECK; }

}  // namespace

BOOL FileListWin::OnCommand(UINT id, UINT notifyCode, LRESULT* result) {
  const CommandCode code = static_cast<CommandCode>(id);
  if (busy) {
    // A refresh that comes while a command runs is not lost: it runs once
    // the command is over, a full re-read winning over a change check.
    if (IsRefresh(code) && pendingRefresh_ != CMD_REFRESH) {
      pendingRefresh_ = code;
      pendingExtra_ = static_cast<WORD>(notifyCode);
    }
    return TRUE;
  }
  if (searchMode && code != CMD_SEARCH_END && code != CMD_SEARCH_INPUT) return TRUE;
  ++busy;
  bool handled = false;
  for (CommandGroup group : kGroups) {
    if (group(*this, code, static_cast<WORD>(notifyCode), result)) {
      handled = true;
      break;
    }
  }
  --busy;
  if (!busy && pendingRefresh_) {
    const UINT pending = pendingRefresh_;
    pendingRefresh_ = 0;
    PostMessage(Handle(), WM_COMMAND, pending, MAKELONG(HANDLE_VALUE(Handle()), pendingExtra_));
  }
  return handled ? TRUE : FALSE;
}

bool IsMainWindowCommand(CommandCode code) {
  return (code >= CMD_ARRANGE_STACKED && code <= CMD_TILE) ||
         (code >= CMD_OPT_FILE_OPERATIONS && code <= CMD_OPT_COLORS) ||
         (code >= CMD_OPT_LAUNCHER && code <= CMD_OPT_EXTENSIONS) ||
         (code >= CMD_OPT_INFO_FONT && code <= CMD_OPT_TREE_FONT) ||
         (code >= CMD_OPT_UNLHA && code <= CMD_OPT_ISH_RESTORE) || (code >= CMD_QUICK_HELP && code <= CMD_ABOUT_B03) ||
         code == CMD_DLL_VERSIONS || code == CMD_SHELL_INFO || code == CMD_TOOL_B730 || code == CMD_TOOL_B731;
}

bool RunMainWindowCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  if (!IsMainWindowCommand(code)) return false;
  if (w.browseMode) return true;
  HWND parent = ParentWindow(w);
  if (parent) PostMessage(parent, WM_COMMAND, code, MAKELONG(HANDLE_VALUE(parent), 0));
  return true;
}

HWND ParentWindow(const FileListWin& w) { return GetParent(w.Handle()); }

W_Win* ParentObject(const FileListWin& w) { return FindWin(ParentWindow(w)); }

bool HasCursorEntry(FileListWin& w) { return w.listing.count() > 0 && w.listing.GoTo(w.cursor); }

bool RefusedInArchiveView(FileListWin& w) {
  if (w.listing.mode == LISTING_DIRECTORY) return false;
  MessageBox(w.Handle(), kRefusedInArchive, nullptr, MB_OK | MB_ICONEXCLAMATION);
  return true;
}

void RefreshOtherInstances() { PostToOtherInstances(WM_COMMAND, CMD_REFRESH, MAKELONG(0, REFRESH_FROM_OTHER_INSTANCE)); }

POINT PopupPosition(const FileListWin& w) {
  POINT point{10 * w.metrics.charWidth, 2 * w.metrics.lineHeight};
  ClientToScreen(w.Handle(), &point);
  return point;
}
