// What every archiver library shares: the export macro, a member as the
// libraries know it and its record, and the busy flag. The interface itself
// (entry points, member record, result codes) is archiver/archiver_api.h.
#pragma once

#include "archiver/archiver_api.h"
#include "win16/types.h"

#include <cstdint>
#include <string>

#define ARCHIVER_EXPORT extern "C" __attribute__((visibility("default")))

// One member as a library knows it.
struct MemberInfo {
  std::string path;          // cp932 bytes as stored ("/" or "\" separators)
  uint32_t unpackedSize = 0;
  uint32_t packedSize = 0;
  uint16_t ratio = 0;        // per mille, packed / unpacked * 1000
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
  std::string attributes;    // at most 4 characters ("-rwa", "A--W" ...)
  std::string method;        // at most 8 characters ("-lh5-")
};

// Writes `member` into `record` (zero-filled, texts cut to their fields
// between whole characters).
void PutMemberRecord(ArchiverMember* record, const MemberInfo& member);

// The per-mille ratio of packed to unpacked size (0 when unpacked is 0).
uint16_t RatioPerMille(uint64_t packed, uint64_t unpacked);

// The process-wide busy flag of a library: set while a command runs.
class BusyFlag {
 public:
  // True when the flag was free and is now held.
  bool TryEnter();
  void Leave();
  bool IsSet() const;

 private:
  int depth_ = 0;
};

// Holds the busy flag for one scope.
class BusyScope {
 public:
  explicit BusyScope(BusyFlag& flag) : flag_(flag), held_(flag.TryEnter()) {}
  ~BusyScope() { if (held_) flag_.Leave(); }
  bool held() const { return held_; }

 private:
  BusyFlag& flag_;
  bool held_;
};
