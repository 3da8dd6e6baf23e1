// The ListBox control's state, shared by its files and by the combo box,
// whose dropped list is a list box in a popup window.
#pragma once

#include "win16/listbox.h"
#include "win16/user.h"

#include <string>
#include <vector>

namespace user {
namespace listbox {

// One item.
struct Item {
  std::string text;  // cp932
  LPARAM data = 0;   // LB_SETITEMDATA
};

// One list box.
struct ListBox {
  HWND hwnd = nullptr;
  DWORD style = 0;           // LBS_* and WS_* bits at creation
  std::vector<Item> items;
  int sel = -1;              // the selected item, -1 for none
  int top = 0;               // the first item shown
  HFONT font = nullptr;      // WM_SETFONT, null: the system font
  int itemHeight = 16;       // of every item
  bool redraw = true;        // WM_SETREDRAW
  bool focused = false;      // has the keyboard focus (the focus frame shows)
  bool tracking = false;     // the left button is down choosing
  BYTE lead = 0;             // a typed lead byte waiting for its trail byte
  HWND combo = nullptr;      // the combo box whose dropped list this is, or null
};

// The list box of a window, or null.
ListBox* Of(HWND hwnd);
int VisibleCount(const ListBox& lb);
// Shows item `index` (scrolling as needed) and updates the bar.
void ScrollInto(ListBox& lb, int index);
// Sets the first item shown, kept in range; redraws and updates the bar.
void SetTop(ListBox& lb, int top);
// Sets the window bar from the items and the view.
void UpdateBar(ListBox& lb);
void Redraw(ListBox& lb);
void Paint(ListBox& lb, HDC dc);
// Selects `index` (-1: none) and shows it; with `notify` the parent hears
// LBN_SELCHANGE when the selection moved. Returns whether it moved.
bool Choose(ListBox& lb, int index, bool notify);
// Tells the parent (the combo box for a dropped list).
void Notify(const ListBox& lb, int code);
// The item under client point y, clamped to the items; -1 when there are none.
int ItemAt(const ListBox& lb, int y);
// The next item from `after` (exclusive, wrapping) whose text starts with
// `prefix` (ASCII case ignored) or equals it with `exact`; LB_ERR for none.
int Find(const ListBox& lb, int after, const std::string& prefix, bool exact);

void KeyDown(ListBox& lb, int vk);
void Char(ListBox& lb, BYTE c);
void MouseDown(ListBox& lb, int x, int y, bool dbl);
void MouseMove(ListBox& lb, int x, int y);
void MouseUp(ListBox& lb, int x, int y);
void Scroll(ListBox& lb, int code, int pos);

}  // namespace listbox

// Sent by a dropped list to its combo box: wParam TRUE when an item was
// chosen with the mouse (the list closes keeping it), FALSE when the list
// was dismissed by a press outside it.
constexpr UINT kComboListDone = WM_USER + 0x7F0;
// Makes list box `list` the dropped list of `combo`: its notifications and
// choices go there, and while `tracking` it follows the mouse.
void SetListCombo(HWND list, HWND combo);
// Starts or ends the mouse tracking of a dropped list.
void TrackDroppedList(HWND list, bool on);

}  // namespace user
