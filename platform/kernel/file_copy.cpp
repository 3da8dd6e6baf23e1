// Copying a file's bytes and permission bits between open handles, and files
// made without a name and given one only when whole: what a copy needs so
// that a full disk, a stop or a killed process never leaves half a file
// under a real name.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Handles made by CreateUnnamedFile on a file system without unnamed files:
// the hidden temporary that stands in for the missing name, removed when the
// handle closes before it was published.
std::mutex gUnnamedMutex;
std::map<HFILE, std::string> gStandIns;

unsigned Fail(unsigned error) {
  kernel::SetLastDosError(error);
  return error;
}

std::string HostFolderOf(const std::string& hostPath) {
  size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// A name in `folder` that does not exist yet, for a stand-in or a link made
// just before a rename.
std::string FreshName(const std::string& folder, const char* kind) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, "/.~kv%s%d.%u", kind, static_cast<int>(getpid()), counter++);
    std::string path = (folder == "/" ? std::string() : folder) + name;
    struct stat info;
    if (lstat(path.c_str(), &info) != 0) return path;
  }
  return std::string();
}

bool WritesDenied(const dos::HostTarget& target) {
  struct stat info = target.info;
  if (S_ISLNK(info.st_mode) && stat(target.host.c_str(), &info) != 0) return true;
  return S_ISDIR(info.st_mode) || !(info.st_mode & S_IWUSR);
}

}  // namespace

namespace kernel {

// _lclose's part: a stand-in of an unnamed file that was never published goes.
void ForgetUnnamedFile(HFILE file) {
  std::string standIn;
  {
    std::lock_guard<std::mutex> lock(gUnnamedMutex);
    auto it = gStandIns.find(file);
    if (it == gStandIns.end()) return;
    standIn = it->second;
    gStandIns.erase(it);
  }
  if (!standIn.empty()) unlink(standIn.c_str());
}

}  // namespace kernel

int64_t CopyFileBytes(HFILE from, HFILE to, int64_t count) {
  kernel::OpenHandle source, target;
  if (!kernel::LookupFile(from, &source) || !kernel::LookupFile(to, &target)) {
    kernel::SetLastDosError(ERROR_INVALID_HANDLE);
    return -1;
  }
  if (source.access == kernel::Access::Write || target.access == kernel::Access::Read) {
    kernel::SetLastDosError(ERROR_ACCESS_DENIED);
    return -1;
  }
  if (count <= 0) return 0;
  int64_t done = 0;
  bool kernelCopy = true;
  std::vector<char> buffer;
  while (done < count) {
    size_t want = static_cast<size_t>(count - done);
    ssize_t moved = -1;
    if (kernelCopy) {
      // The kernel moves the bytes itself (sharing blocks where the file
      // system can), at the speed of the machine.
      moved = copy_file_range(source.fd, nullptr, target.fd, nullptr, want, 0);
      if (moved < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
                        errno == EBADF || errno == EPERM)) {
        kernelCopy = false;
        continue;
      }
    } else {
      if (buffer.empty()) buffer.resize(1 << 20);
      size_t block = want < buffer.size() ? want : buffer.size();
      ssize_t got = read(source.fd, buffer.data(), block);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) {
        moved = got;
      } else {
        ssize_t put = 0;
        while (put < got) {
          ssize_t n = write(target.fd, buffer.data() + put, static_cast<size_t>(got - put));
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) break;
          put += n;
        }
        if (put < got) {
          // What was read but not written goes back to the source, so the
          // count returned is the bytes that reached the target.
          lseek(source.fd, put - got, SEEK_CUR);
          if (put > 0) done += put;
          kernel::SetLastDosError(errno == ENOSPC || errno == EDQUOT ? ERROR_HANDLE_DISK_FULL
                                                                     : dos::ErrorFromErrno(errno));
          if (done && kernel::TakeFirstChange(to)) dos::MarkChanged(target.fd);
          if (done && target.timeSet) kernel::NoteWriteAfterTime(to);
          return -1;
        }
        moved = got;
      }
    }
    if (moved < 0) {
      if (errno == EINTR) continue;
      kernel::SetLastDosError(errno == ENOSPC || errno == EDQUOT ? ERROR_HANDLE_DISK_FULL
                                                                 : dos::ErrorFromErrno(errno));
      if (done && kernel::TakeFirstChange(to)) dos::MarkChanged(target.fd);
      if (done && target.timeSet) kernel::NoteWriteAfterTime(to);
      return -1;
    }
    if (moved == 0) break;  // the end of the source
    done += moved;
  }
  if (done && kernel::TakeFirstChange(to)) dos::MarkChanged(target.fd);
  if (done && target.timeSet) kernel::NoteWriteAfterTime(to);
  return done;
}

BOOL CopyFileStamp(HFILE from, HFILE to, int64_t length) {
  kernel::OpenHandle source, target;
  if (!kernel::LookupFile(from, &source) || !kernel::LookupFile(to, &target)) {
    kernel::SetLastDosError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  struct stat in, out;
  if (fstat(source.fd, &in) != 0 || fstat(target.fd, &out) != 0) {
    kernel::SetLastDosError(dos::ErrorFromErrno(errno));
    return FALSE;
  }
  if (in.st_size != length || out.st_size != length) {
    kernel::SetLastDosError(ERROR_READ_FAULT);
    return FALSE;
  }
  WORD date = source.date, time = source.time;
  if (!source.timeSet) dos::DosDateTime(in.st_mtime, &date, &time);
  _dos_setftime(to, date, time);
  // The permission bits go over (an executable stays executable), never the
  // set-user and set-group bits; the owner keeps writing: the read-only
  // attribute is the caller's to set. A fresh file mostly has them already.
  mode_t mode = (in.st_mode & 0777) | S_IWUSR;
  if ((out.st_mode & 07777) != mode) fchmod(target.fd, mode);
  return TRUE;
}

HFILE CreateUnnamedFile(LPCSTR path) {
  if (!path) {
    Fail(ERROR_FILE_NOT_FOUND);
    return HFILE_ERROR;
  }
  // Only the folder matters: the name is settled when the file is published.
  dos::HostTarget target;
  if (unsigned error = dos::Resolve(path, dos::Need::FolderOnly, target)) {
    Fail(error);
    return HFILE_ERROR;
  }
  if (target.root) {
    Fail(ERROR_ACCESS_DENIED);
    return HFILE_ERROR;
  }
  std::string folder = HostFolderOf(target.host);
  std::string standIn;
  int fd = target.folder ? openat(target.folder->fd, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0666)
                         : open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL || errno == ENOENT)) {
    // No unnamed files here: a hidden temporary beside the target stands in.
    standIn = FreshName(folder, "new");
    if (!standIn.empty()) fd = open(standIn.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  }
  if (fd < 0) {
    Fail(errno == ENOSPC ? ERROR_HANDLE_DISK_FULL : dos::ErrorFromErrno(errno, true));
    return HFILE_ERROR;
  }
  HFILE handle = kernel::AddFile(fd, kernel::Access::ReadWrite);
  if (handle == HFILE_ERROR) {
    close(fd);
    if (!standIn.empty()) unlink(standIn.c_str());
    Fail(ERROR_TOO_MANY_OPEN_FILES);
    return HFILE_ERROR;
  }
  kernel::TakeFirstChange(handle);
  dos::MarkNew(fd);
  std::lock_guard<std::mutex> lock(gUnnamedMutex);
  gStandIns[handle] = standIn;
  return handle;
}

BOOL PublishFile(HFILE file, LPCSTR path, BOOL replace) {
  std::string standIn;
  {
    std::lock_guard<std::mutex> lock(gUnnamedMutex);
    auto it = gStandIns.find(file);
    if (it == gStandIns.end()) {
      kernel::SetLastDosError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    standIn = it->second;
  }
  kernel::OpenHandle handle;
  if (!kernel::LookupFile(file, &handle) || !path) {
    kernel::SetLastDosError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  dos::HostTarget target;
  if (unsigned error = dos::Resolve(path, dos::Need::ParentOnly, target)) {
    Fail(error);
    return FALSE;
  }
  if (target.root) {
    Fail(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (target.exists && (!replace || WritesDenied(target))) {
    Fail(replace ? ERROR_ACCESS_DENIED : ERROR_FILE_EXISTS);
    return FALSE;
  }
  std::string folder = HostFolderOf(target.host);
  char self[64];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", handle.fd);
  int result;
  if (!standIn.empty()) {
    if (replace) {
      result = rename(standIn.c_str(), target.host.c_str());
    } else {
      result = renameat2(AT_FDCWD, standIn.c_str(), AT_FDCWD, target.host.c_str(), RENAME_NOREPLACE);
      if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        result = link(standIn.c_str(), target.host.c_str());
        if (result == 0) unlink(standIn.c_str());
      }
    }
  } else if (!replace || !target.exists) {
    // The whole file appears under its name in one step, and never over
    // another file: a name that appeared meanwhile stays.
    result = target.folder ? linkat(AT_FDCWD, self, target.folder->fd, target.leaf.c_str(), AT_SYMLINK_FOLLOW)
                           : linkat(AT_FDCWD, self, AT_FDCWD, target.host.c_str(), AT_SYMLINK_FOLLOW);
  } else {
    // Over an existing file: a link under a fresh name, then one rename
    // swaps it in, so the old file or the whole new one is there at any time.
    std::string link = FreshName(folder, "pub");
    result = link.empty() ? (errno = EEXIST, -1)
                          : linkat(AT_FDCWD, self, AT_FDCWD, link.c_str(), AT_SYMLINK_FOLLOW);
    if (result == 0) {
      result = rename(link.c_str(), target.host.c_str());
      if (result != 0) {
        int err = errno;
        unlink(link.c_str());
        errno = err;
      }
    }
  }
  if (result != 0) {
    // A file made on another file system than the target's cannot take its
    // name: EXDEV gives ERROR_NOT_SAME_DEVICE.
    unsigned error = errno == EEXIST ? ERROR_FILE_EXISTS
                     : errno == ENOSPC ? ERROR_HANDLE_DISK_FULL
                                       : dos::ErrorFromErrno(errno);
    Fail(error);
    return FALSE;
  }
  std::lock_guard<std::mutex> lock(gUnnamedMutex);
  gStandIns.erase(file);
  return TRUE;
}

BOOL IsSameFile(LPCSTR a, LPCSTR b) {
  if (!a || !b) return FALSE;
  dos::HostTarget first, second;
  if (dos::Resolve(a, dos::Need::Existing, first) || dos::Resolve(b, dos::Need::Existing, second)) return FALSE;
  auto identity = [](const dos::HostTarget& target, struct stat* out) {
    if (target.root) return stat(target.host.c_str(), out) == 0;
    *out = target.info;
    // A link to a regular file is that file; any other link is itself.
    struct stat followed;
    if (S_ISLNK(out->st_mode) && stat(target.host.c_str(), &followed) == 0 && S_ISREG(followed.st_mode))
      *out = followed;
    return true;
  };
  struct stat one, two;
  if (!identity(first, &one) || !identity(second, &two)) return FALSE;
  return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}
