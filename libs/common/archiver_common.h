// What every archiver library shares: the export macro, the result codes the
// program knows, the member record layout, and the busy flag.
#pragma once

#include "win16/types.h"

#include <cstdint>
#include <string>

#define ARCHIVER_EXPORT extern "C" __attribute__((visibility("default")))

// Results of the command entry points (0 is success).
enum ArchiverResult : int {
  ARC_OK = 0,
  ARC_DISK_FULL = 0x8005,          // the target has too little free space
  ARC_READONLY_TARGET = 0x8006,    // a read-only file is in the way at the target
  ARC_BAD_DATA = 0x800C,           // damaged data (bad CRC, bad method data)
  ARC_BAD_HEADER = 0x800D,         // damaged or unreadable header
  ARC_NEWER_EXISTS = 0x800E,       // a newer file already exists at the target
  ARC_CANNOT_MAKE_DIR = 0x8012,    // a folder could not be created
  ARC_CANNOT_READ = 0x8014,        // a file could not be read
  ARC_CANNOT_WRITE = 0x8015,       // a file could not be written
  ARC_UNKNOWN_METHOD = 0x8016,     // a method this library does not decode
  ARC_NOT_ARCHIVE = 0x8017,        // not an archive of this kind
  ARC_ARCHIVE_TRUNCATED = 0x8018,  // the archive ends early
  ARC_BROKEN_ARCHIVE = 0x8019,     // the archive is damaged beyond reading
  ARC_NO_MEMORY = 0x801D,          // out of memory
  ARC_NO_MEMORY_2 = 0x801E,        // out of memory (work buffers)
  ARC_BAD_COMMAND = 0x8020,        // unknown command or malformed switches
  ARC_UNSAFE_PATH = 0x8021,        // a member path would leave the target folder
  ARC_NO_FILES = 0x8022,           // nothing matched the listed names
  ARC_FILE_NOT_FOUND = 0x8023,     // the archive or a source file does not exist
  ARC_CANCELLED = 0x8024,          // the user cancelled the library's own dialog
  ARC_BUSY = 0x8025,               // the library is already running a command
};

// The member record that the find entries fill, at fixed byte offsets.
constexpr size_t MEMBER_RECORD_SIZE = 164;
constexpr size_t MEMBER_NAME_MAX = 130;  // path bytes before the NUL at offset <= 130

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

// Writes `member` into a record of MEMBER_RECORD_SIZE bytes (little-endian,
// zero-filled, texts cut to their fields).
void PutMemberRecord(void* record, const MemberInfo& member);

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
