// MoveFileEx: a move within one drive that may replace its target in one step.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

BOOL Fail(unsigned error) {
  kernel::SetLastDosError(error);
  return FALSE;
}

// The host folder that holds `hostPath`.
std::string HostParent(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

}  // namespace

BOOL MoveFileEx(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to) return Fail(ERROR_FILE_NOT_FOUND);
  if (!(flags & MOVEFILE_REPLACE_EXISTING)) {
    unsigned error = _dos_rename(from, to);
    return error ? Fail(error) : TRUE;
  }
  dos::HostTarget source, target;
  unsigned error = dos::Resolve(from, dos::Need::Existing, source);
  if (!error) error = dos::Resolve(to, dos::Need::ParentOnly, target);
  if (error) return Fail(error);
  if (source.drive != target.drive) return Fail(ERROR_NOT_SAME_DEVICE);
  struct stat folder;
  if (stat(HostParent(target.host).c_str(), &folder) != 0) return Fail(dos::ErrorFromErrno(errno));
  if (folder.st_dev != source.info.st_dev) return Fail(ERROR_NOT_SAME_DEVICE);
  if (target.exists) {
    // What is replaced must be a file that could be deleted: never a folder,
    // never a read-only file.
    struct stat info = target.info;
    if (S_ISLNK(info.st_mode)) stat(target.host.c_str(), &info);
    if (S_ISDIR(info.st_mode) || !(info.st_mode & S_IWUSR)) return Fail(ERROR_ACCESS_DENIED);
    if (S_ISDIR(source.info.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  }
  // rename(2) swaps the name over in one step: a reader sees the old file or
  // the new one, never a half of either, and a failure leaves both as they were.
  if (std::rename(source.host.c_str(), target.host.c_str()) != 0) {
    return Fail(errno == EXDEV ? ERROR_NOT_SAME_DEVICE : dos::ErrorFromErrno(errno));
  }
  return TRUE;
}
