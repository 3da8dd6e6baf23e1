/*
 * Resolves a DOS path, opens the host file and reads the archive's headers, then turns statuses
 * into result codes and codes into text. A truncated archive or a bad header does not make opening
 * fail, so callers pass archive.status to ResultOfStatus to learn of the damage.
 */
#include "unlha/core/archive_file.h"

#include "common/archiver_common.h"
#include "unlha/core/dos_paths.h"

#include <cerrno>

namespace unlha {

int OpenArchiveFile(const std::string& dos, OpenedArchive& out) {
  if (!HostOf(dos, out.host)) return ARC_FILE_NOT_FOUND;
  // errno has to be read straight after Open, before another call can change it. ENOENT separates
  // a missing file from one that exists but cannot be opened.
  if (!out.source.Open(out.host)) return errno == ENOENT ? ARC_FILE_NOT_FOUND : ARC_CANNOT_READ;
  lzh::ArchiveStatus s = lzh::ReadArchive(out.source, out.archive);
  if (s == lzh::ArchiveStatus::NotArchive) return ARC_NOT_ARCHIVE;
  if (s == lzh::ArchiveStatus::ReadError) return ARC_CANNOT_READ;
  return 0;
}

int ResultOfStatus(lzh::ArchiveStatus status) {
  switch (status) {
    case lzh::ArchiveStatus::Ok: return 0;
    case lzh::ArchiveStatus::NotArchive: return ARC_NOT_ARCHIVE;
    case lzh::ArchiveStatus::Truncated: return ARC_ARCHIVE_TRUNCATED;
    case lzh::ArchiveStatus::BadHeader: return ARC_BAD_HEADER;
    case lzh::ArchiveStatus::ReadError: return ARC_CANNOT_READ;
  }
  // Reached only by a status without a case above, so the function has a result for it too.
  return ARC_BROKEN_ARCHIVE;
}

const char* ResultText(int code) {
  switch (code) {
    case 0: return "ok";
    case ARC_DISK_FULL: return "disk full";
    case ARC_READONLY_TARGET: return "read-only file in the way";
    case ARC_BAD_DATA: return "CRC error";
    case ARC_BAD_HEADER: return "damaged header";
    case ARC_NEWER_EXISTS: return "a newer or equal file exists";
    case ARC_CANNOT_MAKE_DIR: return "cannot make the folder";
    case ARC_CANNOT_READ: return "cannot read";
    case ARC_CANNOT_WRITE: return "cannot write";
    case ARC_UNKNOWN_METHOD: return "unknown method";
    case ARC_NOT_ARCHIVE: return "not an LZH archive";
    case ARC_ARCHIVE_TRUNCATED: return "archive ends early";
    case ARC_BROKEN_ARCHIVE: return "damaged archive";
    case ARC_NO_MEMORY: return "out of memory";
    case ARC_BAD_COMMAND: return "bad command";
    case ARC_UNSAFE_PATH: return "unsafe path, skipped";
    case ARC_NO_FILES: return "no matching member";
    case ARC_FILE_NOT_FOUND: return "not found";
    case ARC_CANCELLED: return "cancelled";
    case ARC_BUSY: return "busy";
  }
  return "error";
}

}  // namespace unlha
