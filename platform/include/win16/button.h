// The Button control: styles (in win16/styles.h), messages, notifications,
// check states and the owner-draw structure a BS_OWNERDRAW button sends.
#pragma once

#include "win16/types.h"

#pragma GCC visibility push(default)

// Button messages.
#define BM_GETCHECK 0x0400
#define BM_SETCHECK 0x0401
#define BM_GETSTATE 0x0402
#define BM_SETSTATE 0x0403
#define BM_SETSTYLE 0x0404

// Check states (BM_GETCHECK, BM_SETCHECK, CheckDlgButton).
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
// BM_GETSTATE bits above the check state.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Notifications (HIWORD of WM_COMMAND's lParam).
#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5

// Owner-draw control kinds, actions and states.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010

// What WM_DRAWITEM carries (lParam points to it): the control, what to draw
// and where, with a context that is released after the message.
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

#pragma GCC visibility pop
