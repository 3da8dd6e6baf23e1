// The menu objects shared by the menu files of the window system.
#pragma once

#include "win16/menu.h"
#include "user/user_internal.h"

#include <string>
#include <vector>

namespace user {

// One item of a menu.
struct MenuItem {
  UINT flags = 0;            // MF_* without MF_BYPOSITION
  UINT id = 0;               // command id (0 for separators and popups)
  std::string text;          // cp932 with its "&" and "\t"
  HMENU popup = nullptr;     // the popup an MF_POPUP item opens
  HBITMAP bitmap = nullptr;  // the picture of an MF_BITMAP item
  HBITMAP unchecked = nullptr;  // SetMenuItemBitmaps: drawn while not checked
  HBITMAP checked = nullptr;    // SetMenuItemBitmaps: drawn instead of the check mark
  RECT rect{};               // where the last layout put it (menu coordinates)
  int tabX = 0;              // where the text after a tab starts (popups)
};

// A menu bar or popup menu.
struct Menu {
  bool popup = false;
  std::vector<MenuItem> items;
};

// The menu behind a handle, or null.
Menu* FindMenu(HMENU menu);
// True for a separator (an explicit one, or an empty string item with id 0).
bool IsSeparator(const MenuItem& item);
// True for an item that cannot be chosen.
inline bool IsInert(const MenuItem& item) {
  return IsSeparator(item) || (item.flags & (MF_GRAYED | MF_DISABLED));
}
// The mnemonic of an item's text (the byte after a single "&", upper-cased
// for ASCII), or 0.
int Mnemonic(const std::string& text);

// The size of a menu text drawn in the system font ("&" prefixes hidden).
SIZE MeasureMenuText(const std::string& text);
// Selects the system font and menu colours into `dc` for drawing menus.
void PrepareMenuDc(HDC dc);
// Lays out a popup: item rects relative to its top-left, columns started by
// MF_MENUBARBREAK or MF_MENUBREAK. Returns its size, frame included.
SIZE LayoutPopup(Menu* m);
// Paints a laid-out popup of `size` on `dc`, item `selected` highlighted.
void PaintPopup(HDC dc, const Menu* m, int selected, SIZE size);
// The index of the item whose rect holds `p` (menu coordinates), or -1.
int MenuItemAt(const Menu* m, POINT p);

// The height of the menu bar a window has (0 without one).
int MenuBarHeight(const Window* w);
// Lays out a menu bar across `width` pixels; item rects become relative to
// the bar's top-left. Returns the height of the bar.
int LayoutMenuBar(Menu* m, int width);
// The screen rectangle of window `w`'s menu bar (empty without one).
RECT MenuBarScreenRect(const Window* w);
// Paints window `w`'s menu bar on the screen, `selected` item highlighted
// (-1: none).
void PaintMenuBar(Window* w, int selected);
// The bar item of `w` a running menu loop has selected, or -1; a repaint of
// the bar for another reason (activation, a move) keeps it shown.
int TrackedBarItem(const Window* w);
// Handles SC_KEYMENU for `hwnd`: `key` 0 enters the menu bar, a character
// opens the popup with that mnemonic.
void MenuKeyCommand(HWND hwnd, int key);
// Handles SC_MOUSEMENU for `hwnd`: a press at screen point (x, y) on its
// menu bar drops that item's popup and tracks the bar with the mouse.
void MenuMouseCommand(HWND hwnd, int x, int y);
// Destroys a menu and its popups without looking for windows that show it
// (the window itself is going away).
void DestroyMenuObjects(HMENU menu);
// Forgets every menu (a window-system reset).
void ResetMenus();

}  // namespace user
