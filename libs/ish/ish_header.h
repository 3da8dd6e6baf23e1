// The ISH header record: the line with number 0 that names the file, its
// size, the variant and, for a multi-volume set, the volume's place in it.
#pragma once

#include "ish/ish_variant.h"

#include <cstdint>
#include <string>
#include <vector>

// OS code of the files this system writes (MS-DOS).
constexpr uint8_t kIshOsMsDos = 0x00;
// Timestamp flag values of header byte 26.
constexpr uint8_t kIshTimeSingle = 0x03;
constexpr uint8_t kIshTimeVolume = 0x1F;

// The fields of a header record.
struct IshHeader {
  IshVariant variant = IshVariant::Jis7;
  uint8_t volume = 0;            // 0 for a single file, 1..M in a set
  uint32_t fileSize = 0;         // the whole file's size
  uint8_t base[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  uint8_t ext[3] = {' ', ' ', ' '};
  uint8_t os = kIshOsMsDos;
  uint8_t timeFlag = 0;          // 0: no timestamp
  uint32_t dosDateTime = 0;      // date << 16 | time, local time
  int32_t zoneWest = 0;          // seconds west of UTC
  uint16_t wholeCrc16 = 0;       // sets only: the whole file's CRC-16
  uint32_t wholeCrc32 = 0;       // sets only: the whole file's CRC-32
  uint32_t volumeBytes = 0;      // sets only: bytes per volume
  uint16_t volumeCrc16 = 0;      // sets only: this volume's CRC-16

  // The number of volumes of the set (0 for a single file).
  uint32_t VolumeCount() const;
  // The bytes this record's stream carries: the file, or this volume's share.
  uint32_t StreamFileBytes() const;
  // The file offset of this volume's bytes (0 for a single file).
  uint64_t StreamOffset() const;
};

// The raw header line for `header` in the form used by its variant: 69 bytes
// for jis8, 63 for the others, CRC included.
std::vector<uint8_t> BuildHeaderRecord(const IshHeader& header);

// Reads a raw header line of `length` bytes (63 or 69, CRC already checked);
// false when it is not a usable header (line number, type, line length, or
// inconsistent volume fields).
bool ParseHeaderRecord(const uint8_t* raw, size_t length, IshHeader& header);

// Fills the 8.3 name fields from a cp932 file name: the base before the last
// dot cut to 8 bytes and the extension cut to 3, never splitting a
// double-byte character; blanks become "_" so that the name reads back whole.
void PackHeaderName(const std::string& cp932Name, IshHeader& header);

// The file name a header gives: the base up to its first blank, then "." and
// the extension up to its first blank when there is one.
std::string HeaderFileName(const IshHeader& header);
