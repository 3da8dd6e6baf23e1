// Re-reading the listed folder and moving between folders.
#include "listing/file_entry.h"
#include "base/drives.h"
#include "base/paths.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "fileops/fileop_texts.h"
#include "win16/text.h"
#include "win16/window.h"

#include <cstring>

namespace {

// The window's path joined with the cursor entry's name, as it stands.
bool CursorPath(FileListWin& w, char* out) {
  const FileEntry& entry = *w.listing.current();
  const size_t length = std::strlen(w.path);
  const char* separator = length > 3 ? "\\" : "";
  if (length + std::strlen(separator) + std::strlen(entry.name) >= DOS_PATH_SIZE) return false;
  std::strcpy(out, w.path);
  std::strcat(out, separator);
  std::strcat(out, entry.name);
  return true;
}

// A refresh the user asked for says when the folder is gone (a drive that
// is not ready and a folder that cannot be read say so themselves); the
// listing stays.
void ReportedRefresh(FileListWin& w) {
  if (w.Refresh(true, false, true)) return;
  const int drive = (w.path[0] & ~0x20) - 'A' + 1;
  if (CheckDrive(drive, false, w.Handle()) && !Exists(w.path)) w.ShowError(fileop_text::kDirMissing, w.path);
}

}  // namespace

bool RunFolderCommand(FileListWin& w, CommandCode code, WORD extra, LRESULT*) {
  switch (code) {
    case CMD_REFRESH:
      // An archive that is gone is left for the folder that held it.
      if (w.listing.mode == LISTING_ARCHIVE && !Exists(w.path)) {
        w.ChangeWindowPath(nullptr, true);
      } else if (extra == REFRESH_FROM_OTHER_INSTANCE) {
        w.RefreshKeepingMarks();
      } else {
        ReportedRefresh(w);
      }
      return true;
    case CMD_UPDATE_CHECK: w.CheckForChanges(); return true;
    case CMD_PARENT_DIR: w.ChangeWindowPath(nullptr, true); return true;
    case CMD_ROOT_DIR: {
      char root[4] = {w.path[0], w.path[1], w.path[2], '\0'};
      w.ChangeWindowPath(root, true);
      return true;
    }
    case CMD_ENTER_DIR:
    case CMD_OPEN_ARCHIVE: {
      char target[DOS_PATH_SIZE];
      if (HasCursorEntry(w) && CursorPath(w, target)) w.ChangeWindowPath(target, true);
      return true;
    }
    default: return false;
  }
}
