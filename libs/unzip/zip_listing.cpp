#include "unzip/zip_listing.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

const char kTitleLine[] = " Length  Method   Size  Ratio   Date    Time   CRC-32     Name\n";
const char kDashLine[] = " ------  ------   ----  -----   ----    ----   ------     ----\n";

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char buffer[128];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The ratio as four columns: "100%", " 80%", " -3%". A member that grew by
// more than 99% is shown as "-99%" rather than pushing the date one column on.
std::string RatioText(long ratio) { return Format("%3ld%%", std::max(ratio, -99L)); }

}  // namespace

long ZipListingRatio(uint64_t unpacked, uint64_t packed, uint64_t limit) {
  if (unpacked == 0) return 0;
  long long u = static_cast<long long>(unpacked), p = static_cast<long long>(packed);
  long long r = unpacked <= limit ? (1000 * (u - p)) / u : (u - p) / (u / 1000);
  return static_cast<long>((r + 5) / 10);
}

std::string ZipMethodName(uint16_t method) {
  static const char* const names[] = {"Stored",  "Shrunk",  "Reduce1", "Reduce2", "Reduce3",
                                      "Reduce4", "Implode", "Token",   "Deflate"};
  if (method < sizeof names / sizeof names[0]) return names[method];
  return Format("Unk:%03u", static_cast<unsigned>(method % 1000));
}

std::string ZipListingLine(const ZipMember& m) {
  unsigned date = m.dosDateTime >> 16, time = m.dosDateTime & 0xFFFF;
  unsigned year = (date >> 9) + 1980, month = (date >> 5) & 15, day = date & 31;
  unsigned hour = time >> 11, minute = (time >> 5) & 63;
  unsigned long long unpacked = m.unpackedSize;
  unsigned long long packed = m.packedSize;
  std::string line = Format("%7llu  %-7s%7llu %s  %02u-%02u-%02u  %02u:%02u  %08x   ", unpacked,
                            ZipMethodName(m.method).c_str(), packed,
                            RatioText(ZipListingRatio(m.unpackedSize, m.packedSize, 2000000)).c_str(),
                            year % 100, month % 100, day, hour % 100, minute % 100, m.crc);
  line += m.name;
  line += '\n';
  return line;
}

std::string ZipListing(const std::vector<ZipMember>& members) {
  std::string text = kTitleLine;
  text += kDashLine;
  uint64_t unpacked = 0, packed = 0;
  for (const ZipMember& m : members) {
    text += ZipListingLine(m);
    unpacked += m.unpackedSize;
    packed += m.packedSize;
  }
  text += " ------          ------  ---";
  text += std::string(30, ' ');
  text += "-------\n";
  text += Format("%7llu         %7llu %s", static_cast<unsigned long long>(unpacked),
                 static_cast<unsigned long long>(packed),
                 RatioText(ZipListingRatio(unpacked, packed, 4000000)).c_str());
  text += std::string(30, ' ');
  text += Format("%-7u\n", static_cast<unsigned>(members.size()));
  return text;
}
