#include "archive/archivers.h"

#include "archive/archive_texts.h"
#include "archive/command_lines.h"
#include "win16/dos.h"
#include "win16/user.h"

#include <cstdio>

namespace {

char output[4096];

// The first buffer for the listing of `archive`: its text is at most about
// 1.3 times its central directory, which the file holds, so one run mostly
// suffices; small archives start at 4096 bytes, and none above 8 MiB.
size_t FirstListingSize(const char* archive) {
  find_t found;
  uint64_t size = 0;
  if (_dos_findfirst(archive, _A_HIDDEN | _A_SYSTEM | _A_RDONLY | _A_ARCH, &found) == 0) {
    size = found.size;
    _dos_findclose(&found);
  }
  uint64_t guess = size + size / 2 + 4096;
  return static_cast<size_t>(guess > (8u << 20) ? (8u << 20) : guess);
}

// Past this the listing is not grown further (about two million members).
constexpr size_t kLargestListing = size_t{1} << 30;

}  // namespace

ZipArchiver::ZipArchiver() : Archiver("UNZIP.DLL", "UnZip", "UNZIP", ARCHIVE_ZIP) {}

bool ZipArchiver::CheckVersion() { return VersionAtLeast(65, kZipVersion); }

bool ZipArchiver::Extract(const ArchiveRequest& request) {
  if (!available || request.mode == ARC_MODE_NEVER) return false;
  if (!CheckArchive(request.archive, 1)) {
    char text[512];
    std::snprintf(text, sizeof text, kNotArchive, request.archive);
    MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  PrepareRun();
  return ReportResult(Run(ZipExtractCommand(request).c_str(), output, sizeof output));
}

bool ZipArchiver::Compress(const ArchiveRequest&) {
  Refuse(kZipNoCompress);
  return false;
}

bool ZipArchiver::DeleteMembers(const char*, const char*) {
  Refuse(kZipNoDelete);
  return false;
}

bool ZipArchiver::RenameMember(const char*, const char*) {
  Refuse(kZipNoRename);
  return false;
}

bool ZipArchiver::OpenListing(const char* archive) {
  CloseListing();
  // A file that is no ZIP fails the listing itself.
  if (!available) return false;
  std::string command = ZipListCommand(archive);
  size_t size = FirstListingSize(archive);
  for (;;) {
    text_.assign(size, '\0');
    int result = Run(command.c_str(), text_.data(), static_cast<DWORD>(size));
    if (result == 0) break;
    // Only "the text does not fit" is worth another run.
    if (result != ARC_NO_MEMORY_2 || size >= kLargestListing) {
      text_.clear();
      return false;
    }
    size *= 2;
  }
  text_.back() = '\0';
  return true;
}

bool ZipArchiver::CloseListing() {
  std::vector<char>().swap(text_);
  reader_ = ZipListingReader("");
  return true;
}

bool ZipArchiver::FirstMember(const char* pattern, ArchiveMember& member) {
  if (text_.empty()) return false;
  reader_ = ZipListingReader(text_.data());
  return reader_.First(pattern, member);
}

bool ZipArchiver::NextMember(ArchiveMember& member) {
  if (text_.empty()) return false;
  return reader_.Next(member);
}
