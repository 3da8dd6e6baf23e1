// Where the main window puts its children: the information pane on top, the
// tool bar below it, the drive bar down the left edge and the file list in
// the rest. Computed apart from the windows, so it is tested without them.
#pragma once

#include "win16/types.h"

// What the layout depends on.
struct MainLayoutInput {
  RECT client;          // the main window's client rectangle
  int paneHeight;       // the information pane's preferred height, 0 when hidden
  bool toolBar;         // ToolBar
  bool driveBar;        // DriveBar
  int fixedCharWidth;   // the OEM fixed font's average character width
  bool maximized;       // the frame drawn along the edge needs a pixel
};

// The rectangles of the children (a hidden bar is 0x0 at the origin).
struct MainLayout {
  RECT pane;
  RECT toolBar;
  RECT driveBar;
  RECT list;
};

// The tool bar's height.
constexpr int TOOL_BAR_HEIGHT = 31;

MainLayout LayOutMainWindow(const MainLayoutInput& input);
