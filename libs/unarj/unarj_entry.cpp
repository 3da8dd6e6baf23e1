// The exported entry points of UNARJ.DLL.
#include "common/archiver_common.h"
#include "common/output_text.h"
#include "unarj/arj_command.h"
#include "unarj/config_dialog.h"

#include <memory>
#include <mutex>
#include <new>
#include <set>

namespace {

constexpr WORD kVersion = 158;

BusyFlag busy;
BOOL backgroundMode = FALSE;

// The open listings; a handle is only used when it is one of them.
std::mutex listingsLock;
std::set<ArjListing*> listings;

ArjListing* FindListing(HANDLE handle) {
  std::lock_guard<std::mutex> lock(listingsLock);
  auto found = listings.find(static_cast<ArjListing*>(handle));
  return found == listings.end() ? nullptr : *found;
}

}  // namespace

// Runs a command string ("e -u -jd ...", "e -c -jd ..."); returns 0 or an ArchiverResult.
ARCHIVER_EXPORT int Unarj(LPCSTR commandLine, LPSTR output, DWORD outputSize) {
  BusyScope scope(busy);
  if (!scope.held()) return ARC_BUSY;
  OutputText text;
  int result = RunArjCommand(commandLine ? commandLine : "", text);
  text.CopyTo(output, outputSize);
  return result;
}

// The version times 100.
ARCHIVER_EXPORT WORD UnarjGetVersion() { return kVersion; }

// TRUE while a command runs.
ARCHIVER_EXPORT BOOL UnarjGetRunning() { return busy.IsSet() ? TRUE : FALSE; }

// Stores the background mode; always succeeds.
ARCHIVER_EXPORT BOOL UnarjSetBackGroundMode(BOOL mode) {
  backgroundMode = mode;
  return TRUE;
}

// The stored background mode.
ARCHIVER_EXPORT BOOL UnarjGetBackGroundMode() { return backgroundMode; }

// TRUE when `path` (a DOS path) is an ARJ archive; mode 1 reads every header.
ARCHIVER_EXPORT BOOL UnarjCheckArchive(LPCSTR path, int mode) {
  if (!path) return FALSE;
  return ArjCheckArchive(path, mode) ? TRUE : FALSE;
}

// The settings dialog (every mode alike): TRUE on OK with the buffer holding
// the chosen switch, FALSE on Cancel with nothing changed.
ARCHIVER_EXPORT BOOL UnarjConfigDialog(HWND owner, LPSTR buffer, int mode) {
  (void)mode;
  try {
    return RunUnarjConfigDialog(owner, buffer, kVersion);
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

// Opens the archive for listing; returns a handle, or 0 when it cannot be read whole.
ARCHIVER_EXPORT HANDLE UnarjOpenArchive(HWND owner, LPCSTR path, DWORD mode) {
  (void)owner;
  (void)mode;
  if (!path) return nullptr;
  auto listing = std::make_unique<ArjListing>();
  if (!listing->Open(path)) return nullptr;
  std::lock_guard<std::mutex> lock(listingsLock);
  return *listings.insert(listing.release()).first;
}

// Fills `record` with the first member matching `pattern`; 0 when one was delivered, -1 when none.
ARCHIVER_EXPORT int UnarjFindFirst(HANDLE archive, LPCSTR pattern, ArchiverMember* record) {
  ArjListing* listing = FindListing(archive);
  if (!listing || !record) return -1;
  MemberInfo info;
  if (!listing->First(pattern ? pattern : "*.*", info)) return -1;
  PutMemberRecord(record, info);
  return 0;
}

// Fills `record` with the next matching member; 0 when one was delivered, -1 at the end.
ARCHIVER_EXPORT int UnarjFindNext(HANDLE archive, ArchiverMember* record) {
  ArjListing* listing = FindListing(archive);
  if (!listing || !record) return -1;
  MemberInfo info;
  if (!listing->Next(info)) return -1;
  PutMemberRecord(record, info);
  return 0;
}

// Closes a listing; 0 on success, -1 for a handle that is not open.
ARCHIVER_EXPORT int UnarjCloseArchive(HANDLE archive) {
  ArjListing* listing = nullptr;
  {
    std::lock_guard<std::mutex> lock(listingsLock);
    auto found = listings.find(static_cast<ArjListing*>(archive));
    if (found == listings.end()) return -1;
    listing = *found;
    listings.erase(found);
  }
  delete listing;
  return 0;
}
