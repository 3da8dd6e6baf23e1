// Owner-drawn items: the object a frame window or dialog asks to draw,
// measure, compare or delete the items of one of its owner-drawn controls;
// the colour button is one.
#pragma once

#include "framework/w_ctrl.h"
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

// An owner's list of items (linked through `next`): `item` put first, and
// the item for `controlId` (null when none).
void LinkOwnerDrawItem(W_OwnerDrawItem*& list, W_OwnerDrawItem* item);
W_OwnerDrawItem* FindOwnerDrawItem(W_OwnerDrawItem* list, UINT controlId);
// Passes WM_DRAWITEM, WM_MEASUREITEM, WM_DELETEITEM or WM_COMPAREITEM to the
// list's item for its control. Returns non-zero when an item handled it; 0
// for any other message.
BOOL PassOwnerDrawMessage(W_OwnerDrawItem* list, MessageRecord& record);

// The control identifier an owner-draw message is about: each of the four
// records lParam points to starts with the control's type and identifier.
UINT OwnerDrawControlId(UINT message, WPARAM wParam, LPARAM lParam);

// The colour button: an owner-drawn button that shows its working colour as
// a filled rectangle with a one-pixel black outline. Bound to a uint32
// colour (0x00BBGGRR), it takes the variable's colour as its working value;
// a left click lets the user choose another; OK of the dialog stores the
// working colour in the variable, Cancel leaves the variable alone.
class W_ColorButton : public W_Ctrl, public W_OwnerDrawItem {
 public:
  // Attaches to button `id` of `parent` and registers itself as the
  // button's owner-drawn item with the parent (a dialog or frame window).
  W_ColorButton(W_Win* parent, UINT id);

  using W_Ctrl::Handle;
  // Draws the button for WM_DRAWITEM. Returns non-zero when handled.
  BOOL Handle(MessageRecord& record) override;
  // Binds the colour and takes it as the working colour.
  void SetData(void* data, int size) override;
  // Stores the working colour in the variable.
  void ReadControl() override;
  // A left click opens the system colour dialog on the working colour; OK
  // there makes its colour the working one.
  BOOL OnMouse(UINT message, POINT point, UINT keys) override;
  // Space on the focused button does the same.
  BOOL OnKey(MessageRecord& record) override;

  // The working colour.
  COLORREF Color() const { return color_; }
  // Sets the working colour and redraws the button.
  void SetColor(COLORREF color);

 private:
  // Runs the system colour dialog on the working colour, redraws the
  // button and makes its dialog active again.
  void ChooseWorkingColor();

  COLORREF color_ = 0;
};
