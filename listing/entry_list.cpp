/*
 * Keeps the links, cursor, index and count of the list in step through every change. Insertions
 * first get a finished node from NewNode and then hand it to one of two link helpers, so running
 * out of memory leaves the list untouched. Head, tail and cursor are either all null, with index
 * and count 0, or all set, with the index in 1..count.
 */
#include "listing/entry_list.h"

#include <cstring>
#include <new>
#include <utility>

EntryList::~EntryList() {
  // Not Clear(): a derived override must not run from a base destructor.
  EntryNode* node = head_;
  while (node) {
    // Read before the delete, which frees the node that holds the link.
    EntryNode* next = node->next;
    delete node;
    node = next;
  }
}

EntryNode* EntryList::NewNode(const FileEntry* entry) {
  // Left uninitialised on purpose: the entry is written whole right away.
  EntryNode* node = new (std::nothrow) EntryNode;
  if (!node) return nullptr;
  // EntryNode has no initialisers, and the link helpers rely on these nulls at the ends of the
  // list.
  node->prev = nullptr;
  node->next = nullptr;
  if (entry)
    std::memcpy(&node->entry, entry, sizeof(FileEntry));
  else
    std::memset(&node->entry, 0, sizeof(FileEntry));
  return node;
}

void EntryList::LinkBeforeCurrent(EntryNode* node) {
  if (!current_) {
    head_ = tail_ = current_ = node;
    index_ = 1;
    count_ = 1;
    return;
  }
  // The index stays as it is because the new node takes over the position: with the cursor at 3 of
  // 5, the new node is 3 of 6 and the old one becomes 4.
  node->next = current_;
  node->prev = current_->prev;
  if (current_->prev)
    current_->prev->next = node;
  else
    head_ = node;
  current_->prev = node;
  current_ = node;
  ++count_;
}

void EntryList::LinkAtTail(EntryNode* node) {
  node->prev = tail_;
  if (tail_)
    tail_->next = node;
  else
    head_ = node;
  tail_ = node;
  ++count_;
  if (!current_) {
    current_ = node;
    index_ = 1;
  }
}

bool EntryList::ReplaceCurrent(const FileEntry& entry) {
  if (!current_) return false;
  // The caller may pass the entry obtained from current(), and memcpy must not get overlapping
  // areas.
  if (&current_->entry != &entry) std::memcpy(&current_->entry, &entry, sizeof(FileEntry));
  return true;
}

bool EntryList::PushFront() {
  EntryNode* node = NewNode(nullptr);
  if (!node) return false;
  LinkBeforeCurrent(node);
  return true;
}

bool EntryList::InsertBeforeCurrent(const FileEntry& entry) {
  EntryNode* node = NewNode(&entry);
  if (!node) return false;
  LinkBeforeCurrent(node);
  return true;
}

bool EntryList::PushBack() {
  EntryNode* node = NewNode(nullptr);
  if (!node) return false;
  LinkAtTail(node);
  return true;
}

bool EntryList::Append(const FileEntry& entry) {
  EntryNode* node = NewNode(&entry);
  if (!node) return false;
  LinkAtTail(node);
  return true;
}

bool EntryList::DeleteCurrent() {
  EntryNode* node = current_;
  if (!node) return false;
  if (node->prev)
    node->prev->next = node->next;
  else
    head_ = node->next;
  if (node->next)
    node->next->prev = node->prev;
  else
    tail_ = node->prev;
  // Chosen while the node's links can still be read; null when it was the only node.
  current_ = node->next ? node->next : node->prev;
  delete node;
  --count_;
  // True only when the tail was deleted: at 5 of 5 the count drops to 4 and the index follows. For
  // a single node both end at 0.
  if (count_ < index_) --index_;
  return true;
}

void EntryList::Clear() {
  EntryNode* node = head_;
  while (node) {
    EntryNode* next = node->next;
    delete node;
    node = next;
  }
  head_ = tail_ = current_ = nullptr;
  index_ = 0;
  count_ = 0;
}

// At most one of the two loops runs, and the cost is the distance from the cursor, not from the
// head.
bool EntryList::GoTo(int32_t n) {
  if (!current_ || n < 1 || n > count_) return false;
  while (index_ < n) {
    current_ = current_->next;
    ++index_;
  }
  while (index_ > n) {
    current_ = current_->prev;
    --index_;
  }
  return true;
}

void EntryList::Reverse() {
  for (EntryNode* node = head_; node;) {
    // Saved first, because after the swap node->next leads backward.
    EntryNode* next = node->next;
    std::swap(node->prev, node->next);
    node = next;
  }
  std::swap(head_, tail_);
  current_ = head_;
  index_ = head_ ? 1 : 0;
}

// The count is not touched, so a missing or repeated node would corrupt the list. Old links are
// overwritten without being read.
void EntryList::Relink(EntryNode* const* nodes, size_t n) {
  if (n == 0) return;
  EntryNode* prev = nullptr;
  for (size_t i = 0; i < n; ++i) {
    nodes[i]->prev = prev;
    if (prev) prev->next = nodes[i];
    prev = nodes[i];
  }
  prev->next = nullptr;
  head_ = nodes[0];
  tail_ = prev;
  current_ = head_;
  index_ = 1;
}

// Only pointers and numbers change hands, so node pointers stay valid but belong to the other list
// afterwards.
void EntryList::SwapEntries(EntryList& other) {
  std::swap(head_, other.head_);
  std::swap(tail_, other.tail_);
  std::swap(current_, other.current_);
  std::swap(index_, other.index_);
  std::swap(count_, other.count_);
}
