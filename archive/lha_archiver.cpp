/*
 * Carries out archive operations with UNLHA.DLL in one pattern: stop if the library is not
 * available, check the archive, call PrepareRun, run the built command line and let ReportResult
 * turn the result into a bool. Compression skips the archive check and instead first settles the
 * method switch from the library's version. The runs share one static output buffer, whose text is
 * not read here.
 */
#include "archive/archivers.h"

#include "archive/archive_texts.h"
#include "archive/command_lines.h"
#include "win16/user.h"

#include <cstdio>

namespace {

// Output of a command the program does not show.
char output[4096];

// The format must take exactly one string, the path. Text beyond 511 bytes is cut.
void ShowNotArchive(const char* format, const char* path) {
  char text[512];
  std::snprintf(text, sizeof text, format, path);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

LhaArchiver::LhaArchiver() : Archiver("UNLHA.DLL", "Unlha", "UNLHA", ARCHIVE_LZH) {}

bool LhaArchiver::CheckVersion() { return VersionAtLeast(41, kLhaVersion); }

bool LhaArchiver::Extract(const ArchiveRequest& request) {
  if (!available) return false;
  if (!CheckArchive(request.archive, 1)) {
    ShowNotArchive(kNotArchive, request.archive);
    return false;
  }
  PrepareRun();
  // The temporary command string lives until the end of this statement, so its pointer stays valid
  // for the whole run.
  int result = Run(LhaExtractCommand(request, showStatus).c_str(), output, sizeof output);
  // Names kept because the user chose to keep them are no failure.
  if (request.mode == ARC_MODE_NEVER && result == ARC_NEWER_EXISTS) return true;
  return ReportResult(result);
}

bool LhaArchiver::Compress(const ArchiveRequest& request) {
  if (!available) return false;
  bool fallback = false;
  std::string method = LhaMethodSwitch(request.method, Version(), &fallback);
  // This is only a notice: the method switch is empty by now and compression goes on without it.
  if (fallback) {
    char text[512];
    // The version is an integer in hundredths, so 255 is passed on as 2.55.
    std::snprintf(text, sizeof text, request.method == 6 ? kLh6Version : kLh7Version, Version() / 100.0);
    MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  }
  // A failed PrepareRun is announced, but the command still runs.
  if (!PrepareRun()) MessageBox(nullptr, "Can't Set DLL!", "Message!", MB_OK | MB_ICONEXCLAMATION);
  return ReportResult(Run(LhaCompressCommand(request, showStatus, method).c_str(), output, sizeof output));
}

bool LhaArchiver::DeleteMembers(const char* archive, const char* list) {
  if (!available) return false;
  if (!CheckArchive(archive, 1)) {
    ShowNotArchive(kNotArchive, archive);
    return false;
  }
  PrepareRun();
  return ReportResult(Run(LhaDeleteCommand(archive, list, showStatus).c_str(), output, sizeof output));
}

bool LhaArchiver::RenameMember(const char* archive, const char* member) {
  if (!available) return false;
  if (!CheckArchive(archive, 1)) {
    ShowNotArchive(kNotArchive, archive);
    return false;
  }
  PrepareRun();
  // The member is one bare name that the builder quotes, whereas DeleteMembers takes a finished
  // list.
  return ReportResult(Run(LhaRenameCommand(archive, member, showStatus).c_str(), output, sizeof output));
}

bool LhaArchiver::MakeSelfExtracting(const char* archive, int type) {
  if (!available) return false;
  if (!CheckArchive(archive, 1)) {
    ShowNotArchive(kNotArchive, archive);
    return false;
  }
  PrepareRun();
  return ReportResult(Run(LhaSelfExtractingCommand(type, archive).c_str(), output, sizeof output));
}

bool LhaArchiver::MakePlain(const char* selfExtracting, const char* archive) {
  if (!available) return false;
  // The file checked is the source; the plain archive is what the command produces.
  if (!CheckArchive(selfExtracting, 1)) {
    ShowNotArchive(kNotPlainConvertible, selfExtracting);
    return false;
  }
  PrepareRun();
  // The builder takes the plain archive first and the self-extracting file second, the reverse of
  // this method's own parameters.
  return ReportResult(Run(LhaPlainCommand(archive, selfExtracting).c_str(), output, sizeof output));
}
