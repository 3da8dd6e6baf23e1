// The archive commands of a file list window: deleting and renaming members
// of the archive it shows, and making self-extracting files and turning them
// back in the folder it shows. Each re-reads the listing and tells the
// other instances.
#include "archive/archive_dialogs.h"
#include "archive/archive_ops.h"
#include "archive/archiver_set.h"
#include "fileops/delete.h"
#include "fileops/operation_dialogs.h"
#include "listing/file_entry.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "views/list_dispatcher.h"
#include "win16/window.h"

namespace {

void DeleteMembers(FileListWin& w) {
  if (w.listing.count() == 0) return;
  ListArchiveWindow view(w);
  std::vector<const FileEntry*> entries = CollectEntries(view);
  if (entries.empty()) return;
  DeleteConfirmText(w.scratch, w.markCount > 0, entries.front()->name);
  if (DialogConfirmDetele(ParentObject(w), w.scratch, w.settings().DelDefKey) != kConfirmDeleteResult) return;
  UpdateWindow(w.Handle());
  DeleteMarkedMembers(view);
  RefreshOtherInstances();
}

void RenameMember(FileListWin& w) {
  if (!HasCursorEntry(w)) return;
  const FileEntry entry = *w.listing.current();
  if (entry.attributes & CLASS_PARENT) return;
  Archiver* archiver = ArchiverForName(w.path);
  if (!archiver || !archiver->CheckIdle() || !archiver->CheckVersion()) return;
  // The library asks for the new name itself.
  archiver->RenameMember(w.path, entry.name);
  w.Refresh(true, false, true);
  RefreshOtherInstances();
}

}  // namespace

bool RunArchiveCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  const bool archive = w.listing.mode != LISTING_DIRECTORY;
  ListArchiveWindow view(w);
  switch (code) {
    case CMD_DELETE:
      if (!archive) return false;
      DeleteMembers(w);
      return true;
    case CMD_RENAME:
      if (!archive) return false;
      RenameMember(w);
      return true;
    case CMD_MAKE_SFX: {
      if (w.browseMode || RefusedInArchiveView(w)) return true;
      DialogArchiveQuestions questions(ParentObject(w));
      MakeSelfExtracting(view, questions);
      RefreshOtherInstances();
      return true;
    }
    case CMD_SFX_TO_ARCHIVE:
      if (w.browseMode || RefusedInArchiveView(w)) return true;
      SelfExtractingToArchive(view);
      RefreshOtherInstances();
      return true;
    default: return false;
  }
}
