// The Button control's state and drawing, shared by button.cpp (messages)
// and button_draw.cpp (the look of each kind).
#pragma once

#include "win16/button.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace user {

// What a button window keeps in its extra bytes.
struct ButtonState {
  UINT check = BST_UNCHECKED;  // check state of check boxes and radio buttons
  bool pushed = false;         // drawn pressed in (mouse or Space held, BM_SETSTATE)
  bool focused = false;        // has the keyboard focus
  bool tracking = false;       // the left button went down on it and is still held
  bool spaceDown = false;      // Space went down on it and is still held
  HFONT font = nullptr;        // WM_SETFONT, or null for the system font
};

// The button kinds, by the low four bits of the style.
enum class ButtonKind { Push, DefPush, Check, Radio, Group, OwnerDraw };

// The kind of a BS_* style.
ButtonKind KindOf(DWORD style);
// Reads and writes a button's state.
ButtonState ButtonStateOf(HWND hwnd);
void SetButtonState(HWND hwnd, const ButtonState& s);
// Paints the whole button into `dc` (from BeginPaint).
void PaintButton(HWND hwnd, HDC dc);
// The extra bytes the state needs.
constexpr int kButtonExtra = 12;

}  // namespace user
