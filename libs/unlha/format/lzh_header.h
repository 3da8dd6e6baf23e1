// The LZH member header: levels 0, 1, 2 and 3, with their extended headers,
// parsed from a byte source. No host or layer calls: the self-extractor stub
// uses the same reader.
#pragma once

#include "unlha/format/lzh_source.h"

#include <cstdint>
#include <string>

namespace lzh {

// One member header as stored.
struct Header {
  uint64_t offset = 0;        // file offset of the header's first byte
  uint32_t headerSize = 0;    // bytes of the whole header, extended headers included
  uint64_t dataOffset = 0;    // offset + headerSize
  uint64_t packedSize = 0;    // data bytes after the header
  uint64_t originalSize = 0;
  std::string method;         // five characters, "-lh5-"
  int level = 0;
  uint8_t osId = 0;           // 0 for level 0 without an extension area
  uint16_t crc = 0;           // CRC-16 of the original data
  uint8_t attribute = 0x20;   // MS-DOS attribute
  bool hasDosTime = false;    // dosDateTime is the stored time (levels 0, 1)
  uint32_t dosDateTime = 0;   // date << 16 | time, local time
  bool hasUnixTime = false;   // unixTime is the stored time (level 2, 3, 0x54, "U" area)
  uint32_t unixTime = 0;
  bool hasUnixMode = false;
  uint16_t unixMode = 0;
  std::string directory;      // raw directory bytes (level 0: the path before its last separator is not split)
  std::string name;           // raw name bytes (level 0: the whole path)
  bool headerCrcPresent = false;  // an extended header 0x00 was found
  bool headerCrcOk = true;        // its CRC matched (true when absent)
  std::string raw;            // the header bytes exactly as stored

  // The stored path with separators as stored: level 0 the path field, else
  // the directory (0xFF separators) followed by the name.
  // Amiga LHA 1.22 leaves out the directory's final separator.
  std::string StoredPath() const {
    if (level == 0 || directory.empty()) return directory + name;
    char last = directory.back();
    bool separated = last == '\xFF' || last == '/';
    return separated ? directory + name : directory + '\xFF' + name;
  }
  bool IsDirectoryEntry() const { return method == "-lhd-"; }
};

// Result of reading one header.
enum class HeaderStatus {
  Ok,         // a header was read
  End,        // the end-of-archive byte, or the end of the file where a header would start
  Truncated,  // the file ends inside the header
  Bad,        // not a valid header (sizes, level, checksum)
};

// Reads the header at `offset` of `source`. Sizes are checked against the
// source's size and fixed limits, so no input makes it allocate more than
// 1 MiB or read out of bounds. A level-0/1 checksum mismatch is Bad; a 0x00
// header-CRC mismatch is Ok with headerCrcOk false (the caller decides).
HeaderStatus ReadHeader(ByteSource& source, uint64_t offset, Header& out);

// True when the five bytes at `p` look like an LZH method ("-lh?-", "-lz?-",
// "-pm?-") as the self-extractor scan accepts them.
bool LooksLikeMethod(const uint8_t* p);

// The 8-bit sum of `length` bytes (the level-0/1 header checksum).
uint8_t HeaderChecksum(const uint8_t* data, size_t length);

// Little-endian helpers.
inline uint16_t GetLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t GetLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
inline uint64_t GetLE64(const uint8_t* p) {
  return static_cast<uint64_t>(GetLE32(p)) | static_cast<uint64_t>(GetLE32(p + 4)) << 32;
}
inline void PutLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace lzh
