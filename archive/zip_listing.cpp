/*
 * Turns the text of a ZIP listing into member records, one line at a time. First skips two heading
 * lines and calls Next, which walks on until the dashed line, passing over lines that do not parse
 * or do not match the pattern. ReadZipListingLine reads by fixed columns, or by fields when large
 * sizes have pushed the columns apart. The reader keeps pointers into the text it was given, so
 * that text must stay in place while members are read.
 */
#include "archive/zip_listing.h"

#include "base/wildcard.h"
#include "win16/text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t kNameColumn = 58;

// The number in `line` from `start` to before `end` (or the line's end).
uint64_t NumberAt(const char* line, size_t length, size_t start, size_t end) {
  if (start >= length) return 0;
  if (end > length) end = length;
  char field[32] = "";
  size_t n = end - start < sizeof field - 1 ? end - start : sizeof field - 1;
  std::memcpy(field, line + start, n);
  // The terminator stops the conversion at the column's edge, so digits of the next column cannot
  // run in. A blank field gives 0.
  field[n] = '\0';
  return std::strtoull(field, nullptr, 10);
}

// Copies the text of `line` from `start` to before `end`, blanks trimmed.
void TextAt(char* out, size_t size, const char* line, size_t length, size_t start, size_t end) {
  out[0] = '\0';
  if (start >= length) return;
  if (end > length) end = length;
  while (start < end && line[start] == ' ') ++start;
  while (end > start && line[end - 1] == ' ') --end;
  size_t n = end - start < size - 1 ? end - start : size - 1;
  std::memcpy(out, line + start, n);
  out[n] = '\0';
}

// Reads up to `count` blank-separated decimal numbers (each with an
// optional sign) from `text` into `out`, stopping at the first that is not
// one, as "%d %d ..." does.
void ReadNumbers(const char* text, int* out, int count) {
  for (int k = 0; k < count; ++k) {
    while (*text == ' ' || *text == '\t') ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Entries not reached keep their old values, so the caller has to preset them.
    if (*text < '0' || *text > '9') return;
    long value = 0;
    // Digits after the ninth are read but dropped, which keeps the value below 1000000000:
    // 1234567890 becomes 123456789.
    for (; *text >= '0' && *text <= '9'; ++text)
      if (value < 100000000) value = value * 10 + (*text - '0');
    out[k] = static_cast<int>(negative ? -value : value);
  }
}

uint16_t Ratio(uint64_t packed, uint64_t unpacked) {
  if (unpacked == 0) return 0;
  // The ratio is in thousandths: 250 bytes packed from 1000 give 250. When the multiplication
  // would overflow, the divisor is scaled down instead, and the added 1 keeps it from being zero.
  uint64_t ratio = packed >= UINT64_MAX / 1000 ? packed / (unpacked / 1000 + 1) : packed * 1000 / unpacked;
  return static_cast<uint16_t>(ratio > 0xFFFF ? 0xFFFF : ratio);
}

void CopyName(ArchiveMember& member, const char* name, size_t length) {
  // The name has no terminator within its line, so it is copied first. The buffer is twice the
  // path field, which leaves the cut to the field's size to Cp932CopyCut.
  char buffer[sizeof member.path * 2];
  if (length >= sizeof buffer) length = sizeof buffer - 1;
  std::memcpy(buffer, name, length);
  buffer[length] = '\0';
  Cp932CopyCut(member.path, buffer, sizeof member.path);
}

// A line whose sizes outgrew their columns, read by its fields: size,
// method, packed size, ratio, date, time, CRC, then three blanks and the name.
bool ReadByFields(const char* line, size_t length, ArchiveMember& member) {
  // The copy ends with the line, so the scan cannot run on into the next one.
  std::string text(line, length);
  unsigned long long unpacked = 0, packed = 0;
  char method[16] = "";
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, nameAt = 0;
  if (std::sscanf(text.c_str(), "%llu %15s %llu %*s %d-%d-%d %d:%d %*x%n", &unpacked, method, &packed, &year, &month,
                  &day, &hour, &minute, &nameAt) < 8)
    return false;
  // Exactly three blanks are stepped over, so blanks that begin the name itself are kept.
  size_t start = static_cast<size_t>(nameAt) + 3;
  // The CRC is not counted among the eight results; if it fails to parse, nameAt is still 0 and
  // the line is refused here.
  if (nameAt <= 0 || start >= length) return false;
  CopyName(member, line + start, length - start);
  member.unpackedSize = unpacked;
  member.packedSize = packed;
  Cp932CopyCut(member.method, method, sizeof member.method);
  member.dosDate = ZipListingDosDate(year, month, day);
  member.dosTime = static_cast<uint16_t>(hour * 2048 + minute * 32);
  return true;
}

}  // namespace

uint16_t ZipListingDosDate(int year, int month, int day) {
  // Two-digit years up to 79 belong to the 2000s and the rest to the 1900s, counted from 1980: 24
  // gives 44 and 98 gives 18.
  int dosYear = year <= 79 ? year + 20 : year - 80;
  // The remainder is taken twice because it is negative for a negative year. For 24-03-15 the
  // result is 44 * 512 + 3 * 32 + 15 = 22639.
  return static_cast<uint16_t>(((dosYear % 128 + 128) % 128) * 512 + month * 32 + day);
}

bool ReadZipListingLine(const char* line, size_t length, ArchiveMember& member) {
  std::memset(&member, 0, sizeof member);
  // The literal is split because two question marks and a minus form a trigraph, which would
  // become a tilde where trigraphs are enabled.
  std::strcpy(member.attributes, "-??" "?-");
  bool read = false;
  // Columns 7 and 23 are blank in the fixed layout; an eight-digit size fills column 7 and sends
  // the line to the field reader.
  if (length > 23 && (line[7] != ' ' || line[23] != ' ')) {
    read = ReadByFields(line, length, member);
  } else if (length > kNameColumn) {
    CopyName(member, line + kNameColumn, length - kNameColumn);
    member.unpackedSize = NumberAt(line, length, 0, 7);
    member.packedSize = NumberAt(line, length, 16, 23);
    TextAt(member.method, sizeof member.method, line, length, 8, 16);
    char date[46];
    std::memcpy(date, line, 45);
    date[45] = '\0';
    // Separators become blanks because ReadNumbers takes a minus for a sign, reading 24-03-15 as
    // 24, -3, -15, and stops at a colon.
    date[32] = date[35] = date[42] = ' ';
    int fields[5] = {0, 0, 0, 0, 0};
    ReadNumbers(date + 30, fields, 5);
    const int year = fields[0], month = fields[1], day = fields[2], hour = fields[3], minute = fields[4];
    member.dosDate = ZipListingDosDate(year, month, day);
    member.dosTime = static_cast<uint16_t>(hour * 2048 + minute * 32);
    read = true;
  }
  if (!read || member.path[0] == '\0') return false;
  member.ratio = Ratio(member.packedSize, member.unpackedSize);
  return true;
}

bool ZipListingReader::First(const char* pattern, ArchiveMember& member) {
  pattern_ = pattern ? pattern : "*.*";
  position_ = nullptr;
  const char* first = std::strchr(text_, '\n');
  if (!first) return false;
  const char* second = std::strchr(first + 1, '\n');
  if (!second) return false;
  position_ = second + 1;
  return Next(member);
}

bool ZipListingReader::Next(ArchiveMember& member) {
  while (position_) {
    const char* line = position_;
    const char* end = std::strchr(line, '\n');
    // Text without a closing newline is not taken as a member; it ends the listing.
    if (!end) {
      position_ = nullptr;
      return false;
    }
    size_t length = static_cast<size_t>(end - line);
    if (length > 3 && line[3] == '-') {
      position_ = nullptr;
      return false;
    }
    // Moves on before parsing, so a line that is skipped is not read again.
    position_ = end + 1;
    if (length > 0 && line[length - 1] == '\r') --length;
    if (!ReadZipListingLine(line, length, member)) continue;
    // Both patterns bypass the matcher, so a name without a dot is also accepted for "*.*".
    bool everything = pattern_ == "*.*" || pattern_ == "*";
    if (!everything && !MatchWildcard(member.path, pattern_.c_str())) continue;
    return true;
  }
  return false;
}
