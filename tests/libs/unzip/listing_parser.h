// A test-only copy of the program's rules for reading the ZIP "-v" listing
// text by byte columns, used to check what the program will make of ours.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// One member as the program's parser fills the member record.
struct ParsedZipMember {
  std::string name;
  uint64_t unpacked = 0;
  uint64_t packed = 0;
  uint16_t ratio = 0;  // per mille
  std::string method;
  uint16_t dosDate = 0;
  uint16_t dosTime = 0;
};

// "*.*" matches every member; any other pattern is compared exactly.
inline bool ParserPatternMatches(const std::string& pattern, const std::string& name) {
  return pattern == "*.*" || pattern == name;
}

// Reads the members: two header lines skipped; the list ends at a line without
// a line feed or with "-" at index 3; the name runs from column 58 to the line
// feed; sizes are numbers at columns 0 and 16 with the line cut after columns
// 6 and 22; the method is columns 8-15; the date is "%d %d %d %d %d" at column
// 30 with columns 32, 35 and 42 blanked and the line cut after column 44; a
// two-digit year below 80 is 2000-2079. A line whose size does not fit its
// seven columns is read by its blank-separated fields.
inline std::vector<ParsedZipMember> ParseZipListing(const std::string& text, const std::string& pattern = "*.*") {
  std::vector<ParsedZipMember> members;
  size_t pos = text.find('\n');
  if (pos == std::string::npos) return members;
  pos = text.find('\n', pos + 1);
  if (pos == std::string::npos) return members;
  ++pos;
  for (;;) {
    size_t lf = text.find('\n', pos);
    if (lf == std::string::npos) break;
    std::string line = text.substr(pos, lf - pos);
    pos = lf + 1;
    if (line.size() > 3 && line[3] == '-') break;
    ParsedZipMember m;
    if (line.size() > 23 && (line[7] != ' ' || line[23] != ' ')) {
      // A size wider than its seven columns: the line is read by its fields.
      char method[16] = "";
      int year = 0, month = 0, day = 0, hour = 0, minute = 0, nameAt = 0;
      unsigned long long unpacked = 0, packed = 0;
      if (std::sscanf(line.c_str(), "%llu %15s %llu %*s %d-%d-%d %d:%d %*x%n", &unpacked, method, &packed, &year,
                      &month, &day, &hour, &minute, &nameAt) < 8 ||
          static_cast<size_t>(nameAt) + 3 > line.size())
        continue;
      m.name = line.substr(nameAt + 3);
      if (!ParserPatternMatches(pattern, m.name)) continue;
      m.unpacked = unpacked;
      m.packed = packed;
      m.method = method;
      int dosYear = year <= 79 ? year + 20 : year - 80;
      m.dosDate = static_cast<uint16_t>((dosYear % 128) * 512 + month * 32 + day);
      m.dosTime = static_cast<uint16_t>(hour * 2048 + minute * 32);
      m.ratio = unpacked == 0 ? 0 : static_cast<uint16_t>(packed * 1000 / unpacked);
      members.push_back(m);
      continue;
    }
    m.name = line.size() > 58 ? line.substr(58) : "";
    if (!ParserPatternMatches(pattern, m.name)) continue;
    std::string padded = line + std::string(64, '\0');
    m.unpacked = static_cast<uint32_t>(std::atol(std::string(padded.c_str(), 7).c_str()));
    m.packed = static_cast<uint32_t>(std::atol(std::string(padded.c_str() + 16, 7).c_str()));
    m.method = std::string(padded.c_str() + 8, strnlen(padded.c_str() + 8, 8));
    while (!m.method.empty() && m.method.front() == ' ') m.method.erase(0, 1);
    while (!m.method.empty() && m.method.back() == ' ') m.method.pop_back();
    std::string date(padded.c_str(), strnlen(padded.c_str(), 45));
    date.resize(45, '\0');
    date[32] = date[35] = date[42] = ' ';
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::sscanf(date.c_str() + 30, "%d %d %d %d %d", &year, &month, &day, &hour, &minute);
    int dosYear = year <= 79 ? year + 20 : year - 80;
    m.dosDate = static_cast<uint16_t>((dosYear % 128) * 512 + month * 32 + day);
    m.dosTime = static_cast<uint16_t>(hour * 2048 + minute * 32);
    m.ratio = m.unpacked == 0 ? 0 : static_cast<uint16_t>(uint64_t{m.packed} * 1000 / m.unpacked);
    members.push_back(m);
  }
  return members;
}
