// An LZH archive as a list of member headers: the first header is found at
// the start or behind a self-extractor stub, then the headers are walked to
// the end marker.
#pragma once

#include "unlha/format/lzh_header.h"

#include <cstdint>
#include <vector>

namespace lzh {

// How far the headers of an archive could be read.
enum class ArchiveStatus {
  Ok,          // every header up to the end marker (or the end of the file)
  NotArchive,  // no first header found
  Truncated,   // the file ends inside a header or inside a member's data
  BadHeader,   // a header is malformed (sizes, checksum, header CRC)
  ReadError,   // the file could not be read
};

// The members of an archive.
struct Archive {
  uint64_t firstHeader = 0;        // offset of the first header (0, or the stub size)
  uint64_t endOffset = 0;          // where the walk stopped (end marker or damage)
  bool hasEndMarker = false;       // a 0x00 byte ended the archive
  std::vector<Header> members;     // the readable members, in order; a member whose
                                   // data runs past the end of the file is kept last
  ArchiveStatus status = ArchiveStatus::NotArchive;
  bool lastMemberTruncated = false;  // the last member's data runs past the end
};

// The size of the window that the self-extractor scan looks through.
constexpr uint64_t kSfxScanWindow = 256 * 1024;

// Where the first header is.
enum class FirstHeader {
  Found,      // at `offset`
  None,       // nowhere: not an archive
  Truncated,  // the file starts with a header that the end of the file cuts
  Damaged,    // the file starts with a header that fails its checks
};

// Finds the first header: at offset 0 (a file that starts like a header is a
// plain archive, never scanned further), after our own self-extracting stub
// (an ELF file marked "LHA's SFX", whose image size its ELF headers give), or
// by scanning the first 256 KiB for a header that validates and whose data
// lies inside the file.
FirstHeader FindFirstHeader(ByteSource& source, uint64_t& offset);

// The end of the ELF image at the start of `source` (the size of our own
// self-extractor stub), or 0 when the source does not start with one.
uint64_t ElfImageSize(ByteSource& source);

// Reads the archive's headers. With `firstOnly` only the first member is
// read (a quick check). Header CRC mismatches count as BadHeader.
ArchiveStatus ReadArchive(ByteSource& source, Archive& out, bool firstOnly = false);

}  // namespace lzh
