/*
 * Computes picker geometry in pixels. PlacePicker opens the dialog where PickerOpeningRect says,
 * LayoutPicker fits the controls to its client area, and RememberPickerRect stores the offsets
 * that PickerOpeningRect later adds back to the main window's corner.
 */
#include "views/picker_layout.h"

#include "base/command_codes.h"
#include "base/dialog_support.h"
#include "win16/win16.h"

#include <algorithm>

RECT PickerOpeningRect(HWND mainWindow, int16_t enabled, int16_t left, int16_t right, int16_t top, int16_t bottom,
                       int fixedWidth, int fixedHeight) {
  RECT main{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (mainWindow) GetWindowRect(mainWindow, &main);
  if (enabled && left < right && top < bottom) {
    // With the main window's left at 100, stored sides 20 and 420 give 120 to 520.
    return RECT{main.left + left, main.top + top, main.left + right, main.top + bottom};
  }
  return RECT{main.left + 7 * fixedWidth, main.top + 4 * fixedHeight, main.right - 2 * fixedWidth,
              main.bottom - fixedHeight / 2};
}

RECT PlacePicker(HWND dialog, const RECT* given, int16_t enabled, int16_t left, int16_t right, int16_t top,
                 int16_t bottom, int fixedWidth, int fixedHeight) {
  RECT place = given ? *given
                     : PickerOpeningRect(MainWindowHandle(), enabled, left, right, top, bottom, fixedWidth, fixedHeight);
  MoveWindow(dialog, place.left, place.top, place.right - place.left, place.bottom - place.top, FALSE);
  RECT now{};
  // Read back because the window may not take exactly the size asked for.
  GetWindowRect(dialog, &now);
  return now;
}

void LayoutPicker(HWND dialog, const PickerShape& shape) {
  RECT client;
  GetClientRect(dialog, &client);
  LONG units = GetDialogBaseUnits();
  // At least 1, so that no later size collapses to zero units.
  int x = std::max(1, static_cast<int>(LOWORD(units)));
  int y = std::max(1, static_cast<int>(HIWORD(units)));
  int width = client.right, height = client.bottom;
  // Quarter lines to pixels: 7 quarters at a 16-pixel line give 28.
  int pathTop = shape.pathTopQuarters * y / 4;
  if (HWND line = GetDlgItem(dialog, shape.pathControl))
    MoveWindow(line, 2 * x, pathTop, std::max(1, width - 4 * x), y, TRUE);
  // This line lies 5/4 lines above the path line: at y = 16 and a path top of 28 it starts at 8.
  if (shape.extraLineControl) {
    if (HWND line = GetDlgItem(dialog, shape.extraLineControl))
      MoveWindow(line, 2 * x, pathTop - 5 * y / 4, std::max(1, width - 4 * x), y, TRUE);
  }
  int windowTop = shape.windowTopQuarters * y / 4;
  // The strip kept for the buttons is 11/4 lines, 44 pixels at y = 16; the rows use 4 + 18 + 2 +
  // 18 = 42 of them. In a very low dialog the window keeps one line and the buttons move past the
  // bottom edge.
  int windowBottom = std::max(windowTop + y, height - 11 * y / 4);
  if (HWND window = GetDlgItem(dialog, shape.windowControl))
    MoveWindow(window, 0, windowTop, width, windowBottom - windowTop, TRUE);
  // Two rows of buttons in the strip below the window.
  int blockLeft = std::max(x, width / 2 - shape.blockHalfWidth * x);
  // With x = 8 and a half width of 35, a client width of 800 gives a block of 560 from 120; a
  // width of 400 gives 384 from 8.
  int blockWidth = std::max(8 * x, std::min(2 * shape.blockHalfWidth * x, width - blockLeft - x));
  int rowHeight = 9 * y / 8;
  int gap = x / 2;
  const int* rows[2] = {shape.firstRow, shape.secondRow};
  int perRow = 0;
  for (const int* row : rows) {
    int n = 0;
    while (row[n]) ++n;
    perRow = std::max(perRow, n);
  }
  // The longer row sets the width for both, so the columns line up: five buttons in 560 with gaps
  // of 4 are 108 wide each.
  int buttonWidth = std::max(1, (blockWidth - (perRow - 1) * gap) / std::max(1, perRow));
  for (int r = 0; r < 2; ++r) {
    int rowTop = windowBottom + y / 4 + r * (rowHeight + y / 8);
    for (int i = 0; rows[r][i]; ++i) {
      if (HWND button = GetDlgItem(dialog, rows[r][i]))
        MoveWindow(button, blockLeft + i * (buttonWidth + gap), rowTop, buttonWidth, rowHeight, TRUE);
    }
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void RememberPickerRect(const RECT& last, int16_t* left, int16_t* right, int16_t* top, int16_t* bottom) {
  // An empty rectangle leaves the stored sides as they were.
  if (last.left >= last.right) return;
  RECT main{};
  HWND window = MainWindowHandle();
  if (window) GetWindowRect(window, &main);
  *left = static_cast<int16_t>(last.left - main.left);
  *right = static_cast<int16_t>(last.right - main.left);
  *top = static_cast<int16_t>(last.top - main.top);
  *bottom = static_cast<int16_t>(last.bottom - main.top);
  // Posted, not sent: the sides above are stored before the command is handled.
  if (window) PostMessage(window, WM_COMMAND, CMD_SAVE_SETTINGS, 0);
}
