/*
 * Converts between an IshHeader and its fixed-layout raw line, and derives a volume's share of the
 * file from the header's sizes. Building fills the bytes and seals them with the line CRC last;
 * parsing expects that CRC to be checked already and uses the volume arithmetic to reject
 * inconsistent sets. The name helpers translate between a file name and the two blank-padded
 * fields.
 */
#include "ish/ish_header.h"

#include "ish/ish_line.h"
#include "win16/text.h"

#include <cstring>

namespace {

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
// The record mixes byte orders: the CRC-16 values are big-endian, while the sizes, the timestamp
// and the CRC-32 are little-endian.
void PutBe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v >> 8);
  p[1] = static_cast<uint8_t>(v);
}
uint32_t Le16(const uint8_t* p) { return p[0] | p[1] << 8; }
uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// Copies at most `limit` bytes of `part` into a blank-padded field.
void PutField(uint8_t* field, size_t limit, const std::string& part) {
  std::memset(field, ' ', limit);
  size_t n = Cp932CutLength(part.data(), part.size(), limit);
  // A blank would end the field when FieldText reads it back, so "MY DOC" is stored as "MY_DOC".
  for (size_t i = 0; i < n; ++i) field[i] = part[i] == ' ' ? '_' : static_cast<uint8_t>(part[i]);
}

std::string FieldText(const uint8_t* field, size_t size) {
  std::string s;
  for (size_t i = 0; i < size && field[i] != ' ' && field[i] != 0; ++i) s += static_cast<char>(field[i]);
  return s;
}

}  // namespace

uint32_t IshHeader::VolumeCount() const {
  if (volume == 0 || volumeBytes == 0) return 0;
  // Rounds up, in 64 bits because the sum can exceed 32: 100000 bytes at 30000 per volume give
  // 129999 / 30000 = 4 volumes.
  return static_cast<uint32_t>((static_cast<uint64_t>(fileSize) + volumeBytes - 1) / volumeBytes);
}

uint32_t IshHeader::StreamFileBytes() const {
  if (volume == 0) return fileSize;
  uint64_t start = StreamOffset();
  uint64_t end = start + volumeBytes;
  // The last volume is cut at the end of the file: volume 4 of 100000 bytes at 30000 each spans
  // 90000 to 100000, so 10000 bytes. A volume starting past the end yields 0.
  if (end > fileSize) end = fileSize;
  return end > start ? static_cast<uint32_t>(end - start) : 0;
}

uint64_t IshHeader::StreamOffset() const {
  return volume == 0 ? 0 : static_cast<uint64_t>(volume - 1) * volumeBytes;
}

std::vector<uint8_t> BuildHeaderRecord(const IshHeader& h) {
  const IshVariantInfo& info = VariantInfo(h.variant);
  // jis8 files carry a jis8 header line; every other variant a jis7 one.
  size_t length = h.variant == IshVariant::Jis8 ? 69 : 63;
  std::vector<uint8_t> r(length, 0);
  r[1] = h.volume;
  PutLe32(&r[2], h.fileSize);
  // This is the line length of the variant's data lines, not of this record: a shift_jis header is
  // 63 bytes long but says 73 here.
  PutLe16(&r[6], static_cast<uint32_t>(info.lineBytes));
  PutLe16(&r[8], static_cast<uint32_t>(info.lineBytes - 1));
  r[10] = info.headerByte10;
  r[11] = info.typeId;
  std::memcpy(&r[12], h.base, 8);
  std::memcpy(&r[20], h.ext, 3);
  r[23] = 0;
  r[24] = h.os;
  r[25] = 1;
  r[26] = h.timeFlag;
  if (h.timeFlag != 0) {
    PutLe32(&r[27], h.dosDateTime);
    // The zone is stored as a 24-bit two's complement number: -32400 (nine hours east) becomes
    // 0xFF8170.
    uint32_t zone = static_cast<uint32_t>(h.zoneWest) & 0xFFFFFF;
    r[31] = static_cast<uint8_t>(zone);
    r[32] = static_cast<uint8_t>(zone >> 8);
    r[33] = static_cast<uint8_t>(zone >> 16);
  }
  if (h.volume != 0) {
    PutBe16(&r[34], h.wholeCrc16);
    PutLe32(&r[36], h.wholeCrc32);
    PutLe32(&r[40], h.volumeBytes);
    PutBe16(&r[44], h.volumeCrc16);
  }
  // Must come last, since the CRC covers all the bytes set above.
  SealLine(r.data(), length);
  return r;
}

bool ParseHeaderRecord(const uint8_t* r, size_t length, IshHeader& h) {
  if ((length != 63 && length != 69) || r[0] != 0) return false;
  // Fields are collected in a local header, so the caller's is untouched when parsing fails.
  IshHeader out;
  if (!VariantFromTypeId(r[11], out.variant)) return false;
  if (Le16(&r[6]) != static_cast<uint32_t>(VariantInfo(out.variant).lineBytes)) return false;
  out.volume = r[1];
  out.fileSize = Le32(&r[2]);
  std::memcpy(out.base, &r[12], 8);
  std::memcpy(out.ext, &r[20], 3);
  out.os = r[24];
  out.timeFlag = r[26];
  if (out.timeFlag != 0) {
    out.dosDateTime = Le32(&r[27]);
    uint32_t zone = r[31] | r[32] << 8 | r[33] << 16;
    // Bit 23 is the sign: 0xFF8170 is 16744816, and less 16777216 gives -32400.
    out.zoneWest = (zone & 0x800000) ? static_cast<int32_t>(zone) - 0x1000000 : static_cast<int32_t>(zone);
  }
  if (out.volume != 0) {
    out.wholeCrc16 = Be16(&r[34]);
    out.wholeCrc32 = Le32(&r[36]);
    out.volumeBytes = Le32(&r[40]);
    out.volumeCrc16 = Be16(&r[44]);
    // The volume number is one byte, so no set has more than 255 volumes.
    if (out.volumeBytes == 0 || out.VolumeCount() > 255 || out.volume > out.VolumeCount()) return false;
  }
  h = out;
  return true;
}

void PackHeaderName(const std::string& name, IshHeader& h) {
  const char* dot = Cp932FindLastByte(name.c_str(), '.');
  std::string base = name, ext;
  // A dot in first place does not start an extension, so ".profile" is all base; "a.tar.gz" splits
  // into "a.tar" and "gz".
  if (dot && dot != name.c_str()) {
    base = name.substr(0, static_cast<size_t>(dot - name.c_str()));
    ext = name.substr(static_cast<size_t>(dot - name.c_str()) + 1);
  }
  if (base.empty()) base = "_";
  PutField(h.base, 8, base);
  PutField(h.ext, 3, ext);
}

std::string HeaderFileName(const IshHeader& h) {
  std::string name = FieldText(h.base, 8);
  std::string ext = FieldText(h.ext, 3);
  if (!ext.empty()) name += "." + ext;
  return name;
}
