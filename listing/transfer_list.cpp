/*
 * Copies path text into fixed-size items, checking each length before an item is added, so a
 * refused path leaves the list as it was.
 */
#include "listing/transfer_list.h"

#include <cstring>

bool TransferList::Append(const char* path, uint32_t attributes, uint64_t size) {
  size_t length = path ? std::strlen(path) : 0;
  if (length >= DOS_PATH_SIZE) return false;
  TransferItem& item = items_.emplace_back();
  std::memcpy(item.path, path ? path : "", length + 1);
  item.attributes = attributes;
  item.size = size;
  return true;
}

bool TransferList::AppendBelow(const char* folder, const char* relative, uint32_t attributes, uint64_t size) {
  const size_t folderLength = std::strlen(folder), length = std::strlen(relative);
  // The 1 is the separator, and >= keeps a byte for the NUL: a folder of 200 bytes takes a
  // relative path of at most 102.
  if (folderLength + 1 + length >= DOS_PATH_SIZE) return false;
  TransferItem& item = items_.emplace_back();
  std::memcpy(item.path, folder, folderLength);
  item.path[folderLength] = '\\';
  std::memcpy(item.path + folderLength + 1, relative, length + 1);
  item.attributes = attributes;
  item.size = size;
  return true;
}

uint64_t TransferList::TotalSize() const {
  uint64_t total = 0;
  for (const TransferItem& item : items_) total += item.size;
  return total;
}
