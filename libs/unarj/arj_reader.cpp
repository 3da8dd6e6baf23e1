#include "unarj/arj_reader.h"

#include "common/archiver_common.h"
#include "common/crc.h"
#include "common/dos_time.h"
#include "common/extract_target.h"
#include "common/member_path.h"

#include <cstring>
#include <vector>

namespace {

uint16_t LE16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte is widened before shifting, since a byte of 0x80 or more shifted by 24 would not fit a
// signed int.
uint32_t LE32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

// Hosts whose access mode holds DOS attributes.
bool DosLikeHost(uint8_t host) { return host == ARJ_HOST_MSDOS || host == 5 || host == 10 || host == 11; }

}  // namespace

int ArjMember::dosAttributes() const {
  return DosLikeHost(hostOs) ? static_cast<int>(accessMode & kExtractedAttributeBits) : -1;
}

int ArjMember::unixMode() const {
  // The kind of a member is its file type; the high bits of the stored mode
  // are ARJ's own and say nothing more.
  if (hostOs != ARJ_HOST_UNIX || directory()) return -1;
  return static_cast<int>(accessMode & 07777);
}

std::string ArjMember::listedName() const {
  std::string path = NormalizeMemberPath(name, false);
  if (directory() && (path.empty() || path.back() != '/')) path += '/';
  return path;
}

int ArjReader::Open() {
  opened_ = false;
  finished_ = false;
  const uint64_t size = source_.Size();
  std::vector<unsigned char> window(64 * 1024);
  std::vector<unsigned char> header(ARJ_MAX_BASIC_HEADER + 4);
  // Windows overlap by one byte, so a marker split over two of them is still found: with 65,536
  // bytes the second window starts at 65,535.
  for (uint64_t base = 0; base + 4 <= size; base += window.size() - 1) {
    long long got = source_.Read(base, window.data(), window.size());
    if (got < 0) return ARC_CANNOT_READ;
    for (long long i = 0; i + 1 < got; ++i) {
      if (window[i] != 0x60 || window[i + 1] != 0xEA) continue;
      uint64_t at = base + static_cast<uint64_t>(i);
      unsigned char sizeBytes[2];
      // From here to the CRC test a mismatch only means that the two marker bytes occurred by
      // chance, as they may in a stub's code, so the scan goes on with the next byte.
      if (source_.Read(at + 2, sizeBytes, 2) != 2) continue;
      uint16_t basic = LE16(sizeBytes);
      if (basic == 0 || basic > ARJ_MAX_BASIC_HEADER) continue;
      if (source_.Read(at + 4, header.data(), basic + 4u) != static_cast<long long>(basic + 4u)) continue;
      if (Crc32(header.data(), basic) != LE32(header.data() + basic)) continue;
      std::string block;
      uint64_t next = 0;
      bool end = false;
      // The block is read again to get past its extended headers; from here an error is final and
      // the scan does not resume.
      int result = ReadBlock(at, block, next, end);
      if (result != ARC_OK) return result;
      position_ = next;
      opened_ = true;
      return ARC_OK;
    }
    if (static_cast<uint64_t>(got) < window.size()) break;
  }
  return ARC_NOT_ARCHIVE;
}

int ArjReader::ReadBlock(uint64_t offset, std::string& header, uint64_t& next, bool& end) {
  end = false;
  const uint64_t size = source_.Size();
  unsigned char head[4];
  long long got = source_.Read(offset, head, 4);
  if (got < 0) return ARC_CANNOT_READ;
  if (got < 4) return ARC_ARCHIVE_TRUNCATED;
  if (head[0] != 0x60 || head[1] != 0xEA) return ARC_BAD_HEADER;
  uint16_t basic = LE16(head + 2);
  if (basic == 0) {
    end = true;
    next = offset + 4;
    return ARC_OK;
  }
  if (basic > ARJ_MAX_BASIC_HEADER) return ARC_BAD_HEADER;
  std::vector<unsigned char> bytes(basic + 4u);
  got = source_.Read(offset + 4, bytes.data(), bytes.size());
  if (got < 0) return ARC_CANNOT_READ;
  if (static_cast<size_t>(got) < bytes.size()) return ARC_ARCHIVE_TRUNCATED;
  if (Crc32(bytes.data(), basic) != LE32(bytes.data() + basic)) return ARC_BAD_HEADER;
  header.assign(reinterpret_cast<const char*>(bytes.data()), basic);
  // ID and size take 4 bytes and the CRC another 4: a 40-byte header at offset 0 puts pos at 48.
  uint64_t pos = offset + 4 + basic + 4;
  // Extended headers: a size, that many bytes and their CRC, until a size of 0.
  for (;;) {
    unsigned char sizeBytes[2];
    got = source_.Read(pos, sizeBytes, 2);
    if (got < 0) return ARC_CANNOT_READ;
    if (got < 2) return ARC_ARCHIVE_TRUNCATED;
    pos += 2;
    uint16_t extended = LE16(sizeBytes);
    if (extended == 0) break;
    // The extended header is skipped without being read, so running past the end has to be caught
    // by comparing with the file size.
    pos += extended + 4u;
    if (pos > size) return ARC_ARCHIVE_TRUNCATED;
  }
  next = pos;
  return ARC_OK;
}

int ArjReader::Next(ArjMember& member, bool& end) {
  end = false;
  if (!opened_) return ARC_NOT_ARCHIVE;
  if (finished_) {
    end = true;
    return ARC_OK;
  }
  std::string header;
  uint64_t next = 0;
  int result = ReadBlock(position_, header, next, end);
  if (result != ARC_OK) return result;
  if (end) {
    finished_ = true;
    return ARC_OK;
  }
  const auto* h = reinterpret_cast<const unsigned char*>(header.data());
  size_t fixed = h[0];
  // The fields below reach up to offset 27, which 30 bytes cover. fixed must stay within the
  // header because the name starts there and the search length is a subtraction.
  if (header.size() < 30 || fixed < 30 || fixed > header.size()) return ARC_BAD_HEADER;
  const void* nul = std::memchr(h + fixed, 0, header.size() - fixed);
  if (!nul) return ARC_BAD_HEADER;
  member = ArjMember{};
  member.name.assign(reinterpret_cast<const char*>(h + fixed), static_cast<const unsigned char*>(nul) - (h + fixed));
  member.hostOs = h[3];
  member.flags = h[4];
  member.method = h[5];
  member.fileType = h[6];
  member.storedTime = LE32(h + 8);
  member.packedSize = LE32(h + 12);
  member.originalSize = LE32(h + 16);
  member.crc = LE32(h + 20);
  member.accessMode = LE16(h + 26);
  // A Unix host stores Unix time in the same field.
  member.dosDateTime = member.hostOs == ARJ_HOST_UNIX ? DosDateTimeFromHost(static_cast<time_t>(member.storedTime))
                                                      : member.storedTime;
  member.dataOffset = next;
  // Checked for each member, so a cut-off archive is noticed even when only headers are read.
  if (member.dataOffset + member.packedSize > source_.Size()) return ARC_ARCHIVE_TRUNCATED;
  position_ = member.dataOffset + member.packedSize;
  return ARC_OK;
}
