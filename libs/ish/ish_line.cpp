/*
 * Turns raw lines into printable characters and back by treating the bytes as one bit stream,
 * cutting it into groups and writing each group as one or two alphabet symbols. Each variant has
 * an encoder and a decoder that must walk the same group sizes in the same order. When writing,
 * SealLine has to run before EncodeLine so that the CRC is part of the text; when reading,
 * LineCrcOk is meant for the bytes DecodeLine produced. Decoders refuse symbols and values the
 * encoders cannot produce, but may have overwritten part of the output by then.
 */
#include "ish/ish_line.h"

#include "common/crc.h"

#include <cstring>

using namespace ish_alphabet;

namespace {

// A little-endian bit stream: bit i is bit (i mod 8) of byte i / 8, values LSB
// first; bits past the end read as 0.
class BitReader {
 public:
  BitReader(const uint8_t* data, size_t bytes) : data_(data), bytes_(bytes) {}
  // Values are at most 15 bits, so three bytes from the current one hold them.
  unsigned Take(int count) {
    size_t at = pos_ >> 3;
    uint32_t window = 0;
    for (size_t i = 0; i < 3 && at + i < bytes_; ++i) window |= static_cast<uint32_t>(data_[at + i]) << (8 * i);
    // With pos_ at 6, a 13-bit value is bits 6 to 18 of the window; the largest shift, 7, plus 15
    // bits still stays within 24.
    unsigned v = (window >> (pos_ & 7)) & ((1u << count) - 1);
    pos_ += static_cast<size_t>(count);
    return v;
  }

 private:
  const uint8_t* data_;
  size_t bytes_;
  size_t pos_ = 0;
};

// The writing side: bits past the end (padding) are dropped.
class BitWriter {
 public:
  // The buffer must start as zeros because Put merges bits with OR.
  BitWriter(uint8_t* data, size_t bytes) : data_(data), bytes_(bytes) { std::memset(data, 0, bytes); }
  void Put(unsigned value, int count) {
    size_t at = pos_ >> 3;
    uint32_t bits = (value & ((1u << count) - 1)) << (pos_ & 7);
    for (size_t i = 0; i < 3 && at + i < bytes_; ++i) data_[at + i] |= static_cast<uint8_t>(bits >> (8 * i));
    pos_ += static_cast<size_t>(count);
  }

 private:
  uint8_t* data_;
  size_t bytes_;
  size_t pos_ = 0;
};

// Four 6-bit symbols and 37 pairs of 13 bits make 505 bits for the 504 of 63 bytes, leaving one
// padding bit. A pair can hold 91 * 91 = 8281 values, enough for 8192.
std::string EncodeJis7(const uint8_t* raw) {
  std::string out;
  out.reserve(78);
  BitReader r(raw, 63);
  for (int i = 0; i < 4; ++i) out += static_cast<char>(A91[r.Take(6)]);
  for (int i = 0; i < 37; ++i) {
    unsigned v = r.Take(13);
    out += static_cast<char>(A91[v / 91]);
    out += static_cast<char>(A91[v % 91]);
  }
  return out;
}

bool DecodeJis7(const uint8_t* t, size_t length, uint8_t* raw) {
  if (length != 78) return false;
  BitWriter w(raw, 63);
  for (int i = 0; i < 4; ++i) {
    int v = IndexA91(t[i]);
    if (v < 0 || v >= 64) return false;
    w.Put(static_cast<unsigned>(v), 6);
  }
  for (int i = 0; i < 37; ++i) {
    int hi = IndexA91(t[4 + 2 * i]), lo = IndexA91(t[5 + 2 * i]);
    if (hi < 0 || lo < 0) return false;
    int v = hi * 91 + lo;
    // Pairs worth 8192 to 8280 exist in the alphabet but do not fit 13 bits, so the encoder never
    // writes them.
    if (v >= 8192) return false;
    w.Put(static_cast<unsigned>(v), 13);
  }
  return true;
}

// 79 symbols of 7 bits give 553 bits for the 552 of 69 bytes; the last bit is padding.
std::string EncodeJis8(const uint8_t* raw) {
  std::string out;
  out.reserve(79);
  BitReader r(raw, 69);
  for (int i = 0; i < 79; ++i) out += static_cast<char>(A128[r.Take(7)]);
  return out;
}

bool DecodeJis8(const uint8_t* t, size_t length, uint8_t* raw) {
  if (length != 79) return false;
  BitWriter w(raw, 69);
  for (int i = 0; i < 79; ++i) {
    int v = IndexA128(t[i]);
    if (v < 0) return false;
    w.Put(static_cast<unsigned>(v), 7);
  }
  return true;
}

// The groups fill the line exactly: 7 + 38 * 15 + 7 = 584 bits, which is 73 bytes. Each 15-bit
// value becomes two base-182 digits, and 182 * 182 = 33124 covers 32768.
std::string EncodeShiftJis(const uint8_t* raw) {
  std::string out;
  out.reserve(78);
  BitReader r(raw, 73);
  out += static_cast<char>(A128[r.Take(7)]);
  bool trail = false;
  // The alphabet depends on the byte before: after a lead byte the next symbol comes from SJ2, so
  // the two form one double-byte character. This state runs on across the pairs, so symbols must
  // be emitted strictly in order.
  auto emit = [&](unsigned symbol) {
    uint8_t c = trail ? SJ2[symbol] : SJ1[symbol];
    trail = !trail && IsShiftJisLead(c);
    out += static_cast<char>(c);
  };
  for (int i = 0; i < 38; ++i) {
    unsigned v = r.Take(15);
    emit(v / 182);
    emit(v % 182);
  }
  unsigned last = r.Take(7);
  uint8_t c = trail ? SJ2[last] : SJ1[last];
  // A line never ends in a dangling lead byte: such a last character moves up by 0x40.
  if (!trail && IsShiftJisLead(c)) c = static_cast<uint8_t>(c + 0x40);
  out += static_cast<char>(c);
  return out;
}

bool DecodeShiftJis(const uint8_t* t, size_t length, uint8_t* raw) {
  if (length != 78) return false;
  BitWriter w(raw, 73);
  int first = IndexA128(t[0]);
  if (first < 0) return false;
  w.Put(static_cast<unsigned>(first), 7);
  bool trail = false;
  auto symbol = [&](uint8_t c) {
    int s = trail ? IndexSJ2(c) : IndexSJ1(c);
    trail = !trail && IsShiftJisLead(c);
    return s;
  };
  for (int i = 0; i < 38; ++i) {
    // Two statements, because the first call sets the state that the second one reads.
    int h = symbol(t[1 + 2 * i]);
    int l = symbol(t[2 + 2 * i]);
    if (h < 0 || l < 0) return false;
    int v = h * 182 + l;
    if (v >= 32768) return false;
    w.Put(static_cast<unsigned>(v), 15);
  }
  uint8_t c = t[77];
  int v;
  if (trail) {
    v = IndexSJ2(c);
  } else {
    if (IsShiftJisLead(c)) return false;
    // Undoes the encoder's shift: symbol 71 is 0x89, written as 0xC9 and brought back here.
    // Unshifted last characters end at 0xC2, so the ranges cannot be confused.
    if (c >= 0xC9 && c <= 0xDF) c = static_cast<uint8_t>(c - 0x40);
    v = IndexSJ1(c);
  }
  if (v < 0 || v >= 128) return false;
  w.Put(static_cast<unsigned>(v), 7);
  return true;
}

std::string EncodeNonKana(const uint8_t* raw) {
  std::string out;
  out.reserve(79);
  // Byte 0 gets a character of its own, so only values below 91 read back unchanged.
  out += static_cast<char>(A91[raw[0] % kA91]);
  BitReader r(raw + 1, 68);
  int n = 0;
  while (n < 76) {
    unsigned v = r.Take(14);
    // 11193 is 91 * 123, the number of pairs whose first character is from A91. Values from there
    // up to 16383 are written as a double-byte character, with a lead index of at most 5190 / 182
    // = 28.
    if (v < 11193) {
      unsigned e = v % 123;
      out += static_cast<char>(A91[v / 123]);
      out += static_cast<char>(Ext123(static_cast<int>(e)));
      n += 2;
      // The second character is a lead byte here and needs a trail byte, which is used to carry 7
      // further bits. For v = 100, e is 100 and the lead is LEAD32[9].
      if (e >= 91) {
        out += static_cast<char>(SJ2[r.Take(7)]);
        ++n;
      }
    } else {
      v -= 11193;
      out += static_cast<char>(LEAD32[v / 182]);
      out += static_cast<char>(SJ2[v % 182]);
      n += 2;
    }
  }
  // Every character so far carried 7 bits. Of the 544 bits, 76 characters leave 12 and 77 leave 5;
  // 78 leave none, so each path ends at 79 characters in all.
  if (n == 76) {
    unsigned v = r.Take(13);
    out += static_cast<char>(A91[v / 91]);
    out += static_cast<char>(A91[v % 91]);
  } else if (n == 77) {
    out += static_cast<char>(A91[r.Take(5)]);
  }
  return out;
}

bool DecodeNonKana(const uint8_t* t, size_t length, uint8_t* raw) {
  if (length != 79) return false;
  int first = IndexA91(t[0]);
  if (first < 0) return false;
  raw[0] = static_cast<uint8_t>(first);
  BitWriter w(raw + 1, 68);
  size_t n = 0;  // characters consumed after character 0
  while (n < 76) {
    // n is at most 75 here, so even u[2] is within the 79 characters.
    const uint8_t* u = t + 1 + n;
    int lead = IndexLead32(u[0]);
    if (lead >= 0) {
      int s = IndexSJ2(u[1]);
      if (s < 0) return false;
      unsigned v = 11193u + static_cast<unsigned>(lead * 182 + s);
      if (v >= 16384) return false;
      w.Put(v, 14);
      n += 2;
      continue;
    }
    int a = IndexA91(u[0]), e = IndexExt123(u[1]);
    if (a < 0 || e < 0) return false;
    w.Put(static_cast<unsigned>(a * 123 + e), 14);
    n += 2;
    if (e >= 91) {
      int s = IndexSJ2(u[2]);
      if (s < 0 || s >= 128) return false;
      w.Put(static_cast<unsigned>(s), 7);
      ++n;
    }
  }
  if (n == 76) {
    int hi = IndexA91(t[77]), lo = IndexA91(t[78]);
    if (hi < 0 || lo < 0 || hi * 91 + lo >= 8192) return false;
    w.Put(static_cast<unsigned>(hi * 91 + lo), 13);
  } else if (n == 77) {
    int v = IndexA91(t[78]);
    if (v < 0 || v >= 32) return false;
    w.Put(static_cast<unsigned>(v), 5);
  }
  return true;
}

}  // namespace

void SealLine(uint8_t* raw, size_t lineBytes) {
  uint16_t crc = static_cast<uint16_t>(~IshCrcUpdate(raw, lineBytes - 2, 0xFFFF));
  raw[lineBytes - 2] = static_cast<uint8_t>(crc >> 8);
  raw[lineBytes - 1] = static_cast<uint8_t>(crc & 0xFF);
}

// Running the CRC on through its stored complement gives one fixed value, so the stored bytes need
// not be extracted; this relies on the big-endian order SealLine uses.
bool LineCrcOk(const uint8_t* raw, size_t lineBytes) { return IshCrcUpdate(raw, lineBytes, 0xFFFF) == 0x1D0F; }

// A 63-byte header record has to be passed as Jis7 whatever the file's variant, since the other
// encoders read 69 or 73 bytes.
std::string EncodeLine(IshVariant variant, const uint8_t* raw) {
  switch (variant) {
    case IshVariant::Jis7: return EncodeJis7(raw);
    case IshVariant::Jis8: return EncodeJis8(raw);
    case IshVariant::ShiftJis: return EncodeShiftJis(raw);
    case IshVariant::NonKana: return EncodeNonKana(raw);
  }
  return std::string();
}

bool DecodeLine(IshVariant variant, const char* text, size_t length, uint8_t* raw) {
  const uint8_t* t = reinterpret_cast<const uint8_t*>(text);
  switch (variant) {
    case IshVariant::Jis7: return DecodeJis7(t, length, raw);
    case IshVariant::Jis8: return DecodeJis8(t, length, raw);
    case IshVariant::ShiftJis: return DecodeShiftJis(t, length, raw);
    case IshVariant::NonKana: return DecodeNonKana(t, length, raw);
  }
  return false;
}

uint16_t IshFileCrc(const uint8_t* data, size_t size) {
  return static_cast<uint16_t>(~IshCrcUpdate(data, size, 0xFFFF));
}
