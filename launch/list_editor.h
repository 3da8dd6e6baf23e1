// The working copy a list-editing dialog changes: the entries, the selected
// line, a one-entry paste buffer, and (for an association group) which
// entries view and edit. Positions are 0-based; -1 is none.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

template <class T>
class ListEditor {
 public:
  std::vector<T> items;
  int selected = -1;
  int view = -1;  // the entry that views (association groups), -1: none
  int edit = -1;  // the entry that edits, -1: none

  int Count() const { return static_cast<int>(items.size()); }
  bool HasSelection() const { return selected >= 0 && selected < Count(); }
  bool HasBuffer() const { return hasBuffer_; }

  // What each button may do now.
  bool CanEdit() const { return !items.empty(); }
  bool CanMove() const { return items.size() >= 2; }
  bool CanPaste() const { return hasBuffer_; }

  // Appends `item` and selects it.
  void Append(const T& item) {
    items.push_back(item);
    selected = Count() - 1;
  }
  // Swaps the selected entry with the one before it; the selection and the
  // roles follow their entries. False at the first line or with none.
  bool MoveUp() {
    if (!HasSelection() || selected == 0) return false;
    Swap(selected, selected - 1);
    --selected;
    return true;
  }
  // Swaps the selected entry with the one after it. False at the last line.
  bool MoveDown() {
    if (!HasSelection() || selected == Count() - 1) return false;
    Swap(selected, selected + 1);
    ++selected;
    return true;
  }
  // Copies the selected entry into the buffer.
  bool Copy() {
    if (!HasSelection()) return false;
    buffer_ = items[static_cast<size_t>(selected)];
    hasBuffer_ = true;
    return true;
  }
  // Copies the selected entry into the buffer and removes it.
  bool Cut() { return Copy() && Remove(); }
  // Inserts a copy of the buffer before the selected line (at the end when
  // nothing is selected); the new entry is selected.
  bool Paste() {
    if (!hasBuffer_) return false;
    int at = HasSelection() ? selected : Count();
    items.insert(items.begin() + at, buffer_);
    if (view >= at) ++view;
    if (edit >= at) ++edit;
    selected = at;
    return true;
  }
  // Removes the selected entry (and the role it had); the selection stays
  // on the same line or moves to the new last one.
  bool Remove() {
    if (!HasSelection()) return false;
    int at = selected;
    items.erase(items.begin() + at);
    view = Shifted(view, at);
    edit = Shifted(edit, at);
    if (selected >= Count()) selected = Count() - 1;
    return true;
  }
  // Makes the selected entry the viewer (`viewer`) or the editor; it stops
  // being the other.
  bool MarkSelected(bool viewer) {
    if (!HasSelection()) return false;
    (viewer ? view : edit) = selected;
    if ((viewer ? edit : view) == selected) (viewer ? edit : view) = -1;
    return true;
  }
  // The selected entry stops being the viewer or the editor.
  bool UnmarkSelected() {
    if (!HasSelection()) return false;
    if (view == selected) view = -1;
    if (edit == selected) edit = -1;
    return true;
  }

 private:
  void Swap(int a, int b) {
    std::swap(items[static_cast<size_t>(a)], items[static_cast<size_t>(b)]);
    for (int* role : {&view, &edit}) {
      if (*role == a) {
        *role = b;
      } else if (*role == b) {
        *role = a;
      }
    }
  }
  static int Shifted(int role, int removed) {
    if (role == removed) return -1;
    return role > removed ? role - 1 : role;
  }

  T buffer_{};
  bool hasBuffer_ = false;
};
