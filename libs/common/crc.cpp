/*
 * Computes three CRCs a byte at a time, each from a 256-entry table built on its function's first
 * call and kept afterwards. The last argument carries the running value, so passing one call's
 * result to the next handles data that arrives in pieces.
 */
#include "common/crc.h"

#include <array>

namespace {

std::array<uint16_t, 256> MakeArcTable() {
  std::array<uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t c = static_cast<uint16_t>(i);
    // The low bit leaves first: entry 128 shifts down to 1 in seven steps, and the eighth makes it
    // 0xA001.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<uint16_t>((c >> 1) ^ 0xA001) : static_cast<uint16_t>(c >> 1);
    t[i] = c;
  }
  return t;
}

std::array<uint32_t, 256> MakeCrc32Table() {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    t[i] = c;
  }
  return t;
}

std::array<uint16_t, 256> MakeIshTable() {
  std::array<uint16_t, 256> t{};
  for (unsigned i = 0; i < 256; ++i) {
    uint16_t c = static_cast<uint16_t>(i << 8);
    for (int k = 0; k < 8; ++k) c = (c & 0x8000) ? static_cast<uint16_t>((c << 1) ^ 0x1021) : static_cast<uint16_t>(c << 1);
    t[i] = c;
  }
  return t;
}

}  // namespace

uint16_t Crc16Arc(const void* data, size_t length, uint16_t crc) {
  static const auto table = MakeArcTable();
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < length; ++i) crc = static_cast<uint16_t>(table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8));
  return crc;
}

uint32_t Crc32(const void* data, size_t length, uint32_t crc) {
  static const auto table = MakeCrc32Table();
  auto* p = static_cast<const unsigned char*>(data);
  // The inversion here undoes the one at the return, which is what lets calls be chained.
  crc = ~crc;
  for (size_t i = 0; i < length; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint16_t IshCrcUpdate(const void* data, size_t length, uint16_t reg) {
  static const auto table = MakeIshTable();
  auto* p = static_cast<const unsigned char*>(data);
  // This register shifts left, so its high byte picks the entry, unlike the two CRCs above.
  for (size_t i = 0; i < length; ++i) reg = static_cast<uint16_t>(table[((reg >> 8) ^ p[i]) & 0xFF] ^ (reg << 8));
  return reg;
}
