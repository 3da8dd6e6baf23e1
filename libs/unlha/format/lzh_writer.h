// Writing LZH member headers (levels 0, 1 and 2) and rewriting a stored
// header under a new path.
#pragma once

#include "unlha/format/lzh_header.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lzh {

// One extended header kept as it was (type and data).
struct ExtendedHeader {
  uint8_t type = 0;
  std::string data;
};

// The fields of a header to write.
struct HeaderFields {
  int level = 2;
  std::string method = "-lh0-";
  uint64_t packedSize = 0;      // data bytes only
  uint64_t originalSize = 0;
  uint16_t crc = 0;
  uint32_t dosDateTime = 0;     // levels 0 and 1
  uint32_t unixTime = 0;        // level 2
  uint8_t attribute = 0x20;
  uint8_t osId = 'M';
  std::string path;             // cp932, "/" separators, a trailing "/" for a directory
  std::vector<ExtendedHeader> extra;  // further extended headers (levels 1, 2)
  std::string level0Area;       // level 0: the extension area after the CRC
};

// Builds the header bytes; false (and `why`) when a field does not fit the
// level (path too long, size beyond 4 GiB).
bool BuildHeader(const HeaderFields& fields, std::string& out, std::string* why = nullptr);

// The offset, inside a header built by BuildHeader, of the packed size, the
// CRC-16 field, and (levels 1, 2) the 0x00 header CRC; used to patch a header
// once the data is written. Patch with PatchHeader.
void PatchHeader(std::string& header, int level, uint64_t packedSize, uint16_t crc, const std::string& method);

// The fields of a stored header, ready to be written again (its unknown
// extended headers kept in `extra`). False for level 3.
bool FieldsOf(const Header& header, HeaderFields& out);

// Splits a "/"-separated path into its directory part (up to and including the
// last "/") and its name. A trailing "/" leaves the name empty.
void SplitPath(const std::string& path, std::string& directory, std::string& name);

}  // namespace lzh
