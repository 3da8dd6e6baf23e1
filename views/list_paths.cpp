// Path checks, directory creation and the path change of a file list window.
#include "views/list_paths.h"

#include "config/history_list.h"
#include "fileops/dialog_operation_ui.h"
#include "fileops/directories.h"
#include "base/drives.h"
#include "base/paths.h"
#include "archive/archive_view.h"
#include "views/file_list_win.h"
#include "views/list_archive.h"
#include "win16/dos.h"
#include "win16/kernel.h"
#include "win16/text.h"

#include <cstring>
#include <string>

namespace {

// "ﾃﾞｨﾚｸﾄﾘ変更に失敗しました\n\n  %s"
const char kChangeFailed[] =
    "\xC3\xDE\xA8\xDA\xB8\xC4\xD8\x95\xCF\x8DX\x82\xC9\x8E\xB8\x94s\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n\n  %s";

// "ﾃﾞｨﾚｸﾄﾘ が作成できません\n\n%s"
const char kCannotCreate[] =
    "\xC3\xDE\xA8\xDA\xB8\xC4\xD8 \x82\xAA\x8D\xEC\x90\xAC\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\n\n%s";

constexpr UINT kSavePathHistory = 45331;

int DriveOf(const char* path) {
  // The unsigned cast keeps cp932 bytes above 127 from turning negative. "c:" gives 3, and a path
  // that starts with no letter gives 0.
  int c = static_cast<unsigned char>(path[0]);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return c >= 'A' && c <= 'Z' ? c - 'A' + 1 : 0;
}

bool IsRoot(const char* path) { return HasDriveLetter(path) && path[2] == '\\' && path[3] == '\0'; }

bool HasStar(const char* path) {
  for (const char* p = path; *p; ++p) {
    // Steps over both bytes of a double-byte character. A lead byte right before the end counts as
    // a single byte, so the loop cannot jump past the terminator.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      ++p;
      continue;
    }
    if (*p == '*') return true;
  }
  return false;
}

bool IsDirectory(const char* path) {
  unsigned attrib = 0;
  return _dos_getfileattr(path, &attrib) == 0 && (attrib & _A_SUBDIR);
}

bool IsFile(const char* path) {
  unsigned attrib = 0;
  // A failed lookup makes both this and IsDirectory false, so "not a file" does not mean "a
  // directory".
  return _dos_getfileattr(path, &attrib) == 0 && !(attrib & _A_SUBDIR);
}

// The last component of `path` (after its last backslash), cp932-safe.
const char* LastComponent(const char* path) {
  const char* last = path;
  for (const char* p = path; *p; ++p) {
    // The second byte of a cp932 character can be 0x5C, the code of the backslash, as in 0x95
    // 0x5C; taken alone it would split the name in the middle.
    if (IsDBCSLeadByte(static_cast<BYTE>(*p)) && p[1]) {
      ++p;
      continue;
    }
    if (*p == '\\') last = p + 1;
  }
  return last;
}

}  // namespace

bool IsBrowsableArchive(const char* path) { return IsFile(path) && IsListableArchive(path); }

bool FileListWin::IsDirectoryPath(const char* candidate) {
  if (!candidate || !candidate[0] || HasStar(candidate)) return false;
  // The drive is checked before any attribute is read from it.
  if (!CheckDrive(DriveOf(candidate), true, Handle())) return false;
  // A root passes on the drive check alone, with no attribute lookup.
  return IsRoot(candidate) || IsDirectory(candidate);
}

bool FileListWin::IsListablePath(const char* candidate) {
  if (IsDirectoryPath(candidate)) return true;
  return candidate && candidate[0] && !HasStar(candidate) && IsFile(candidate) && IsBrowsableArchive(candidate);
}

bool FileListWin::MakeDirectories(const char* target) {
  if (!target || !target[0]) return false;
  // "C:NAME" names a place relative to a current directory: refused.
  if (HasDriveLetter(target) && target[2] != '\\') {
    ShowError(kCannotCreate, target);
    return false;
  }
  DialogOperationUi ui(this);
  // The "::" is needed: inside the class the plain name finds this member, which takes no ui
  // argument.
  return ::MakeDirectories(ui, target);
}

bool FileListWin::ChangeWindowPath(const char* requested, bool reread) {
  // Null asks for the parent of the current path, while an empty string is refused without a
  // message.
  if (requested && !requested[0]) return false;
  char target[DOS_PATH_SIZE];
  char cameFrom[DOS_NAME_SIZE] = {};
  if (!requested) {
    // From "C:\WORK\SRC" the target is "C:\WORK" and cameFrom becomes "SRC". At a root cameFrom
    // stays empty.
    ParentOf(target, path);
    // Back in the parent, the cursor goes onto the folder (or archive) left.
    if (!IsRoot(path)) Cp932CopyCut(cameFrom, LastComponent(path), sizeof cameFrom);
  } else {
    Cp932CopyCut(target, requested, sizeof target);
  }
  bool ok = false;
  char drivePath[DOS_PATH_SIZE] = {};
  DialogOperationUi ui(this);
  // The drive is changed first, and only when it differs. If that fails, neither the directory nor
  // the archive is tried.
  if (DriveOf(target) != DriveOf(path) &&
      !ChangeDrive(ui, DriveOf(target), false, environment_.lastDirByDrive, drivePath, IsBrowsableArchive)) {
    ok = false;
  } else if (ChangeDirectory(target, true)) {
    ok = true;
  } else if (IsFile(target) && CanEnterArchive(target)) {
    // An archive is entered like a folder.
    ok = true;
  }
  if (ok) {
    char old[DOS_PATH_SIZE];
    // Saved before the path is replaced, because the history below records the place left and not
    // the one reached.
    std::memcpy(old, path, sizeof old);
    if (reread) {
      // Must be set before ReadPath so that the name is there for the read; it is cleared again on
      // failure, so a later read does not pick it up.
      std::memcpy(pendingName, cameFrom, sizeof cameFrom);
      ok = ReadPath(target, true, true, true, false);
      if (!ok) pendingName[0] = '\0';
      // What was extracted for the old place goes with it.
      if (ok) {
        ListArchiveWindow view(*this);
        RemoveWindowTempDirs(view);
      }
    } else {
      char current[DOS_PATH_SIZE] = {};
      // Without a reread the window takes the path DOS reports for the target's drive, and the
      // target as given if that query fails.
      if (_dos_getdcwd(static_cast<unsigned>(DriveOf(target)), current, sizeof current) == 0) {
        std::memcpy(path, current, sizeof path);
      } else {
        std::memcpy(path, target, sizeof path);
      }
    }
    if (ok && settings().PathHistAll) {
      environment_.settings->pathHistory.Add(old);
      NotifyParent(kSavePathHistory);
    }
  }
  // One message serves a failed drive change, a failed directory change and a failed read alike.
  if (!ok) ShowError(kChangeFailed, target);
  return ok;
}
