// The resizable picker dialogs (the tree and the browse dialog): where they
// open, how their path line, embedded window and buttons follow the
// dialog's size, and the rectangle they remember (TreePos, BrowsePos).
#pragma once

#include "win16/types.h"

#include <cstdint>

// The screen rectangle a picker opens in when the caller passes none: the
// stored one offset by the main window's corner when it is enabled and its
// left is less than its right; otherwise the main window's rectangle inset
// by 7 fixed-font characters on the left, 2 on the right, 4 lines at the top
// and half a line at the bottom. `mainWindow` may be null (the screen then
// stands in for it).
RECT PickerOpeningRect(HWND mainWindow, int16_t enabled, int16_t left, int16_t right, int16_t top, int16_t bottom,
                       int fixedWidth, int fixedHeight);

// Places `dialog` at `given` (screen coordinates) or, when null, where
// PickerOpeningRect puts it for the stored rectangle; returns its screen
// rectangle then.
RECT PlacePicker(HWND dialog, const RECT* given, int16_t enabled, int16_t left, int16_t right, int16_t top,
                 int16_t bottom, int fixedWidth, int fixedHeight);

// The shape of one resizable picker: where its path line and its embedded
// window start (in quarter lines of the dialog base height), how far left of
// the middle its button block starts (in base widths), and its buttons in
// two rows, each list ended by 0.
struct PickerShape {
  int pathTopQuarters;    // 1 (tree) or 7 (browse)
  int windowTopQuarters;  // 6 (tree) or 12 (browse)
  int blockHalfWidth;     // 35 (tree) or 32 (browse)
  int pathControl;        // the path line
  int extraLineControl;   // a second line under it (the browse hint), or 0
  int windowControl;      // the embedded window
  const int* firstRow;
  const int* secondRow;
};

// Lays the controls of `dialog` out for its client size.
void LayoutPicker(HWND dialog, const PickerShape& shape);

// Stores a picker's last screen rectangle `last` (ignored unless its left
// is less than its right) in the four sides, relative to the main window's
// top-left corner, and has the main window save the settings.
void RememberPickerRect(const RECT& last, int16_t* left, int16_t* right, int16_t* top, int16_t* bottom);
