// Decoding of one member's data through liblhasa's method decoders, with the
// CRC-16 check.
#pragma once

#include "unlha/format/lzh_header.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace lzh {

// Receives decoded bytes; returns false to stop (a write failed).
using DataSink = std::function<bool(const uint8_t* data, size_t size)>;

// Result of decoding a member.
enum class DecodeStatus {
  Ok,             // all bytes delivered and the CRC matched
  BadCrc,         // the data decoded but its CRC-16 differs from the header's
  BadData,        // the decoder stopped early: damaged compressed data
  UnknownMethod,  // no decoder for this method
  Truncated,      // the member's data runs past the end of the file
  ReadError,      // the archive could not be read
  SinkFailed,     // the sink returned false
};

// The method name the decoder table knows this member by: LHARK's level-1
// "-lh7-" (OS byte ' ') is a different coding, "-lk7-".
std::string EffectiveMethod(const Header& header);

// True when the member's method can be decoded (directories count as decodable).
bool CanDecode(const Header& header);

// Decodes the member's data from `source` into `sink`, checking its CRC-16.
DecodeStatus DecodeMember(ByteSource& source, const Header& header, const DataSink& sink);

}  // namespace lzh
