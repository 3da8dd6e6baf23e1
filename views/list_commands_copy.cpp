// Copy and move: the target typed in the destination dialog, picked in the
// browse dialog or in the tree, resolved against the window's folder and
// then handed to the file operations (a folder listing) or to the archive
// view's extraction (an archive listing). The other instances re-read
// afterwards, also when the dialog was cancelled or the target refused.
#include "archive/archive_dialogs.h"
#include "archive/archive_ops.h"
#include "archive/archive_texts.h"
#include "archive/archive_view.h"
#include "archive/archiver_set.h"
#include "base/paths.h"
#include "config/instance_settings.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "fileops/fileop_texts.h"
#include "fileops/transfer.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "views/browse_dialog.h"
#include "views/dir_name_dialog.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "views/list_dispatcher.h"
#include "views/tree_dialog.h"
#include "win16/dos.h"
#include "win16/user.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// ﾌｧｲﾙ ｺﾋﾟｰ / ﾌｧｲﾙ 移動
constexpr char kCopyTitle[] = "\xCC\xA7\xB2\xD9 \xBA\xCB\xDF\xB0";
constexpr char kMoveTitle[] = "\xCC\xA7\xB2\xD9 \x88\xDA\x93\xAE";
// ｺﾋﾟｰ先ﾃﾞｨﾚｸﾄﾘ (&D) / 移動先ﾃﾞｨﾚｸﾄﾘ (&D)
constexpr char kCopyLabel[] = "\xBA\xCB\xDF\xB0\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";
constexpr char kMoveLabel[] = "\x88\xDA\x93\xAE\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";

enum class Pick { Typed, Browse, Tree };

int DriveOf(const char* path) { return std::toupper(static_cast<unsigned char>(path[0])) - 64; }

// Asks for the target into the 304-byte `target`; false when cancelled.
bool AskTarget(FileListWin& w, Pick pick, bool move, char* target) {
  target[0] = '\0';
  switch (pick) {
    case Pick::Typed: {
      const FileEntry* entry = w.listing.current();
      std::string subject = std::string(kTargetPrefix) + (w.markCount > 0 ? kMarkedFiles : entry->name);
      return AskDirectory(ParentObject(w), DriveOf(w.path), w.path, target, move ? kMoveTitle : kCopyTitle,
                          move ? kMoveLabel : kCopyLabel, subject.c_str(), !w.browseMode);
    }
    case Pick::Browse:
      if (!Browse(ParentObject(w), w.path, nullptr, target, true, nullptr)) return false;
      RememberPickedDirectory(w, target);
      return true;
    case Pick::Tree: {
      int drive = DriveOf(w.path);
      if (!ChooseByTree(ParentObject(w), &drive, target, nullptr)) return false;
      RememberPickedDirectory(w, target);
      return true;
    }
  }
  return false;
}

void CopyOrMove(FileListWin& w, Pick pick, bool move) {
  if (w.browseMode || !HasCursorEntry(w)) return;
  if (w.markCount == 0 && (w.listing.current()->attributes & CLASS_PARENT)) return;
  char typed[DOS_PATH_SIZE], target[DOS_PATH_SIZE];
  DialogOperationUi ui(ParentObject(w));
  // The resolution checks the target's drive too (with its retry box).
  if (AskTarget(w, pick, move, typed) && typed[0] &&
      ResolveDirectory(ui, w.path, typed, target, true, true, IsListableArchive)) {
    // An existing archive file as the target: the entries go into it.
    unsigned attributes = 0;
    const bool intoArchive = _dos_getfileattr(target, &attributes) == 0 && !(attributes & _A_SUBDIR) &&
                             ArchiverKindByName(target) != 0;
    if (intoArchive) {
      ListArchiveWindow view(w);
      DialogArchiveQuestions questions(ParentObject(w));
      if (w.listing.mode == LISTING_DIRECTORY)
        CompressMarked(view, questions, target, move, 0, 0, 0, nullptr);
      else
        CopyMembersToArchive(view, questions, target, move, 0, 0, 0, nullptr);
    } else if (w.listing.mode == LISTING_DIRECTORY) {
      TransferList items;
      char tooLong[DOS_PATH_SIZE];
      if (!CollectMarkedItems(w.listing, w.cursor, w.path, true, items, tooLong)) {
        ui.ReportError(fileop_text::kPathTooLong, tooLong);
      } else {
        CopyMoveMarked(ui, w.path, items, w.settings(), target, move);
      }
      w.Refresh(true, false, true);
    } else {
      ListArchiveWindow view(w);
      DialogArchiveQuestions questions(ParentObject(w));
      ExtractMarkedMembers(view, questions, target, move);
    }
  }
  RefreshOtherInstances();
}

}  // namespace

void RememberPickedDirectory(FileListWin& w, const char* target) {
  if (!w.environment().settings) return;
  w.environment().settings->pathHistory.Add(target);
  if (HWND parent = ParentWindow(w)) SendMessage(parent, WM_COMMAND, CMD_SAVE_PATH_HISTORY, 0);
}

bool RunCopyMoveCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_COPY: CopyOrMove(w, Pick::Typed, false); return true;
    case CMD_COPY_BROWSE: CopyOrMove(w, Pick::Browse, false); return true;
    case CMD_COPY_TREE: CopyOrMove(w, Pick::Tree, false); return true;
    case CMD_MOVE: CopyOrMove(w, Pick::Typed, true); return true;
    case CMD_MOVE_BROWSE: CopyOrMove(w, Pick::Browse, true); return true;
    case CMD_MOVE_TREE: CopyOrMove(w, Pick::Tree, true); return true;
    default: return false;
  }
}
