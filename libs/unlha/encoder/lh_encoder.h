// The -lh5- / -lh6- / -lh7- compressor: LZSS matching and static-Huffman
// blocks, streamed from Write calls to a byte sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

// Streams data in, compressed bitstream out through `sink`. The output does
// not depend on how the input is cut into Write calls. A method other than
// 5, 6 or 7 makes every call fail.
class LhEncoder {
 public:
  using Sink = std::function<bool(const uint8_t* data, size_t size)>;  // false = stop (write error)

  // Sets up an encoder for method 5 (8 KiB window), 6 (32 KiB) or 7 (64 KiB).
  LhEncoder(int method, Sink sink);
  ~LhEncoder();
  LhEncoder(const LhEncoder&) = delete;
  LhEncoder& operator=(const LhEncoder&) = delete;

  // Compresses `size` bytes; returns false on a sink failure, after Finish, or
  // for a bad method.
  bool Write(const uint8_t* data, size_t size);
  // Flushes the last block and the padded last byte; returns false on a sink
  // failure (or a second call).
  bool Finish();
  // Returns the number of compressed bytes the sink has accepted so far.
  uint64_t bytesOut() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
