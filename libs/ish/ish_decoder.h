// Reads ISH text: finds each encoded file's header, gathers its lines into
// blocks, repairs what the check lines allow and checks the file CRC.
#pragma once

#include "ish/ish_header.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// How decoding one encoded file (or one volume) ended.
enum class IshStatus {
  Ok,
  BadCrc,        // every block complete, but the file CRC does not match
  Unrepairable,  // a block lost more lines than its check lines restore
  Truncated,     // the text ends before the file's last block
};

// One encoded file (or volume) found in a text.
struct IshItem {
  IshHeader header;
  std::vector<uint8_t> headerRecord;  // the raw header line, CRC included
  std::string name;                   // cp932 file name from the header
  IshStatus status = IshStatus::Truncated;
  std::vector<uint8_t> data;          // the file's (or volume's) bytes when status is Ok
  uint16_t storedCrc = 0, computedCrc = 0;
  int failedBlock = -1;               // 1-based block that could not be rebuilt
  int lostLines = 0;                  // lines missing in that block
  std::vector<std::pair<int, std::vector<int>>> repaired;  // 1-based block, rebuilt line numbers
};

// Decodes every encoded file in `size` bytes of text, in order. Lines may end
// in LF or CR LF; control characters are ignored; lines that do not decode
// (titles, separators, damage) drop out.
std::vector<IshItem> DecodeIshText(const uint8_t* text, size_t size);

// True when the text holds at least one valid header line.
bool ContainsIshHeader(const uint8_t* text, size_t size);
