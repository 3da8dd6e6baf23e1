// Member paths as the library shows and matches them.
#pragma once

#include "unlha/format/lzh_header.h"

#include <cstdint>
#include <string>
#include <vector>

namespace unlha {

// The member's path with "/" separators (cp932, as stored); for a symbolic
// link only the link's own path, without "|target".
std::string NormalPath(const lzh::Header& header);

// The target of a symbolic-link member, or empty for any other member.
std::string LinkTarget(const lzh::Header& header);

// True when the member is a Unix symbolic link.
bool IsSymlink(const lzh::Header& header);

// The path as the listing shows it: "\" separators, a trailing "\" for a
// directory.
std::string DisplayPath(const lzh::Header& header);

// The member's MS-DOS date (high word) and time (low word) in local time.
uint32_t MemberDosDateTime(const lzh::Header& header);

// The member's time as a host time, or -1 when it stores none.
int64_t MemberHostTime(const lzh::Header& header);

// The member's DOS attributes (read-only, hidden, system, archive) when a
// DOS-family writer stored them: a level-0 header without an extension area,
// or OS ID MS-DOS, OS/2, Windows 95, Windows NT or LHARK. -1 otherwise (other
// writers put a fixed 0x20 there, or their own file mode elsewhere).
int MemberDosAttributes(const lzh::Header& header);

// The attribute text of the member record: four characters "RHSA" with "-"
// for the bits that are clear.
std::string AttributeText(uint8_t attribute);

// True when cp932 `text` matches `pattern` ("*" any run, "?" one character,
// ASCII case ignored, double-byte characters compared whole). "*" and "*.*"
// match every text.
bool WildcardMatch(const std::string& pattern, const std::string& text);

// True when a member with normalized path `path` is named by one of `names`
// (each normalized the same way): the same path ignoring ASCII case, a
// directory that holds it, or a wildcard pattern that matches it. An empty
// list names every member.
bool IsNamed(const std::string& path, const std::vector<std::string>& names);

// The names of a command's list, normalized ("/" separators, no leading "/").
std::vector<std::string> NormalizeNames(const std::vector<std::string>& names);

// ASCII-case-insensitive equality of two cp932 paths.
bool SamePath(const std::string& a, const std::string& b);

}  // namespace unlha
