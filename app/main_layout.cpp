/*
 * Hands out the client area from the top down; each visible part moves the start of what remains
 * for the list.
 */
#include "app/main_layout.h"

#include <algorithm>

MainLayout LayOutMainWindow(const MainLayoutInput& in) {
  MainLayout out{};
  const RECT& c = in.client;
  const int width = c.right - c.left;
  int top = c.top;
  out.pane = RECT{c.left, top, c.left + width, top + in.paneHeight};
  top += in.paneHeight;
  if (in.toolBar) {
    out.toolBar = RECT{c.left, top, c.left + width, top + TOOL_BAR_HEIGHT};
    top += TOOL_BAR_HEIGHT;
  }
  // Must equal DriveBarWin::Width: a character width of 8 gives 48.
  const int barWidth = 2 * in.fixedCharWidth + 32;
  if (in.driveBar) out.driveBar = RECT{c.left, top, c.left + barWidth, c.bottom};
  const int left = in.driveBar ? c.left + barWidth : c.left;
  const int edge = in.maximized ? 1 : 0;
  // The clamps keep the rectangle from inverting when the client area is too small.
  out.list = RECT{left, top, std::max(left, static_cast<int>(c.right) - edge), std::max(top, static_cast<int>(c.bottom) - edge)};
  return out;
}
