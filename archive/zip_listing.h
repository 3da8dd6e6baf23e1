// Reading the members out of UNZIP.DLL's "-v" listing text. Every line in
// the fixed layout is read by its byte columns: the unpacked size at 0, the
// method at 8-15, the packed size at 16, the date and time at 30-44, the
// name from 58 to the line's end. A line whose size is wider than its seven
// columns moves everything after it on, and is read by its blank-separated
// fields instead. Lines shorter than the name column are skipped, a carriage
// return before the line feed is no part of the name, and two-digit years
// below 80 are 2000-2079 (a ZIP date is never before 1980).
#pragma once

#include "listing/classify.h"

#include <cstddef>
#include <string>

class ZipListingReader {
 public:
  // Reads `text` (which must outlive the reader).
  explicit ZipListingReader(const char* text) : text_(text) {}

  // Skips the two header lines and reads the first member matching
  // `pattern` (MatchWildcard on the whole name). True when one was filled.
  bool First(const char* pattern, ArchiveMember& member);
  // The next matching member. False at the end: a line without a line feed
  // or whose fourth byte is "-".
  bool Next(ArchiveMember& member);

 private:
  const char* text_;
  const char* position_ = nullptr;
  std::string pattern_ = "*.*";
};

// Reads one member line of `length` bytes (no line feed, no carriage
// return) into `member`. False for a line that holds no member.
bool ReadZipListingLine(const char* line, size_t length, ArchiveMember& member);

// The MS-DOS date of a listing's two-digit year, month and day.
uint16_t ZipListingDosDate(int year, int month, int day);
