/*
 * Drives one archiver DLL through function pointers that Load looks up and Unload clears. The
 * methods test `available`, `listing_` or the pointer they need first, so an object without its
 * library answers false, 0 or ARC_BAD_COMMAND instead of calling through null.
 * ArjArchiver::Extract shows the order for a command: CheckArchive, PrepareRun, Run, ReportResult.
 * Members are read by OpenListing, FirstMember, NextMember and CloseListing around the single
 * handle in `listing_`.
 */
#include "archive/archiver.h"

#include "archive/archive_texts.h"
#include "win16/dos.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>

namespace {

// Shared by the archiver objects whose callers pass no buffer, so such output lasts only until the
// next run of that sort.
char sharedBuffer[ARCHIVER_SHARED_BUFFER];

}  // namespace

Archiver::Archiver(const char* library, const char* prefix, const char* name, int kind)
    : library_(library), prefix_(prefix), name_(name), kind_(kind) {}

Archiver::~Archiver() { Unload(); }

bool Archiver::Load() {
  Unload();
  UINT previous = SetErrorMode(SEM_NOOPENFILEERRORBOX);
  HINSTANCE module = LoadLibrary(library_.c_str());
  SetErrorMode(previous);
  // A failed LoadLibrary returns an error code below 32, such as 2 for a file not found, so a test
  // for null alone would take that code for a module.
  if (HANDLE_VALUE(module) < 32) return false;
  // Must be set before BindEntries, because Entry looks names up in `module_`, and so that Unload
  // frees the library when a required entry is missing.
  module_ = module;
  if (!BindEntries()) {
    Unload();
    return false;
  }
  available = true;
  return true;
}

void Archiver::Unload() {
  // The enumeration is closed first: `closeArchive_` points into the library that FreeLibrary may
  // remove from memory.
  if (listing_ && closeArchive_) closeArchive_(listing_);
  listing_ = nullptr;
  accepted_ = {};
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
  available = false;
  command_ = nullptr;
  getVersion_ = nullptr;
  getRunning_ = nullptr;
  getBackGroundMode_ = nullptr;
  setBackGroundMode_ = nullptr;
  checkArchive_ = nullptr;
  configDialog_ = nullptr;
  openArchive_ = nullptr;
  findFirst_ = nullptr;
  findNext_ = nullptr;
  closeArchive_ = nullptr;
}

// The name is prefix plus suffix: "Unlha" with "GetVersion" gives "UnlhaGetVersion", and the empty
// suffix gives the command entry "Unlha" itself.
FARPROC Archiver::Entry(const char* suffix) const {
  if (!module_) return nullptr;
  std::string name = prefix_ + suffix;
  return GetProcAddress(module_, name.c_str());
}

bool Archiver::BindEntries() {
  command_ = reinterpret_cast<ArchiverCommand*>(Entry(""));
  getVersion_ = reinterpret_cast<ArchiverGetVersion*>(Entry("GetVersion"));
  getRunning_ = reinterpret_cast<ArchiverGetRunning*>(Entry("GetRunning"));
  getBackGroundMode_ = reinterpret_cast<ArchiverGetBackGroundMode*>(Entry("GetBackGroundMode"));
  setBackGroundMode_ = reinterpret_cast<ArchiverSetBackGroundMode*>(Entry("SetBackGroundMode"));
  checkArchive_ = reinterpret_cast<ArchiverCheckArchive*>(Entry("CheckArchive"));
  configDialog_ = reinterpret_cast<ArchiverConfigDialog*>(Entry("ConfigDialog"));
  openArchive_ = reinterpret_cast<ArchiverOpenArchive*>(Entry("OpenArchive"));
  findFirst_ = reinterpret_cast<ArchiverFindFirst*>(Entry("FindFirst"));
  findNext_ = reinterpret_cast<ArchiverFindNext*>(Entry("FindNext"));
  closeArchive_ = reinterpret_cast<ArchiverCloseArchive*>(Entry("CloseArchive"));
  // Without these nothing can be asked of the library safely.
  return command_ && getVersion_ && getRunning_ && checkArchive_;
}

int Archiver::Run(const char* commandLine, char* buffer, DWORD size) {
  if (!available || !command_) return ARC_BAD_COMMAND;
  if (!buffer) {
    buffer = sharedBuffer;
    size = sizeof sharedBuffer;
  }
  // Noted before the command runs, so that activation and focus go back to the owner only if it
  // was the active window to begin with.
  HWND active = GetActiveWindow();
  // A command may rewrite the archive: what was accepted is asked again.
  accepted_ = {};
  int result = command_(commandLine, buffer, size);
  // A library's own windows may have taken the activation.
  if (owner && active == owner) {
    SetActiveWindow(owner);
    SetFocus(owner);
  }
  return result;
}

bool Archiver::ShowSettings(char* buffer, int mode) {
  if (!available || !configDialog_) return false;
  return configDialog_(owner, buffer, mode) != FALSE;
}

bool Archiver::Busy() const { return available && getRunning_ && getRunning_(); }

bool Archiver::CheckIdle() {
  if (!available) return false;
  if (!getRunning_ || !getRunning_()) return true;
  const char* text = kind_ == ARCHIVE_LZH   ? kLhaBusy
                     : kind_ == ARCHIVE_ZIP ? kZipBusy
                     : kind_ == ARCHIVE_ARJ ? kArjBusy
                                            : kIshBusy;
  Refuse(text);
  return false;
}

bool Archiver::VersionAtLeast(int minimum, const char* format) {
  int version = Version();
  if (available && version >= minimum) return true;
  char text[512];
  // The version counts hundredths: 158 is formatted from 1.58, and an unavailable library, whose
  // Version is 0, from 0.0.
  std::snprintf(text, sizeof text, format, version / 100.0);
  MessageBox(nullptr, text, "Error!", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

bool Archiver::OpenListing(const char* archive) {
  // There is room for one handle only, so an earlier enumeration ends here even if the new archive
  // then fails to open.
  CloseListing();
  if (!available || !openArchive_) return false;
  listing_ = openArchive_(owner, archive, 0x800202);
  return listing_ != nullptr;
}

bool Archiver::CloseListing() {
  if (!listing_) return true;
  int result = closeArchive_ ? closeArchive_(listing_) : 0;
  // Cleared whatever the library answered, so a handle whose closing failed is not closed a second
  // time by Unload.
  listing_ = nullptr;
  return result == 0;
}

bool Archiver::FirstMember(const char* pattern, ArchiveMember& member) {
  if (!listing_ || !findFirst_) return false;
  ArchiverMember record;
  std::memset(&record, 0, sizeof record);
  if (findFirst_(listing_, pattern, &record) != 0) return false;
  MemberFromRecord(member, record);
  return true;
}

bool Archiver::NextMember(ArchiveMember& member) {
  if (!listing_ || !findNext_) return false;
  ArchiverMember record;
  std::memset(&record, 0, sizeof record);
  if (findNext_(listing_, &record) != 0) return false;
  MemberFromRecord(member, record);
  return true;
}

bool Archiver::CheckArchive(const char* path, int mode) {
  if (!available || !checkArchive_) return false;
  // Entering an archive asks about it several times in a row (choosing the
  // archiver, the check before entering, the read): a file accepted a moment
  // ago, still of the same size and time, is not read again.
  find_t found;
  bool seen = _dos_findfirst(path, _A_HIDDEN | _A_SYSTEM | _A_RDONLY | _A_ARCH, &found) == 0;
  if (seen) _dos_findclose(&found);
  DWORD now = GetTickCount();
  // `>=` lets an accepted full check (mode 1) answer a header check (mode 0), but not the reverse;
  // the cleared mode -1 answers neither. The tick difference is unsigned and survives the
  // counter's wrap: from 0xFFFFFF00 to 0x100 it is 512 ms, still under 1000. A hit does not renew
  // `when`, so repeated questions cannot stretch the second.
  if (seen && accepted_.mode >= mode && accepted_.path == path && accepted_.size == found.size &&
      accepted_.date == found.wr_date && accepted_.time == found.wr_time && now - accepted_.when < 1000)
    return true;
  bool accepted = checkArchive_(path, mode) != FALSE;
  if (accepted && seen) {
    accepted_ = {path, found.size, found.wr_date, found.wr_time, mode, now};
  } else {
    // A refusal, or a file the search did not find, also forgets the file accepted earlier.
    accepted_ = {};
  }
  return accepted;
}

int Archiver::Version() {
  if (!available || !getVersion_) return 0;
  return getVersion_();
}

bool Archiver::PrepareRun() {
  // A library without this entry has no mode to change, which counts as success.
  if (!setBackGroundMode_) return true;
  return setBackGroundMode_(FALSE) != FALSE;
}

bool Archiver::ReportResult(int result) {
  if (result == 0) return true;
  // Stays for codes the switch does not list, so every nonzero result shows a box.
  const char* text = kResultOther;
  switch (result) {
    case 0x8005: text = kResultDiskFull; break;
    case 0x8006: text = kResultReadOnly; break;
    case 0x800C:
    case 0x800D:
    case 0x8014:
    case 0x8015:
    case 0x8016:
    case 0x8017:
    case 0x8018:
    case 0x8019: text = kResultDamaged; break;
    case 0x800E: text = kResultNewer; break;
    case 0x8012: text = kResultNoDir; break;
    case 0x801D:
    case 0x801E: text = kResultNoMemory; break;
    default: break;
  }
  Refuse(text);
  return false;
}

void Archiver::Refuse(const char* text) { MessageBox(nullptr, text, "Message!", MB_OK | MB_ICONEXCLAMATION); }
