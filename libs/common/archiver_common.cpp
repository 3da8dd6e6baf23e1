/*
 * Lays a member's data out as the fixed byte record, works out its packing ratio and keeps the
 * busy flag that admits one command at a time.
 */
#include "common/archiver_common.h"

#include "win16/text.h"

#include <algorithm>
#include <cstring>

namespace {

void PutLE16(unsigned char* p, uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}

void PutLE32(unsigned char* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// `maxChars` leaves out the terminator, so the field needs one byte more: a 130-byte path ends
// with its NUL at offset 130, just before the size at 131.
void PutText(unsigned char* p, const std::string& text, size_t maxChars) {
  size_t n = Cp932CutLength(text.data(), text.size(), maxChars);
  std::memcpy(p, text.data(), n);
  p[n] = 0;
}

}  // namespace

void PutMemberRecord(void* record, const MemberInfo& member) {
  auto* p = static_cast<unsigned char*>(record);
  // Offsets 145 to 148 belong to no field and stay zero from here.
  std::memset(p, 0, MEMBER_RECORD_SIZE);
  PutText(p, member.path, MEMBER_NAME_MAX);
  PutLE32(p + 131, member.unpackedSize);
  PutLE32(p + 135, member.packedSize);
  PutLE16(p + 139, member.ratio);
  PutLE16(p + 141, member.dosDate);
  PutLE16(p + 143, member.dosTime);
  PutText(p + 149, member.attributes, 4);  // 4 characters + NUL end before the method
  PutText(p + 154, member.method, 8);
}

uint16_t RatioPerMille(uint64_t packed, uint64_t unpacked) {
  if (unpacked == 0) return 0;
  uint64_t r = packed * 1000 / unpacked;
  // 300 packed of 400 gives 750; the cap keeps a huge ratio from wrapping in the cast.
  return static_cast<uint16_t>(std::min<uint64_t>(r, 0xFFFF));
}

bool BusyFlag::TryEnter() {
  if (depth_ > 0) return false;
  ++depth_;
  return true;
}

void BusyFlag::Leave() {
  if (depth_ > 0) --depth_;
}

bool BusyFlag::IsSet() const { return depth_ > 0; }
