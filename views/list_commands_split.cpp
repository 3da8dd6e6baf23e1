// Split and join: the target asked for (the split's dialog with its piece
// size, the destination dialog for the join), resolved against the window's
// folder, then the marked files (or the cursor's) split or joined there.
// Both work only in a folder listing; the other instances re-read after.
#include "archive/archive_texts.h"
#include "base/drives.h"
#include "fileops/directories.h"
#include "fileops/fileop_texts.h"
#include "fileops/split_join.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "views/dir_name_dialog.h"
#include "views/divide_dir_dialog.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "views/picker_operation_ui.h"
#include "win16/user.h"

#include <cctype>
#include <string>

namespace {

// ﾏｰｸ ﾌｧｲﾙ
constexpr char kMarkedFilesSplit[] = "\xCF\xB0\xB8 \xCC\xA7\xB2\xD9";
// ﾌｧｲﾙ結合
constexpr char kJoinTitle[] = "\xCC\xA7\xB2\xD9\x8C\x8B\x8D\x87";
// 結合先ﾃﾞｨﾚｸﾄﾘ (&D)
constexpr char kJoinLabel[] = "\x8C\x8B\x8D\x87\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";

int DriveOf(const char* path) { return std::toupper(static_cast<unsigned char>(path[0])) - 64; }

// The line over the target: the marked files or the cursor entry.
std::string Subject(FileListWin& w, const char* marked) {
  return std::string(kTargetPrefix) + (w.markCount > 0 ? marked : w.listing.current()->name);
}

// The selection as names in the window's folder; false (reported) when a
// name would not fit.
bool Selection(FileListWin& w, OperationUi& ui, TransferList& items) {
  char tooLong[DOS_PATH_SIZE];
  if (CollectMarkedItems(w.listing, w.cursor, w.path, false, items, tooLong)) return true;
  ui.ReportError(fileop_text::kPathTooLong, tooLong);
  return false;
}

void Split(FileListWin& w) {
  if (w.browseMode || !HasCursorEntry(w) || RefusedInArchiveView(w)) return;
  if (w.markCount == 0 && (w.listing.current()->attributes & _A_SUBDIR)) return;
  char typed[DOS_PATH_SIZE], target[DOS_PATH_SIZE];
  std::snprintf(typed, sizeof typed, "%s", w.path);
  int64_t pieceSize = 0;
  bool makeBatch = false;
  std::string subject = Subject(w, kMarkedFilesSplit);
  PickerOperationUi ui(ParentObject(w));
  if (DialogGetDivideDir(ParentObject(w), DriveOf(w.path), w.path, typed, &pieceSize, &makeBatch,
                         subject.c_str()) &&
      typed[0] && ResolveDirectory(ui, w.path, typed, target, true, true) &&
      CheckDrive(DriveOf(target), true, ui.Owner())) {
    TransferList items;
    if (Selection(w, ui, items)) SplitMarked(ui, w.path, items, target, pieceSize, makeBatch);
    w.Refresh(true, false, true);
  }
  RefreshOtherInstances();
}

void Join(FileListWin& w) {
  if (w.browseMode || RefusedInArchiveView(w) || !HasCursorEntry(w)) return;
  if (w.markCount == 0 && (w.listing.current()->attributes & CLASS_PARENT)) return;
  char typed[DOS_PATH_SIZE], target[DOS_PATH_SIZE];
  std::snprintf(typed, sizeof typed, "%s", w.path);
  std::string subject = Subject(w, fileop_text::kMarkedFiles);
  PickerOperationUi ui(ParentObject(w));
  if (AskDirectory(ParentObject(w), DriveOf(w.path), w.path, typed, kJoinTitle, kJoinLabel, subject.c_str(), true) &&
      typed[0] && ResolveDirectory(ui, w.path, typed, target, true, true)) {
    TransferList items;
    if (Selection(w, ui, items)) JoinMarked(ui, w.path, items, target);
    w.Refresh(true, false, true);
  }
  RefreshOtherInstances();
}

}  // namespace

bool RunSplitJoinCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_SPLIT: Split(w); return true;
    case CMD_JOIN: Join(w); return true;
    default: return false;
  }
}
