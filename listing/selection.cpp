#include "listing/selection.h"

#include "base/dir_walker.h"
#include "base/names.h"
#include "base/paths.h"
#include "listing/file_entry.h"
#include "win16/text.h"

#include <cstring>

namespace {

bool IsParent(const FileEntry& entry) { return (entry.attributes & CLASS_PARENT) != 0; }

// The entry at 1-based `index`, or null.
const FileEntry* EntryAt(const Listing& listing, int32_t index) {
  int32_t i = 1;
  for (const EntryNode* node = listing.head(); node; node = node->next, ++i)
    if (i == index) return &node->entry;
  return nullptr;
}

bool AnyMarked(const Listing& listing) {
  for (const EntryNode* node = listing.head(); node; node = node->next)
    if (node->entry.marked && !IsParent(node->entry)) return true;
  return false;
}

void NoteTooLong(char* tooLong, const char* first, const char* second) {
  if (!tooLong) return;
  char whole[2 * DOS_PATH_SIZE + 2];
  std::strcpy(whole, first);
  if (second) {
    std::strcat(whole, "\\");
    std::strcat(whole, second);
  }
  Cp932CopyCut(tooLong, whole, DOS_PATH_SIZE);
}

}  // namespace

bool AppendWithTree(const FileEntry& entry, const char* directory, bool recurse, TransferList& list,
                    char* tooLong) {
  if (!list.Append(entry.name, entry.attributes, entry.size)) {
    NoteTooLong(tooLong, entry.name, nullptr);
    return false;
  }
  bool folder = (entry.attributes & ATTR_DIRECTORY) && !(entry.attributes & ATTR_LINK);
  if (!recurse || !folder) return true;
  char root[DOS_PATH_SIZE];
  if (!JoinPath(root, directory, entry.name)) {
    NoteTooLong(tooLong, directory, entry.name);
    return false;
  }
  DirWalker walker;
  if (!walker.Create(root, "*.*", MASK_ALL)) {
    NoteTooLong(tooLong, root, "*.*");
    return false;
  }
  char relative[DOS_PATH_SIZE];
  uint32_t attributes = 0;
  uint64_t size = 0;
  while (walker.Next(relative, &attributes, &size, nullptr)) {
    const size_t length = std::strlen(relative);
    if (!list.AppendBelow(entry.name, relative, attributes, size)) {
      NoteTooLong(tooLong, entry.name, relative);
      return false;
    }
    // A folder the walk cannot search (its path, a backslash and "*.*" past
    // 303 bytes) would be left out with all it holds: the collection stops.
    bool folderHere = (attributes & ATTR_DIRECTORY) && !(attributes & ATTR_LINK);
    if (folderHere && std::strlen(root) + 1 + length + 4 >= DOS_PATH_SIZE) {
      NoteTooLong(tooLong, entry.name, relative);
      return false;
    }
    if (walker.Skipped()) {
      // Something inside the last folder reported has a path past 303 bytes.
      NoteTooLong(tooLong, list[list.Count() - 1].path, "...");
      return false;
    }
  }
  if (walker.Skipped()) {
    NoteTooLong(tooLong, entry.name, "...");
    return false;
  }
  return true;
}

void CollectSelection(const Listing& listing, int32_t cursor, uint32_t mask, TransferList& list) {
  if (AnyMarked(listing)) {
    for (const EntryNode* node = listing.head(); node; node = node->next) {
      const FileEntry& entry = node->entry;
      if (entry.marked && !IsParent(entry) && (entry.attributes & mask)) list.Append(entry.name, entry.attributes, entry.size);
    }
    return;
  }
  const FileEntry* entry = EntryAt(listing, cursor);
  if (entry && !IsParent(*entry) && (entry->attributes & mask)) list.Append(entry->name, entry->attributes, entry->size);
}

bool CollectMarkedItems(const Listing& listing, int32_t cursor, const char* directory, bool recurse,
                        TransferList& list, char* tooLong) {
  if (tooLong) tooLong[0] = '\0';
  if (AnyMarked(listing)) {
    for (const EntryNode* node = listing.head(); node; node = node->next) {
      const FileEntry& entry = node->entry;
      if (!entry.marked || IsParent(entry)) continue;
      if (!AppendWithTree(entry, directory, recurse, list, tooLong)) return false;
    }
    return true;
  }
  const FileEntry* entry = EntryAt(listing, cursor);
  if (!entry || IsParent(*entry)) return true;
  return AppendWithTree(*entry, directory, recurse, list, tooLong);
}

size_t SelectionTextLength(const TransferList& list) {
  size_t total = 0;
  for (const TransferItem& item : list) {
    char quoted[DOS_PATH_SIZE + 2];
    total += (QuoteName(quoted, sizeof quoted, item.path) ? std::strlen(quoted) : std::strlen(item.path)) + 1;
  }
  return total;
}

bool SelectionText(const TransferList& list, char* out, size_t capacity) {
  if (capacity == 0) return false;
  out[0] = '\0';
  if (list.Empty()) return false;
  size_t used = 0;
  for (const TransferItem& item : list) {
    char quoted[DOS_PATH_SIZE + 2];
    if (!QuoteName(quoted, sizeof quoted, item.path)) return false;
    size_t length = std::strlen(quoted);
    if (used + length + 1 + 3 > capacity) return false;
    std::memcpy(out + used, quoted, length);
    out[used + length] = ' ';
    used += length + 1;
    out[used] = '\0';
  }
  return true;
}
