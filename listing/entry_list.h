// A doubly linked list of FileEntry copies with a built-in cursor. Each node
// owns its own copy of the entry; the cursor is a node and its 1-based index
// (0 when the list is empty).
#pragma once

#include "listing/file_entry.h"

#include <cstddef>
#include <cstdint>

// One node of an EntryList: its links and the owned entry copy.
struct EntryNode {
  EntryNode* prev;  // the node before, null at the head
  EntryNode* next;  // the node after, null at the tail
  FileEntry entry;  // the owned copy
};

class EntryList {
 public:
  EntryList() = default;
  virtual ~EntryList();
  EntryList(const EntryList&) = delete;
  EntryList& operator=(const EntryList&) = delete;

  // Copies `entry` over the current node's entry. Returns false when the list
  // is empty.
  virtual bool ReplaceCurrent(const FileEntry& entry);
  // Inserts an all-zero entry before the current node, with the rules of
  // InsertBeforeCurrent. Returns false when memory ran out.
  virtual bool PushFront();
  // Inserts a copy of `entry` before the current node; the new node becomes
  // current and keeps the current index (on an empty list it becomes the only
  // node, index 1). Returns false, with the list unchanged, when memory ran out.
  virtual bool InsertBeforeCurrent(const FileEntry& entry);
  // Appends an all-zero entry, with the rules of Append. Returns false when
  // memory ran out.
  virtual bool PushBack();
  // Appends a copy of `entry` at the tail; the cursor stays, except on an empty
  // list, where the new node becomes current with index 1. Returns false, with
  // the list unchanged, when memory ran out.
  virtual bool Append(const FileEntry& entry);
  // Unlinks and frees the current node; the cursor moves to the next node (same
  // index) or, when the deleted node was the tail, to the previous one (index
  // - 1). Returns false when the list is empty.
  virtual bool DeleteCurrent();
  // Deletes every node; the list is then empty with index 0.
  virtual void Clear();

  // Walks the cursor node by node to index `n`. Returns false, with the cursor
  // unchanged, when the list is empty or `n` is outside 1..count.
  bool GoTo(int32_t n);
  // Reverses the order of the nodes and puts the cursor on the new head, index
  // 1 (index 0 when empty).
  void Reverse();

  // Puts the nodes in the order of `nodes` (`n` pointers to every node of this
  // list, each once) without copying entries, and the cursor on the new head at
  // index 1. For sorting: gather the nodes, order them, relink.
  void Relink(EntryNode* const* nodes, size_t n);
  // Exchanges the whole content (nodes, cursor, index and count) with `other`.
  void SwapEntries(EntryList& other);

  // The current entry, or null when the list is empty.
  FileEntry* current() { return current_ ? &current_->entry : nullptr; }
  const FileEntry* current() const { return current_ ? &current_->entry : nullptr; }
  // The current node, or null when the list is empty.
  EntryNode* currentNode() const { return current_; }
  // The 1-based index of the cursor; 0 when the list is empty.
  int32_t index() const { return index_; }
  // The number of nodes.
  int32_t count() const { return count_; }
  // The first node (null when empty); iterate with node->next.
  EntryNode* head() const { return head_; }
  // The last node (null when empty); iterate backward with node->prev.
  EntryNode* tail() const { return tail_; }

 private:
  // A new node holding a copy of `entry`, or an all-zero entry when `entry`
  // is null; null when memory ran out.
  static EntryNode* NewNode(const FileEntry* entry);
  // Links `node` before the current node (or as the only node) per InsertBeforeCurrent.
  void LinkBeforeCurrent(EntryNode* node);
  // Links `node` at the tail per Append.
  void LinkAtTail(EntryNode* node);

  EntryNode* head_ = nullptr;     // first node
  EntryNode* tail_ = nullptr;     // last node
  EntryNode* current_ = nullptr;  // the cursor
  int32_t index_ = 0;             // 1-based index of the cursor, 0 when empty
  int32_t count_ = 0;             // number of nodes
};
