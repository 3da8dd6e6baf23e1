// The cursor commands: a wrapping move wraps only on a fresh key press.
#include "views/file_list_win.h"
#include "views/list_cursor.h"
#include "views/list_dispatcher.h"

// Maps each cursor command to one movement call and reports whether the code was its own, so a
// move that goes nowhere still counts as handled. Only the line and column moves take the wrap
// flag, which needs a zero extra and a nonzero Cylindrical setting.
bool RunCursorCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT*) {
  const bool wrap = extra == 0 && w.settings().Cylindrical != 0;
  switch (code) {
    case CMD_CURSOR_UP: MoveUp(w, 1, wrap); return true;
    case CMD_CURSOR_DOWN: MoveDown(w, 1, wrap); return true;
    case CMD_COLUMN_BACK: PreviousColumn(w, wrap); return true;
    case CMD_COLUMN_FORWARD: NextColumn(w, wrap); return true;
    case CMD_PAGE_BACK: PreviousScreen(w); return true;
    case CMD_PAGE_FORWARD: NextScreen(w); return true;
    case CMD_CURSOR_FIRST: MoveToFirst(w); return true;
    case CMD_CURSOR_LAST: MoveToLast(w); return true;
    case CMD_SCREEN_TOP: MoveToScreenTop(w); return true;
    case CMD_SCREEN_END: MoveToScreenEnd(w); return true;
    default: return false;
  }
}
