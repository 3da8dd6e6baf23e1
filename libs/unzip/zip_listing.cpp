/*
 * Builds the verbose listing as one string in fixed columns: headers, member lines, a dash line
 * and the totals. Member lines are put together piece by piece with the Append helpers, while the
 * printf-style Format serves short texts such as the totals. Members and totals share the ratio
 * calculation and its four-column text, but each passes its own limit.
 */
#include "unzip/zip_listing.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

const char kTitleLine[] = " Length  Method   Size  Ratio   Date    Time   CRC-32     Name\n";
const char kDashLine[] = " ------  ------   ----  -----   ----    ----   ------     ----\n";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  // Longer text is cut to 127 bytes, so member names, whose length is not bounded here, are
  // appended directly instead.
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The ratio as four columns: "100%", " 80%", " -3%". A member that grew by
// more than 99% is shown as "-99%" rather than pushing the date one column on.
std::string RatioText(long ratio) {
  ratio = std::max(ratio, -99L);
  if (ratio >= 0 && ratio < 1000) {
    // Digits fill the columns from the right: 80 puts "0" at index 2 and "8" at index 1, leaving
    // one blank in front.
    char text[5] = {' ', ' ', ' ', '%', '\0'};
    int at = 2;
    do {
      text[at--] = static_cast<char>('0' + ratio % 10);
      ratio /= 10;
    } while (ratio && at >= 0);
    return text;
  }
  return Format("%3ld%%", ratio);
}

}  // namespace

long ZipListingRatio(uint64_t unpacked, uint64_t packed, uint64_t limit) {
  if (unpacked == 0) return 0;
  long long u = static_cast<long long>(unpacked), p = static_cast<long long>(packed);
  // Both forms give tenths of a percent, which the next line rounds. With a limit of 2,000,000,
  // sizes 3,000,000 and 1,000,000 give 2,000,000 / 3,000 = 666, then (666 + 5) / 10 = 67. The
  // limit must be at least 999, or u / 1000 could be 0 and the division would fail.
  long long r = unpacked <= limit ? (1000 * (u - p)) / u : (u - p) / (u / 1000);
  return static_cast<long>((r + 5) / 10);
}

std::string ZipMethodName(uint16_t method) {
  static const char* const names[] = {"Stored",  "Shrunk",  "Reduce1", "Reduce2", "Reduce3",
                                      "Reduce4", "Implode", "Token",   "Deflate"};
  if (method < sizeof names / sizeof names[0]) return names[method];
  // The remainder keeps the text at seven characters, the width of the method column: 1234 gives
  // "Unk:234".
  return Format("Unk:%03u", static_cast<unsigned>(method % 1000));
}

namespace {

// `value` right-aligned in at least `width` columns.
void AppendNumber(std::string& out, unsigned long long value, size_t width, char fill = ' ') {
  char digits[24];
  size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value);
  if (n < width) out.append(width - n, fill);
  while (n) out += digits[--n];
}

void AppendHex8(std::string& out, uint32_t value) {
  static const char kHex[] = "0123456789abcdef";
  for (int shift = 28; shift >= 0; shift -= 4) out += kHex[(value >> shift) & 15];
}

}  // namespace

void AppendZipListingLine(std::string& line, const ZipMember& m) {
  // The date word holds the year since 1980, the month and the day in 7, 4 and 5 bits: 0x5821 is
  // 44, 1, 1 and prints as 24-01-01. Nothing is range-checked, so a member without a time (0)
  // prints as 80-00-00 00:00.
  unsigned date = m.dosDateTime >> 16, time = m.dosDateTime & 0xFFFF;
  unsigned year = (date >> 9) + 1980, month = (date >> 5) & 15, day = date & 31;
  unsigned hour = time >> 11, minute = (time >> 5) & 63;
  // "%7llu  %-7s%7llu %s  %02u-%02u-%02u  %02u:%02u  %08x   " and the name.
  AppendNumber(line, m.unpackedSize, 7);
  line += "  ";
  std::string method = ZipMethodName(m.method);
  line += method;
  if (method.size() < 7) line.append(7 - method.size(), ' ');
  AppendNumber(line, m.packedSize, 7);
  line += ' ';
  line += RatioText(ZipListingRatio(m.unpackedSize, m.packedSize, 2000000));
  line += "  ";
  AppendNumber(line, year % 100, 2, '0');
  line += '-';
  AppendNumber(line, month % 100, 2, '0');
  line += '-';
  AppendNumber(line, day, 2, '0');
  line += "  ";
  AppendNumber(line, hour % 100, 2, '0');
  line += ':';
  AppendNumber(line, minute % 100, 2, '0');
  line += "  ";
  AppendHex8(line, m.crc);
  line += "   ";
  line += m.name;
  line += '\n';
}

std::string ZipListingLine(const ZipMember& m) {
  std::string line;
  AppendZipListingLine(line, m);
  return line;
}

std::string ZipListing(const std::vector<ZipMember>& members) {
  std::string text;
  text.reserve(128 + members.size() * 72);
  text += kTitleLine;
  text += kDashLine;
  uint64_t unpacked = 0, packed = 0;
  for (const ZipMember& m : members) {
    AppendZipListingLine(text, m);
    unpacked += m.unpackedSize;
    packed += m.packedSize;
  }
  text += " ------          ------  ---";
  // The text before this is 28 bytes wide, here and in the totals line, so 30 blanks bring both to
  // offset 58, where the names start.
  text += std::string(30, ' ');
  text += "-------\n";
  text += Format("%7llu         %7llu %s", static_cast<unsigned long long>(unpacked),
                 static_cast<unsigned long long>(packed),
                 RatioText(ZipListingRatio(unpacked, packed, 4000000)).c_str());
  text += std::string(30, ' ');
  text += Format("%-7u\n", static_cast<unsigned>(members.size()));
  return text;
}
