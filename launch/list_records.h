// The records of the jump, launcher and extension association lists, and the
// ordered list they are kept in. Every string is cp932 with its terminator
// inside the field's size.
#pragma once

#include "win16/types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#pragma pack(push, 1)

// One directory of the jump list: its path and shortcut key ('*' for none).
struct JumpEntry {
  char path[304];
  char key;
};

// One program of the launcher or the number launcher.
struct LauncherEntry {
  char title[1024];      // shown in the popup and the dialogs
  char directory[304];   // working directory; empty: the window's directory
  char program[304];
  char options[304];     // option text with the command-line macros
  char key;              // 'A'-'Z', '0'-'9', or '*' for none
  uint16_t flags;        // launcher flag bits
};

// One program an extension is opened with.
struct ExtEntry {
  char title[64];
  char program[304];
  char options[262];
  char directory[304];   // working directory
  uint32_t flags;        // 0x0002: pass the bare file name
};

#pragma pack(pop)

static_assert(sizeof(JumpEntry) == 305, "jump entry record size");
static_assert(sizeof(LauncherEntry) == 1939, "launcher entry record size");
static_assert(sizeof(ExtEntry) == 938, "association entry record size");

// The flag bit of an association entry that passes the bare file name.
constexpr uint32_t EXT_PASS_BARE_NAME = 0x0002;

// An ordered list of records, copied in and out by value, with a cursor.
// Positions are 1-based; 0 means none.
template <class T>
class OrderedList {
 public:
  // The number of records.
  size_t Count() const { return items_.size(); }
  // Empties the list; the cursor goes to none.
  void Clear() {
    items_.clear();
    cursor_ = 0;
  }
  // Appends a copy of `item`; the cursor moves onto it.
  void Append(const T& item) {
    items_.push_back(item);
    cursor_ = items_.size();
  }
  // Inserts a copy of `item` at `position` (Count() + 1 appends); the cursor
  // moves onto it. Returns false for a position out of range.
  bool Insert(size_t position, const T& item) {
    if (position < 1 || position > items_.size() + 1) return false;
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position - 1), item);
    cursor_ = position;
    return true;
  }
  // Removes the record at `position`; the cursor stays on the same position
  // or the new last one. Returns false for a position out of range.
  bool Delete(size_t position) {
    if (position < 1 || position > items_.size()) return false;
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position - 1));
    if (cursor_ > items_.size()) cursor_ = items_.size();
    return true;
  }
  // Swaps the record at `position` with the one before it; the cursor follows
  // it. Returns false at the first position or out of range.
  bool MoveUp(size_t position) {
    if (position < 2 || position > items_.size()) return false;
    std::swap(items_[position - 1], items_[position - 2]);
    cursor_ = position - 1;
    return true;
  }
  // Swaps the record at `position` with the one after it; the cursor follows
  // it. Returns false at the last position or out of range.
  bool MoveDown(size_t position) {
    if (position < 1 || position >= items_.size()) return false;
    std::swap(items_[position - 1], items_[position]);
    cursor_ = position + 1;
    return true;
  }
  // Puts the cursor on `position`. Returns false (cursor unchanged) when out of range.
  bool Seek(size_t position) {
    if (position < 1 || position > items_.size()) return false;
    cursor_ = position;
    return true;
  }
  // The cursor's position, 0 for none.
  size_t Cursor() const { return cursor_; }
  // Copies the record under the cursor into `out`. Returns false with no cursor.
  bool Get(T* out) const {
    if (cursor_ == 0) return false;
    *out = items_[cursor_ - 1];
    return true;
  }
  // Replaces the record under the cursor. Returns false with no cursor.
  bool Put(const T& item) {
    if (cursor_ == 0) return false;
    items_[cursor_ - 1] = item;
    return true;
  }
  // The record at `position` (1-based, in range).
  const T& At(size_t position) const { return items_[position - 1]; }

 private:
  std::vector<T> items_;
  size_t cursor_ = 0;
};

// The programs of one extension, with the entries that view and edit it.
class ExtGroup {
 public:
  // What an entry is to its group.
  enum Role { PLAIN, VIEW, EDIT };

  // Sets the extension (without the dot), cut to 30 bytes at a character boundary.
  void SetExtension(const char* extension);
  // The extension.
  const char* Extension() const { return extension_; }
  // True when `extension` names this group, ASCII case ignored.
  bool Matches(const char* extension) const;

  // Appends `entry` in `role`; a view or edit entry replaces the group's
  // previous one in that role, which stays as a plain entry.
  void Add(const ExtEntry& entry, Role role);
  // Removes the entry at `position`, and the role it had. Returns false out of range.
  bool Delete(size_t position);
  // Swaps the entry at `position` with its neighbour before (`up`) or after
  // it; roles move with their entries. Returns false when it cannot move.
  bool Move(size_t position, bool up);
  // Gives the entry at `position` `role` (PLAIN takes its role away). Returns
  // false out of range.
  bool SetRole(size_t position, Role role);
  // The role of the entry at `position`.
  Role RoleOf(size_t position) const;

  // The number of entries.
  size_t Count() const { return entries_.size(); }
  // The entry at `position` (1-based, in range).
  const ExtEntry& At(size_t position) const { return entries_[position - 1]; }
  // The position of the view entry, 0 for none.
  size_t ViewPosition() const { return view_; }
  // The position of the edit entry, 0 for none.
  size_t EditPosition() const { return edit_; }

 private:
  char extension_[31] = {};
  std::vector<ExtEntry> entries_;
  size_t view_ = 0;  // 1-based, 0: none; never equal to edit_ unless both 0
  size_t edit_ = 0;
};
