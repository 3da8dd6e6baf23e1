// A ZIP archive read through libzip, with member names taken as raw bytes
// and shown as cp932.
#pragma once

#include "common/extract_target.h"

#include <cstdint>
#include <string>
#include <vector>

struct zip;

// One member of the central directory.
struct ZipMember {
  uint64_t index = 0;             // libzip index
  std::string name;               // cp932 name as listed (see ZipDisplayName)
  bool nameReplaced = false;      // some character had no cp932 form
  uint64_t unpackedSize = 0;
  uint64_t packedSize = 0;        // without the 12-byte header of an encrypted member
  uint16_t method = 0;            // ZIP method number
  uint32_t crc = 0;
  uint32_t dosDateTime = 0;       // DOS date (high word) and time
  bool directory = false;
  bool encrypted = false;
  uint8_t madeByHost = 0;         // high byte of "version made by"
  uint32_t externalAttributes = 0;
};

// The cp932 name of a member from its raw bytes and libzip's strict reading:
// a name that reads the same both ways is UTF-8 (flag bit 11) or plain ASCII
// and is converted to cp932, a character without a cp932 form becoming "_";
// any other name is cp932 already. Control characters become "_" so that a
// name can never break a listing line. Returns the name; `replaced` tells
// whether anything was substituted.
std::string ZipDisplayName(const std::string& raw, const std::string& strict, bool& replaced);

// The member's DOS attributes (read-only, hidden, system, archive) when an
// MS-DOS, OS/2, NTFS or VFAT host stored them in the external attributes'
// low byte; -1 for other hosts.
int ZipMemberDosAttributes(const ZipMember& member);

// The Unix permission bits of a regular file member made on a Unix host (the
// external attributes' high word); -1 for other hosts and other kinds.
int ZipMemberUnixMode(const ZipMember& member);

class ZipArchive {
 public:
  ZipArchive() = default;
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens the archive at a host path and reads its central directory; with
  // `strict` libzip also checks the archive's consistency. Returns 0,
  // ARC_FILE_NOT_FOUND, ARC_CANNOT_READ, ARC_NOT_ARCHIVE, ARC_ARCHIVE_TRUNCATED
  // (a ZIP whose end was cut off), ARC_BROKEN_ARCHIVE or ARC_NO_MEMORY.
  int Open(const std::string& hostPath, bool strict = false);
  // The members alone, for the listing: straight from the central directory
  // when the archive is plain (see central_directory.h), else as Open.
  // Members cannot be extracted after this.
  int ReadMembers(const std::string& hostPath);
  // The same test as Open without reading the members: the result Open
  // would give, the archive closed again.
  int Check(const std::string& hostPath, bool strict);

  const std::vector<ZipMember>& members() const { return members_; }

  // Decompresses a member into `file`, checking its size and CRC. Returns 0,
  // ARC_BAD_DATA, ARC_UNKNOWN_METHOD (method or encryption not supported),
  // ARC_BROKEN_ARCHIVE, or a write error of the file.
  int ExtractTo(const ZipMember& member, PendingFile& file);

 private:
  // Opens the archive itself (after data before it too); no members read.
  int OpenHandle(const std::string& hostPath, bool strict);

  struct zip* zip_ = nullptr;
  std::vector<ZipMember> members_;
};
