// Menus: menu bars and popup menus, loaded from resources or built at run
// time, and the modal tracking of a popup. The MF_* item flags are in styles.h.
#pragma once

#include "win16/resources.h"
#include "win16/styles.h"
#include "win16/types.h"

#pragma GCC visibility push(default)

// How an item is named in the calls below: by its command id or its position.
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_UNHILITE 0x0000
#define MF_HILITE 0x0080
#define MF_SYSMENU 0x2000
#define MF_MOUSESELECT 0x8000

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_LEFTALIGN 0x0000
#define TPM_CENTERALIGN 0x0004
#define TPM_RIGHTALIGN 0x0008

// The high word of a WM_MENUCHAR answer: what to do with a character no
// item's mnemonic matches (the low word is an item position for MNC_EXECUTE).
#define MNC_IGNORE 0
#define MNC_CLOSE 1
#define MNC_EXECUTE 2

// Makes an empty menu bar; returns its handle, or null.
HMENU CreateMenu();
// Makes an empty popup menu; returns its handle, or null.
HMENU CreatePopupMenu();
// Destroys a menu and the popups it holds. Returns FALSE for a bad handle.
BOOL DestroyMenu(HMENU menu);
// TRUE when `menu` is a live menu handle.
BOOL IsMenu(HMENU menu);
// Loads the RT_MENU resource `name` of `module` as a new menu bar (popups
// included). Returns null when there is no such resource or it is malformed.
HMENU LoadMenu(HINSTANCE module, LPCSTR name);

// Appends an item: MF_STRING with `item` its cp932 text, MF_SEPARATOR,
// MF_BITMAP with `item` an HBITMAP, or MF_POPUP with `id` the popup's handle.
// Returns FALSE for a bad menu (or a popup put into itself).
BOOL AppendMenu(HMENU menu, UINT flags, UINT id, LPCSTR item);
// Inserts an item before the one named by `position` (MF_BYCOMMAND or
// MF_BYPOSITION in `flags`); -1 by position, or a position past the end,
// appends. Returns FALSE when the named item does not exist.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR item);
// Replaces the item named by `position` with a new one. Returns FALSE when the
// item does not exist.
BOOL ModifyMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR item);
// Takes an item out of its menu, destroying the popup it opens. Returns FALSE
// when the item does not exist.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Takes an item out of its menu, leaving the popup it opens alive. Returns
// FALSE when the item does not exist.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
// Sets MF_ENABLED, MF_GRAYED or MF_DISABLED on an item (by command, popups
// within are searched). Returns the previous state, or -1 when there is no
// such item.
int EnableMenuItem(HMENU menu, UINT id, UINT enable);
// Sets MF_CHECKED or MF_UNCHECKED on an item. Returns the previous check
// state, or -1 when there is no such item.
int CheckMenuItem(HMENU menu, UINT id, UINT check);
// The number of items in a menu, or -1 for a bad handle.
int GetMenuItemCount(HMENU menu);
// The command id of the item at `position`; -1 for a popup or no item.
UINT GetMenuItemID(HMENU menu, int position);
// Copies an item's text (at most size - 1 bytes, never half a double-byte
// character, plus NUL). Returns the bytes copied, 0 when there is no item.
int GetMenuString(HMENU menu, UINT id, LPSTR buffer, int size, UINT flags);
// The popup opened by the item at `position`, or null.
HMENU GetSubMenu(HMENU menu, int position);
// Gives an item its own pictures for the check-mark column: `checked` is drawn
// while it is checked, `unchecked` while it is not (a null one draws nothing
// for that state; both null bring back the usual check mark). A monochrome
// picture is drawn in the item's text colour on its ground. Returns FALSE when
// the item does not exist.
BOOL SetMenuItemBitmaps(HMENU menu, UINT position, UINT flags, HBITMAP unchecked, HBITMAP checked);
// An item's MF_* flags; for a popup the item count is in the high byte.
// Returns -1 when there is no such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);

// Puts menu bar `menu` (or none) on top-level window `hwnd`; its client area
// shrinks (or grows) by SM_CYMENU. Returns FALSE for a child window.
BOOL SetMenu(HWND hwnd, HMENU menu);
// The menu bar of a window, or null.
HMENU GetMenu(HWND hwnd);
// Redraws a window's menu bar after its items changed.
void DrawMenuBar(HWND hwnd);

// Shows popup `menu` at screen point (x, y) and tracks it with keys and mouse
// until an item is chosen or the menu is cancelled (modal). `owner` gets
// WM_INITMENU, WM_INITMENUPOPUP and WM_MENUSELECT meanwhile, and the chosen
// id is posted to it as WM_COMMAND after the menu closes. Returns FALSE for a
// bad menu or owner, TRUE otherwise.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

#pragma GCC visibility pop
