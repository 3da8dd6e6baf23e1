// Rename (never replacing), delete, make and remove directory, with the DOS
// answers for read-only entries, existing names and current directories.
#include "dos/dos_internal.h"

#include "win16/dos.h"
#include "win16/text.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dos {
namespace {

bool IsReadOnlyFile(const HostTarget& target) {
  struct stat info = target.info;
  if (S_ISLNK(info.st_mode) && (stat(target.host.c_str(), &info) != 0 || !S_ISREG(info.st_mode))) return false;
  return S_ISREG(info.st_mode) && !(info.st_mode & S_IWUSR);
}

// Renames without ever replacing `to`. Returns 0 or errno.
int RenameNoReplace(const std::string& from, const std::string& to, bool folder) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  int err = errno;
  if (err != EINVAL && err != ENOSYS && err != ENOTSUP) return err;
  // The file system may refuse the flag (EINVAL also means a folder moved into
  // itself, which rename() below reports again). A hard link never replaces
  // anything; a folder, or a file system without links, is checked just before.
  struct stat info;
  if (lstat(to.c_str(), &info) == 0) return EEXIST;
  if (!folder) {
    if (linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) == 0) {
      if (unlink(from.c_str()) == 0) return 0;
      err = errno;
      unlink(to.c_str());
      return err;
    }
    if (errno == EEXIST) return EEXIST;
  }
  return rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// True when host folder `folder` is some drive's current directory or holds one.
bool HoldsACurrentDirectory(const std::string& folder) {
  for (int drive = 0; drive < 26; ++drive) {
    const Drive* mapped = DriveAt(drive);
    if (!mapped) continue;
    const std::string& rel = CurrentHostDir(drive);
    std::string current = rel.empty() ? mapped->folder : (mapped->folder == "/" ? "/" : mapped->folder + "/") + rel;
    if (current == folder || (current.compare(0, folder.size(), folder) == 0 && current[folder.size()] == '/'))
      return true;
  }
  return false;
}

std::string LastTypedName(const char* path) {
  DosPath parsed;
  ParseDosPath(path, parsed);
  return parsed.parts.empty() ? std::string() : parsed.parts.back();
}

}  // namespace

}  // namespace dos

unsigned _dos_rename(const char* from, const char* to) {
  dos::DosPath fromParsed, toParsed;
  if (unsigned error = dos::ParseDosPath(from, fromParsed)) return error;
  if (unsigned error = dos::ParseDosPath(to, toParsed)) return error;
  int fromDrive = fromParsed.drive >= 0 ? fromParsed.drive : dos::CurrentDrive();
  int toDrive = toParsed.drive >= 0 ? toParsed.drive : dos::CurrentDrive();
  if (!dos::DriveAt(fromDrive) || !dos::DriveAt(toDrive)) return ERROR_INVALID_DRIVE;
  if (fromDrive != toDrive) return ERROR_NOT_SAME_DEVICE;

  dos::HostTarget source, target;
  if (unsigned error = dos::Resolve(from, dos::Need::Existing, source)) return error;
  if (source.root) return ERROR_ACCESS_DENIED;
  if (unsigned error = dos::Resolve(to, dos::Need::ParentOnly, target)) return error;
  if (target.root) return ERROR_ACCESS_DENIED;
  std::string destination = target.host;
  if (target.exists) {
    bool sameEntry = target.info.st_dev == source.info.st_dev && target.info.st_ino == source.info.st_ino;
    if (!sameEntry) return ERROR_ACCESS_DENIED;
    // The new name names the entry itself. A name shown as it is takes the
    // case typed; a name reached by its alias keeps its host name, since
    // nothing is ever written under an alias's spelling.
    std::string sourceName = source.host.substr(source.host.rfind('/') + 1);
    std::string shown;
    if (!dos::ShownName(sourceName, shown)) return 0;
    std::string utf8;
    if (Cp932ToUtf8(dos::LastTypedName(to), utf8) != TextConversion::Exact) return ERROR_ACCESS_DENIED;
    size_t slash = target.host.rfind('/');
    destination = target.host.substr(0, slash + 1) + utf8;
    if (destination == source.host) return 0;
  }
  bool folder = S_ISDIR(source.info.st_mode);
  // Through the open folders when both are kept; any refusal of the flag is
  // left to the path form below, which knows what to do instead.
  if (source.folder && target.folder && destination == target.host &&
      renameat2(source.folder->fd, source.leaf.c_str(), target.folder->fd, target.leaf.c_str(), RENAME_NOREPLACE) == 0)
    return 0;
  int err = dos::RenameNoReplace(source.host, destination, folder);
  if (err == 0) return 0;
  if (err == EINVAL) return ERROR_ACCESS_DENIED;  // a folder into itself
  return dos::ErrorFromErrno(err);
}

unsigned _dos_renamenew(const char* from, const char* to) {
  dos::DosPath fromParsed, toParsed;
  if (unsigned error = dos::ParseDosPath(from, fromParsed)) return error;
  if (unsigned error = dos::ParseDosPath(to, toParsed)) return error;
  int fromDrive = fromParsed.drive >= 0 ? fromParsed.drive : dos::CurrentDrive();
  int toDrive = toParsed.drive >= 0 ? toParsed.drive : dos::CurrentDrive();
  if (!dos::DriveAt(fromDrive) || !dos::DriveAt(toDrive)) return ERROR_INVALID_DRIVE;
  if (fromDrive != toDrive) return ERROR_NOT_SAME_DEVICE;

  dos::HostTarget source, target;
  if (unsigned error = dos::Resolve(from, dos::Need::Existing, source)) return error;
  if (source.root || S_ISDIR(source.info.st_mode)) return ERROR_ACCESS_DENIED;
  if (unsigned error = dos::Resolve(to, dos::Need::ParentOnly, target)) return error;
  if (target.root) return ERROR_ACCESS_DENIED;
  if (target.exists) return ERROR_FILE_EXISTS;
  // Through the open folders when both are kept, else (or when the flag is
  // refused there) by the path form, which knows what to do instead.
  int err = -1;
  if (source.folder && target.folder)
    err = renameat2(source.folder->fd, source.leaf.c_str(), target.folder->fd, target.leaf.c_str(),
                    RENAME_NOREPLACE) == 0
              ? 0
              : errno;
  if (err != 0 && err != EEXIST && err != EXDEV) err = dos::RenameNoReplace(source.host, target.host, false);
  if (err == 0) return 0;
  if (err == EEXIST) return ERROR_FILE_EXISTS;
  if (err == EXDEV) return ERROR_NOT_SAME_DEVICE;
  return dos::ErrorFromErrno(err);
}

unsigned _dos_delete(const char* path) {
  dos::HostTarget target;
  if (unsigned error = dos::Resolve(path, dos::Need::Existing, target)) return error;
  if (target.root || S_ISDIR(target.info.st_mode)) return ERROR_ACCESS_DENIED;
  if (dos::IsReadOnlyFile(target)) return ERROR_ACCESS_DENIED;
  // A link is removed itself, never what it points at.
  int removed = target.folder ? unlinkat(target.folder->fd, target.leaf.c_str(), 0) : unlink(target.host.c_str());
  if (removed != 0) return dos::ErrorFromErrno(errno);
  return 0;
}

unsigned _dos_mkdir(const char* path) {
  dos::HostTarget target;
  unsigned error = dos::Resolve(path, dos::Need::ParentOnly, target);
  if (error) return error;
  if (target.exists || target.root) return ERROR_ACCESS_DENIED;
  if (mkdir(target.host.c_str(), 0777) != 0) return dos::ErrorFromErrno(errno, true);
  return 0;
}

unsigned _dos_rmdir(const char* path) {
  dos::HostTarget target;
  unsigned error = dos::Resolve(path, dos::Need::Existing, target);
  if (error == ERROR_FILE_NOT_FOUND) return ERROR_PATH_NOT_FOUND;
  if (error) return error;
  if (!target.root && S_ISLNK(target.info.st_mode)) {
    // A link to a folder goes itself; the folder it points at stays untouched.
    struct stat folder;
    if (stat(target.host.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return ERROR_PATH_NOT_FOUND;
    if (dos::HoldsACurrentDirectory(target.host)) return ERROR_CURRENT_DIRECTORY;
    if (unlink(target.host.c_str()) != 0) return dos::ErrorFromErrno(errno, true);
    return 0;
  }
  if (!target.root && !S_ISDIR(target.info.st_mode)) return ERROR_PATH_NOT_FOUND;
  if (target.root || dos::HoldsACurrentDirectory(target.host)) return ERROR_CURRENT_DIRECTORY;
  // A read-only folder stays, whether the bit is the host's or only stored.
  if (dos::AttributesOf(target.host, target.info) & _A_RDONLY) return ERROR_ACCESS_DENIED;
  if (rmdir(target.host.c_str()) != 0) return dos::ErrorFromErrno(errno, true);
  return 0;
}

unsigned _dos_copylink(const char* from, const char* to) {
  dos::HostTarget source, target;
  if (unsigned error = dos::Resolve(from, dos::Need::Existing, source)) return error;
  if (source.root || !S_ISLNK(source.info.st_mode)) return ERROR_INVALID_FUNCTION;
  if (unsigned error = dos::Resolve(to, dos::Need::ParentOnly, target)) return error;
  if (target.root) return ERROR_ACCESS_DENIED;
  if (target.exists) return ERROR_FILE_EXISTS;
  std::string text(static_cast<size_t>(source.info.st_size > 0 ? source.info.st_size : 0) + 256, '\0');
  ssize_t n = readlink(source.host.c_str(), text.data(), text.size());
  if (n < 0) return dos::ErrorFromErrno(errno);
  if (static_cast<size_t>(n) >= text.size()) return ERROR_INVALID_DATA;  // changed while read
  text.resize(static_cast<size_t>(n));
  if (symlink(text.c_str(), target.host.c_str()) != 0)
    return errno == EEXIST ? ERROR_FILE_EXISTS : dos::ErrorFromErrno(errno);
  return 0;
}
