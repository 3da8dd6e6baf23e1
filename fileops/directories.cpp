/*
 * Turns typed names into full directory paths, creates missing directories, renames entries and
 * changes drives. ResolveDirectory leads the typed path through completion, the drive check, the
 * test for a directory or archive and, if the user agrees, creation. Text is walked by CP932
 * characters, because the second byte of a double-byte character can equal a backslash. Failures
 * are mostly told to the user through OperationUi before false is returned.
 */
#include "fileops/directories.h"

#include "base/drives.h"
#include "base/paths.h"
#include "fileops/fileop_texts.h"
#include "win16/dos.h"
#include "win16/text.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>

using namespace fileop_text;

namespace {

// Drives count from 1, so 'c' and 'C' give 3; 0 means no drive letter.
int DriveNumberOf(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 1 : 0;
}

bool IsRootText(const char* path) {
  return HasDriveLetter(path) && path[2] == '\\' && path[3] == '\0';
}

// A root is accepted by its text alone, which says nothing about the drive being ready; callers
// that need this use CheckDrive first.
bool IsExistingDirectory(const char* path) {
  if (IsRootText(path)) return true;
  unsigned attributes = 0;
  return _dos_getfileattr(path, &attributes) == 0 && (attributes & _A_SUBDIR);
}

}  // namespace

bool PlainName(const char* name) {
  size_t length = std::strlen(name);
  if (length == 0 || name[length - 1] == ' ') return false;
  if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) return false;
  for (size_t i = 0; name[i]; i = Cp932Next(name, i)) {
    // The trail byte is never tested, so a character such as 0x95 0x5C does not count as holding a
    // backslash.
    if (IsDBCSLeadByte(static_cast<BYTE>(name[i]))) continue;
    // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative and
    // pass for a control character.
    if (static_cast<BYTE>(name[i]) < 0x20 || std::strchr("\\/:*?\"<>|", name[i])) return false;
  }
  return true;
}

// Each part between backslashes has to be a plain name, so a leading, trailing or doubled
// backslash fails through its empty part, and a drive fails through its colon.
bool PlainNamePath(const char* text) {
  char part[DOS_PATH_SIZE];
  size_t length = 0;
  for (size_t i = 0;; i = Cp932Next(text, i)) {
    const bool end = text[i] == '\0';
    if (end || (text[i] == '\\' && !IsDBCSLeadByte(static_cast<BYTE>(text[i])))) {
      part[length] = '\0';
      if (!PlainName(part)) return false;
      if (end) return true;
      length = 0;
      continue;
    }
    const size_t next = Cp932Next(text, i);
    if (length + (next - i) >= sizeof part) return false;
    for (size_t j = i; j < next; ++j) part[length++] = text[j];
  }
}

// With "C:\work" as window directory, "sub" gives "C:\work\sub" and "\sub" gives "C:\sub". "D:sub"
// is taken from the current directory of D:, so "D:\data" gives "D:\data\sub". `out` stays empty
// when false is returned.
bool FullDirectoryPath(char* out, const char* windowDir, const char* typed) {
  out[0] = '\0';
  if (!typed || !typed[0]) return false;
  // Twice the path size, so that two joined parts fit before the length is checked at the end.
  char full[DOS_PATH_SIZE * 2] = {};
  size_t length = std::strlen(typed);
  if (length >= DOS_PATH_SIZE) return false;
  if (HasDriveLetter(typed) && typed[2] == '\\') {
    std::strcpy(full, typed);
  } else if (typed[0] == '\\' && typed[1] != '\\') {
    std::snprintf(full, sizeof full, "%c:%s", windowDir[0], typed);
  } else if (HasDriveLetter(typed) && GetDriveType(DriveNumberOf(typed[0]) - 1) != 0) {
    char current[DOS_PATH_SIZE] = {};
    if (_dos_getdcwd(static_cast<unsigned>(DriveNumberOf(typed[0])), current, sizeof current) != 0)
      std::snprintf(current, sizeof current, "%c:\\", typed[0]);
    std::snprintf(full, sizeof full, "%s%s%s", current, std::strlen(current) > 3 ? "\\" : "", typed + 2);
  } else if (!(typed[0] && typed[1] == ':')) {
    std::snprintf(full, sizeof full, "%s%s%s", windowDir, std::strlen(windowDir) > 3 ? "\\" : "", typed);
  } else {
    std::strcpy(full, typed);
  }
  size_t fullLength = std::strlen(full);
  // A trailing backslash goes, unless it is a root's or a trail byte.
  if (fullLength > 3 && full[fullLength - 1] == '\\' && !IsDBCSTrailByte(full, fullLength - 1))
    full[--fullLength] = '\0';
  if (fullLength >= DOS_PATH_SIZE) return false;
  std::memcpy(out, full, fullLength + 1);
  return true;
}

bool MakeDirectories(OperationUi& ui, const char* path) {
  if (IsExistingDirectory(path)) return true;
  char partial[DOS_PATH_SIZE];
  size_t length = std::strlen(path);
  if (length >= DOS_PATH_SIZE || !HasDriveLetter(path)) return false;
  // Keeps the system's own error box away while the levels are tried; both ways out below restore
  // the old mode.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  bool made = true;
  // Each level from the outermost; a backslash inside a double-byte
  // character never ends one.
  for (size_t i = 3; made && i <= length; i = i < length ? Cp932Next(path, i) : length + 1) {
    if (i < length && (path[i] != '\\' || IsDBCSTrailByte(path, i))) continue;
    // For "C:\a\b" the partial paths are "C:\a" at index 4 and the whole path at index 6, the end
    // of the text. Levels made before a failure stay.
    std::memcpy(partial, path, i);
    partial[i] = '\0';
    if (IsExistingDirectory(partial)) continue;
    if (_dos_mkdir(partial) != 0) {
      SetErrorMode(oldMode);
      ui.ReportError(kCannotMakeDir, partial);
      return false;
    }
  }
  SetErrorMode(oldMode);
  return IsExistingDirectory(path);
}

bool ResolveDirectory(OperationUi& ui, const char* windowDir, const char* typed, char* out, bool offerCreate,
                      bool reportMissing, ArchiveTest isArchive) {
  if (!FullDirectoryPath(out, windowDir, typed)) return false;
  int drive = DriveNumberOf(out[0]);
  if (!HasDriveLetter(out) || !CheckDrive(drive, true, ui.Owner())) return false;
  // Wildcards are turned down before the disk is asked, and an archive counts as a directory when
  // the caller passes a test for it.
  auto exists = [&] {
    if (Cp932FindByte(out, '*') || Cp932FindByte(out, '?')) return false;
    if (IsExistingDirectory(out)) return true;
    return isArchive && isArchive(out);
  };
  if (exists()) return true;
  char text[DOS_PATH_SIZE + 128];
  if (offerCreate) {
    std::snprintf(text, sizeof text, kCreateDirQuestion, out);
    if (!ui.AskYesNo(text, kCreateDirCaption, MB_ICONINFORMATION)) return false;
    // A name with a wildcard or a trailing blank is never made.
    if (Cp932FindByte(out, '*') || Cp932FindByte(out, '?') || out[std::strlen(out) - 1] == ' ') {
      ui.ReportError(kCannotMakeDir, out);
      return false;
    }
    // The result is not needed: exists() looks again and decides.
    MakeDirectories(ui, out);
    return exists();
  }
  if (reportMissing) ui.ReportError(kDirMissing, out);
  return false;
}

bool RenameEntry(OperationUi& ui, const char* directory, const char* oldName, const char* newName) {
  // The new name must be plain, so a rename cannot move the entry to another folder. The current
  // directory is left at `directory`, and any failed step ends in the same warning.
  bool ok = PlainName(newName) && ChangeDirectory(directory, true);
  if (ok) {
    char from[DOS_PATH_SIZE], to[DOS_PATH_SIZE];
    ok = JoinPath(from, directory, oldName) && JoinPath(to, directory, newName) && RenameFile(from, to);
  }
  if (!ok) ui.Warn(kCannotRename);
  return ok;
}

bool ChangeDrive(OperationUi& ui, int drive, bool askBeforeRoot, char** lastDirByDrive, char* pathOut,
                 ArchiveTest isArchive) {
  char letter = static_cast<char>('A' + drive - 1);
  if (drive < 1 || drive > 26 || GetDriveType(drive - 1) == 0) {
    // A number outside 1 to 26 has no letter, so the message shows '?'.
    ui.ReportError(kDriveNotConnected, drive >= 1 && drive <= 26 ? letter : '?');
    return false;
  }
  if (!CheckDrive(drive, true, ui.Owner())) return false;
  char root[4] = {letter, ':', '\\', '\0'};
  // Without a remembered directory, or with an empty one, the root is the first choice.
  char* remembered = lastDirByDrive ? lastDirByDrive[drive - 1] : nullptr;
  const char* wanted = remembered && remembered[0] ? remembered : root;
  unsigned drives = 0;
  _dos_setdrive(static_cast<unsigned>(drive), &drives);
  char current[DOS_PATH_SIZE] = {};
  // Reading the directory back confirms that the change landed on this drive and gives the path to
  // hand out.
  auto onDrive = [&] {
    return _dos_getdcwd(static_cast<unsigned>(drive), current, sizeof current) == 0 &&
           DriveNumberOf(current[0]) == drive;
  };
  auto take = [&](const char* path) {
    Cp932CopyCut(pathOut, path, DOS_PATH_SIZE);
    // The slot is updated only if the caller supplied one, and it must hold DOS_PATH_SIZE bytes,
    // as must pathOut.
    if (remembered) Cp932CopyCut(remembered, path, DOS_PATH_SIZE);
    return true;
  };
  if (_dos_chdir(wanted) == 0 && onDrive()) return take(current);
  // A remembered archive is no directory to change into, so its path is handed back as it is.
  if (isArchive && remembered && isArchive(remembered)) return take(remembered);
  if (askBeforeRoot) {
    char text[DOS_PATH_SIZE + 128];
    std::snprintf(text, sizeof text, kOldDirUnreachable, wanted, letter);
    if (ui.Ask(text, kDriveErrorCaption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
  }
  // Last resort, reached without a question when askBeforeRoot is false.
  if (_dos_chdir(root) == 0 && onDrive()) return take(current);
  ui.ReportError(kDriveUnreachable, letter);
  return false;
}
