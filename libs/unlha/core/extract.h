// The "x" (extract) and "t" (test) commands.
#pragma once

#include "common/extract_rules.h"
#include "common/output_text.h"

#include <string>
#include <vector>

namespace unlha {

// How an existing file at the target is treated.
using Overwrite = OverwriteMode;

struct ExtractRequest {
  std::string archiveDos;            // cp932 DOS path of the archive
  std::string targetDos;             // cp932 DOS folder (empty: the current directory)
  std::vector<std::string> names;    // member names or patterns (empty: all)
  Overwrite overwrite = Overwrite::IfNewer;
  bool testOnly = false;             // decode and check, write nothing
};

// Extracts (or tests) the named members below the target, each path kept.
// Goes on after a member fails and returns the first error: ARC_UNSAFE_PATH
// for a member whose path would leave the target (it is skipped and named),
// ARC_BAD_DATA for a CRC mismatch, ARC_READONLY_TARGET, ARC_UNKNOWN_METHOD,
// ARC_ARCHIVE_TRUNCATED, ARC_BAD_HEADER ...; ARC_DISK_FULL stops at once. A
// member skipped because the existing file is newer or equal gives
// ARC_NEWER_EXISTS when nothing else failed. Returns 0 when all went well.
int ExtractMembers(const ExtractRequest& request, OutputText& out);

}  // namespace unlha
