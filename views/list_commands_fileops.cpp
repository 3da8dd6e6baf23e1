// The file operations a file list window runs on its folder: delete, rename,
// attributes, time stamps and making a directory. Each works through the
// file operations' engines with the dialogs on screen, then re-reads the
// listing and tells the other instances. In an archive listing, delete and
// rename are the archive view's (this group leaves them alone); the others
// are refused.
#include "base/attributes.h"
#include "base/paths.h"
#include "config/instance_settings.h"
#include "fileops/attributes_time.h"
#include "fileops/delete.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "fileops/fileop_texts.h"
#include "fileops/input_dialogs.h"
#include "fileops/operation_dialogs.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "views/file_list_win.h"
#include "views/list_dispatcher.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstring>

using namespace fileop_text;

namespace {

// Runs the commands that change files in the window's folder. Delete, attributes and time stamps
// take their wording and starting values from one subject entry but act on a separately collected
// item list, while rename handles the cursor entry alone. Work that goes through ends with a
// refresh of this window followed by RefreshOtherInstances.
bool IsParentEntry(const FileEntry& entry) { return (entry.attributes & CLASS_PARENT) != 0; }

// The first marked entry in list order, or (with no marks) the cursor entry.
const FileEntry* SubjectEntry(FileListWin& w) {
  // Any mark rules out the cursor entry: if the parent entry is the only marked one, the result is
  // null, not the entry under the cursor.
  if (w.markCount > 0) {
    for (const EntryNode* node = w.listing.head(); node; node = node->next)
      if (node->entry.marked && !IsParentEntry(node->entry)) return &node->entry;
    return nullptr;
  }
  return HasCursorEntry(w) ? w.listing.current() : nullptr;
}

void Delete(FileListWin& w) {
  if (w.listing.count() == 0) return;
  bool marked = w.markCount > 0;
  const FileEntry* entry = SubjectEntry(w);
  // Without marks the subject can be the parent entry, which must not be deleted. With marks
  // SubjectEntry has already skipped it.
  if (!entry || (!marked && IsParentEntry(*entry))) return;
  DeleteConfirmText(w.scratch, marked, entry->name);
  if (DialogConfirmDetele(ParentObject(w), w.scratch, w.settings().DelDefKey) == kConfirmDeleteResult) {
    UpdateWindow(w.Handle());
    DialogOperationUi ui(ParentObject(w));
    TransferList items;
    char tooLong[DOS_PATH_SIZE];
    // When collecting fails nothing is deleted, not even the items gathered so far. The refresh
    // below still runs.
    if (!CollectMarkedItems(w.listing, w.cursor, w.path, true, items, tooLong)) {
      ui.ReportError(kPathTooLong, tooLong);
    } else {
      DeleteMarked(ui, w.path, items, w.settings());
    }
    w.Refresh(true, false, true);
  }
  // Outside the confirmation, so the other instances are told even after the user declines.
  RefreshOtherInstances();
}

void Rename(FileListWin& w) {
  if (!HasCursorEntry(w)) return;
  // A copy, so that the old name given to RenameEntry does not depend on the listing node while
  // the dialog is open.
  FileEntry entry = *w.listing.current();
  if (IsParentEntry(entry)) return;
  char subject[sizeof w.scratch];
  std::strcpy(subject, kRenameSubjectPrefix);
  // strncat adds a terminator beyond its count, hence the - 1: in a 100-byte buffer with a
  // 10-character prefix, 89 characters of the name fit, and 10 + 89 + 1 fills it exactly.
  std::strncat(subject, entry.name, sizeof subject - std::strlen(subject) - 1);
  char text[kFileNameSize];
  Cp932CopyCut(text, entry.name, sizeof text);
  if (!DialogGetFileName(ParentObject(w), text, kRenameTitle, subject)) return;
  DialogOperationUi ui(ParentObject(w));
  if (!RenameEntry(ui, w.path, entry.name, text)) return;
  w.Refresh(true, false, true);
  InvalidateRect(w.Handle(), nullptr, TRUE);
  RefreshOtherInstances();
}

void Attributes(FileListWin& w) {
  if (w.browseMode || w.listing.count() == 0 || RefusedInArchiveView(w)) return;
  const FileEntry* entry = SubjectEntry(w);
  if (entry && !IsParentEntry(*entry)) {
    // The dialog starts from the subject's attributes. With several marks that is the first marked
    // entry, and the word chosen is then applied to the whole collected list.
    uint32_t word = entry->attributes;
    const char* subject = w.markCount > 0 ? kMarkedFiles : entry->name;
    if (DialogGetAttr(ParentObject(w), subject, &word)) {
      TransferList items;
      CollectSelection(w.listing, w.cursor, MASK_ALL, items);
      SetMarkedAttributes(w.path, items, word);
      w.Refresh(true, false, true);
    }
  }
  RefreshOtherInstances();
}

void TimeStamp(FileListWin& w) {
  if (w.browseMode || w.listing.count() == 0 || RefusedInArchiveView(w)) return;
  DialogOperationUi ui(ParentObject(w));
  bool marked = w.markCount > 0;
  const FileEntry* entry = SubjectEntry(w);
  if (!entry) return;
  // Only an unmarked directory or parent entry is turned away here; a marked set is left to
  // TimeStampTargets to accept or refuse.
  if (!marked && (entry->attributes & (ATTR_DIRECTORY | CLASS_PARENT))) {
    ui.Warn(kNoDirTimeStamp);
    return;
  }
  TransferList items;
  CollectSelection(w.listing, w.cursor, MASK_ALL, items);
  size_t first = 0;
  if (!TimeStampTargets(ui, items, marked, &first)) return;
  CalendarTime fields = CalendarFromDos(entry->date, entry->time);
  if (DialogSetTimeStamp(ParentObject(w), marked ? kMarkedFilesHalf : entry->name, &fields)) {
    uint16_t date = 0, time = 0;
    // Fields that have no DOS date and time change no file, yet the listing is still read again.
    if (DosFromCalendar(fields, &date, &time)) SetMarkedTime(w.path, items, date, time);
    w.Refresh(true, false, true);
  }
  RefreshOtherInstances();
}

void MakeDirectory(FileListWin& w) {
  if (RefusedInArchiveView(w)) return;
  char name[kFileNameSize] = {};
  if (DialogGetFileName(ParentObject(w), name, kMakeDirTitle, kMakeDirLabel)) {
    DialogOperationUi ui(ParentObject(w));
    char full[DOS_PATH_SIZE] = {};
    bool done = false;
    // New folders below the listed one, level by level: "..", a drive, a
    // path from the root, a wildcard or nothing is refused before anything
    // is made.
    if (!PlainNamePath(name)) {
      ui.ReportError(kCannotMakeDir, name);
    } else if (ResolveDirectory(ui, w.path, name, full, false, false)) {
      w.ShowInfo(kDirAlreadyExists, full);
      done = true;
    } else if (full[0]) {
      done = w.MakeDirectories(full);
      w.Refresh(true, false, true);
    }
    // A folder that already existed enters the path history just like a new one; the parent window
    // is then asked to save it.
    if (done && w.environment().settings) {
      w.environment().settings->pathHistory.Add(full);
      if (HWND parent = ParentWindow(w)) SendMessage(parent, WM_COMMAND, CMD_SAVE_PATH_HISTORY, 0);
    }
  }
  RefreshOtherInstances();
}

}  // namespace

bool RunFileOperationCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  bool archive = w.listing.mode != LISTING_DIRECTORY;
  switch (code) {
    case CMD_DELETE:
      if (archive) return false;
      Delete(w);
      return true;
    case CMD_RENAME:
      if (archive) return false;
      Rename(w);
      return true;
    case CMD_ATTRIBUTES: Attributes(w); return true;
    case CMD_TIME_STAMP: TimeStamp(w); return true;
    case CMD_MAKE_DIR: MakeDirectory(w); return true;
    default: return false;
  }
}
