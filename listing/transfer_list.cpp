#include "listing/transfer_list.h"

#include <cstring>

bool TransferList::Append(const char* path, uint32_t attributes, uint64_t size) {
  size_t length = path ? std::strlen(path) : 0;
  if (length >= DOS_PATH_SIZE) return false;
  TransferItem item;
  std::memcpy(item.path, path ? path : "", length + 1);
  item.attributes = attributes;
  item.size = size;
  items_.push_back(item);
  return true;
}

uint64_t TransferList::TotalSize() const {
  uint64_t total = 0;
  for (const TransferItem& item : items_) total += item.size;
  return total;
}
