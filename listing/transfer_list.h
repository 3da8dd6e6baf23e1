// The items a file operation works on: one file or directory each, named by
// its path relative to the operation's source directory (or absolute, for
// search results and dropped files), with its attribute word and size, in a
// list kept in order.
#pragma once

#include "win16/types.h"

#include <cstddef>
#include <cstdint>
#include <deque>

struct TransferItem {
  char path[DOS_PATH_SIZE];  // at most 303 bytes
  uint32_t attributes;       // the attribute-and-class word
  uint64_t size;             // bytes; 64-bit, so a file past 4 GiB keeps its size
};

class TransferList {
 public:
  // Appends an item; false, with the list unchanged, when `path` does not
  // fit in 303 bytes.
  bool Append(const char* path, uint32_t attributes, uint64_t size);
  // Appends the item `folder`\`relative`; false, with the list unchanged,
  // when that does not fit in 303 bytes.
  bool AppendBelow(const char* folder, const char* relative, uint32_t attributes, uint64_t size);
  // The number of items.
  size_t Count() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  // Item `i`, first to last from 0.
  const TransferItem& operator[](size_t i) const { return items_[i]; }
  // Forward iteration, first to last; walk backward with the index.
  std::deque<TransferItem>::const_iterator begin() const { return items_.begin(); }
  std::deque<TransferItem>::const_iterator end() const { return items_.end(); }
  // The sum of the items' sizes.
  uint64_t TotalSize() const;
  void Clear() { items_.clear(); }

 private:
  // In blocks: a list of a whole tree grows without moving what it holds.
  std::deque<TransferItem> items_;
};
