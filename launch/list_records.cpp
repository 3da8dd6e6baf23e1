/*
 * Keeps the programs of one extension in order, along with which of them views and which edits.
 * The roles are stored as positions beside the entries, not inside them, so whatever reorders or
 * shortens the vector must adjust view_ and edit_ in the same call.
 */
#include "launch/list_records.h"

#include "win16/text.h"

#include <utility>

void ExtGroup::SetExtension(const char* extension) { Cp932CopyCut(extension_, extension, sizeof extension_); }

bool ExtGroup::Matches(const char* extension) const { return lstrcmpi(extension_, extension) == 0; }

void ExtGroup::Add(const ExtEntry& entry, Role role) {
  entries_.push_back(entry);
  SetRole(entries_.size(), role);
}

bool ExtGroup::Delete(size_t position) {
  if (position < 1 || position > entries_.size()) return false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position - 1));
  for (size_t* role : {&view_, &edit_}) {
    // With view_ at 3 and edit_ at 1, deleting position 2 moves view_ to 2 and leaves edit_ alone.
    if (*role == position) *role = 0;
    else if (*role > position) --*role;
  }
  return true;
}

bool ExtGroup::Move(size_t position, bool up) {
  if (position < 1 || position > entries_.size()) return false;
  size_t other = up ? position - 1 : position + 1;
  if (other < 1 || other > entries_.size()) return false;
  std::swap(entries_[position - 1], entries_[other - 1]);
  for (size_t* role : {&view_, &edit_}) {
    if (*role == position) *role = other;
    else if (*role == other) *role = position;
  }
  return true;
}

bool ExtGroup::SetRole(size_t position, Role role) {
  if (position < 1 || position > entries_.size()) return false;
  // One entry holds at most one role, and each role one entry.
  if (view_ == position) view_ = 0;
  if (edit_ == position) edit_ = 0;
  if (role == VIEW) view_ = position;
  if (role == EDIT) edit_ = position;
  return true;
}

ExtGroup::Role ExtGroup::RoleOf(size_t position) const {
  // An unset role is stored as 0, so without the zero test position 0 would be reported as VIEW.
  if (position != 0 && position == view_) return VIEW;
  if (position != 0 && position == edit_) return EDIT;
  return PLAIN;
}
