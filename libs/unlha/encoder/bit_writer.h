// Most-significant-bit-first bit packing into a growing byte buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lh {

// Collects bit fields, first bit in bit 7 of the first byte.
class BitWriter {
 public:
  // Appends the low `count` bits of `value` (count 0 to 32), highest first.
  void Put(int count, uint32_t value) {
    if (count == 0) return;
    acc_ = (acc_ << count) | (value & ((uint64_t{1} << count) - 1));
    fill_ += count;
    if (fill_ >= 32) {
      fill_ -= 32;
      uint32_t word = static_cast<uint32_t>(acc_ >> fill_);
      uint8_t bytes[4] = {static_cast<uint8_t>(word >> 24), static_cast<uint8_t>(word >> 16),
                          static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word)};
      bytes_.insert(bytes_.end(), bytes, bytes + 4);
    }
  }

  // Writes out every whole byte still held, leaving fewer than 8 bits pending.
  void FlushWholeBytes() {
    while (fill_ >= 8) {
      fill_ -= 8;
      bytes_.push_back(static_cast<uint8_t>(acc_ >> fill_));
    }
  }

  // Pads the last partial byte with zero bits and writes it out.
  void PadToByte() {
    FlushWholeBytes();
    if (fill_ > 0) {
      bytes_.push_back(static_cast<uint8_t>(acc_ << (8 - fill_)));
      fill_ = 0;
    }
  }

  // Returns the finished bytes collected so far.
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  uint64_t acc_ = 0;
  int fill_ = 0;  // pending bits in the low end of acc_, always < 32 between calls
  std::vector<uint8_t> bytes_;
};

}  // namespace lh
