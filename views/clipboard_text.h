// The texts the clipboard commands of the file list window make: names or
// full paths, one per line, the listing of the whole folder, and the part
// of a long text the confirmation shows.
#pragma once

#include "listing/listing.h"

#include <string>
#include <vector>

// `lines` each followed by "\r\n"; a single line stands alone, with no
// line end, when `single` is set (nothing was marked).
std::string JoinClipboardLines(const std::vector<std::string>& lines, bool single);

// `text` as the confirmation shows it: from its 12th "\n" on, everything
// after that line end is replaced by "．．．．．．．．" (also when nothing
// followed it).
std::string ShortenForConfirmation(const std::string& text);

// "Path = <path>\n\n", then for each entry in list order its name padded to
// 20 bytes, its size in 10 ("<DIR>" for a directory), its date and time as
// "YYYY-MM-DD  HH:MM:SS", and its attributes as " RHSAD --" with "-" for a
// bit that is not set; fields two blanks apart, each line ended by "\r\n".
std::string ListingText(const Listing& listing, const char* path);
