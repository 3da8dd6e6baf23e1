/*
 * Copies or moves a list of files, folders and links into a target directory and settles names
 * that are already taken there. CopyMoveMarked checks the target, TransferItems walks the list,
 * and TransferOne carries a single item through. Results travel back as OUT_ bits: OUT_DONE for
 * success, OUT_STOP to end the list, others for the reason. One TransferContext serves the whole
 * list, so an answer given at one conflict can hold for later items. A folder must stand before
 * its contents in the list, because trees are made, skipped or renamed on meeting the folder, and
 * moved sources are deleted in reverse.
 */
#include "fileops/transfer.h"

#include "base/attributes.h"
#include "base/drives.h"
#include "base/names.h"
#include "base/paths.h"
#include "fileops/delete.h"
#include "fileops/directories.h"
#include "fileops/fileop_texts.h"
#include "fileops/transfer_support.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>
#include <vector>

using namespace fileop_text;

namespace {

constexpr unsigned kStoredAttributeBits = _A_RDONLY | _A_HIDDEN | _A_SYSTEM | _A_ARCH;

// A link to a folder is not a folder here. Otherwise a real directory would be made at the target
// instead of the link going over as a link.
bool IsFolder(uint32_t attributes) { return (attributes & ATTR_DIRECTORY) && !(attributes & ATTR_LINK); }

// The last-write stamp of a lookup, date x 65536 + time.
uint32_t Stamp(const find_t& found) { return static_cast<uint32_t>(found.wr_date) << 16 | found.wr_time; }

// `path` with its file-name part replaced by `name`, into `out`.
bool WithFileName(char* out, const char* path, const char* name) {
  char parent[DOS_PATH_SIZE];
  ParentOf(parent, path);
  return JoinPath(out, parent, name);
}

// The report of an item that did not go through; the first matching row.
TransferOutcome Report(OperationUi& ui, TransferOutcome outcome, bool moveWording, const char* source,
                       const char* target) {
  // Only the first matching bit is reported, so an item gives at most one message here. No space,
  // same path and an unknown outcome gain OUT_STOP; the other rows leave the bits alone, so the
  // list goes on unless the caller had already set it.
  if (outcome & OUT_DIR_NOT_MADE) {
    ui.ReportError(moveWording ? kMoveDirNotMade : kCopyDirNotMade, target);
  } else if (outcome & OUT_DIR_BLOCKED) {
    ui.ReportError(moveWording ? kMoveDirBlocked : kCopyDirBlocked, target);
  } else if (outcome & OUT_EXISTS) {
    ui.ReportError(moveWording ? kMoveExists : kCopyExists, target);
  } else if (outcome & OUT_TARGET_OPEN) {
    ui.ReportError(moveWording ? kMoveTargetOpen : kCopyTargetOpen, target);
  } else if (outcome & OUT_NO_SPACE) {
    ui.Warn(moveWording ? kMoveNoSpace : kCopyNoSpace);
    outcome |= OUT_STOP;
  } else if (outcome & OUT_SAME_PATH) {
    ui.ReportError(moveWording ? kMoveSamePath : kCopySamePath, source);
    outcome |= OUT_STOP;
  } else if (!(outcome & OUT_STOP)) {
    // Reached only without a known reason and without OUT_STOP; a bare OUT_STOP passes through
    // with no message.
    ui.Warn(kUnknownError);
    outcome |= OUT_STOP;
  }
  return outcome;
}

// A link (to a folder, or dangling) goes over as a link with the same target
// text; in a same-drive move it is renamed.
TransferOutcome TransferLink(const char* source, const char* target, const TransferContext& context) {
  // A taken name is not put to the user for links: the link is refused, and the list stops if both
  // names are the same file.
  if (transfer::Exists(target)) return transfer::SameFile(source, target) ? OUT_SAME_PATH | OUT_STOP : OUT_EXISTS;
  if (context.sameDriveMove) {
    unsigned error = _dos_rename(source, target);
    if (error == 0) return OUT_DONE;
    // Only a different-device error goes on to copying the link and deleting the source; any other
    // rename error ends the list.
    if (error != ERROR_NOT_SAME_DEVICE) return OUT_TARGET_OPEN | OUT_STOP;
    if (_dos_copylink(source, target) != 0) return OUT_TARGET_OPEN | OUT_STOP;
    return _dos_delete(source) == 0 ? OUT_DONE : OUT_DONE;
  }
  return _dos_copylink(source, target) == 0 ? OUT_DONE : OUT_TARGET_OPEN;
}

}  // namespace

// Folders and links return early; a file tries a quick rename, then settles a taken name, then is
// written. `target` and `method` are local copies, so a new name or answer stays with this item
// unless the user extends it. `quiet` holds back the report where the user has already decided the
// result.
TransferOutcome TransferOne(OperationUi& ui, const char* source, const char* targetIn, uint32_t attributes,
                            TransferContext& context) {
  TransferOutcome outcome = 0;
  bool quiet = false;
  int16_t method = context.state.method;
  char target[DOS_PATH_SIZE];
  std::strcpy(target, targetIn);
  char spare[DOS_PATH_SIZE] = {};
  int pass = 0;
  // A move between drives is worded as a copy, because here it is one: TransferItems deletes the
  // sources afterwards.
  bool moveWording = context.move && context.sameDriveMove;

  ui.ShowFreeSpace(context.room.RoomFor(target));
  ui.ShowNames(source, target);
  ui.ShowFileProgress(0, 0);

  bool fromCdRom = context.clearCdReadOnly && transfer::OnCdRom(source);
  if (fromCdRom) attributes &= ~static_cast<uint32_t>(ATTR_READONLY);

  if (IsFolder(attributes)) {
    outcome = transfer::MakeTargetDirectory(target, attributes);
    if (outcome & OUT_DONE) return outcome;
    return Report(ui, outcome, moveWording, source, target);
  }
  if (attributes & ATTR_LINK) {
    outcome = TransferLink(source, target, context);
    if (outcome & OUT_DONE) return outcome;
    return Report(ui, outcome, moveWording, source, target);
  }

  // A same-drive move tries the rename at once: it refuses a taken name in
  // the same step, and only then is the name settled below.
  if (context.sameDriveMove && !transfer::SamePathText(source, target)) {
    find_t info;
    // The size feeds only the progress display, so 0 will do when the lookup fails.
    uint64_t size = context.itemSizeKnown ? context.itemSize : transfer::Lookup(source, &info) ? info.size : 0;
    ui.ShowFileProgress(size, 0);
    if (ui.StopRequested()) {
      if (ui.AskYesNo(kStopMoveQuestion, kMoveVerb, MB_ICONEXCLAMATION)) return OUT_STOP;
      ui.ClearStopRequest();
    }
    // A failure is not reported here. A taken name goes to the conflict loop; with a free name the
    // rename below is tried again, and its error code decides what follows.
    if (_dos_renamenew(source, target) == 0) {
      ui.ShowFileProgress(size, size);
      return OUT_DONE;
    }
  }

  // The conflict loop: settle a name that is taken.
  bool exists = transfer::Exists(target);
  while (exists && outcome == 0) {
    // Worked out anew on each pass, because a rename answer may have changed `target`.
    bool numbered = NumberedSibling(spare, target);
    if (!numbered) spare[0] = '\0';
    // A second pass asks even with confirmation off. If a preset OW_NUMBER_OLD cannot rename the
    // old file, repeating it unasked could loop without end, so the user must choose.
    if (context.state.confirm || pass > 0) {
      ConflictQuestion question;
      question.source = source;
      question.target = target;
      question.numberedName = numbered ? transfer::FileNamePart(spare) : "";
      question.showFollowUp = true;
      question.method = method;
      question.followUp = context.state.followUp;
      if (!ui.AskConflict(question)) {
        outcome = OUT_STOP | OUT_EXISTS;
        quiet = true;
        break;
      }
      method = question.method;
      context.state.followUp = question.followUp;
      // A follow-up of 1 stores the method in the shared context and turns confirmation off, so
      // later items use it without asking.
      if (context.state.followUp == 1) {
        context.state.method = method;
        context.state.confirm = 0;
      }
      quiet = true;
    }
    bool again = false;
    switch (method) {
      case OW_RENAME_NEW: {
        char name[DOS_NAME_SIZE];
        Cp932CopyCut(name, transfer::FileNamePart(target), sizeof name);
        if (!ui.AskName(name, kRenameCaption, kRenameNewLabel)) {
          outcome = OUT_STOP | OUT_EXISTS;
          quiet = true;
          break;
        }
        char renamed[DOS_PATH_SIZE];
        if (!PlainName(name) || !WithFileName(renamed, target, name)) {
          ui.ReportError(kBadFileName, name);
          again = true;
          break;
        }
        // The new name becomes the target even if it is taken too. If A.TXT is taken and the user
        // types B.TXT, which also exists, the next question is about B.TXT.
        std::strcpy(target, renamed);
        ui.ShowNames(source, target);
        if (!transfer::Exists(target)) {
          exists = false;
        } else {
          ui.ReportError(kNewNameExists, target);
          again = true;
        }
        break;
      }
      case OW_NUMBER_NEW:
        if (!numbered) {
          // Falling back to OW_NEVER leaves `exists` true, so the decision below skips the item
          // instead of overwriting.
          method = OW_NEVER;  // all 999 numbered names are taken
          break;
        }
        std::strcpy(target, spare);
        ui.ShowNames(source, target);
        exists = false;
        break;
      case OW_RENAME_OLD:
      case OW_NUMBER_OLD: {
        // Renaming the old file would here rename the source itself, and nothing would be left to
        // transfer under its name.
        if (transfer::SameFile(source, target)) {
          ui.ReportError(kSameDirNoRename, source);
          again = true;
          break;
        }
        if (method == OW_NUMBER_OLD && !numbered) {
          method = OW_NEVER;
          break;
        }
        if (method == OW_RENAME_OLD) {
          char name[DOS_NAME_SIZE];
          Cp932CopyCut(name, transfer::FileNamePart(target), sizeof name);
          if (!ui.AskName(name, kRenameCaption, kRenameOldLabel)) {
            outcome = OUT_STOP | OUT_EXISTS;
            quiet = true;
            break;
          }
          // The typed name replaces the numbered one in `spare`, so both ways of renaming the old
          // file share the call below.
          if (!PlainName(name) || !WithFileName(spare, target, name)) {
            ui.ReportError(kBadFileName, name);
            again = true;
            break;
          }
        }
        // Once the old file has moved aside the target name is free, and the item is written as
        // new, without replacing.
        if (RenameFile(target, spare)) {
          exists = false;
        } else if (method == OW_RENAME_OLD && transfer::Exists(spare)) {
          ui.ReportError(kOldNameExists, spare);
          again = true;
        } else {
          ui.ReportError(kCannotRenameOld, spare);
          again = true;
        }
        break;
      }
      // The remaining methods need no new name; `exists` stays true and the decision below handles
      // them.
      default:
        break;
    }
    // The breaks above leave only the switch; this one ends the loop unless a step asked for
    // another try.
    if (!again) break;
    ++pass;
  }

  // The decision.
  if (exists && outcome == 0 && method == OW_NEVER) {
    // A skipped item counts as not done, so in a move its source is not put up for deletion.
    outcome = OUT_EXISTS;
    if (context.state.followUp == 1) quiet = true;
  } else if (transfer::SamePathText(source, target) || (exists && transfer::SameFile(source, target))) {
    // A target that is not there cannot be the source however it is spelt.
    outcome = OUT_SAME_PATH | OUT_STOP;
    // This is reported even if the conflict dialog had already set `quiet`.
    quiet = false;
  } else if (outcome == 0) {
    find_t targetInfo, sourceInfo;
    bool present = exists;
    bool write = !present;
    bool replace = false;
    if (present) {
      if (method == OW_IF_NEWER) {
        // Both lookups must succeed and the target must be strictly older. Date 20000 with time
        // 50000 gives 1310770000, below 1310785546 for date 20001 with time 10, because the date
        // fills the upper half and outweighs the time.
        if (transfer::Lookup(target, &targetInfo) && transfer::Lookup(source, &sourceInfo) &&
            Stamp(targetInfo) < Stamp(sourceInfo)) {
          write = replace = true;
        } else {
          // An equally old or newer target stays, and what was not
          // transferred counts as not done: a move never deletes its source.
          outcome = OUT_EXISTS;
          quiet = true;
        }
      } else if (method == OW_ALWAYS) {
        write = replace = true;
      }
    }
    if (write && context.sameDriveMove) {
      find_t info;
      uint64_t size = context.itemSizeKnown ? context.itemSize : transfer::Lookup(source, &info) ? info.size : 0;
      ui.ShowFileProgress(size, 0);
      if (ui.StopRequested()) {
        if (ui.AskYesNo(kStopMoveQuestion, kMoveVerb, MB_ICONEXCLAMATION)) {
          outcome = OUT_STOP;
          quiet = true;
        } else {
          ui.ClearStopRequest();
        }
      }
      if (!outcome) {
        unsigned oldAttributes = 0;
        // Protecting bits on the old target could make the replacement fail, so they are cleared
        // first and remembered. They are put back only on failure; after success the name belongs
        // to the moved file.
        bool hadBits = replace && _dos_getfileattr(target, &oldAttributes) == 0 &&
                       (oldAttributes & (_A_RDONLY | _A_HIDDEN | _A_SYSTEM));
        if (hadBits) _dos_setfileattr(target, 0);
        bool moved;
        unsigned error;
        // A plain rename refuses an existing name, so replacing needs MoveFileEx.
        if (replace) {
          moved = MoveFileEx(source, target, MOVEFILE_REPLACE_EXISTING) != FALSE;
          error = moved ? 0 : GetLastDosError();
        } else {
          error = _dos_rename(source, target);
          moved = error == 0;
        }
        if (moved) {
          outcome = OUT_DONE;
        } else if (error == ERROR_NOT_SAME_DEVICE) {
          // One drive letter over two host file systems: copy, check, then
          // delete the source.
          outcome = transfer::CopyFileBody(ui, source, target, replace, attributes, context.room);
          // The source is deleted only after a complete copy. If that deletion fails, the copy
          // stays and the bare OUT_STOP ends the list.
          if (outcome == OUT_DONE && DeletePath(ui, source, true) != DELETE_DONE) outcome = OUT_STOP;
          if (outcome != OUT_DONE && hadBits) _dos_setfileattr(target, oldAttributes & 0x27);
        } else {
          if (hadBits) _dos_setfileattr(target, oldAttributes & 0x27);
          outcome = OUT_TARGET_OPEN | OUT_STOP;
          quiet = false;
        }
        ui.ShowFileProgress(size, size);
      }
    } else if (write) {
      ui.ShowFreeSpace(context.room.RoomFor(target));
      outcome = transfer::CopyFileBody(ui, source, target, replace, attributes, context.room);
      // Failures of the copy itself are still unknown to the user, so they are reported even after
      // a conflict answer.
      quiet = false;
      // Read-only was removed from `attributes` above, so the finished copy does not keep that bit
      // from the CD-ROM.
      if (outcome == OUT_DONE && fromCdRom) _dos_setfileattr(target, attributes & kStoredAttributeBits);
    }
  }

  if (outcome == OUT_DONE || quiet) return outcome;
  return Report(ui, outcome, moveWording, source, target);
}

namespace {

// True when the directory `folder` is `targetDir` or holds it, by identity:
// copying or moving it there would copy it into itself.
bool HoldsTarget(const char* folder, const char* targetDir) {
  // Climbs from the target towards the root, comparing at each level. For folder C:\A and target
  // C:\A\B\C it tries C:\A\B\C, C:\A\B and then C:\A, which matches. A path that is its own parent
  // is the top and ends the search.
  char probe[DOS_PATH_SIZE];
  std::strcpy(probe, targetDir);
  for (int depth = 0; depth < 200; ++depth) {
    if (transfer::SameFile(folder, probe)) return true;
    char parent[DOS_PATH_SIZE];
    ParentOf(parent, probe);
    if (std::strcmp(parent, probe) == 0) return false;
    std::strcpy(probe, parent);
  }
  return false;
}

// The backslash check keeps SUB from claiming SUBWAY\X.TXT while it still covers SUB\X.TXT. A
// length of 0 means no folder is set, and the null pointer is then not touched.
bool StartsWithFolder(const char* path, const char* folder, size_t folderLength) {
  return folderLength && std::strncmp(path, folder, folderLength) == 0 && path[folderLength] == '\\';
}

// Compares letters only, ignoring case. Equal letters do not prove one file system, which is why
// the renames have a fallback for a different device.
bool SameDriveLetter(const char* a, const char* b) {
  if (!HasDriveLetter(a) || !HasDriveLetter(b)) return false;
  char x = a[0], y = b[0];
  if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
  if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
  return x == y;
}

// The current drive and directory, to go back to at the end.
struct SavedDirectory {
  char path[DOS_PATH_SIZE] = {};
  // An empty path marks a directory that could not be read, and the destructor then changes
  // nothing. Otherwise it goes back on every return, which matters because the deletion phase
  // changes the current directory.
  SavedDirectory() {
    if (_dos_getdcwd(0, path, sizeof path) != 0) path[0] = '\0';
  }
  ~SavedDirectory() {
    if (path[0]) ChangeDirectory(path, true);
  }
};

}  // namespace

// Works in phases: refuse a folder going into itself, ask about room, transfer each item, then
// delete the sources of a move. Sources wait until the end so that a stop on the way deletes none
// of those on the waiting lists.
OperationOutcome TransferItems(OperationUi& ui, const TransferList& items, const char* sourceDir,
                               const char* targetDir, bool move, const SettingsRecord& settings) {
  OperationOutcome outcome;
  SavedDirectory saved;
  size_t count = items.Count();
  TransferContext context;
  context.move = move;
  context.sameDriveMove = move && SameDriveLetter(sourceDir, targetDir);
  context.clearCdReadOnly = settings.ClrRDO_CD != 0;
  context.state = OverwriteState{settings.OW_Check, settings.OW_Method, settings.OW_Next};

  // A directory never goes into itself: refused before anything is written.
  for (const TransferItem& item : items) {
    if (!IsFolder(item.attributes)) continue;
    char full[DOS_PATH_SIZE];
    // A path that does not fit is passed over here and reported in the main loop.
    if (!JoinPath(full, sourceDir, item.path)) continue;
    if (HoldsTarget(full, targetDir)) {
      ui.ReportError(move ? kMoveIntoItself : kCopyIntoItself, full);
      outcome.declined = true;
      return outcome;
    }
  }

  uint64_t grandTotal = items.TotalSize();
  // A move within one drive needs no room; one item is measured on its own.
  if (count > 1 && !context.sameDriveMove && static_cast<double>(grandTotal) > transfer::FreeBytesAt(targetDir)) {
    if (!ui.AskYesNo(move ? kMoveNoRoomQuestion : kCopyNoRoomQuestion, kConfirmCaption, MB_ICONINFORMATION)) {
      outcome.declined = true;
      return outcome;
    }
  }

  std::vector<size_t> filesToDelete, directoriesToRemove;
  ui.OpenProgress(ProgressKind::Transfer, move ? kMoveVerb : kCopyVerb, static_cast<int>(count));
  if (count > 1) ui.ShowTotalProgress(grandTotal, 0);

  // Both tree pointers point into the paths of `items`, so the list must stay unchanged while the
  // loop runs.
  const char* skipped = nullptr;  // a directory that did not go: its tree is skipped
  size_t skippedLength = 0;
  const char* renamedTree = nullptr;  // a directory moved whole by one rename
  size_t renamedLength = 0;
  for (size_t i = 0; i < count; ++i) {
    const TransferItem& item = items[i];
    ui.CountItem();
    // The contents went along with the folder's rename, so they count as done without being
    // touched; their old paths no longer exist.
    if (StartsWithFolder(item.path, renamedTree, renamedLength)) {
      ++outcome.itemsDone;
      outcome.bytesDone += item.size;
      if (count > 1) ui.ShowTotalProgress(grandTotal, outcome.bytesDone);
      continue;
    }
    // No message and no count: the folder itself has already been reported and has set `failed`.
    if (StartsWithFolder(item.path, skipped, skippedLength)) continue;
    char source[DOS_PATH_SIZE], target[DOS_PATH_SIZE];
    // A relative path keeps its subfolders, a path with a drive letter gives only its last part.
    // With target C:\T, SUB\A.TXT goes to C:\T\SUB\A.TXT, but D:\X\A.TXT goes to C:\T\A.TXT.
    if (!JoinPath(source, sourceDir, item.path) || !JoinPath(target, targetDir, HasDriveLetter(item.path) ? transfer::FileNamePart(item.path) : item.path)) {
      ui.ReportError(kPathTooLong, item.path);
      outcome.failed = true;
      continue;
    }

    // A folder moved within one drive to a name that is free goes whole with
    // one rename, where one host file system holds both: the result of moving
    // it file by file, at once.
    if (context.sameDriveMove && IsFolder(item.attributes) && !transfer::Exists(target) &&
        _dos_rename(source, target) == 0) {
      ui.ShowNames(source, target);
      ++outcome.itemsDone;
      renamedTree = item.path;
      renamedLength = std::strlen(item.path);
      if (count > 1) ui.ShowTotalProgress(grandTotal, outcome.bytesDone);
      continue;
    }

    context.itemSize = item.size;
    // The known size holds for this one call only and is switched off again after it.
    context.itemSizeKnown = true;
    TransferOutcome one = TransferOne(ui, source, target, item.attributes, context);
    context.itemSizeKnown = false;
    if (one & OUT_STOP) {
      outcome.stopped = true;
      if (i + 1 < count) ui.Note(kRestStopped);
      break;
    }
    if (one & OUT_DONE) {
      ++outcome.itemsDone;
      outcome.bytesDone += item.size;
      if (move) {
        // A folder was only made anew at the target, so its source remains to be removed even on
        // the same drive. Files moved within a drive are already gone from the source and need no
        // entry.
        if (IsFolder(item.attributes)) {
          directoriesToRemove.push_back(i);
        } else if (!context.sameDriveMove) {
          filesToDelete.push_back(i);
        }
      }
    } else {
      outcome.failed = true;
      if (IsFolder(item.attributes)) {
        // Without its folder at the target the contents have no place to go, so the loop passes
        // over them.
        skipped = item.path;
        skippedLength = std::strlen(item.path);
      }
    }
    if (count > 1) ui.ShowTotalProgress(grandTotal, outcome.bytesDone);
  }
  ui.CloseProgress();

  // A stopped move deletes nothing here. A failed item does not hold back the others, as only
  // finished items are on the lists.
  if (!outcome.stopped && move && (!filesToDelete.empty() || !directoriesToRemove.empty())) {
    bool go = true;
    if (settings.CheckMove && !context.sameDriveMove)
      go = ui.AskYesNo(kDeleteSourcesQuestion, kMoveConfirmCaption, MB_ICONINFORMATION);
    if (go) {
      // If the source directory cannot be entered, `allWell` starts false and nothing is deleted.
      bool allWell = ChangeDirectory(sourceDir, true);
      auto remove = [&](const std::vector<size_t>& list) {
        // Runs backwards so that inner folders, listed after their parents, go first; the first
        // failure ends both lists.
        for (auto it = list.rbegin(); it != list.rend() && allWell; ++it) {
          const TransferItem& item = items[*it];
          char source[DOS_PATH_SIZE], target[DOS_PATH_SIZE];
          if (!JoinPath(source, sourceDir, item.path)) {
            allWell = false;
            break;
          }
          // A source that is its own target (one file reached through two
          // drives) is never deleted.
          if (!IsFolder(item.attributes) &&
              JoinPath(target, targetDir, HasDriveLetter(item.path) ? transfer::FileNamePart(item.path) : item.path) &&
              transfer::Exists(target) && transfer::SameFile(source, target)) {
            allWell = false;
            break;
          }
          allWell = DeletePath(ui, source, true) == DELETE_DONE;
        }
      };
      // Files go before directories, so that folders are emptied before their own removal.
      remove(filesToDelete);
      remove(directoriesToRemove);
      if (!allWell) {
        ui.Warn(kSourceDeleteFailed);
        outcome.failed = true;
      }
    }
  }
  return outcome;
}

// Checks that the target is usable before handing over to TransferItems: a path with a drive
// letter, no wildcards, a ready drive, and a root or existing directory.
OperationOutcome CopyMoveMarked(OperationUi& ui, const char* sourceDir, const TransferList& items,
                                const SettingsRecord& settings, const char* targetDir, bool move) {
  OperationOutcome outcome;
  bool usable = targetDir && targetDir[0] && !Cp932FindByte(targetDir, '*') && !Cp932FindByte(targetDir, '?') &&
                HasDriveLetter(targetDir);
  if (usable) {
    // Setting bit 0x20 turns the letter to lower case, so both C and c give drive 3.
    int drive = (targetDir[0] | 0x20) - 'a' + 1;
    usable = CheckDrive(drive, true, ui.Owner());
  }
  if (usable) {
    unsigned attributes = 0;
    char root[DOS_PATH_SIZE];
    // A root is accepted by comparing its text, without asking for its attributes.
    bool isRoot = RootOf(root, targetDir) && lstrcmpi(root, targetDir) == 0;
    usable = isRoot || (_dos_getfileattr(targetDir, &attributes) == 0 && (attributes & _A_SUBDIR));
  }
  if (!usable) {
    ui.Warn(move ? kMoveTargetMissing : kCopyTargetMissing);
    outcome.declined = true;
    return outcome;
  }
  // An empty list is neither declined nor failed, but an unusable target has been reported by
  // then.
  if (items.Empty()) return outcome;
  return TransferItems(ui, items, sourceDir, targetDir, move, settings);
}
