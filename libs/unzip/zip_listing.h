// The "-v" listing text: UnZip 5.0x's verbose layout with the date as
// yy-mm-dd, at the fixed byte columns the program reads.
#pragma once

#include "unzip/zip_archive.h"

#include <cstdint>
#include <string>
#include <vector>

// UnZip's space-saved percentage (integer, truncated toward zero) with the
// given limit above which it divides first (2,000,000 for members,
// 4,000,000 for the totals).
long ZipListingRatio(uint64_t unpacked, uint64_t packed, uint64_t limit);

// The method name of a ZIP method number ("Stored", "Deflate", "Unk:099").
std::string ZipMethodName(uint16_t method);

// One member line (with its line feed). Sizes are whole: one of 10,000,000
// bytes or more widens its field and moves every later column on by the
// extra digits (readers take such a line by its blank-separated fields); the
// ratio is kept within four columns.
std::string ZipListingLine(const ZipMember& member);
// The same line appended to `out`.
void AppendZipListingLine(std::string& out, const ZipMember& member);

// The whole listing: two header lines, one line per member in archive order,
// the closing dash line and the totals line (true totals, at their natural
// width: nothing reads past the dash line).
std::string ZipListing(const std::vector<ZipMember>& members);
