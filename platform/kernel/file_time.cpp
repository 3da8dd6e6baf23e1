// The MS-DOS date and time of an open file handle.
#include "kernel/kernel_internal.h"

#include "dos/dos_internal.h"
#include "win16/dos.h"
#include "win16/kernel.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

unsigned _dos_getftime(HFILE file, unsigned* date, unsigned* time) {
  kernel::OpenHandle handle;
  if (!kernel::LookupFile(file, &handle)) return kernel::SetLastDosError(ERROR_INVALID_HANDLE);
  WORD dosDate = handle.date, dosTime = handle.time;
  if (!handle.timeSet) {
    struct stat info;
    if (fstat(handle.fd, &info) != 0) return kernel::SetLastDosError(dos::ErrorFromErrno(errno));
    dos::DosDateTime(info.st_mtime, &dosDate, &dosTime);
  }
  if (date) *date = dosDate;
  if (time) *time = dosTime;
  return 0;
}

unsigned _dos_setftime(HFILE file, unsigned date, unsigned time) {
  kernel::OpenHandle handle;
  if (!kernel::LookupFile(file, &handle)) return kernel::SetLastDosError(ERROR_INVALID_HANDLE);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = dos::HostTime(static_cast<WORD>(date), static_cast<WORD>(time));
  times[1].tv_nsec = 0;
  // Stored at once, so the file shows it even if the program never closes it,
  // and kept for the close, which applies it again after any later write.
  if (futimens(handle.fd, times) != 0) return kernel::SetLastDosError(dos::ErrorFromErrno(errno));
  kernel::KeepFileTime(file, static_cast<WORD>(date), static_cast<WORD>(time));
  return 0;
}
