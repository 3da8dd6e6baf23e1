// Member listing: the handles of the open/find entry points, the member
// record, the "l" command's text, and the archive check.
#pragma once

#include "common/archiver_common.h"
#include "common/output_text.h"
#include "unlha/format/lzh_header.h"

#include <string>

namespace unlha {

// The member record fields of a header.
MemberInfo MemberInfoOf(const lzh::Header& header);
// The same with the member's NormalPath already made.
MemberInfo MemberInfoOf(const lzh::Header& header, const std::string& normalPath);

// Opens the archive at DOS path `dos` for listing; returns a handle, or null
// when it is missing or not an LZH archive (a damaged one lists the members
// before the damage).
void* OpenListing(const std::string& dos);
// Delivers the first member matching `pattern` ("*.*" matches all) into the
// record; 0 when delivered, -1 when none, ARC_BAD_COMMAND for a bad handle.
int FindFirstMember(void* handle, const char* pattern, ArchiverMember* record);
// Delivers the next matching member; 0, -1 at the end, ARC_BAD_COMMAND.
int FindNextMember(void* handle, ArchiverMember* record);
// Releases a handle; 0, or ARC_BAD_COMMAND for a bad one.
int CloseListing(void* handle);

// The "l" command: one line per member (size, packed size, ratio, date, time,
// method, path). Returns 0 or an error.
int ListMembers(const std::string& archiveDos, OutputText& out);

// The check entry: mode 0 finds a valid first header (at the start, behind a
// self-extractor stub); mode 1 walks every header to the end; mode 2 also
// decodes every member and checks its CRC.
bool CheckArchive(const std::string& dos, int mode);

}  // namespace unlha
