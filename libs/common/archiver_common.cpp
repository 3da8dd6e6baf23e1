#include "common/archiver_common.h"

#include "win16/text.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies `text` into a field: at most `maxChars` bytes (fewer than the
// field's size), cut between whole characters, and its NUL.
template <size_t size>
void PutText(char (&field)[size], const std::string& text, size_t maxChars) {
  size_t n = Cp932CutLength(text.data(), text.size(), std::min(maxChars, size - 1));
  std::memcpy(field, text.data(), n);
  field[n] = 0;
}

}  // namespace

void PutMemberRecord(ArchiverMember* record, const MemberInfo& member) {
  std::memset(record, 0, sizeof *record);
  PutText(record->path, member.path, sizeof record->path - 1);
  record->unpackedSize = member.unpackedSize;
  record->packedSize = member.packedSize;
  record->ratio = member.ratio;
  record->dosDate = member.dosDate;
  record->dosTime = member.dosTime;
  PutText(record->attributes, member.attributes, 4);
  PutText(record->method, member.method, 8);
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
