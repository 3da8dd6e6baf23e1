// An archive named by a DOS path, opened and its headers read.
#pragma once

#include "common/output_text.h"
#include "unlha/format/lzh_archive.h"

#include <string>

namespace unlha {

struct OpenedArchive {
  std::string host;        // host path
  lzh::FileSource source;
  lzh::Archive archive;
};

// Opens the archive at DOS path `dos` and reads its headers. Returns 0, or
// ARC_FILE_NOT_FOUND, ARC_CANNOT_READ, ARC_NOT_ARCHIVE; a damaged archive
// returns 0 with archive.status telling the damage (the members before it
// are readable).
int OpenArchiveFile(const std::string& dos, OpenedArchive& out);

// The result code of a damaged archive's status (0 for Ok).
int ResultOfStatus(lzh::ArchiveStatus status);

// A one-line description of a result code for the output text.
const char* ResultText(int code);

}  // namespace unlha
