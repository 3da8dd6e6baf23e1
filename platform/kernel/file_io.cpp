// Reading, writing, seeking and closing KERNEL file handles.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

bool Find(HFILE file, kernel::OpenHandle* handle) {
  if (kernel::LookupFile(file, handle)) return true;
  kernel::SetLastDosError(ERROR_INVALID_HANDLE);
  return false;
}

// The first change through a handle sets the archive bit, as MS-DOS does when
// a written file is closed.
void NoteChange(HFILE file, const kernel::OpenHandle& handle) {
  if (kernel::TakeFirstChange(file)) dos::MarkChanged(handle.fd);
  if (handle.timeSet) kernel::NoteWriteAfterTime(file);
}

constexpr UINT kFailed = static_cast<UINT>(HFILE_ERROR);

}  // namespace

UINT _lread(HFILE file, void* buffer, UINT count) {
  kernel::OpenHandle handle;
  if (!Find(file, &handle)) return kFailed;
  if (handle.access == kernel::Access::Write) {
    kernel::SetLastDosError(ERROR_ACCESS_DENIED);
    return kFailed;
  }
  char* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t got = read(handle.fd, out + done, count - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      if (done) break;
      kernel::SetLastDosError(dos::ErrorFromErrno(errno));
      return kFailed;
    }
    if (got == 0) break;
    done += static_cast<UINT>(got);
  }
  return done;
}

UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  kernel::OpenHandle handle;
  if (!Find(file, &handle)) return kFailed;
  if (handle.access == kernel::Access::Read) {
    kernel::SetLastDosError(ERROR_ACCESS_DENIED);
    return kFailed;
  }
  if (count == 0) {
    // A write of no bytes sets the file's length to the current position.
    off_t here = lseek(handle.fd, 0, SEEK_CUR);
    if (here < 0 || ftruncate(handle.fd, here) != 0) {
      kernel::SetLastDosError(dos::ErrorFromErrno(errno));
      return kFailed;
    }
    NoteChange(file, handle);
    return 0;
  }
  const char* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    ssize_t put = write(handle.fd, in + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      unsigned error = dos::ErrorFromErrno(errno);
      kernel::SetLastDosError(errno == ENOSPC ? ERROR_HANDLE_DISK_FULL : error);
      // A full disk is a short write, as MS-DOS reports it; anything else
      // that failed before the first byte is an error.
      if (done || errno == ENOSPC || errno == EFBIG) break;
      return kFailed;
    }
    if (put == 0) break;
    done += static_cast<UINT>(put);
  }
  if (done) NoteChange(file, handle);
  return done;
}

LONG _llseek(HFILE file, LONG offset, int origin) {
  kernel::OpenHandle handle;
  if (!Find(file, &handle)) return HFILE_ERROR;
  int whence;
  switch (origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default:
      kernel::SetLastDosError(ERROR_INVALID_FUNCTION);
      return HFILE_ERROR;
  }
  off_t before = lseek(handle.fd, 0, SEEK_CUR);
  off_t after = lseek(handle.fd, static_cast<off_t>(offset), whence);
  if (after < 0) {
    kernel::SetLastDosError(errno == EINVAL ? ERROR_INVALID_PARAMETER : dos::ErrorFromErrno(errno));
    return HFILE_ERROR;
  }
  if (after > INT32_MAX) {
    // A position a LONG cannot carry: the file position stays where it was.
    if (before >= 0) lseek(handle.fd, before, SEEK_SET);
    kernel::SetLastDosError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  return static_cast<LONG>(after);
}

HFILE _lclose(HFILE file) {
  kernel::OpenHandle handle;
  if (!kernel::RemoveFile(file, &handle)) {
    kernel::SetLastDosError(ERROR_INVALID_HANDLE);
    return HFILE_ERROR;
  }
  if (handle.timeSet && handle.writtenAfterTime) {
    // Writes after _dos_setftime moved the host time on; the time that was set
    // is the one the file keeps, as on MS-DOS.
    struct timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = dos::HostTime(handle.date, handle.time);
    times[1].tv_nsec = 0;
    futimens(handle.fd, times);
  }
  int closed = close(handle.fd);
  int closeError = errno;
  kernel::ForgetUnnamedFile(file);
  errno = closeError;
  if (closed != 0 && errno != EINTR) {
    kernel::SetLastDosError(dos::ErrorFromErrno(errno));
    return HFILE_ERROR;
  }
  return 0;
}

int64_t _filelengthi64(HFILE file) {
  kernel::OpenHandle handle;
  if (!Find(file, &handle)) return -1;
  struct stat info;
  if (fstat(handle.fd, &info) != 0) {
    kernel::SetLastDosError(dos::ErrorFromErrno(errno));
    return -1;
  }
  return static_cast<int64_t>(info.st_size);
}
