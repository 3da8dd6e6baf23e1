// Owner-drawn items and the colour button.
#include "framework/w_odraw.h"

#include "framework/w_win.h"

#include <cstdint>

BOOL W_OwnerDrawItem::Handle(MessageRecord&) { return 0; }

// WM_DRAWITEM carries the control's identifier in wParam. Where that is 0, and for the other three
// messages, it is read from the record as the second UINT, after the type. A null record gives 0.
UINT OwnerDrawControlId(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam != 0) return static_cast<UINT>(wParam);
  if (lParam == 0) return 0;
  return reinterpret_cast<const UINT*>(lParam)[1];
}

W_ColorButton::W_ColorButton(W_Win* parent, UINT id)
    : W_Ctrl("Button", parent, id, BS_OWNERDRAW), W_OwnerDrawItem(id) {
  if (parent) parent->AddOwnerDrawItem(this);
}

// Rectangle fills with the selected brush and outlines with the selected pen, so one call draws
// the whole button.
BOOL W_ColorButton::Handle(MessageRecord& r) {
  if (r.message != WM_DRAWITEM || !r.lParam) return 0;
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(r.lParam);
  HBRUSH fill = CreateSolidBrush(color_);
  HGDIOBJ oldBrush = SelectObject(item->hDC, fill);
  HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(BLACK_PEN));
  Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
  // The old objects go back before DeleteObject, since a brush still selected into a context must
  // not be deleted.
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  DeleteObject(fill);
  r.result = TRUE;
  return 1;
}

// With no variable bound, the working colour stays as it was.
void W_ColorButton::SetData(void* data, int size) {
  W_Ctrl::SetData(data, size);
  if (Data()) color_ = *static_cast<const uint32_t*>(Data());
}

void W_ColorButton::ReadControl() {
  if (Data()) *static_cast<uint32_t*>(Data()) = color_;
}

void W_ColorButton::SetColor(COLORREF color) {
  color_ = color;
  if (W_Win::Handle()) InvalidateRect(W_Win::Handle(), nullptr, TRUE);
}

// The press is answered with 1, so the button's previous procedure does not see it and starts no
// click of its own.
BOOL W_ColorButton::OnMouse(UINT message, POINT, UINT) {
  if (message != WM_LBUTTONDOWN || !W_Win::Handle()) return 0;
  ChooseWorkingColor();
  return 1;
}

BOOL W_ColorButton::OnKey(MessageRecord& record) {
  // The keyboard reaches the colour too: Space on the focused button, as it
  // presses any other button.
  if (record.message != WM_KEYUP || record.wParam != VK_SPACE || !W_Win::Handle()) return 0;
  // The button takes its key first, so it is drawn released again while the
  // colour dialog is up.
  HWND button = W_Win::Handle();
  record.result = CallWindowProc(PreviousProc(), button, record.message, record.wParam, record.lParam);
  // The previous procedure may notify the parent of a click, and a handler there could destroy the
  // button.
  if (IsWindow(button)) ChooseWorkingColor();
  return 1;
}

void W_ColorButton::ChooseWorkingColor() {
  HWND button = W_Win::Handle();
  // The working colour first, the other custom colours black.
  COLORREF custom[16] = {color_};
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = button;
  cc.rgbResult = color_;
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT;
  if (ChooseColor(&cc)) color_ = cc.rgbResult;
  // The colour dialog runs its own message loop, so the button may be gone by now. The handle
  // saved at the start is tested for that reason.
  if (IsWindow(button)) {
    InvalidateRect(button, nullptr, TRUE);
    if (HWND dialog = GetParent(button)) SetActiveWindow(dialog);
  }
}

// Putting the item first means that of two items with the same identifier, the one added last is
// found. An item has a single link, so it can be in one list only.
void LinkOwnerDrawItem(W_OwnerDrawItem*& list, W_OwnerDrawItem* item) {
  item->next = list;
  list = item;
}

W_OwnerDrawItem* FindOwnerDrawItem(W_OwnerDrawItem* list, UINT controlId) {
  for (W_OwnerDrawItem* item = list; item; item = item->next) {
    if (item->ControlId() == controlId) return item;
  }
  return nullptr;
}

BOOL PassOwnerDrawMessage(W_OwnerDrawItem* list, MessageRecord& r) {
  switch (r.message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM: {
      W_OwnerDrawItem* item = FindOwnerDrawItem(list, OwnerDrawControlId(r.message, r.wParam, r.lParam));
      // A control without an item gives 0, which leaves the message to the other handling.
      return item ? item->Handle(r) : 0;
    }
    default: return 0;
  }
}
