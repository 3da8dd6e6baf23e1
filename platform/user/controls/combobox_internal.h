// The ComboBox control's state and the parts its files share.
#pragma once

#include "win16/combobox.h"
#include "win16/user.h"

namespace user {
namespace combo {

// The id of a drop-down combo box's edit child, and of its list.
constexpr int kEditId = 1001;
constexpr int kListId = 1000;

// One combo box.
struct Combo {
  HWND hwnd = nullptr;
  DWORD style = 0;            // CBS_* and WS_* bits at creation
  HWND edit = nullptr;        // the EDIT child (CBS_DROPDOWN), or null
  HWND popup = nullptr;       // the top-level window the list drops in
  HWND list = nullptr;        // the LISTBOX inside it, holding the items
  HFONT font = nullptr;       // WM_SETFONT, null: the system font
  int fieldHeight = 22;       // the height of the edit or selection field
  int droppedHeight = 100;    // the height given at creation, field and list together
  bool dropped = false;       // the list is showing
  bool extendedUI = false;    // CB_SETEXTENDEDUI
  bool focused = false;       // a drop-down list combo has the focus itself
  bool quiet = false;         // the combo box is setting its edit's text itself
};

bool DropDownList(const Combo& c);
// The arrow button at the right end of the field (client coordinates).
RECT ButtonRect(const Combo& c);
// Draws the field (for a drop-down list) and the arrow button.
void Paint(Combo& c, HDC dc);
// Makes the popup and its list box; false when that fails.
bool MakeList(Combo& c);
// Opens the list below the field (above it when the screen ends there).
void Drop(Combo& c);
// Closes the list (CBN_CLOSEUP).
void CloseUp(Combo& c);
// Tells the parent: WM_COMMAND with the id and MAKELONG(combo, code).
void Notify(const Combo& c, int code);

}  // namespace combo
}  // namespace user
