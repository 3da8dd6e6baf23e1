#include "framework/w_odraw.h"

#include "framework/w_win.h"

BOOL W_OwnerDrawItem::Handle(MessageRecord&) { return 0; }

UINT OwnerDrawControlId(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && wParam != 0) return static_cast<UINT>(wParam);
  if (lParam == 0) return 0;
  return reinterpret_cast<const UINT*>(lParam)[1];
}
