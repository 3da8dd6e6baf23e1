// Owner-drawn items: the object a frame window or dialog asks to draw,
// measure, compare or delete the items of one of its owner-drawn controls.
#pragma once

#include "win16/win16.h"

struct MessageRecord;

// One owner-drawn control's handler. The owner keeps a list of them and
// passes WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM and WM_COMPAREITEM of
// that control to it.
class W_OwnerDrawItem {
 public:
  // An item for the control with identifier `controlId`.
  explicit W_OwnerDrawItem(UINT controlId) : controlId_(controlId) {}
  virtual ~W_OwnerDrawItem() = default;

  // The control whose messages this item takes.
  UINT ControlId() const { return controlId_; }
  // Handles one of the four owner-draw messages, setting record.result.
  // Returns non-zero when handled; the base handles nothing.
  virtual BOOL Handle(MessageRecord& record);

  // The next item of the owner's list (the owner links them).
  W_OwnerDrawItem* next = nullptr;

 private:
  UINT controlId_;
};

// The control identifier an owner-draw message is about: each of the four
// records lParam points to starts with the control's type and identifier.
UINT OwnerDrawControlId(UINT message, WPARAM wParam, LPARAM lParam);
