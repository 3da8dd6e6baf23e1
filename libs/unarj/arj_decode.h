// Decoding a member's data: method 0 (stored), methods 1-3 (the lh7-style
// static-Huffman stream, through liblhasa's decoder) and method 4 (ARJ's own
// simple LZ77 coding).
#pragma once

#include "unarj/arj_reader.h"
#include "common/byte_source.h"

#include <cstddef>
#include <cstdint>
#include <functional>

// Receives decoded bytes; returns 0 or an ArchiverResult (a write error).
using ArjSink = std::function<int(const void* data, size_t length)>;

// Decodes `member` from `source` into `sink`, checking its size and CRC-32.
// Returns 0, ARC_BAD_DATA (damaged data, wrong size or CRC),
// ARC_UNKNOWN_METHOD (a method above 4 or a garbled member),
// ARC_ARCHIVE_TRUNCATED, ARC_CANNOT_READ, ARC_NO_MEMORY, or the sink's error.
int ArjDecodeMember(ByteSource& source, const ArjMember& member, const ArjSink& sink);

// The method-4 decoder over packed bytes pulled from `input` (returns the
// number of bytes given, 0 at the end): writes exactly `originalSize` bytes
// to `sink` unless the data ends or is damaged first. Returns 0,
// ARC_BAD_DATA or the sink's error.
int ArjDecodeMethod4(const std::function<size_t(unsigned char*, size_t)>& input, uint32_t originalSize,
                     const ArjSink& sink);
