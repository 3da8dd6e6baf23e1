// Sorting a listing: a stable key sort, an optional reversal and an optional
// stable regrouping by attribute class, with the parent entry kept first.
#pragma once

#include "config/settings_record.h"
#include "listing/file_entry.h"
#include "listing/listing.h"

#include <cstdint>

// Sort types of a window's sort state.
constexpr int16_t SORT_NAME = 0;
constexpr int16_t SORT_EXTENSION = 1;
constexpr int16_t SORT_DATE = 2;
constexpr int16_t SORT_SIZE = 3;
constexpr int16_t SORT_ATTRIBUTES = 4;  // read order, then grouping
constexpr int16_t SORT_NONE = 5;        // read order, never grouped

// How one file list window sorts its listing.
struct SortState {
  int16_t sortType;               // SORT_NAME ... SORT_NONE; any other value: no key sort
  int16_t sortOrder;              // 0 ascending, non-zero descending
  uint32_t groupMask;             // the attribute groups that take part in regrouping
  int16_t groupByFileAttributes;  // 0: only the directory group takes part
};

// The keys of a key sort.
enum class SortKey { Name, Extension, Date, Size, Order };

// Fills `state` from the sort settings (SortType, SortOrder, SortDirec,
// SortFileAtr and the group flags).
void InitSortState(SortState& state, const SettingsRecord& settings);

// Sorts `listing` in place by `state`; SortDirTop is taken from `settings`
// now. The cursor ends on the first entry. Returns false when the listing is
// empty (then nothing changes) or memory for the sort ran out (then every
// entry is still there, in the order of the last stage that finished).
bool SortListing(Listing& listing, const SortState& state, const SettingsRecord& settings);

// The group mask that SortListing applies for `state` on a listing of `mode`.
uint32_t EffectiveGroupMask(const SortState& state, int16_t mode);

// Stable sort of `list` by `key`, ties keeping their order, with anchored
// entries (see IsAnchorEntry) never passed from behind. Returns false, with
// the list untouched, when memory ran out.
bool SortByKey(EntryList& list, SortKey key);

// Reverses `list`; when its last entry is then anchored it is moved to the
// front. Returns false, with the list untouched, when memory ran out.
bool ReverseListing(EntryList& list);

// Stable regrouping of `list` by descending GroupRank under `mask`, with the
// same anchoring as SortByKey. Returns false, with the list untouched, when
// memory ran out.
bool GroupListing(EntryList& list, uint32_t mask, bool dirTop);

// True when `a` sorts strictly before `b` by `key`.
bool CompareEntries(const FileEntry& a, const FileEntry& b, SortKey key);

// The group rank of an attribute word under `mask`: directories 0x100000 when
// `dirTop` (else 0x10000), system 0x80000, hidden 0x40000, read-only 0x20000,
// packed 0x200, executable 0x100, user classes 0x80 down to 0x01, summed.
uint32_t GroupRank(uint32_t attributes, uint32_t mask, bool dirTop);

// True for an entry that insertion never moves anything in front of: the
// parent entry ".." and any entry whose name holds a backslash character.
bool IsAnchorEntry(const FileEntry& entry);
