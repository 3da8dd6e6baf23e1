// Internal interface of the DOS view of the host, for the rest of the layer
// (KERNEL's file handles, modules and program start). Not part of the API.
#pragma once

#include "win16/types.h"

#include <string>
#include <sys/stat.h>

namespace dos {

// A DOS path resolved to the host.
struct HostTarget {
  std::string host;      // host path, bytes as on disk
  int drive = -1;        // 0 = A
  bool exists = false;   // the last component exists (lstat succeeded)
  struct stat info {};   // lstat of the last component when it exists
};

// How much of the path must exist.
enum class Need {
  Existing,      // every component must exist: else ERROR_FILE_NOT_FOUND / ERROR_PATH_NOT_FOUND
  ParentOnly,    // the folder must exist; the last component may be missing (create)
};

// Resolves a cp932 DOS path (absolute, drive-relative or relative), checking the
// length limits (303 bytes for a path, 261 for a component), the drive mapping
// and readiness (honouring the error mode), the spelling of each component and
// aliases. A missing last component is appended in the UTF-8 form of what was
// typed; a name that has no exact UTF-8 form is refused with ERROR_PATH_NOT_FOUND
// rather than written under another spelling. Returns 0 or the DOS error.
unsigned Resolve(const char* dosPath, Need need, HostTarget& out);

// The DOS error for a host errno.
unsigned ErrorFromErrno(int err);

// The attribute byte of a host entry (from its lstat and stored bits).
unsigned AttributesOf(const std::string& hostPath, const struct stat& info);

// Sets the archive bit of a file that was created or changed, as MS-DOS does
// (nothing where the file system keeps no extended attributes).
void MarkChanged(int fd);

// The drive kind answer of GetDriveType for drive `drive` (0 = A).
BOOL DriveIsFixed(int drive);

// The MS-DOS date and time of a host time, in local time, clamped to 1980-2107.
void DosDateTime(time_t when, WORD* date, WORD* time);
// The host time of an MS-DOS date and time, in local time.
time_t HostTime(WORD date, WORD time);

}  // namespace dos
