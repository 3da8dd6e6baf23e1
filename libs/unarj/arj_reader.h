// ARJ archive headers: the main header (found as ARJ itself finds it, past
// any self-extractor stub) and the file headers that follow it.
#pragma once

#include "common/byte_source.h"

#include <cstdint>
#include <string>

// ARJ file types.
enum ArjFileType : uint8_t {
  ARJ_BINARY = 0,
  ARJ_TEXT = 1,
  ARJ_MAIN = 2,
  ARJ_DIRECTORY = 3,
  ARJ_VOLUME_LABEL = 4,
  ARJ_CHAPTER_LABEL = 5,
};

// ARJ host systems that matter here.
constexpr uint8_t ARJ_HOST_MSDOS = 0;
constexpr uint8_t ARJ_HOST_UNIX = 2;

// The largest basic header ARJ writes.
constexpr uint16_t ARJ_MAX_BASIC_HEADER = 2600;

// One file header.
struct ArjMember {
  std::string name;            // stored name bytes (cp932, "/" or "\" separators)
  uint8_t hostOs = 0;
  uint8_t flags = 0;
  uint8_t method = 0;
  uint8_t fileType = 0;
  uint32_t storedTime = 0;     // the time field as stored
  uint32_t dosDateTime = 0;    // as DOS date/time (local), whatever the host
  uint32_t packedSize = 0;
  uint32_t originalSize = 0;
  uint32_t crc = 0;
  uint16_t accessMode = 0;     // DOS attributes, or Unix mode bits for a Unix host
  uint64_t dataOffset = 0;     // where the packed data starts

  bool directory() const { return fileType == ARJ_DIRECTORY; }
  bool garbled() const { return (flags & 0x01) != 0; }
  // True for the members extraction writes: files and folders.
  bool extractable() const { return fileType == ARJ_BINARY || fileType == ARJ_TEXT || fileType == ARJ_DIRECTORY; }
  // The DOS attributes (read-only, hidden, system, archive) from an MS-DOS,
  // OS/2 or Windows host; -1 for other hosts, whose mode is not DOS bits.
  int dosAttributes() const;
  // The Unix permission bits of a file from a Unix host; -1 otherwise.
  int unixMode() const;
  // The member path as listed: "/" separators, a folder ending in "/".
  std::string listedName() const;
};

class ArjReader {
 public:
  explicit ArjReader(ByteSource& source) : source_(source) {}

  // Finds the main header: the first "60 EA" whose size is at most 2600 and
  // whose header CRC-32 matches. Returns 0, ARC_NOT_ARCHIVE, ARC_CANNOT_READ.
  int Open();

  // Reads the next file header into `member`; `end` is set at the end block.
  // Returns 0, ARC_BAD_HEADER (bad ID, size or CRC), ARC_ARCHIVE_TRUNCATED
  // (the file ends inside a header or a member's data) or ARC_CANNOT_READ.
  int Next(ArjMember& member, bool& end);

  ByteSource& source() { return source_; }

 private:
  // Reads a block's basic header at `offset` into `header`; `next` is the
  // offset after its extended headers.
  int ReadBlock(uint64_t offset, std::string& header, uint64_t& next, bool& end);

  ByteSource& source_;
  uint64_t position_ = 0;
  bool opened_ = false;
  bool finished_ = false;
};
