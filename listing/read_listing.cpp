#include "listing/read_listing.h"

#include "base/attributes.h"
#include "base/busy_cursor.h"
#include "base/drives.h"
#include "base/wildcard.h"
#include "listing/classify.h"
#include "win16/dos.h"
#include "win16/user.h"

#include <cstdio>
#include <cstring>

namespace {

ArchiveListingReader archiveReader = nullptr;

// "ドライブが正しくありません\n  %s"
const char kBadDrive[] =
    "\x83\x68\x83\x89\x83\x43\x83\x75\x82\xAA\x90\xB3\x82\xB5\x82\xAD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
    "\n  %s";
// "ディレクトリを読めません\n  %s"
const char kUnreadable[] =
    "\x83\x66\x83\x42\x83\x8C\x83\x4E\x83\x67\x83\x8A\x82\xF0\x93\xC7\x82\xDF\x82\xDC\x82\xB9\x82\xF1"
    "\n  %s";
const char kErrorCaption[] = "Error!";

void ShowPathError(HWND owner, const char* format, const char* path) {
  char text[512];
  std::snprintf(text, sizeof text, format, path);
  MessageBox(owner, text, kErrorCaption, MB_OK | MB_ICONEXCLAMATION);
}

// The drive number (A = 1) of the first byte of `path`; 0 for no letter.
int DriveNumber(const char* path) {
  int c = static_cast<unsigned char>(path[0]);
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  return (c >= 'A' && c <= 'Z') ? c - 'A' + 1 : 0;
}

// A path with a backslash as its third byte and more after it: not a root.
bool BelowRoot(const char* path) { return std::strlen(path) > 3 && path[2] == '\\'; }

// The mask a listing reads with, as the settings choose.
uint32_t ReadMask() {
  uint32_t mask = MASK_LIST;
  if (const SettingsRecord* settings = ListingSettings()) {
    if (settings->FileSystem == 0) mask &= ~ATTR_SYSTEM;
    if (settings->FileHidden == 0) mask &= ~ATTR_HIDDEN;
  }
  return mask;
}

// The statistics a read gathers before they go into the listing.
struct Statistics {
  int32_t entryCount = 0;
  double totalSize = 0;
  uint32_t newest = 0;
  int16_t maxDirLength = 0;
  int16_t maxStemLength = 0;
  int16_t maxExtLength = 0;

  void Add(const FileEntry& entry) {
    ++entryCount;
    uint32_t stamp = static_cast<uint32_t>(entry.date) << 16 | entry.time;
    if (stamp > newest) newest = stamp;
    if (entry.attributes & ATTR_DIRECTORY) {
      Raise(maxDirLength, std::strlen(entry.name));
    } else {
      totalSize += static_cast<double>(entry.size);
      Raise(maxStemLength, std::strlen(entry.stem));
      Raise(maxExtLength, std::strlen(entry.ext()));
    }
  }

  static void Raise(int16_t& field, size_t length) {
    if (static_cast<size_t>(field) < length) field = static_cast<int16_t>(length);
  }
};

// Reads the current directory, which is `path`, into `fresh`. Returns false
// when the enumeration fails or memory runs out.
bool ReadEntries(const char* path, const char* filter, EntryList& fresh, Statistics& stats) {
  bool filtering = filter && std::strcmp(filter, "*.*") != 0;
  uint32_t mask = ReadMask();
  bool below = BelowRoot(path);
  bool sawParent = false;
  int32_t kept = 0;
  find_t found;
  FileEntry entry;
  unsigned error = _dos_findfirst("*.*", mask & 0xFFFF, &found);
  if (error != 0 && error != ERROR_NO_MORE_FILES && error != ERROR_FILE_NOT_FOUND) return false;
  for (bool more = error == 0; more; more = _dos_findnext(&found) == 0) {
    EntryFromFind(entry, found, kept);
    // Long-name slots of old file systems carry exactly these four bits.
    if (entry.attributes == 0x0F && (mask & 0x0F) != 0x0F) continue;
    if (std::strcmp(entry.name, ".") == 0) continue;
    if (std::strcmp(entry.name, "..") == 0) {
      if (!below) continue;
      ClassifyEntry(entry, found.attrib | CLASS_PARENT);
      sawParent = true;
    } else {
      if (filtering && !(entry.attributes & ATTR_DIRECTORY) && !MatchWildcardList(entry.name, filter)) continue;
      stats.Add(entry);
    }
    if (!fresh.Append(entry)) {
      _dos_findclose(&found);
      return false;
    }
    ++kept;
  }
  if (!sawParent && below) {
    std::memset(&entry, 0, sizeof entry);
    std::strcpy(entry.name, "..");
    entry.attributes = ATTR_DIRECTORY | CLASS_PARENT;
    fresh.GoTo(1);
    if (!fresh.InsertBeforeCurrent(entry)) return false;
  }
  return true;
}

// The directory branch of ReadListing, with the busy state already set.
bool ReadDirectory(Listing& listing, const char* path, const char* filter) {
  if (!ChangeDirectory(path, true)) {
    // A drive that fails here has had its retry box; anything else is news.
    if (CheckDrive(DriveNumber(path), false, listing.owner)) ShowPathError(listing.owner, kUnreadable, path);
    return false;
  }
  // Read aside and swap in only a complete result, so a failed read leaves
  // the listing as it was.
  EntryList fresh;
  Statistics stats;
  if (!ReadEntries(path, filter, fresh, stats)) {
    ShowPathError(listing.owner, kUnreadable, path);
    return false;
  }
  listing.Clear();
  listing.SwapEntries(fresh);
  listing.mode = LISTING_DIRECTORY;
  listing.entryCount = stats.entryCount;
  listing.totalSize = stats.totalSize;
  listing.newest = stats.newest;
  listing.maxDirLength = stats.maxDirLength;
  listing.maxStemLength = stats.maxStemLength;
  listing.maxExtLength = stats.maxExtLength;
  return true;
}

}  // namespace

void SetArchiveListingReader(ArchiveListingReader reader) { archiveReader = reader; }

bool ReadListing(Listing& listing, const char* path, const char* filter, bool showProgress) {
  if (!listing.notBusy || !path) return false;
  if (!CheckDrive(DriveNumber(path), false, listing.owner)) {
    ShowPathError(listing.owner, kBadDrive, path);
    return false;
  }
  listing.notBusy = 0;
  bool result = false;
  {
    BusyCursor busy(listing.owner);
    unsigned attrib = 0;
    if (_dos_getfileattr(path, &attrib) == 0 && (attrib & _A_SUBDIR)) result = ReadDirectory(listing, path, filter);
    else if (archiveReader) result = archiveReader(listing, path, filter, showProgress);
  }
  listing.notBusy = 1;
  return result;
}
