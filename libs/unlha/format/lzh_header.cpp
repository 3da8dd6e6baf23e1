/*
 * Parses one member header of level 0 to 3 into a Header. ReadHeader puts the first 22 bytes,
 * which hold the method and the level, into raw and calls the reader for that level, which reloads
 * raw with the full header. Extended headers go through one shared routine that overwrites base
 * fields and notes where a header CRC is stored. That position indexes raw, so raw must be
 * complete before the CRC is checked.
 */
#include "unlha/format/lzh_header.h"

#include "common/crc.h"

#include <cstring>
#include <vector>

namespace lzh {

namespace {

constexpr uint64_t kMaxHeaderBytes = 1u << 20;  // no real header comes near this

// Reads exactly `length` bytes at `offset` into `out`; false when the source ends first.
bool ReadExact(ByteSource& source, uint64_t offset, size_t length, std::string& out) {
  out.resize(length);
  return source.ReadAt(offset, out.data(), length) == length;
}

// Applies one extended header to `h`; `dataPos` is the position of its data in h.raw.
void ApplyExtended(Header& h, uint8_t type, const uint8_t* data, size_t length, size_t dataPos,
                   size_t& crcPos) {
  switch (type) {
    case 0x00:
      if (length >= 2) {
        h.headerCrcPresent = true;
        // Only the position is noted; the CRC covers the entire header, which may not be loaded
        // yet.
        crcPos = dataPos;
      }
      break;
    case 0x01:
      h.name.assign(reinterpret_cast<const char*>(data), length);
      break;
    case 0x02:
      h.directory.assign(reinterpret_cast<const char*>(data), length);
      break;
    case 0x40:
      if (length >= 1) h.attribute = data[0];
      break;
    case 0x42:
      // These 64-bit sizes replace the 32-bit ones, which the level 2 and 3 reader stores before
      // it walks the chain.
      if (length >= 16 && h.level >= 2) {
        h.packedSize = GetLE64(data);
        h.originalSize = GetLE64(data + 8);
      }
      break;
    case 0x50:
      if (length >= 2) {
        h.hasUnixMode = true;
        h.unixMode = GetLE16(data);
      }
      break;
    case 0x54:
      if (length >= 4) {
        h.hasUnixTime = true;
        h.unixTime = GetLE32(data);
      }
      break;
    default:
      break;  // unknown types are skipped by size
  }
}

// Walks a chain of extended headers held inside h.raw from `pos` (sizes of
// `sizeBytes` bytes). Returns false when the chain leaves [pos, end).
bool WalkChainInRaw(Header& h, size_t pos, size_t end, uint32_t firstSize, int sizeBytes, size_t& crcPos) {
  uint32_t size = firstSize;
  const size_t overhead = 1 + static_cast<size_t>(sizeBytes);
  while (size != 0) {
    // A size counts the type byte, the data and the next size field: with 2-byte sizes, 5 means 2
    // bytes of data. Requiring at least the overhead also makes each step advance, so the loop
    // ends.
    if (size < overhead || pos + size > end) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(h.raw.data()) + pos;
    ApplyExtended(h, p[0], p + 1, size - overhead, pos + 1, crcPos);
    const uint8_t* next = p + size - sizeBytes;
    pos += size;
    size = sizeBytes == 2 ? GetLE16(next) : GetLE32(next);
  }
  return true;
}

void CheckHeaderCrc(Header& h, size_t crcPos) {
  if (!h.headerCrcPresent) return;
  uint16_t stored = GetLE16(reinterpret_cast<const uint8_t*>(h.raw.data()) + crcPos);
  // The CRC is defined with its own two bytes as zero. They are cleared in a copy so that raw
  // keeps the stored value.
  std::string copy = h.raw;
  copy[crcPos] = 0;
  copy[crcPos + 1] = 0;
  h.headerCrcOk = Crc16Arc(copy.data(), copy.size()) == stored;
}

void ReadLevel0Area(Header& h, const uint8_t* area, size_t length) {
  if (length == 0) return;
  h.osId = area[0];
  if ((area[0] == 'U' && length >= 12) || (area[0] == 'K' && length >= 16)) {
    h.hasUnixTime = true;
    h.unixTime = GetLE32(area + 2);
    h.hasUnixMode = true;
    // The mode is located from the end of the area: at 6 when the area is 12 bytes long, at 10
    // when it is 16.
    h.unixMode = GetLE16(area + length - 6);
  }
}

void CutAtNul(std::string& s) {
  size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
}

HeaderStatus ReadLevel01(ByteSource& source, Header& h, int level) {
  const uint64_t offset = h.offset;
  const uint32_t H = static_cast<uint8_t>(h.raw[0]);
  // H leaves out the first two bytes. With an empty name the fixed fields take 24 bytes at level 0
  // and 27 at level 1, hence 22 and 25.
  if (H < (level == 0 ? 22u : 25u)) return HeaderStatus::Bad;
  if (!ReadExact(source, offset, H + 2, h.raw)) return HeaderStatus::Truncated;
  const auto* r = reinterpret_cast<const uint8_t*>(h.raw.data());
  if (HeaderChecksum(r + 2, H) != r[1]) return HeaderStatus::Bad;
  const uint32_t n = r[21];
  // The name must leave room for the CRC and, at level 1, for the OS byte and the first extended
  // size, or the reads below would run past raw.
  if (22 + n + 2 > H + 2 || (level == 1 && 27 + n > H + 2)) return HeaderStatus::Bad;
  h.method.assign(reinterpret_cast<const char*>(r + 2), 5);
  uint32_t packedField = GetLE32(r + 7);
  h.originalSize = GetLE32(r + 11);
  h.hasDosTime = true;
  h.dosDateTime = GetLE32(r + 15);
  h.attribute = r[19];
  h.name.assign(reinterpret_cast<const char*>(r + 22), n);
  CutAtNul(h.name);
  // n is the stored name length, so cutting the name at a NUL does not shift this field.
  h.crc = GetLE16(r + 22 + n);
  if (level == 0) {
    ReadLevel0Area(h, r + 24 + n, H + 2 - (24 + n));
    h.headerSize = H + 2;
    h.packedSize = packedField;
    return HeaderStatus::Ok;
  }
  h.osId = r[24 + n];
  // The chain of extended headers follows the base header in the file.
  uint32_t size = GetLE16(r + H);
  uint64_t pos = offset + H + 2;
  uint64_t extTotal = 0;
  size_t crcPos = 0;
  std::string ext;
  while (size != 0) {
    if (size < 3) return HeaderStatus::Bad;
    extTotal += size;
    // The level 1 packed field includes the extended headers, so their sum may not exceed it, or
    // the subtraction after the loop would wrap. A field of 100 with headers of 5 and 7 bytes
    // leaves 88 bytes of data.
    if (extTotal > packedField || H + 2 + extTotal > kMaxHeaderBytes) return HeaderStatus::Bad;
    if (!ReadExact(source, pos, size, ext)) return HeaderStatus::Truncated;
    size_t dataPos = h.raw.size() + 1;
    h.raw += ext;
    // Appending can move raw's storage, so pointers into it are taken afresh in each round.
    const auto* p = reinterpret_cast<const uint8_t*>(h.raw.data()) + dataPos - 1;
    ApplyExtended(h, p[0], p + 1, size - 3, dataPos, crcPos);
    size_t nextAt = dataPos - 1 + size - 2;
    size = GetLE16(reinterpret_cast<const uint8_t*>(h.raw.data()) + nextAt);
    pos += ext.size();
  }
  h.headerSize = static_cast<uint32_t>(h.raw.size());
  h.packedSize = packedField - extTotal;
  CheckHeaderCrc(h, crcPos);
  return HeaderStatus::Ok;
}

HeaderStatus ReadLevel23(ByteSource& source, Header& h, int level) {
  const auto* b = reinterpret_cast<const uint8_t*>(h.raw.data());
  uint64_t total;
  if (level == 2) {
    std::string base;
    if (!ReadExact(source, h.offset, 26, base)) return HeaderStatus::Truncated;
    total = GetLE16(b);
    if (base[23] == 'K') total += 2;  // OS-9/68K writes a size 2 bytes short
    // The 16-bit size needs no upper limit, as level 3 does, but it must cover the 26 fixed bytes.
    if (total < 26) return HeaderStatus::Bad;
  } else {
    // At level 3 this word must be 4; the header's length is the 32-bit field at 24.
    if (GetLE16(b) != 4) return HeaderStatus::Bad;
    std::string base;
    if (!ReadExact(source, h.offset, 32, base)) return HeaderStatus::Truncated;
    total = GetLE32(reinterpret_cast<const uint8_t*>(base.data()) + 24);
    if (total < 32 || total > kMaxHeaderBytes) return HeaderStatus::Bad;
  }
  if (!ReadExact(source, h.offset, static_cast<size_t>(total), h.raw)) return HeaderStatus::Truncated;
  const auto* r = reinterpret_cast<const uint8_t*>(h.raw.data());
  h.method.assign(reinterpret_cast<const char*>(r + 2), 5);
  h.packedSize = GetLE32(r + 7);
  h.originalSize = GetLE32(r + 11);
  h.hasUnixTime = true;
  h.unixTime = GetLE32(r + 15);
  h.attribute = r[19];
  h.crc = GetLE16(r + 21);
  h.osId = r[23];
  size_t crcPos = 0;
  bool ok = level == 2 ? WalkChainInRaw(h, 26, h.raw.size(), GetLE16(r + 24), 2, crcPos)
                       : WalkChainInRaw(h, 32, h.raw.size(), GetLE32(r + 28), 4, crcPos);
  if (!ok) return HeaderStatus::Bad;
  h.headerSize = static_cast<uint32_t>(total);
  CheckHeaderCrc(h, crcPos);
  return HeaderStatus::Ok;
}

}  // namespace

uint8_t HeaderChecksum(const uint8_t* data, size_t length) {
  unsigned sum = 0;
  // The sum is kept modulo 256: bytes adding up to 300 give 44.
  for (size_t i = 0; i < length; ++i) sum += data[i];
  return static_cast<uint8_t>(sum);
}

bool LooksLikeMethod(const uint8_t* p) {
  if (p[0] != '-' || p[4] != '-') return false;
  // Any character passes after "lh", so a match shows the form of a method name, not that a
  // decoder exists.
  if (p[1] == 'l' && p[2] == 'h') return true;
  if (p[1] == 'l' && p[2] == 'z') return p[3] == '4' || p[3] == '5' || p[3] == 's';
  if (p[1] == 'p' && p[2] == 'm') return p[3] != 's';
  return false;
}

HeaderStatus ReadHeader(ByteSource& source, uint64_t offset, Header& out) {
  out = Header{};
  out.offset = offset;
  uint8_t first[22];
  size_t got = source.ReadAt(offset, first, sizeof first);
  // Tested before the end check, or a failed read that returned nothing would pass for the end of
  // the archive. Callers ask source.Failed() to tell it from a short file.
  if (source.Failed()) return HeaderStatus::Truncated;
  if (got == 0 || first[0] == 0) return HeaderStatus::End;
  if (got < sizeof first) return HeaderStatus::Truncated;
  if (first[2] != '-' || first[6] != '-') return HeaderStatus::Bad;
  out.raw.assign(reinterpret_cast<const char*>(first), sizeof first);
  out.level = first[20];
  HeaderStatus status;
  switch (out.level) {
    case 0:
    case 1: status = ReadLevel01(source, out, out.level); break;
    case 2:
    case 3: status = ReadLevel23(source, out, out.level); break;
    default: return HeaderStatus::Bad;
  }
  if (status != HeaderStatus::Ok) return status;
  out.dataOffset = offset + out.headerSize;
  // Some Amiga tools stored a folder as an empty -lh0- member without a name.
  if (out.level > 0 && out.method == "-lh0-" && out.name.empty() && !out.directory.empty() &&
      out.originalSize == 0 && out.packedSize == 0)
    out.method = "-lhd-";
  // Ok can come with headerCrcOk false, so callers must test that flag themselves.
  return HeaderStatus::Ok;
}

}  // namespace lzh
