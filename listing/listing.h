// The entries of one file list window together with the statistics of what
// was read into it.
#pragma once

#include "listing/entry_list.h"
#include "win16/types.h"

#include <cstdint>

// What a listing holds.
constexpr int16_t LISTING_DIRECTORY = 1;  // a directory on disk
constexpr int16_t LISTING_ARCHIVE = 2;    // the inside of an archive

class Listing : public EntryList {
 public:
  Listing() = default;
  // A listing owned by the file list window `owner`.
  explicit Listing(HWND owner) : owner(owner) {}

  // Zeroes the statistics (entryCount, totalSize, newest, the maximum lengths
  // and reserved), then deletes every node; mode and notBusy stay.
  void Clear() override;

  HWND owner = nullptr;               // the window that owns the listing (parent of messages)
  int16_t notBusy = 1;                // 1 when no read is in progress
  int32_t entryCount = 0;             // entries read, the parent entry not counted
  double totalSize = 0;               // sum of file sizes (unpacked sizes in an archive)
  uint32_t newest = 0;                // largest (date << 16) | time read, compared unsigned
  int16_t maxDirLength = 0;           // longest directory name read, in bytes
  int16_t maxStemLength = 0;          // longest file stem read
  int16_t maxExtLength = 0;           // longest file extension read
  int16_t mode = LISTING_DIRECTORY;   // LISTING_DIRECTORY or LISTING_ARCHIVE
  int16_t reserved = 0;               // cleared with the statistics
};
