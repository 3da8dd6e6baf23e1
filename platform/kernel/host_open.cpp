// The one way KERNEL opens a host file for data: resolve the DOS path, refuse
// anything that is not a regular file without ever blocking on it, take the
// share lock, and only then truncate.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kernel {
namespace {

int HostAccessFlags(Access access, bool creating) {
  switch (access) {
    case Access::Write:
      return O_WRONLY;
    case Access::ReadWrite:
      return O_RDWR;
    case Access::Read:
      break;
  }
  // A file being created is written whatever access was asked for.
  return creating ? O_RDWR : O_RDONLY;
}

// Checks an existing entry before anything is opened: only regular files (or
// links to them) carry data; writing needs the owner write bit, even for root.
unsigned CheckExisting(const dos::HostTarget& target, const OpenRequest& request) {
  if (request.createNew) return ERROR_FILE_EXISTS;
  struct stat info = target.info;
  if (S_ISLNK(info.st_mode) && stat(target.host.c_str(), &info) != 0) {
    // A dangling link: creating through it would write somewhere else.
    return request.create ? ERROR_ACCESS_DENIED : ERROR_FILE_NOT_FOUND;
  }
  if (!S_ISREG(info.st_mode)) return ERROR_ACCESS_DENIED;
  bool writes = request.access != Access::Read || request.create;
  if (writes && !(info.st_mode & S_IWUSR)) return ERROR_ACCESS_DENIED;
  return 0;
}

unsigned OpenTarget(const dos::HostTarget& target, const OpenRequest& request, int* fdOut) {
  bool creating = request.create || request.createNew;
  if (target.exists) {
    if (unsigned error = CheckExisting(target, request)) return error;
  } else if (!creating) {
    return ERROR_FILE_NOT_FOUND;
  }
  bool created = !target.exists;
  // O_NONBLOCK keeps a fifo that replaced the file since the check from
  // blocking the open; it is cleared once the descriptor proves regular.
  int flags = HostAccessFlags(request.access, creating) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  if (created) flags |= O_CREAT | O_EXCL;
  int fd;
  do {
    fd = target.folder ? openat(target.folder->fd, target.leaf.c_str(), flags, 0666)
                       : open(target.host.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == EEXIST) return request.createNew ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED;
    return dos::ErrorFromErrno(errno);
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return ERROR_ACCESS_DENIED;
  }
  // No other status flag was asked for, so clearing them all clears O_NONBLOCK.
  fcntl(fd, F_SETFL, 0);

  if (unsigned error = AcquireShareLock(fd, request.share)) {
    close(fd);
    // Only what this call created is removed; another holder's file stays.
    if (created) unlink(target.host.c_str());
    return error;
  }
  // Truncating waits for the lock, so a refused open never empties a file that
  // another open holds.
  if (request.create && !created && info.st_size != 0 && ftruncate(fd, 0) != 0) {
    unsigned error = dos::ErrorFromErrno(errno);
    close(fd);
    return error;
  }
  *fdOut = fd;
  return 0;
}

}  // namespace

unsigned OpenDosPath(const char* dosPath, const OpenRequest& request, HFILE* file) {
  *file = HFILE_ERROR;
  if (!dosPath) return SetLastDosError(ERROR_FILE_NOT_FOUND);
  if (static_cast<int>(request.access) > 2 || request.share > OF_SHARE_DENY_NONE || (request.share & 0x0F))
    return SetLastDosError(ERROR_INVALID_ACCESS);
  dos::HostTarget target;
  bool creating = request.create || request.createNew;
  unsigned error = dos::Resolve(dosPath, creating ? dos::Need::ParentOnly : dos::Need::Existing, target);
  if (error) return SetLastDosError(error);
  int fd = -1;
  if ((error = OpenTarget(target, request, &fd))) return SetLastDosError(error);
  bool created = !target.exists;
  HFILE handle = AddFile(fd, request.access);
  if (handle == HFILE_ERROR) {
    close(fd);
    if (created) unlink(target.host.c_str());
    return SetLastDosError(ERROR_TOO_MANY_OPEN_FILES);
  }
  if (creating) {
    TakeFirstChange(handle);
    dos::MarkChanged(fd);
  }
  *file = handle;
  return 0;
}

}  // namespace kernel
