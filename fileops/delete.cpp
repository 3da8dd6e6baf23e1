/*
 * Deletes single paths, whole trees and the marked entries of a window. The marked entries are
 * walked once in list order: files go at once, while directories are only noted and are removed in
 * reverse order after the loop, when they can be empty. Both this walk and the tree delete end in
 * DeletePath, which handles attribute bits and links. The answers given so far are carried from
 * question to question, separately for directories and for special files.
 */
#include "fileops/delete.h"

#include "base/attributes.h"
#include "base/dir_walker.h"
#include "base/drives.h"
#include "base/paths.h"
#include "fileops/fileop_texts.h"
#include "win16/dos.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstring>
#include <vector>

using namespace fileop_text;

namespace {

// The bits that call for a confirmation and have to be cleared before a delete; the archive bit is
// not among them.
constexpr unsigned kSpecialBits = _A_RDONLY | _A_HIDDEN | _A_SYSTEM;

// Either error means that the path names nothing any more, which the callers take as a successful
// delete.
bool Gone(unsigned error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// The current drive and directory, to go back to at the end.
struct SavedDirectory {
  // Stays empty when the current directory could not be read; the destructor then changes nothing.
  char path[DOS_PATH_SIZE] = {};
  SavedDirectory() {
    if (_dos_getdcwd(0, path, sizeof path) != 0) path[0] = '\0';
  }
  ~SavedDirectory() {
    if (path[0]) ChangeDirectory(path, false);
  }
};

}  // namespace

int DeletePath(OperationUi& ui, const char* path, bool clearAttributes) {
  unsigned attributes = 0;
  unsigned error = _dos_getfileattr(path, &attributes);
  if (Gone(error)) return DELETE_DONE;
  bool link = (attributes & _A_LINK) != 0;
  if (!error && (attributes & _A_SUBDIR) && !link) {
    if (!clearAttributes) return DELETE_REFUSED_DIRECTORY;
    // The two masks together leave only the archive bit: 0x23 (read-only, hidden, archive) becomes
    // 0x20, and a directory's 0x11 becomes 0. Masking with 0x27 alone, as in the restore below,
    // gives back the settable bits without the directory bit.
    bool cleared = (attributes & kSpecialBits) && _dos_setfileattr(path, attributes & 0xF8 & 0x27) == 0;
    if (_dos_rmdir(path) == 0) return DELETE_DONE;
    if (cleared) _dos_setfileattr(path, attributes & 0x27);
    return DELETE_FAILED;
  }
  if (link && (attributes & _A_SUBDIR)) {
    // A link to a folder: the link goes, its folder's bits are never touched.
    if (_dos_rmdir(path) == 0) return DELETE_DONE;
  } else {
    bool cleared = false;
    if (!error && (attributes & kSpecialBits) && !link) {
      if (!clearAttributes) return DELETE_REFUSED_SPECIAL;
      cleared = _dos_setfileattr(path, attributes & 0xF8 & 0x27) == 0;
    }
    // Tried even when the attributes could not be read, so that the delete itself decides. A file
    // that vanished since the look above still counts as deleted.
    unsigned deleted = _dos_delete(path);
    if (deleted == 0 || Gone(deleted)) return DELETE_DONE;
    // What failed to go keeps the bits it had.
    if (cleared) _dos_setfileattr(path, attributes & 0x27);
  }
  ui.ReportError(kCannotDelete, path);
  return DELETE_FAILED;
}

bool DeleteTree(OperationUi& ui, const char* path, bool clearAttributes) {
  unsigned attributes = 0;
  unsigned error = _dos_getfileattr(path, &attributes);
  if (Gone(error)) return true;
  if (!error && (attributes & _A_LINK)) return DeletePath(ui, path, true) == DELETE_DONE;
  // The whole tree is listed before anything is deleted, so the walk never runs over a directory
  // that is changing under it. Each path keeps its terminating null and can be passed on as a C
  // string.
  std::vector<std::vector<char>> files, directories;
  DirWalker walker;
  if (walker.Create(path, "*.*", MASK_ALL)) {
    char relative[DOS_PATH_SIZE];
    uint32_t found = 0;
    while (walker.Next(relative, &found, nullptr, nullptr)) {
      char full[DOS_PATH_SIZE];
      if (!JoinPath(full, path, relative)) continue;
      bool folder = (found & ATTR_DIRECTORY) && !(found & ATTR_LINK);
      (folder ? directories : files).emplace_back(full, full + std::strlen(full) + 1);
    }
  }
  for (const auto& file : files) DeletePath(ui, file.data(), clearAttributes);
  // Backwards, so that a subfolder found after its parent is emptied and removed before it. Single
  // results are not looked at: whatever stays behind makes the last _dos_rmdir fail.
  for (auto it = directories.rbegin(); it != directories.rend(); ++it) DeletePath(ui, it->data(), clearAttributes);
  if (_dos_getfileattr(path, &attributes) != 0) return true;
  _dos_setfileattr(path, attributes & 0xF8 & 0x27);
  unsigned removed = _dos_rmdir(path);
  return removed == 0 || Gone(removed);
}

namespace {

// Asks about one directory or special file. Returns false when the user
// chose to stop everything.
bool Confirm(OperationUi& ui, DeleteAnswers& answers, const char* path, bool directory, bool last) {
  // The question opens with the previous answer as its preset.
  DeleteQuestion question;
  question.path = path;
  question.directory = directory;
  question.answer = answers.answer;
  question.followUp = answers.followUp;
  if (ui.AskDelete(question)) {
    answers.answer = question.answer;
    answers.followUp = question.followUp;
  } else {
    // Cancel keeps this item; before the last one the user may stop all.
    answers.answer = 0;
    // After the last item there is nothing left to stop, so the second question is left out.
    if (!last && ui.AskYesNo(kStopAllDeletesQuestion, kDeleteCaption, MB_ICONINFORMATION)) return false;
  }
  // Once the answer holds for the rest, no further question of this kind comes up and
  // answers.answer decides alone.
  if (answers.followUp == 1) answers.ask = 0;
  return true;
}

// The backslash test keeps neighbours apart: folder "ab" covers "ab\x" but not "abc\x". Reading
// path[folderLength] stays inside the string, because the compare has already matched that many
// characters.
bool StartsWithFolder(const char* path, const char* folder, size_t folderLength) {
  return std::strncmp(path, folder, folderLength) == 0 && path[folderLength] == '\\';
}

}  // namespace

OperationOutcome DeleteMarked(OperationUi& ui, const char* sourceDir, const TransferList& items,
                              const SettingsRecord& settings) {
  OperationOutcome outcome;
  // Created before the directory changes, so that every return below goes back to where the user
  // was.
  SavedDirectory saved;
  if (!ChangeDirectory(sourceDir, true)) {
    // The retry box was cancelled: nothing is deleted.
    outcome.stopped = true;
    return outcome;
  }
  ui.OpenProgress(ProgressKind::Delete, kDeleteCaption, static_cast<int>(items.Count()));
  // Two separate sets, so "for the rest" said about directories does not silence the questions
  // about special files.
  DeleteAnswers directoryAnswers{settings.ChkDelDir, settings.DelMethod, settings.DelNext};
  DeleteAnswers fileAnswers{settings.ChkDelSys, settings.DelMethod, settings.DelNext};
  // With DelNext at 1 nothing is asked and DelMethod decides: with ChkDelDir on and DelMethod 0,
  // all directories are kept without a question.
  if (directoryAnswers.followUp == 1) directoryAnswers.ask = 0;
  if (fileAnswers.followUp == 1) fileAnswers.ask = 0;
  std::vector<size_t> directories;
  const char* skipped = nullptr;  // a kept directory: everything below it stays
  size_t skippedLength = 0;
  bool allWell = true;
  for (size_t i = 0; i < items.Count() && allWell; ++i) {
    const TransferItem& item = items[i];
    // Relies on the list giving a directory before its contents; the first entry outside the kept
    // folder ends the skipping.
    if (skipped && StartsWithFolder(item.path, skipped, skippedLength)) continue;
    skipped = nullptr;
    char full[DOS_PATH_SIZE];
    if (!JoinPath(full, sourceDir, item.path)) {
      ui.ReportError(kPathTooLong, item.path);
      allWell = false;
      break;
    }
    ui.ShowNames(full, nullptr);
    if (ui.StopRequested()) {
      if (ui.AskYesNo(kStopDeleteQuestion, kDeleteCaption, MB_ICONINFORMATION)) {
        outcome.stopped = true;
        allWell = false;
        break;
      }
      ui.ClearStopRequest();
    }
    bool directory = (item.attributes & ATTR_DIRECTORY) && !(item.attributes & ATTR_LINK);
    // The last item: nothing follows it but, for a directory, its own tree
    // (which goes with it when it is kept).
    size_t next = i + 1;
    // For "a", "a\b", "c" the scan from "a" stops at "c", so "a" is not the last; without "c" it
    // would be.
    if (directory) {
      size_t length = std::strlen(item.path);
      while (next < items.Count() && StartsWithFolder(items[next].path, item.path, length)) ++next;
    }
    bool last = next == items.Count();
    if (directory) {
      if (directoryAnswers.ask && !Confirm(ui, directoryAnswers, full, true, last)) {
        outcome.stopped = true;
        allWell = false;
        break;
      }
      // With ChkDelDir off the directory goes whatever DelMethod says; the answer counts only when
      // the setting asks for confirmation.
      if (directoryAnswers.answer == 1 || !settings.ChkDelDir) {
        directories.push_back(i);
      } else {
        skipped = item.path;
        skippedLength = std::strlen(item.path);
      }
      continue;
    }
    bool special = (item.attributes & (ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM)) != 0 && !(item.attributes & ATTR_LINK);
    if (special) {
      if (fileAnswers.ask && !Confirm(ui, fileAnswers, full, false, last)) {
        outcome.stopped = true;
        allWell = false;
        break;
      }
      if (fileAnswers.answer != 1 && settings.ChkDelSys) continue;
    }
    // A plain file as the walk found it goes with one call; anything else
    // (or a file that changed since) takes the whole path.
    bool plain = !(item.attributes & (ATTR_READONLY | ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY | ATTR_LINK));
    // ERROR_ACCESS_DENIED only stands in for "not tried": it is neither 0 nor a gone path, so the
    // condition below goes on to DeletePath.
    unsigned quick = plain ? _dos_delete(full) : ERROR_ACCESS_DENIED;
    if (quick == 0 || Gone(quick) || DeletePath(ui, full, true) == DELETE_DONE) {
      ++outcome.itemsDone;
      outcome.bytesDone += item.size;
    } else {
      // The first file that cannot be deleted ends the loop and also keeps all the noted
      // directories.
      outcome.failed = true;
      allWell = false;
    }
  }
  if (allWell) {
    // A directory that still holds a file the user kept cannot be removed and is left out of
    // itemsDone.
    for (auto it = directories.rbegin(); it != directories.rend(); ++it) {
      char full[DOS_PATH_SIZE];
      if (!JoinPath(full, sourceDir, items[*it].path)) continue;
      if (DeletePath(ui, full, true) == DELETE_DONE) ++outcome.itemsDone;
    }
  }
  ui.CloseProgress();
  return outcome;
}

void DeleteConfirmText(char* out, bool marked, const char* cursorName) {
  // The 32 extra bytes hold the suffix behind a name of path length; the text is cut to the
  // caller's size only when it is complete.
  char whole[DOS_PATH_SIZE + 32];
  std::strcpy(whole, marked ? kMarkedFilesHalf : (cursorName ? cursorName : ""));
  std::strcat(whole, kDeleteSuffix);
  Cp932CopyCut(out, whole, DOS_PATH_SIZE);
}
