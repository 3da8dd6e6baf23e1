/*
 * Unpacks one member and compares the result with its header. ArjDecodeMember checks the packed
 * range, then pulls it through one PackedInput: stored bytes are copied, method 4 goes through
 * BitInput and the LZ77 loop, and methods 1-3 go through liblhasa. All paths feed one wrapped sink
 * that keeps a running CRC and byte count. These are compared after the last block, so the
 * caller's sink has data before a mismatch is known.
 */
#include "unarj/arj_decode.h"

#include "common/archiver_common.h"
#include "common/crc.h"

#include <lha_decoder.h>

#include <algorithm>
#include <vector>

namespace {

constexpr size_t kChunk = 64 * 1024;

// The packed bytes of one member, read in chunks.
struct PackedInput {
  ByteSource& source;
  uint64_t offset;
  uint64_t remaining;
  bool failed = false;

  size_t Pull(unsigned char* buffer, size_t length) {
    size_t want = static_cast<size_t>(std::min<uint64_t>(length, remaining));
    if (want == 0) return 0;
    long long got = source.Read(offset, buffer, want);
    // Bytes are still owed at this point, so even a plain end of file counts as a failure; the
    // flag tells it apart from the ordinary end, which also returns 0.
    if (got <= 0) {
      failed = true;
      return 0;
    }
    offset += static_cast<uint64_t>(got);
    remaining -= static_cast<uint64_t>(got);
    return static_cast<size_t>(got);
  }
};

size_t PullForLhasa(void* buffer, size_t length, void* user) {
  return static_cast<PackedInput*>(user)->Pull(static_cast<unsigned char*>(buffer), length);
}

// MSB-first bits over pulled bytes; reading past the end gives zero bits and
// counts them, so damaged data cannot run on for ever.
class BitInput {
 public:
  explicit BitInput(const std::function<size_t(unsigned char*, size_t)>& input) : input_(input), buffer_(kChunk) {}

  unsigned Bits(unsigned count) {
    unsigned value = 0;
    for (unsigned i = 0; i < count; ++i) value = value << 1 | Bit();
    return value;
  }

  unsigned Bit() {
    if (bitsLeft_ == 0) {
      current_ = NextByte();
      bitsLeft_ = 8;
    }
    --bitsLeft_;
    return (current_ >> bitsLeft_) & 1u;
  }

  // True once more than a few bytes past the end were needed.
  bool overrun() const { return padding_ > 4; }

 private:
  unsigned char NextByte() {
    if (pos_ == size_) {
      size_ = input_(buffer_.data(), buffer_.size());
      pos_ = 0;
      // pos_ and size_ stay equal at the end, so each further byte asks the input again and adds
      // one to padding_.
      if (size_ == 0) {
        ++padding_;
        return 0;
      }
    }
    return buffer_[pos_++];
  }

  const std::function<size_t(unsigned char*, size_t)>& input_;
  std::vector<unsigned char> buffer_;
  size_t pos_ = 0, size_ = 0;
  unsigned current_ = 0, bitsLeft_ = 0;
  unsigned padding_ = 0;
};

}  // namespace

int ArjDecodeMethod4(const std::function<size_t(unsigned char*, size_t)>& input, uint32_t originalSize,
                     const ArjSink& sink) {
  constexpr size_t kWindow = 32 * 1024;  // distances reach at most 15,872 back
  std::vector<unsigned char> window(kWindow, 0);
  std::vector<unsigned char> out;
  out.reserve(kChunk);
  BitInput bits(input);
  size_t pos = 0;
  uint64_t produced = 0;
  auto emit = [&](unsigned char byte) -> int {
    window[pos] = byte;
    pos = (pos + 1) & (kWindow - 1);
    out.push_back(byte);
    ++produced;
    if (out.size() == kChunk) {
      int result = sink(out.data(), out.size());
      out.clear();
      return result;
    }
    return ARC_OK;
  };
  while (produced < originalSize) {
    // Up to seven one bits, closed by a zero bit when there are fewer, give the width of the value
    // that follows. A single 0 gives c = 0, a literal; the bits 1 0 1 give width 1 and c = 1 + 1 =
    // 2, a match of 4 bytes.
    unsigned width = 0;
    while (width < 7 && bits.Bit()) ++width;
    unsigned c = ((1u << width) - 1) + bits.Bits(width);
    if (bits.overrun()) return ARC_BAD_DATA;
    if (c == 0) {
      int result = emit(static_cast<unsigned char>(bits.Bits(8)));
      if (result != ARC_OK) return result;
      continue;
    }
    unsigned length = c + 2;
    // The same scheme with at least nine value bits: extra 0 covers distances 0 to 511, extra 1
    // covers 512 to 1535.
    unsigned extra = 0;
    while (extra < 4 && bits.Bit()) ++extra;
    unsigned distance = ((1u << (9 + extra)) - (1u << 9)) + bits.Bits(9 + extra);
    if (bits.overrun()) return ARC_BAD_DATA;
    // Distance 0 means the byte just written; adding kWindow first keeps the unsigned difference
    // from wrapping.
    size_t from = (pos + kWindow - distance - 1) & (kWindow - 1);
    // Copying byte by byte lets a match overlap its own output: distance 0 with length 5 repeats
    // the last byte five times. The second condition cuts a match that would pass originalSize.
    for (unsigned i = 0; i < length && produced < originalSize; ++i) {
      int result = emit(window[from]);
      if (result != ARC_OK) return result;
      from = (from + 1) & (kWindow - 1);
    }
  }
  if (!out.empty()) return sink(out.data(), out.size());
  return ARC_OK;
}

int ArjDecodeMember(ByteSource& source, const ArjMember& member, const ArjSink& sink) {
  if (member.garbled()) return ARC_UNKNOWN_METHOD;
  if (member.method > 4) return ARC_UNKNOWN_METHOD;
  if (member.dataOffset + member.packedSize > source.Size()) return ARC_ARCHIVE_TRUNCATED;
  PackedInput input{source, member.dataOffset, member.packedSize};
  uint32_t crc = 0;
  uint64_t produced = 0;
  ArjSink counted = [&](const void* data, size_t length) {
    crc = Crc32(data, length, crc);
    produced += length;
    return sink(data, length);
  };
  int result = ARC_OK;
  if (member.method == 0) {
    std::vector<unsigned char> buffer(kChunk);
    while (result == ARC_OK) {
      size_t n = input.Pull(buffer.data(), buffer.size());
      if (n == 0) break;
      result = counted(buffer.data(), n);
    }
  } else if (member.method == 4) {
    std::function<size_t(unsigned char*, size_t)> pull = [&](unsigned char* b, size_t n) { return input.Pull(b, n); };
    result = ArjDecodeMethod4(pull, member.originalSize, counted);
  } else {
    // Methods 1-3 share one bitstream: lh7's tables with a smaller window.
    LHADecoderType* type = lha_decoder_for_name(const_cast<char*>("-lh7-"));
    if (!type) return ARC_UNKNOWN_METHOD;
    // The decoder pulls from input through the user pointer, so input must live until
    // lha_decoder_free, which is reached even when the sink fails.
    LHADecoder* decoder = lha_decoder_new(type, PullForLhasa, &input, member.originalSize);
    if (!decoder) return ARC_NO_MEMORY;
    std::vector<unsigned char> buffer(kChunk);
    while (result == ARC_OK && produced < member.originalSize) {
      size_t n = lha_decoder_read(decoder, buffer.data(), buffer.size());
      if (n == 0) break;
      result = counted(buffer.data(), n);
    }
    lha_decoder_free(decoder);
  }
  if (result != ARC_OK) return result;
  // For a stored member a failed read just ends the loop, so it is tested before size and CRC,
  // which would otherwise report the short output as bad data.
  if (input.failed) return ARC_CANNOT_READ;
  if (produced != member.originalSize || crc != member.crc) return ARC_BAD_DATA;
  return ARC_OK;
}
