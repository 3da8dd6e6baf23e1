// The sort written the slow, literal way: stable insertion on the list with
// its own cursor operations, moving entries by deleting and re-inserting
// copies. The fast sort must give exactly this order in every case.
#pragma once

#include "config/settings_record.h"
#include "listing/listing.h"
#include "listing/sort.h"

#include <cstring>
#include <functional>

namespace reference {

// The parent entry, or a name with a backslash that is a character of its own
// (not the trail byte of a double-byte character).
inline bool Anchored(const FileEntry& e) {
  if (std::strcmp(e.name, "..") == 0) return true;
  for (size_t i = 0; e.name[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(e.name[i]);
    if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
      if (!e.name[i + 1]) break;
      ++i;
    } else if (c == '\\') {
      return true;
    }
  }
  return false;
}

using Before = std::function<bool(const FileEntry&, const FileEntry&)>;

// For i = 2 ... count: pick entry i up when it sorts before entry i - 1, walk
// back while it sorts before the predecessor, and insert it there, or right
// behind that entry when it is anchored.
inline void InsertionSort(EntryList& list, const Before& before) {
  for (int32_t i = 2; i <= list.count(); ++i) {
    list.GoTo(i);
    const FileEntry e = *list.current();
    list.GoTo(i - 1);
    if (!before(e, *list.current())) continue;
    list.GoTo(i);
    list.DeleteCurrent();
    list.GoTo(i - 1);
    while (list.currentNode()->prev && before(e, list.currentNode()->prev->entry))
      list.GoTo(list.index() - 1);
    if (Anchored(*list.current())) {
      if (list.currentNode()->next) {
        list.GoTo(list.index() + 1);
        list.InsertBeforeCurrent(e);
      } else {
        list.Append(e);
      }
    } else {
      list.InsertBeforeCurrent(e);
    }
  }
}

inline void KeySort(EntryList& list, SortKey key) {
  InsertionSort(list, [key](const FileEntry& a, const FileEntry& b) { return CompareEntries(a, b, key); });
}

inline void Reverse(EntryList& list) {
  list.Reverse();
  if (list.count() == 0) return;
  list.GoTo(list.count());
  if (!Anchored(*list.current())) return;
  const FileEntry e = *list.current();
  list.DeleteCurrent();
  if (list.count() == 0) {
    list.Append(e);
    return;
  }
  list.GoTo(1);
  list.InsertBeforeCurrent(e);
}

inline void Group(EntryList& list, uint32_t mask, bool dirTop) {
  InsertionSort(list, [mask, dirTop](const FileEntry& a, const FileEntry& b) {
    return GroupRank(a.attributes, mask, dirTop) > GroupRank(b.attributes, mask, dirTop);
  });
}

// The three stages in their order.
inline bool SortListing(Listing& listing, const SortState& state, const SettingsRecord& settings) {
  if (listing.count() == 0) return false;
  uint32_t mask = 0;
  if (state.sortType != 5) {
    mask = state.groupMask;
    if (state.groupByFileAttributes == 0) mask &= 0x10;
    if (listing.mode == LISTING_ARCHIVE) mask &= ~0x10u;
  }
  switch (state.sortType) {
    case 0: KeySort(listing, SortKey::Name); break;
    case 1: KeySort(listing, SortKey::Name); KeySort(listing, SortKey::Extension); break;
    case 2: KeySort(listing, SortKey::Name); KeySort(listing, SortKey::Date); break;
    case 3: KeySort(listing, SortKey::Name); KeySort(listing, SortKey::Size); break;
    case 4:
    case 5: KeySort(listing, SortKey::Order); break;
    default: break;
  }
  if (state.sortOrder != 0) Reverse(listing);
  if (mask != 0) Group(listing, mask, settings.SortDirTop == 1);
  return true;
}

}  // namespace reference
