/*
 * Reads an archive's members through the library chosen by extension and presents them as one flat
 * directory listing. Members are gathered in a separate list with running totals, a ".." entry for
 * the archive itself is added, and only then do the results replace the caller's listing.
 * InstallArchiveListingReader registers the reader with the listing code.
 */
#include "archive/archive_listing.h"

#include "archive/archive_texts.h"
#include "archive/archiver_set.h"
#include "base/wildcard.h"
#include "fileops/progress_dialogs.h"
#include "framework/w_lib.h"
#include "framework/w_win.h"
#include "listing/classify.h"
#include "listing/read_listing.h"
#include "win16/win16.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Keeps the largest length seen, capped at what the field can hold: a length of 40000 is stored as
// 32767.
void Raise(int16_t& field, size_t length) {
  if (static_cast<size_t>(field) < length) field = static_cast<int16_t>(length > 32767 ? 32767 : length);
}

}  // namespace

bool ReadArchiveListing(Listing& listing, const char* path, const char* filter, bool showProgress) {
  FileEntry archiveEntry;
  std::memset(&archiveEntry, 0, sizeof archiveEntry);
  bool found = FindEntry(&archiveEntry, path, MASK_ALL);
  // An archive that was not found counts as size 0, and then the progress test below can never
  // hold.
  uint64_t archiveSize = found ? archiveEntry.size : 0;
  time_t started = std::time(nullptr);
  // The extension chooses; the library's own listing refuses what is not
  // its kind, so the archive is read once.
  Archiver* archiver = ArchiverByExtension(path);
  // After any of these refusals there is no open listing to close, and the caller's listing is
  // unchanged.
  if (!archiver || !archiver->CanBrowse() || archiver->Busy() || !archiver->OpenListing(path)) return false;

  bool filtering = filter && std::strcmp(filter, "*.*") != 0;
  EntryList fresh;
  int32_t kept = 0;
  double totalSize = 0;
  uint32_t newest = 0;
  int16_t maxStem = 0, maxExt = 0;
  uint64_t unpackedSum = 0, packedSum = 0;
  std::unique_ptr<DialogStatus> progress;
  char countText[64];
  bool complete = true;
  ArchiveMember member;
  FileEntry entry;
  for (bool more = archiver->FirstMember("*.*", member); more; more = archiver->NextMember(member)) {
    // Summed before the two skips, so the ".." entry also counts directories and filtered members,
    // while `totalSize` covers only the entries kept.
    unpackedSum += member.unpackedSize;
    packedSum += member.packedSize;
    EntryFromMember(entry, member, kept);
    if (entry.attributes & ATTR_DIRECTORY) continue;
    if (filtering && !MatchWildcardList(entry.name, filter)) continue;
    totalSize += static_cast<double>(entry.size);
    // With the DOS date above the time, a plain comparison orders by age: 1 January 2001, 12:00 is
    // 0x2A216000.
    uint32_t stamp = static_cast<uint32_t>(entry.date) << 16 | entry.time;
    if (stamp > newest) newest = stamp;
    Raise(maxStem, std::strlen(entry.stem));
    Raise(maxExt, std::strlen(entry.ext()));
    if (!fresh.Append(entry)) {
      // Leaves the loop instead of returning, so that the archive and the progress box are still
      // closed.
      complete = false;
      break;
    }
    ++kept;
    if (progress) {
      if (kept % 16 == 0) {
        std::snprintf(countText, sizeof countText, "Searching....  %4d files", static_cast<int>(kept));
        progress->SetLine2(countText);
        PumpMessages(progress.get());
      }
    } else if (showProgress && std::time(nullptr) - started >= 3 &&
               static_cast<double>(packedSum) < 0.6 * static_cast<double>(archiveSize)) {
      progress = std::make_unique<DialogStatus>(FindWin(listing.owner), kSearchingCaption);
      if (progress->Create()) {
        progress->SetLine1(path);
        std::snprintf(countText, sizeof countText, "Searching....  %4d files", static_cast<int>(kept));
        progress->SetLine2(countText);
        UpdateWindow(progress->Handle());
      }
    }
  }
  archiver->CloseListing();
  if (progress) {
    progress->Destroy();
    progress.reset();
    if (archiver->owner) SetFocus(archiver->owner);
  }
  if (!complete) return false;

  // The ".." entry: the archive file itself with the totals of every member.
  FileEntry parent = archiveEntry;
  parent.size = unpackedSum;
  parent.packedSize = packedSum != 0 ? packedSum : archiveSize;
  // The ratio is in thousandths: 250 packed bytes of 1000 give 250. An empty total gives 0 and
  // avoids dividing by zero, and the cap keeps the value within 16 bits.
  parent.ratio = parent.size == 0 ? 0 : static_cast<int16_t>(std::min<uint64_t>(parent.packedSize * 1000 / parent.size, 32767));
  ClassifyEntry(parent, CLASS_PACKED | CLASS_PARENT);
  // Renamed after classifying, so ClassifyEntry still sees the name FindEntry filled in.
  std::strcpy(parent.name, "..");
  parent.order = 0;
  fresh.GoTo(1);
  if (!fresh.InsertBeforeCurrent(parent)) return false;

  // Nothing in `listing` has changed before this point, so each failure above leaves the old
  // contents in place.
  listing.Clear();
  listing.SwapEntries(fresh);
  listing.mode = LISTING_ARCHIVE;
  // The ".." entry is not included in this count.
  listing.entryCount = kept;
  listing.totalSize = totalSize;
  listing.newest = newest;
  listing.maxDirLength = 0;
  listing.maxStemLength = maxStem;
  listing.maxExtLength = maxExt;
  return true;
}

void InstallArchiveListingReader() { SetArchiveListingReader(ReadArchiveListing); }
