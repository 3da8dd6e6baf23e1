// Opening, viewing, editing and running files from a file list window: the
// automatic open of Enter and the double click, the view and edit commands,
// open-with, the command line and running the cursor file. The choice of
// program is the opener's (launch/open_file.h); this group decides what is
// opened and how.
#include "archive/archive_dialogs.h"
#include "archive/archive_view.h"
#include "archive/archiver_set.h"
#include "archive/temp_dirs.h"
#include "base/drives.h"
#include "base/paths.h"
#include "fileops/input_dialogs.h"
#include "launch/application_popup.h"
#include "launch/launch_texts.h"
#include "launch/open_file.h"
#include "listing/file_entry.h"
#include "listing/selection.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "views/list_launch_host.h"
#include "views/list_open.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cstring>
#include <string>
#include <vector>

using namespace launch_text;

namespace {

// Decides how the cursor entry, the marked entries or a typed name is viewed, edited or run, and
// starts programs through the launch functions with a ListLaunchHost. The view and edit commands
// and much of the automatic open meet in OpenSelection, which splits by listing mode: archive
// members arrive as paths from ViewMembers, folder files go to OpenOneFile with the window's path.
// Moves into a folder or archive are queued to the window as commands, not carried out in place.
void Post(FileListWin& w, CommandCode code) {
  PostMessage(w.Handle(), WM_COMMAND, code, MAKELONG(HANDLE_VALUE(w.Handle()), 0));
}

// Splits the full path `full` into its folder (the root keeps its
// backslash) and its name.
void SplitFullPath(const char* full, char* folder, char* name) {
  // The search goes by CP932 characters, because the second byte of a double-byte character can
  // have the same value as a backslash.
  const char* slash = Cp932FindLastByte(full, '\\');
  size_t cut = slash ? static_cast<size_t>(slash - full) : 0;
  // A backslash at index 2 belongs to the root and is kept: C:\A.TXT gives cut 2, keep 3 and the
  // folder C:\, while C:\DIR\A.TXT gives cut 6, keep 6 and C:\DIR.
  size_t keep = cut < 3 ? cut + 1 : cut;
  std::memcpy(folder, full, keep);
  folder[keep] = '\0';
  std::strcpy(name, slash ? slash + 1 : full);
}

// Opens the file at the full path `full` with the window's host.
bool OpenFullPath(ListLaunchHost& host, bool edit, const char* full, uint32_t attributes, bool useDefault) {
  char folder[DOS_PATH_SIZE], name[DOS_PATH_SIZE];
  SplitFullPath(full, folder, name);
  return OpenOneFile(host, edit, name, attributes, folder, useDefault);
}

void NoApplication(FileListWin& w) { MessageBox(w.Handle(), kNoAssociatedApplication, nullptr, MB_OK | MB_ICONEXCLAMATION); }

bool EditFileByName(FileListWin& w, ListLaunchHost& host, bool edit, bool useDefault) {
  const FileEntry& entry = *w.listing.current();
  char text[kFileNameSize] = {};
  std::string prompt = kEditFilePrompt;
  // For a directory or the parent entry the field starts empty and the prompt names no file.
  if (!(entry.attributes & (ATTR_DIRECTORY | CLASS_PARENT))) {
    Cp932CopyCut(text, entry.name, sizeof text);
    prompt += ":";
    prompt += entry.name;
  }
  Cp932CopyCut(w.scratch, prompt.c_str(), sizeof w.scratch);
  if (!DialogGetFileName(ParentObject(w), text, kEditFileTitle, w.scratch) || !text[0]) return false;
  char full[DOS_PATH_SIZE];
  if (!FullPathOf(w, text, nullptr, full)) return false;
  // The typed name need not be in the listing, so no entry supplies its attributes and
  // CLASS_NORMAL is passed.
  return OpenFullPath(host, edit, full, CLASS_NORMAL, useDefault);
}

}  // namespace

bool OpenSelection(FileListWin& w, bool edit, unsigned flags) {
  ListLaunchHost host(w);
  const bool useDefault = (flags & OPEN_USE_DEFAULT) != 0;
  // This branch returns first, so OPEN_ASK_NAME has no effect in an archive listing.
  if (w.listing.mode != LISTING_DIRECTORY) {
    ListArchiveWindow view(w);
    return ViewMembers(view, (flags & OPEN_ALL_MARKED) != 0, [&](const char* path) {
      return OpenFullPath(host, edit, path, CLASS_NORMAL, useDefault);
    });
  }
  if (!HasCursorEntry(w)) return false;
  if (flags & OPEN_ASK_NAME) return EditFileByName(w, host, edit, useDefault);
  if (flags & OPEN_ALL_MARKED) {
    TransferList items;
    CollectSelection(w.listing, w.cursor, MASK_ALL, items);
    bool all = true;
    // A failure does not end the loop: each file that cannot be opened shows its own message, and
    // the result is false if there was one. A selection holding only directories opens nothing and
    // returns true.
    for (const TransferItem& item : items) {
      if (item.attributes & ATTR_DIRECTORY) continue;
      if (!OpenOneFile(host, edit, item.path, item.attributes, w.path, useDefault)) {
        NoApplication(w);
        all = false;
      }
    }
    return all;
  }
  const FileEntry entry = *w.listing.current();
  if (entry.attributes & (ATTR_DIRECTORY | CLASS_PARENT)) return false;
  if (OpenOneFile(host, edit, entry.name, entry.attributes, w.path, useDefault)) return true;
  NoApplication(w);
  return false;
}

namespace {

void ViewOrEdit(FileListWin& w, CommandCode code) {
  if (w.browseMode) return;
  const bool edit = code == CMD_EDIT || code == CMD_EDIT_DEFAULT;
  const bool byDefault = code == CMD_EDIT_DEFAULT || code == CMD_VIEW_DEFAULT;
  const SettingsRecord& s = w.settings();
  if (edit && w.listing.mode != LISTING_DIRECTORY &&
      !DialogConfirmEditPacked(ParentObject(w), w.path, &w.environment().settings->record.MsgEditPacked,
                               ParentWindow(w)))
    return;
  unsigned flags;
  // Marks choose both the question and the settings: marked files need one Yes for the whole set
  // and follow the Multi settings, a single file follows the Single ones. With no marks, CMD_EDIT
  // asks for a name, and CMD_EDIT_DEFAULT asks too but adds OPEN_USE_DEFAULT; viewing does not
  // ask.
  if (w.markCount > 0) {
    if (MessageBox(w.Handle(), edit ? kEditAllMarked : kViewAllMarked, kConfirmCaption,
                   MB_YESNO | MB_ICONINFORMATION) != IDYES)
      return;
    flags = OPEN_ALL_MARKED;
    if (byDefault || (edit ? s.DefEditMulti : s.DefViewMulti)) flags |= OPEN_USE_DEFAULT;
  } else {
    flags = edit ? OPEN_ASK_NAME : 0;
    if (byDefault || (edit ? s.DefEditSingle : s.DefViewSingle)) flags |= OPEN_USE_DEFAULT;
  }
  OpenSelection(w, edit, flags);
}

// The association test of the automatic open: the text after the last "."
// of the name, or the whole name when it has none.
bool HasAutoAssociation(const ListLaunchHost& host, bool edit, const char* name) {
  const char* dot = Cp932FindLastByte(name, '.');
  ExtEntry entry{};
  return FindAssociation(host.Associations(), edit, dot ? dot + 1 : name, &entry);
}

// The cases are tried in order of precedence, and the first that applies ends the command: parent
// entry, folder, associated file, archive, executable that an archiver also accepts, plain
// executable, then any other file.
void AutoOpen(FileListWin& w, CommandCode code) {
  if (!HasCursorEntry(w)) return;
  const FileEntry entry = *w.listing.current();
  const bool edit = code == CMD_AUTO_EDIT_CONFIRM || code == CMD_AUTO_EDIT_RUN;
  const bool confirm = code == CMD_AUTO_VIEW_CONFIRM || code == CMD_AUTO_EDIT_CONFIRM;
  const bool useDefault = (edit ? w.settings().DefEditRet : w.settings().DefViewRet) != 0;
  const bool directoryListing = w.listing.mode == LISTING_DIRECTORY;
  if (entry.attributes & CLASS_PARENT) {
    Post(w, CMD_PARENT_DIR);
    return;
  }
  const bool directory = (entry.attributes & ATTR_DIRECTORY) != 0;
  // A directory inside an archive listing is not entered here; it passes on and is stopped by the
  // last test.
  if (directory && directoryListing) {
    Post(w, CMD_ENTER_DIR);
    return;
  }
  ListLaunchHost host(w);
  const bool associated = HasAutoAssociation(host, edit, entry.name);
  // An association outranks the archive and executable cases unless the default program is
  // preferred. With that preference, an associated archive is still not entered, because the
  // archive case requires no association; it goes to the default program at the end.
  if (!directory && !useDefault && associated) {
    if (!w.browseMode) OpenSelection(w, edit, 0);
    return;
  }
  char full[DOS_PATH_SIZE];
  if (!FullPathOf(w, entry.name, nullptr, full)) return;
  if ((entry.attributes & CLASS_PACKED) && directoryListing && !associated) {
    Post(w, CMD_OPEN_ARCHIVE);
    return;
  }
  const bool executable = (entry.attributes & CLASS_EXEC) != 0;
  // The dialog answers with a command code. Any other answer does nothing, and the return after
  // the switch keeps the file from being run as a plain executable.
  if (w.settings().ChkPackedExe && executable && directoryListing && ArchiverForName(full, true)) {
    switch (DialogConfirmViewPacked(ParentObject(w), entry.name)) {
      case CMD_OPEN_ARCHIVE: Post(w, CMD_OPEN_ARCHIVE); break;
      case CMD_COMMAND_LINE: {
        char line[OPEN_LINE_SIZE] = {};
        if (!w.browseMode && AppendName(line, full)) RunCommandLine(host, line, w.path, false);
        break;
      }
      case CMD_SFX_TO_ARCHIVE:
        if (!w.browseMode) Post(w, CMD_SFX_TO_ARCHIVE);
        break;
      default: break;
    }
    return;
  }
  // Entering folders and archives is already dealt with above, so a browse window can still
  // navigate but goes no further than this.
  if (w.browseMode) return;
  if (executable) {
    if (RefusedInArchiveView(w)) return;
    char line[OPEN_LINE_SIZE] = {};
    if (!AppendName(line, full)) {
      host.Warn(WithArgument(kQuoteInName, full).c_str(), "Error!");
      return;
    }
    RunCommandLine(host, line, w.path, confirm);
    return;
  }
  if (!directory) OpenSelection(w, edit, useDefault ? OPEN_USE_DEFAULT : 0);
}

// Where the open-with popup opens: at the cursor cell, in screen co-ordinates.
POINT CursorCellPoint(const FileListWin& w) {
  uint32_t k = static_cast<uint32_t>(w.cursor - w.geometry.firstVisible);
  // At least one row, since the count is a divisor below.
  uint32_t rows = static_cast<uint32_t>(w.geometry.rowsPerColumn > 0 ? w.geometry.rowsPerColumn : 1);
  uint32_t column = k / rows, row = k % rows;
  POINT point{static_cast<int>(column) * w.metrics.itemWidth * w.metrics.charWidth + 6 * w.metrics.charWidth,
              static_cast<int>(row) * w.metrics.lineHeight + (3 * w.metrics.lineHeight) / 2};
  ClientToScreen(w.Handle(), &point);
  return point;
}

void OpenWith(FileListWin& w) {
  if (w.browseMode || !HasCursorEntry(w)) return;
  const FileEntry entry = *w.listing.current();
  if (entry.attributes & CLASS_PARENT) return;
  ListLaunchHost host(w);
  ProgramRequest request;
  if (w.listing.mode == LISTING_DIRECTORY) {
    // A folder that cannot be made current ends the command before the popup is shown.
    if (!ChangeDirectory(w.path, true)) return;
    if (!ChooseApplication(host, ParentObject(w), entry.name, w.path, CursorCellPoint(w), &request)) return;
    if (!RunWithProgram(host, request.program, request.options, request.directory, entry.name, w.path, request.flags))
      MessageBox(w.Handle(), kApplicationFailed, "Error!!", MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The popup needs a real file: an empty one of the member's name stands
  // for it, so nothing is extracted before a program is chosen. A member
  // that would leave its folder gets neither.
  if (entry.attributes & ATTR_DIRECTORY) return;
  // Checked before anything is created, as the name becomes part of a path on disk.
  if (!AcceptMemberPath(entry.name)) return;
  char placeholderDir[DOS_PATH_SIZE];
  // Suppresses the system's own critical-error box while the directory is made. The previous mode
  // is put back at once, so the change covers this call alone.
  UINT previous = SetErrorMode(SEM_FAILCRITICALERRORS);
  bool made = MakeExtractionDir(placeholderDir);
  SetErrorMode(previous);
  if (!made) return;
  const char* slash = Cp932FindLastByte(entry.name, '\\');
  // Member names may use either separator; the slash is tried only when there is no backslash.
  // DOC/READ.ME gives READ.ME.
  if (!slash) slash = Cp932FindLastByte(entry.name, '/');
  const char* base = slash ? slash + 1 : entry.name;
  char placeholder[DOS_PATH_SIZE];
  bool chosen = false;
  if (JoinPath(placeholder, placeholderDir, base)) {
    HFILE file = _lcreat(placeholder, 0);
    if (file != HFILE_ERROR) {
      // Closed before the popup, so this code holds no handle when the directory is removed.
      _lclose(file);
      chosen = ChooseApplication(host, ParentObject(w), base, placeholderDir, CursorCellPoint(w), &request);
    }
  }
  std::vector<std::string> placeholders{placeholderDir};
  // Runs whether a program was chosen, the popup was cancelled or the file could not be created,
  // so every path after MakeExtractionDir succeeds clears the placeholder.
  RemoveTempDirs(placeholders, ExtractionRoot());
  if (!chosen) return;
  // Asked after the choice, so cancelling the popup raises no further question.
  if (!DialogConfirmEditPacked(ParentObject(w), w.path, &w.environment().settings->record.MsgEditPacked,
                               ParentWindow(w)))
    return;
  ListArchiveWindow view(w);
  char file[DOS_PATH_SIZE];
  // Only now is the member itself extracted. The program is given this file's folder and name,
  // because the placeholder it was chosen for is gone.
  if (!ExtractCursorMemberToTemp(view, ARC_MODE_ALWAYS, ARC_FLAG_VIEW, file)) return;
  char folder[DOS_PATH_SIZE], name[DOS_PATH_SIZE];
  SplitFullPath(file, folder, name);
  if (!RunWithProgram(host, request.program, request.options, request.directory, name, folder, request.flags))
    MessageBox(w.Handle(), kApplicationFailed, "Error!!", MB_OK | MB_ICONEXCLAMATION);
}

void RunCursorFile(FileListWin& w, CommandCode code) {
  if (w.browseMode || RefusedInArchiveView(w)) return;
  ListLaunchHost host(w);
  // Needs no cursor entry, so it also works in an empty folder: the line starts blank.
  if (code == CMD_COMMAND_LINE) {
    RunCommandLine(host, "", w.path, true);
    return;
  }
  if (!HasCursorEntry(w)) return;
  const FileEntry entry = *w.listing.current();
  if (entry.attributes & (ATTR_DIRECTORY | CLASS_PARENT)) return;
  char line[OPEN_LINE_SIZE] = {};
  // The bare name is enough here because the window's folder is passed along with the line;
  // AutoOpen puts the full path on its line instead.
  if (!AppendName(line, entry.name)) {
    host.Warn(WithArgument(kQuoteInName, entry.name).c_str(), "Error!");
    return;
  }
  // The last argument is true only for CMD_RUN_CONFIRM, so CMD_RUN_AT_ONCE passes false.
  RunCommandLine(host, line, w.path, code == CMD_RUN_CONFIRM);
}

}  // namespace

bool RunOpenCommand(FileListWin& w, CommandCode code, WORD, LRESULT*) {
  switch (code) {
    case CMD_AUTO_VIEW_CONFIRM:
    case CMD_AUTO_EDIT_CONFIRM:
    case CMD_AUTO_VIEW_RUN:
    case CMD_AUTO_EDIT_RUN: AutoOpen(w, code); return true;
    case CMD_VIEW:
    case CMD_EDIT:
    case CMD_VIEW_DEFAULT:
    case CMD_EDIT_DEFAULT: ViewOrEdit(w, code); return true;
    case CMD_OPEN_WITH: OpenWith(w); return true;
    case CMD_COMMAND_LINE:
    case CMD_RUN_CONFIRM:
    case CMD_RUN_AT_ONCE: RunCursorFile(w, code); return true;
    default: return false;
  }
}
