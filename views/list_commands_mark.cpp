// The marking commands and the incremental search. Marks are never set in
// the browse dialog's list.
#include "fileops/input_dialogs.h"
#include "views/file_list_win.h"
#include "views/list_cursor.h"
#include "views/list_dispatcher.h"
#include "views/list_marks.h"
#include "views/list_search.h"
#include "win16/keys.h"
#include "win16/user.h"

#include <cstring>

namespace {

// "ワイルドカードマーク", "ワイルドカード"
const char kWildcardMarkCaption[] =
    "\x83\x8F\x83\x43\x83\x8B\x83\x68\x83\x4A\x81\x5B\x83\x68\x83\x7D\x81\x5B\x83\x4E";
const char kWildcardMarkLabel[] = "\x83\x8F\x83\x43\x83\x8B\x83\x68\x83\x4A\x81\x5B\x83\x68";

// Changed marks reach the parent through the same notification as a changed directory.
void MarksChanged(FileListWin& w) { w.NotifyParent(LIST_NOTIFY_DIR_CHANGED); }

void ToggleAt(FileListWin& w, int32_t index) {
  ToggleMark(w, index, true);
  w.NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  MarksChanged(w);
}

// Moves with `move` and toggles what the cursor passed over: backwards the
// new cursor up to the old one's predecessor, forwards the old cursor up to
// the new one's predecessor.
void MarkAcross(FileListWin& w, bool (*move)(FileListWin&, bool), bool forward) {
  // Moving forward from 4 to 9 toggles 4 to 8 and leaves 9 alone; moving back from 9 to 4 toggles
  // 4 to 8 as well, so the return trip undoes the first. If the cursor stays put, the range ends
  // one before it starts.
  const int32_t old = w.cursor;
  move(w, false);
  if (forward) {
    ToggleRange(w, old, w.cursor - 1);
  } else {
    ToggleRange(w, w.cursor, old - 1);
  }
  RepaintIndicators(w);
  w.NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
  MarksChanged(w);
}

// These two give the screen moves the signature MarkAcross expects; the ignored argument is the
// wrap flag, which those moves do not have.
bool PreviousScreenMove(FileListWin& w, bool) { return PreviousScreen(w); }
bool NextScreenMove(FileListWin& w, bool) { return NextScreen(w); }

void MarkByWildcard(FileListWin& w) {
  char pattern[kFileNameSize] = "*.*";
  // The indicators are repainted only if the dialog was accepted and something matched, but the
  // parent is notified in either case.
  if (DialogGetFileName(ParentObject(w), pattern, kWildcardMarkCaption, kWildcardMarkLabel) &&
      MarkMatching(w, pattern) > 0) {
    RepaintIndicators(w);
  }
  MarksChanged(w);
}

// Relies on the numbering: the mark commands must fill two unbroken ranges of codes.
bool IsMarkCommand(CommandCode code) {
  return (code >= CMD_MARK_UP && code <= CMD_MARK_PAGE_FORWARD) || (code >= CMD_MARK && code <= CMD_MARK_WILDCARD);
}

}  // namespace

bool RunMarkCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT*) {
  switch (code) {
    // The search commands are handled before the browse and empty-list test below, so they reach
    // their functions in those windows too.
    case CMD_SEARCH_START: SearchOn(w); return true;
    case CMD_SEARCH_END: SearchOff(w); return true;
    case CMD_SEARCH_INPUT:
      // GetKeyState sets the high bit while the key is down, which makes the result negative.
      SearchChar(w, static_cast<unsigned char>(extra & 0xFF), GetKeyState(VK_SHIFT) < 0);
      return true;
    default: break;
  }
  if (!IsMarkCommand(code)) return false;
  // The command still counts as handled, so it is not offered on as unknown.
  if (w.browseMode || w.listing.count() == 0) return true;
  switch (code) {
    case CMD_MARK_UP:
      MoveUp(w, 1, false);
      // Up toggles the entry arrived at, down the entry left: from 5, up toggles 4, whereas down
      // toggles 5 and ends on 6.
      ToggleAt(w, w.cursor);
      break;
    case CMD_MARK_DOWN:
    case CMD_MARK: {
      const int32_t old = w.cursor;
      ToggleMark(w, old, true);
      // If the cursor could not move, the notification is sent here, since the mark under it has
      // changed all the same.
      if (!MoveDown(w, 1, false)) w.NotifyParent(LIST_NOTIFY_CURSOR_CHANGED);
      MarksChanged(w);
      break;
    }
    case CMD_MARK_COLUMN_BACK: MarkAcross(w, PreviousColumn, false); break;
    case CMD_MARK_COLUMN_FORWARD: MarkAcross(w, NextColumn, true); break;
    case CMD_MARK_PAGE_BACK: MarkAcross(w, PreviousScreenMove, false); break;
    case CMD_MARK_PAGE_FORWARD: MarkAcross(w, NextScreenMove, true); break;
    case CMD_MARK_ALL:
      MarkAllOrNone(w);
      RepaintIndicators(w);
      MarksChanged(w);
      break;
    case CMD_INVERT_MARKS:
      InvertMarks(w);
      RepaintIndicators(w);
      MarksChanged(w);
      break;
    case CMD_MARK_WILDCARD: MarkByWildcard(w); break;
    default: break;
  }
  return true;
}
