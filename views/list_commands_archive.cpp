// The archive commands of a file list window: compressing into an archive,
// restoring (extracting archives, joining divided files, decoding ISH),
// making ISH text, the archiver command line, deleting and renaming members
// of the archive it shows, and making self-extracting files and turning them
// back in the folder it shows. Each re-reads the listing and tells the
// other instances.
#include "archive/archive_dialogs.h"
#include "archive/archive_ops.h"
#include "archive/archiver_set.h"
#include "archive/archive_texts.h"
#include "archive/archive_view.h"
#include "base/paths.h"
#include "fileops/delete.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "fileops/operation_dialogs.h"
#include "listing/classify.h"
#include "listing/file_entry.h"
#include "views/browse_dialog.h"
#include "views/dir_name_dialog.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "views/list_dispatcher.h"
#include "views/list_full_path.h"
#include "views/pack_file_dialog.h"
#include "views/tree_dialog.h"
#include "win16/text.h"
#include "win16/user.h"
#include "win16/window.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// ﾌｧｲﾙ解凍 / 解凍先ﾃﾞｨﾚｸﾄﾘ (&D)
constexpr char kExtractTitle[] = "\xCC\xA7\xB2\xD9\x89\xF0\x93\x80";
constexpr char kExtractLabel[] = "\x89\xF0\x93\x80\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";
// ﾌｧｲﾙ復元 / 復元先ﾃﾞｨﾚｸﾄﾘ (&D)
constexpr char kRestoreTitle[] = "\xCC\xA7\xB2\xD9\x95\x9C\x8C\xB3";
constexpr char kRestoreLabel[] = "\x95\x9C\x8C\xB3\x90\xE6\xC3\xDE\xA8\xDA\xB8\xC4\xD8 (&D)";
// ISH変換 / ISHﾌｧｲﾙ ﾃﾞｨﾚｸﾄﾘ指定 (&D)
constexpr char kIshTitle[] = "ISH\x95\xCF\x8A\xB7";
constexpr char kIshLabel[] = "ISH\xCC\xA7\xB2\xD9 \xC3\xDE\xA8\xDA\xB8\xC4\xD8\x8Ew\x92\xE8 (&D)";

enum class Pick { Typed, Browse, Tree };

int DriveOf(const char* path) { return std::toupper(static_cast<unsigned char>(path[0])) - 64; }

bool IsParent(const FileEntry& entry) { return (entry.attributes & CLASS_PARENT) != 0; }

// Not in browse mode, a cursor entry, and marks when it is the parent entry.
bool HasSubject(FileListWin& w) {
  if (w.browseMode || !HasCursorEntry(w)) return false;
  return w.markCount > 0 || !IsParent(*w.listing.current());
}

// "対象ﾌｧｲﾙ： " and "ﾏｰｸ ﾌｧｲﾙ" or the cursor entry's name.
std::string SubjectText(FileListWin& w) {
  return std::string(kTargetPrefix) + (w.markCount > 0 ? kMarkedFiles : w.listing.current()->name);
}

// The folder the window shows, or in an archive listing the folder holding
// the archive (a drive root keeps its backslash), into the 304-byte `out`.
void FolderOfWindow(const FileListWin& w, char* out) {
  Cp932CopyCut(out, w.path, DOS_PATH_SIZE);
  if (w.listing.mode == LISTING_DIRECTORY) return;
  const char* slash = Cp932FindLastByte(out, '\\');
  if (!slash) return;
  size_t at = static_cast<size_t>(slash - out);
  out[at < 3 ? at + 1 : at] = '\0';
}

// The picked directory into the 304-byte `out`; false when cancelled.
bool PickDirectory(FileListWin& w, Pick pick, char* out) {
  out[0] = '\0';
  if (pick == Pick::Browse) return Browse(ParentObject(w), w.path, nullptr, out, true, nullptr);
  int drive = DriveOf(w.path);
  return ChooseByTree(ParentObject(w), &drive, out, nullptr);
}

// The name offered for a new archive: the cursor entry's last name without
// its extension, or "arcfile" on the parent entry; then ".LZH".
std::string OfferedArchiveName(FileListWin& w) {
  const FileEntry& entry = *w.listing.current();
  if (IsParent(entry)) return "arcfile.LZH";
  std::string name = entry.name;
  size_t cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (name[i] == '\\' || name[i] == '/') cut = i + 1;
  }
  name.erase(0, cut);
  size_t dot = std::string::npos;
  for (size_t i = 0; i < name.size(); ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i])) && i + 1 < name.size()) {
      ++i;
      continue;
    }
    if (name[i] == '.') dot = i;
  }
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name + ".LZH";
}

void Compress(FileListWin& w, Pick pick) {
  if (!HasSubject(w)) return;
  char directory[DOS_PATH_SIZE];
  FolderOfWindow(w, directory);
  if (pick != Pick::Typed) {
    char picked[DOS_PATH_SIZE];
    // A cancelled pick keeps the window's folder.
    if (PickDirectory(w, pick, picked) && picked[0]) std::memcpy(directory, picked, sizeof directory);
  }
  char name[DOS_PATH_SIZE];
  Cp932CopyCut(name, OfferedArchiveName(w).c_str(), sizeof name);
  int method = 5;
  std::string subject = SubjectText(w);
  if (DialogGetPackFile(ParentObject(w), DriveOf(w.path), name, directory, &method, subject.c_str())) {
    DialogOperationUi ui(ParentObject(w));
    char resolved[DOS_PATH_SIZE], archive[DOS_PATH_SIZE];
    char base[DOS_PATH_SIZE];
    FolderOfWindow(w, base);
    if (!name[0] || !ResolveDirectory(ui, base, directory, resolved, true, true) ||
        !FullPathOf(w, name, resolved, archive)) {
      MessageBox(w.Handle(), kBadArchiveName, nullptr, MB_OK | MB_ICONEXCLAMATION);
    } else {
      ListArchiveWindow view(w);
      DialogArchiveQuestions questions(ParentObject(w));
      if (w.listing.mode == LISTING_DIRECTORY)
        CompressMarked(view, questions, archive, false, 1, method, 0, nullptr);
      else
        CopyMembersToArchive(view, questions, archive, false, 0, 0, 0, nullptr);
    }
  }
  RefreshOtherInstances();
}

// Asks for the target of a restore, an ISH conversion or an extraction into
// the 304-byte `target`, resolved and existing (or made); false otherwise.
bool AskTarget(FileListWin& w, Pick pick, const char* title, const char* label, char* target) {
  char typed[DOS_PATH_SIZE];
  if (pick == Pick::Typed) {
    FolderOfWindow(w, typed);
    std::string subject = SubjectText(w);
    if (!AskDirectory(ParentObject(w), DriveOf(w.path), typed, typed, title, label, subject.c_str(), !w.browseMode))
      return false;
  } else if (!PickDirectory(w, pick, typed)) {
    return false;
  } else if (typed[0]) {
    RememberPickedDirectory(w, typed);
  }
  if (!typed[0]) return false;
  char base[DOS_PATH_SIZE];
  FolderOfWindow(w, base);
  DialogOperationUi ui(ParentObject(w));
  return ResolveDirectory(ui, base, typed, target, true, true, IsListableArchive);
}

void Extract(FileListWin& w, Pick pick) {
  if (!HasSubject(w)) return;
  char target[DOS_PATH_SIZE];
  if (AskTarget(w, pick, kExtractTitle, kExtractLabel, target)) {
    ListArchiveWindow view(w);
    DialogArchiveQuestions questions(ParentObject(w));
    char found[DOS_PATH_SIZE];
    if (w.listing.mode == LISTING_DIRECTORY)
      ExtractArchives(view, questions, target);
    else if (PathExists(found, target, CLASS_PACKED) && IsListableArchive(target))
      CopyMembersToArchive(view, questions, target, false, 0, 0, 0, nullptr);
    else
      ExtractMarkedMembers(view, questions, target, false);
  }
  RefreshOtherInstances();
}

void IshMake(FileListWin& w) {
  if (w.browseMode || !HasCursorEntry(w) || RefusedInArchiveView(w) || !HasSubject(w)) return;
  char target[DOS_PATH_SIZE];
  if (AskTarget(w, Pick::Typed, kIshTitle, kIshLabel, target)) {
    ListArchiveWindow view(w);
    IshEncodeMarked(view, target);
  }
  RefreshOtherInstances();
}

void IshRestore(FileListWin& w) {
  if (w.browseMode || RefusedInArchiveView(w) || !HasSubject(w)) return;
  char target[DOS_PATH_SIZE];
  if (AskTarget(w, Pick::Typed, kRestoreTitle, kRestoreLabel, target)) {
    ListArchiveWindow view(w);
    IshDecodeMarked(view, target);
  }
  RefreshOtherInstances();
}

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
    case CMD_COMPRESS: Compress(w, Pick::Typed); return true;
    case CMD_COMPRESS_BROWSE: Compress(w, Pick::Browse); return true;
    case CMD_COMPRESS_TREE: Compress(w, Pick::Tree); return true;
    case CMD_EXTRACT: Extract(w, Pick::Typed); return true;
    case CMD_EXTRACT_BROWSE: Extract(w, Pick::Browse); return true;
    case CMD_EXTRACT_TREE: Extract(w, Pick::Tree); return true;
    case CMD_ISH_MAKE: IshMake(w); return true;
    case CMD_ISH_RESTORE: IshRestore(w); return true;
    case CMD_ARCHIVER_COMMAND: {
      if (w.browseMode) return true;
      DialogArchiveQuestions questions(ParentObject(w));
      RunArchiverCommand(view, questions);
      return true;
    }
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
