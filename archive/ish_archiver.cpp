/*
 * Restores and encodes ISH files through ISH.DLL: each operation builds a command line, calls
 * PrepareRun and hands the line to Run, which chooses between the two command entries that
 * BindEntries looked up. Deleting and renaming are refused with a message. The runs share one
 * static output buffer, whose text is not read here.
 */
#include "archive/archivers.h"

#include "archive/archive_texts.h"
#include "archive/command_lines.h"
#include "win16/user.h"

#include <cstdio>

namespace {

char output[4096];

}  // namespace

IshArchiver::IshArchiver() : Archiver("ISH.DLL", "Ish", "ISH", ARCHIVE_ISH) {}

bool IshArchiver::BindEntries() {
  // The command entry of ISH.DLL is IshEx (with a buffer); Ish takes a window.
  Archiver::BindEntries();
  windowCommand_ = reinterpret_cast<ArchiverWindowCommand*>(Entry(""));
  command_ = reinterpret_cast<ArchiverCommand*>(Entry("Ex"));
  // One command entry is enough, as Run can work with either.
  return (command_ || windowCommand_) && getVersion_ && getRunning_ && checkArchive_;
}

int IshArchiver::Run(const char* commandLine, char* buffer, DWORD size) {
  if (!available) return ARC_BAD_COMMAND;
  // The buffered entry is preferred; the window entry takes no buffer, so output stays untouched
  // when that one is used.
  if (command_ && buffer) return Archiver::Run(commandLine, buffer, size);
  accepted_ = {};
  if (windowCommand_) return windowCommand_(owner, commandLine);
  return Archiver::Run(commandLine, buffer, size);
}

bool IshArchiver::CheckVersion() { return VersionAtLeast(34, kIshVersion); }

bool IshArchiver::Extract(const ArchiveRequest& request) {
  if (!available) return false;
  if (!CheckArchive(request.archive, 0)) {
    char text[512];
    std::snprintf(text, sizeof text, kNotIshFile, request.archive);
    MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  PrepareRun();
  return ReportResult(Run(IshDecodeCommand(request.archive, request.target).c_str(), output, sizeof output));
}

bool IshArchiver::Compress(const ArchiveRequest& request) {
  if (!available) return false;
  PrepareRun();
  int result = Run(IshEncodeCommand(request.archive, request.target).c_str(), output, sizeof output);
  // Encoding shows its own message for any nonzero result instead of going through ReportResult.
  if (result == 0) return true;
  Refuse(kIshEncodeFailed);
  return false;
}

bool IshArchiver::DeleteMembers(const char*, const char*) {
  Refuse(kIshNoDelete);
  return false;
}

bool IshArchiver::RenameMember(const char*, const char*) {
  Refuse(kIshNoRename);
  return false;
}
