#include "listing/sort.h"

#include "listing/sort_insertion.h"
#include "win16/text.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

unsigned char FoldAscii(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }

// Byte-wise comparison with ASCII letters folded; the trail byte of a
// double-byte character is compared as it is.
bool TextBefore(const char* a, const char* b) {
  bool trail = false;
  for (size_t i = 0;; ++i) {
    unsigned char ca = static_cast<unsigned char>(a[i]);
    unsigned char cb = static_cast<unsigned char>(b[i]);
    if (!trail) {
      ca = FoldAscii(ca);
      cb = FoldAscii(cb);
    }
    // A NUL is smaller than any byte, so the shorter string sorts first.
    if (ca != cb) return ca < cb;
    if (ca == 0) return false;
    // Equal so far, so both strings are at the same place of a character.
    trail = !trail && IsDBCSLeadByte(ca);
  }
}

// The first eight bytes of `text` as TextBefore compares them (ASCII folded
// outside double-byte characters, NUL-padded), packed so that comparing two
// keys as numbers orders them as TextBefore does for those bytes.
uint64_t NameKey(const char* text) {
  uint64_t key = 0;
  bool trail = false;
  int i = 0;
  for (; i < 8 && text[i]; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!trail) {
      key = key << 8 | FoldAscii(c);
      trail = IsDBCSLeadByte(c);
    } else {
      key = key << 8 | c;
      trail = false;
    }
  }
  // Shifting a 64-bit value by 64 is undefined, so an empty text is 0 outright.
  return i == 0 ? 0 : key << (8 * (8 - i));
}

// The nodes of `list` from head to tail.
std::vector<EntryNode*> GatherNodes(const EntryList& list) {
  std::vector<EntryNode*> nodes;
  nodes.reserve(static_cast<size_t>(list.count()));
  for (EntryNode* node = list.head(); node; node = node->next) nodes.push_back(node);
  return nodes;
}

// Reorders `list` by the insertion procedure under `before`.
template <class Before>
bool InsertionSort(EntryList& list, Before before) {
  try {
    std::vector<EntryNode*> nodes = GatherNodes(list);
    OrderByInsertion(
        nodes, [&](const EntryNode* a, const EntryNode* b) { return before(a->entry, b->entry); },
        [](const EntryNode* node) { return IsAnchorEntry(node->entry); });
    list.Relink(nodes.data(), nodes.size());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

void InitSortState(SortState& state, const SettingsRecord& s) {
  state.sortType = s.SortType;
  state.sortOrder = s.SortOrder;
  uint32_t mask = 0;
  if (s.SortDirec) mask |= ATTR_DIRECTORY;
  if (s.SortSystem) mask |= ATTR_SYSTEM;
  if (s.SortHidden) mask |= ATTR_HIDDEN;
  if (s.SortRDOnly) mask |= ATTR_READONLY;
  if (s.SortPacked) mask |= CLASS_PACKED;
  if (s.SortExe) mask |= CLASS_EXEC;
  const int16_t user[8] = {s.SortUser1, s.SortUser2, s.SortUser3, s.SortUser4,
                           s.SortUser5, s.SortUser6, s.SortUser7, s.SortUser8};
  for (int k = 0; k < 8; ++k)
    if (user[k]) mask |= CLASS_USER1 >> k;
  state.groupMask = mask;
  state.groupByFileAttributes = s.SortFileAtr;
}

uint32_t EffectiveGroupMask(const SortState& state, int16_t mode) {
  if (state.sortType == SORT_NONE) return 0;
  uint32_t mask = state.groupMask;
  if (!state.groupByFileAttributes) mask &= ATTR_DIRECTORY;
  if (mode == LISTING_ARCHIVE) mask &= ~ATTR_DIRECTORY;
  return mask;
}

bool SortListing(Listing& listing, const SortState& state, const SettingsRecord& settings) {
  if (listing.count() == 0) return false;
  const uint32_t mask = EffectiveGroupMask(state, listing.mode);
  bool ok = true;
  switch (state.sortType) {
    case SORT_NAME:
      ok = SortByKey(listing, SortKey::Name);
      break;
    case SORT_EXTENSION:
      ok = SortByKey(listing, SortKey::Name) && SortByKey(listing, SortKey::Extension);
      break;
    case SORT_DATE:
      ok = SortByKey(listing, SortKey::Name) && SortByKey(listing, SortKey::Date);
      break;
    case SORT_SIZE:
      ok = SortByKey(listing, SortKey::Name) && SortByKey(listing, SortKey::Size);
      break;
    case SORT_ATTRIBUTES:
    case SORT_NONE:
      ok = SortByKey(listing, SortKey::Order);
      break;
    default:
      break;
  }
  if (ok && state.sortOrder) ok = ReverseListing(listing);
  if (ok && mask) ok = GroupListing(listing, mask, settings.SortDirTop != 0);
  listing.GoTo(1);
  return ok;
}

namespace {

// Sorts by name or extension with each entry's leading bytes held beside its
// node, so most comparisons never touch the entries themselves.
bool SortByText(EntryList& list, SortKey key) {
  try {
    struct Keyed {
      uint64_t prefix;
      EntryNode* node;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(static_cast<size_t>(list.count()));
    for (EntryNode* node = list.head(); node; node = node->next) {
      const FileEntry& e = node->entry;
      keyed.push_back({NameKey(key == SortKey::Name ? e.name : e.ext()), node});
    }
    OrderByInsertion(
        keyed,
        [key](const Keyed& a, const Keyed& b) {
          if (a.prefix != b.prefix) return a.prefix < b.prefix;
          return CompareEntries(a.node->entry, b.node->entry, key);
        },
        [](const Keyed& k) { return IsAnchorEntry(k.node->entry); });
    std::vector<EntryNode*> nodes;
    nodes.reserve(keyed.size());
    for (const Keyed& k : keyed) nodes.push_back(k.node);
    list.Relink(nodes.data(), nodes.size());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace

bool SortByKey(EntryList& list, SortKey key) {
  if (key == SortKey::Name || key == SortKey::Extension) return SortByText(list, key);
  return InsertionSort(list, [key](const FileEntry& a, const FileEntry& b) {
    return CompareEntries(a, b, key);
  });
}

bool ReverseListing(EntryList& list) {
  list.Reverse();
  EntryNode* last = list.tail();
  if (!last || last == list.head() || !IsAnchorEntry(last->entry)) return true;
  try {
    std::vector<EntryNode*> nodes;
    nodes.reserve(static_cast<size_t>(list.count()));
    nodes.push_back(last);
    for (EntryNode* node = list.head(); node != last; node = node->next) nodes.push_back(node);
    list.Relink(nodes.data(), nodes.size());
    return true;
  } catch (const std::bad_alloc&) {
    list.Reverse();  // back as it was
    return false;
  }
}

bool GroupListing(EntryList& list, uint32_t mask, bool dirTop) {
  // Ranks are worked out once per entry rather than once per comparison.
  try {
    std::vector<EntryNode*> nodes = GatherNodes(list);
    struct Ranked {
      EntryNode* node;
      uint32_t rank;
    };
    std::vector<Ranked> ranked;
    ranked.reserve(nodes.size());
    for (EntryNode* node : nodes) ranked.push_back({node, GroupRank(node->entry.attributes, mask, dirTop)});
    OrderByInsertion(
        ranked, [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; },
        [](const Ranked& r) { return IsAnchorEntry(r.node->entry); });
    for (size_t i = 0; i < ranked.size(); ++i) nodes[i] = ranked[i].node;
    list.Relink(nodes.data(), nodes.size());
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

bool CompareEntries(const FileEntry& a, const FileEntry& b, SortKey key) {
  switch (key) {
    case SortKey::Name:
      return TextBefore(a.name, b.name);
    case SortKey::Extension:
      return TextBefore(a.ext(), b.ext());
    case SortKey::Date:
      if (a.date != b.date) return a.date < b.date;
      return a.time < b.time;
    case SortKey::Size:
      // Unsigned: a file past 2 GiB is big, not negative.
      return a.size < b.size;
    case SortKey::Order:
      return a.order < b.order;
  }
  return false;
}

uint32_t GroupRank(uint32_t attributes, uint32_t mask, bool dirTop) {
  const uint32_t m = attributes & mask;
  uint32_t rank = 0;
  if (m & ATTR_DIRECTORY) rank += dirTop ? 0x100000 : 0x10000;
  if (m & ATTR_SYSTEM) rank += 0x80000;
  if (m & ATTR_HIDDEN) rank += 0x40000;
  if (m & ATTR_READONLY) rank += 0x20000;
  if (m & CLASS_PACKED) rank += 0x200;
  if (m & CLASS_EXEC) rank += 0x100;
  // CLASS_USER1 (bit 27) ... CLASS_USER8 (bit 20) give 0x80 ... 0x01.
  rank += (m & 0x0FF00000) >> 20;
  return rank;
}

bool IsAnchorEntry(const FileEntry& entry) {
  return std::strcmp(entry.name, "..") == 0 || Cp932FindByte(entry.name, '\\') != nullptr;
}
