/*
 * Gives the ARJ library its one working operation, extraction, through the base class's checks and
 * Run; compressing, deleting and renaming each show a refusal box and return false.
 */
#include "archive/archivers.h"

#include "archive/archive_texts.h"
#include "archive/command_lines.h"
#include "win16/user.h"

#include <cstdio>

namespace {

char output[4096];

}  // namespace

ArjArchiver::ArjArchiver() : Archiver("UNARJ.DLL", "Unarj", "UNARJ", ARCHIVE_ARJ) {}

bool ArjArchiver::CheckVersion() { return VersionAtLeast(158, kArjVersion); }

bool ArjArchiver::Extract(const ArchiveRequest& request) {
  // Both cases return without a box or a library call.
  if (!available || request.mode == ARC_MODE_NEVER) return false;
  // Mode 1 covers the whole data, so the archive must pass entirely before a command is built.
  if (!CheckArchive(request.archive, 1)) {
    char text[512];
    std::snprintf(text, sizeof text, kNotArchive, request.archive);
    MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  PrepareRun();
  return ReportResult(Run(ArjExtractCommand(request, showStatus).c_str(), output, sizeof output));
}

bool ArjArchiver::Compress(const ArchiveRequest&) {
  Refuse(kArjNoCompress);
  return false;
}

bool ArjArchiver::DeleteMembers(const char*, const char*) {
  Refuse(kArjNoDelete);
  return false;
}

bool ArjArchiver::RenameMember(const char*, const char*) {
  Refuse(kArjNoRename);
  return false;
}
