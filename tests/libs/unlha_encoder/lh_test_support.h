// Helpers of the compressor tests: compressing, decoding with liblhasa,
// a strict decoder that rejects what a lenient one lets pass, and inputs.
#pragma once

#include "unlha/encoder/lh_encoder.h"

extern "C" {
#include <liblhasa-1.0/lha_decoder.h>
}

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace lhtest {

using Bytes = std::vector<uint8_t>;

// Compresses `data` with Write calls of the given sizes in turn (repeating
// the list), or one call when `chunks` is empty.
inline Bytes Compress(int method, const Bytes& data, const std::vector<size_t>& chunks = {}) {
  Bytes out;
  LhEncoder encoder(method, [&out](const uint8_t* p, size_t n) {
    out.insert(out.end(), p, p + n);
    return true;
  });
  size_t at = 0, k = 0;
  while (at < data.size()) {
    // The list is walked cyclically: {1, 7} writes 1, 7, 1, 7 and so on. It needs at least one
    // nonzero size, or the loop would make no progress.
    size_t n = chunks.empty() ? data.size() : chunks[k++ % chunks.size()];
    if (n > data.size() - at) n = data.size() - at;
    // An empty result stands for failure, but it is also the proper result for empty data, so
    // callers have to tell the two apart by the input.
    if (!encoder.Write(data.data() + at, n)) return {};
    at += n;
  }
  if (!encoder.Finish()) return {};
  // The encoder's own count must agree with what the sink received.
  if (encoder.bytesOut() != out.size()) return {};
  return out;
}

// Decodes with liblhasa's decoder for the method.
inline Bytes LhasaDecode(int method, const Bytes& packed, size_t originalSize) {
  struct Source {
    const Bytes* data;
    size_t at;
  } source{&packed, 0};
  // A lambda without captures converts to the C callback type, so the reading position travels
  // through `user`. At the end of the data n is 0, which signals the end of input.
  auto read = [](void* buf, size_t len, void* user) -> size_t {
    Source* s = static_cast<Source*>(user);
    size_t n = std::min(len, s->data->size() - s->at);
    std::memcpy(buf, s->data->data() + s->at, n);
    s->at += n;
    return n;
  };
  std::string name = "-lh" + std::to_string(method) + "-";
  LHADecoderType* type = lha_decoder_for_name(name.data());
  if (!type) return {};
  LHADecoder* decoder = lha_decoder_new(type, read, &source, originalSize);
  Bytes out(originalSize);
  size_t got = 0;
  // One read may deliver less than asked for, so reading goes on until everything is there or
  // nothing more comes.
  while (got < originalSize) {
    size_t n = lha_decoder_read(decoder, out.data() + got, originalSize - got);
    if (n == 0) break;
    got += n;
  }
  lha_decoder_free(decoder);
  // A stream that ends early shows up as a shorter result.
  out.resize(got);
  return out;
}

// A decoder that follows the block format to the letter and fails on any
// liberty: incomplete or over-full codes, codes over 16 bits, a single-symbol
// table sent in the general form, untrimmed tables, distances beyond the
// window or before the start, reading past the end, or bytes left over.
class StrictDecoder {
 public:
  StrictDecoder(int method, const Bytes& packed) : packed_(packed) {
    // np_ is the number of distance symbols, one more than the log2 of the window. For lh5 the
    // highest symbol, 13, reaches 2^12 + 4095 = 8191, which is distance 8192, the whole window.
    // pbit_ is the field width that can hold np_.
    np_ = method == 5 ? 14 : method == 6 ? 16 : 17;
    pbit_ = method == 5 ? 4 : 5;
    window_ = size_t{1} << (method == 5 ? 13 : method == 6 ? 15 : 16);
  }

  // Decodes `originalSize` bytes; returns false with a reason in error().
  bool Decode(size_t originalSize, Bytes& out) {
    out.clear();
    while (out.size() < originalSize) {
      // The block opens with its number of symbols, where a literal and a match count as one each.
      uint32_t count = Bits(16);
      if (count == 0) return Fail("empty block");
      // The order is fixed by the format: T has to come first because ReadC uses it to decode the
      // code lengths of C.
      if (!ReadPt(19, 5, true, t_) || !ReadC() || !ReadPt(np_, pbit_, false, p_)) return false;
      blocks_++;
      for (uint32_t i = 0; i < count; ++i) {
        if (out.size() >= originalSize) return Fail("block runs past the original size");
        int c = DecodeSymbol(c_);
        if (c < 0) return false;
        if (c < 256) {
          out.push_back(static_cast<uint8_t>(c));
          continue;
        }
        // Symbols from 256 up are match lengths: 256 means 3 bytes and 509, the last one, means
        // 256.
        size_t length = static_cast<size_t>(c) - 253;
        int j = DecodeSymbol(p_);
        if (j < 0) return false;
        // d is the distance minus one. Symbols 0 and 1 are the value itself; a higher j gives the
        // position of the top bit, and the j - 1 bits below it follow. So j = 5 reads 4 bits and
        // covers 16 to 31.
        size_t d = j < 2 ? static_cast<size_t>(j) : (size_t{1} << (j - 1)) + Bits(j - 1);
        if (d + 1 > window_) return Fail("distance beyond the window");
        if (d + 1 > out.size()) return Fail("distance before the start");
        if (out.size() + length > originalSize) return Fail("match runs past the original size");
        // Copying byte by byte lets a match overlap its own output: with d = 0 the last byte is
        // repeated `length` times. out.size() grows with each step, which moves the source along.
        for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - d - 1]);
      }
      // Bits past the end read as zeros and still decode to something, so the flag has to be
      // checked after each block.
      if (overrun_) return Fail("read past the end");
    }
    if (overrun_) return Fail("read past the end");
    // Rounds up to whole bytes: after 17 bits 3 bytes are used, and the low 7 bits of the last one
    // must be zero.
    size_t usedBytes = (bitPos_ + 7) / 8;
    if (usedBytes != packed_.size()) return Fail("bytes left over after the stream");
    if (bitPos_ % 8 && (packed_.back() & ((1u << (8 - bitPos_ % 8)) - 1)))
      return Fail("padding bits are not zero");
    return true;
  }

  const std::string& error() const { return error_; }
  int blocks() const { return blocks_; }

 private:
  // A table comes in one of two forms. With `single` at 0 or above, every decode yields that
  // symbol and reads no bits; otherwise `count` and `order`, filled by CheckTable, drive the
  // canonical decoding.
  struct Table {
    std::vector<uint8_t> length;
    int single = -1;
    int count[17] = {};
    std::vector<int> order;  // symbols by code: length, then symbol
  };

  // Reads n bits, the highest bit of each byte first. Past the end it returns zeros and sets
  // overrun_ instead of stopping, so callers must look at the flag.
  uint32_t Bits(int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) {
      size_t byte = bitPos_ / 8;
      uint32_t bit = 0;
      if (byte < packed_.size())
        bit = (packed_[byte] >> (7 - bitPos_ % 8)) & 1;
      else
        overrun_ = true;
      ++bitPos_;
      v = v << 1 | bit;
    }
    return v;
  }

  // Keeps the first reason, which is closest to the cause, and returns false so that callers can
  // return its result directly.
  bool Fail(const std::string& why) {
    if (error_.empty()) error_ = why;
    return false;
  }

  bool CheckTable(Table& t, const char* what) {
    int used = 0;
    uint64_t kraft = 0;
    for (uint8_t len : t.length) {
      // Has to precede the sum below, where a length over 16 would make the shift count negative.
      if (len > 16) return Fail(std::string(what) + ": code longer than 16 bits");
      if (len) {
        ++used;
        kraft += uint64_t{1} << (16 - len);
      }
    }
    if (used == 1) return Fail(std::string(what) + ": one symbol sent in the general form");
    if (kraft != (uint64_t{1} << 16)) return Fail(std::string(what) + ": incomplete or over-full code");
    if (!t.length.empty() && t.length.back() == 0) return Fail(std::string(what) + ": untrimmed table");
    for (uint8_t len : t.length) ++t.count[len];
    t.count[0] = 0;
    for (int len = 1; len <= 16; ++len)
      for (size_t s = 0; s < t.length.size(); ++s)
        if (t.length[s] == len) t.order.push_back(static_cast<int>(s));
    return true;
  }

  bool ReadPt(int size, int nbit, bool isT, Table& t) {
    t = Table();
    uint32_t n = Bits(nbit);
    // A count of zero announces the single-symbol form, with the symbol itself in the next field.
    if (n == 0) {
      t.single = static_cast<int>(Bits(nbit));
      if (t.single >= size) return Fail("single symbol out of range");
      return true;
    }
    if (static_cast<int>(n) > size) return Fail("pt table too long");
    for (uint32_t i = 0; i < n; ++i) {
      // Lengths up to 6 fit the three bits. From 7 on each further 1 bit adds one and a 0 ends the
      // length, so 111 110 means 9.
      uint32_t k = Bits(3);
      if (k == 7)
        while (Bits(1) == 1 && !overrun_) ++k;
      t.length.push_back(static_cast<uint8_t>(k));
      // After the third length T carries two bits giving how many of the next lengths are zero.
      // With z = 2 symbols 3 and 4 get length 0 and reading resumes at symbol 5. The two bits are
      // there even when the table ends at the third length.
      if (isT && i == 2) {
        uint32_t z = Bits(2);
        for (uint32_t q = 0; q < z && t.length.size() < n; ++q) t.length.push_back(0);
        i += z;
      }
    }
    if (t.length.size() != n) return Fail("pt skip runs past the count");
    return CheckTable(t, isT ? "T" : "P");
  }

  bool ReadC() {
    c_ = Table();
    uint32_t n = Bits(9);
    if (n == 0) {
      c_.single = static_cast<int>(Bits(9));
      if (c_.single >= 510) return Fail("C single symbol out of range");
      if (t_.single != 0) return Fail("single-symbol C table without the single-symbol T table");
      return true;
    }
    if (n > 510) return Fail("C table too long");
    while (c_.length.size() < n) {
      int t = DecodeSymbol(t_);
      if (t < 0) return false;
      size_t run = 0;
      // T symbols 0 to 2 are runs of zero lengths: one, 3 to 18, or 20 to 531. A run of 19
      // therefore takes two symbols. Higher symbols stand for a length of t - 2, so 18 means 16
      // bits.
      if (t == 0) run = 1;
      else if (t == 1) run = Bits(4) + 3;
      else if (t == 2) run = Bits(9) + 20;
      else {
        c_.length.push_back(static_cast<uint8_t>(t - 2));
        continue;
      }
      if (c_.length.size() + run > n) return Fail("zero run past the C count");
      c_.length.insert(c_.length.end(), run, 0);
    }
    return CheckTable(c_, "C");
  }

  // `first` is the lowest code of the current length and `index` the place of its symbol in
  // `order`. With one code of length 1, one of length 2 and two of length 3, the bits 110 miss at
  // first = 0 and first = 2, then match at first = 6 and give order[2].
  int DecodeSymbol(const Table& t) {
    if (t.single >= 0) return t.single;
    // Canonical decoding, one bit at a time.
    uint32_t code = 0, first = 0;
    int index = 0;
    for (int len = 1; len <= 16; ++len) {
      code = code << 1 | Bits(1);
      if (code - first < static_cast<uint32_t>(t.count[len])) return t.order[index + (code - first)];
      index += t.count[len];
      first = (first + t.count[len]) << 1;
    }
    Fail("no code matches");
    return -1;
  }

  // A reference, so the packed bytes must outlive the decoder.
  const Bytes& packed_;
  size_t bitPos_ = 0;
  bool overrun_ = false;
  int np_, pbit_;
  size_t window_;
  Table t_, c_, p_;
  std::string error_;
  int blocks_ = 0;
};

// A small fast generator for reproducible inputs.
class Random {
 public:
  // The + 1 gives seed 0 a nonzero state; from a zero state the shifts and XORs in Next would
  // yield zeros forever.
  explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return state_;
  }
  // Returns 0 to n - 1; n must not be zero.
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }

 private:
  uint64_t state_;
};

inline Bytes RandomBytes(size_t n, uint64_t seed) {
  Random r(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<uint8_t>(r.Next() >> 24);
  return b;
}

// Text-like bytes: words of a small vocabulary, spaces, punctuation, lines.
inline Bytes TextBytes(size_t n, uint64_t seed) {
  Random r(seed);
  std::vector<std::string> words;
  for (int i = 0; i < 600; ++i) {
    std::string w;
    int len = 2 + static_cast<int>(r.Below(8));
    for (int k = 0; k < len; ++k) w += static_cast<char>('a' + r.Below(26));
    words.push_back(w);
  }
  Bytes b;
  while (b.size() < n) {
    // A skewed pick: frequent words come up far more often.
    uint32_t a = r.Below(600), c = r.Below(600);
    // Squaring the smaller pick pulls the index towards 0: a smaller pick of 60 gives word 6, and
    // 599, the highest possible, gives 598, still inside the list.
    const std::string& w = words[std::min(a, c) * std::min(a, c) / 600];
    b.insert(b.end(), w.begin(), w.end());
    uint32_t roll = r.Below(20);
    b.push_back(roll == 0 ? '\n' : roll == 1 ? ',' : ' ');
  }
  // The last word may overshoot, so the text is cut to exactly n bytes.
  b.resize(n);
  return b;
}

// Decodes with the strict decoder; returns the error text, empty on success
// with `out` filled.
inline std::string StrictDecode(int method, const Bytes& packed, size_t originalSize, Bytes& out) {
  StrictDecoder d(method, packed);
  // The fallback text keeps a failure from looking like the empty string that means success.
  if (!d.Decode(originalSize, out)) return d.error().empty() ? "failed" : d.error();
  return "";
}

}  // namespace lhtest
