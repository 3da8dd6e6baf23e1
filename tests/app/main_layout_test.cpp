// Where the main window puts its children, for each choice of pane and bars
// and with the maximized frame.
#include "app/main_layout.h"

#include <gtest/gtest.h>

namespace {

bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

struct Case {
  const char* what;
  int paneHeight;
  bool toolBar, driveBar, maximized;
  RECT toolBarRect, driveBarRect, list;
};

// A 800 x 600 client area, a 50-pixel pane, an 8-pixel fixed font: the
// drive bar is 2 x 8 + 32 = 48 wide.
const Case kCases[] = {
    {"everything shown", 50, true, true, false, {0, 50, 800, 81}, {0, 81, 48, 600}, {48, 81, 800, 600}},
    {"bars off: the list below the pane at the left edge", 50, false, false, false, {}, {}, {0, 50, 800, 600}},
    {"pane hidden: the tool bar at the top", 0, true, false, false, {0, 0, 800, 31}, {}, {0, 31, 800, 600}},
    {"pane hidden, drive bar only", 0, false, true, false, {}, {0, 0, 48, 600}, {48, 0, 800, 600}},
    {"maximized: one pixel less for the frame", 50, false, false, true, {}, {}, {0, 50, 799, 599}},
};

TEST(MainLayout, PlacesThePaneTheBarsAndTheList) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MainLayoutInput in{{0, 0, 800, 600}, c.paneHeight, c.toolBar, c.driveBar, 8, c.maximized};
    const MainLayout out = LayOutMainWindow(in);
    EXPECT_TRUE(Same(out.pane, RECT{0, 0, 800, c.paneHeight}));
    EXPECT_TRUE(Same(out.toolBar, c.toolBarRect));
    EXPECT_TRUE(Same(out.driveBar, c.driveBarRect));
    EXPECT_TRUE(Same(out.list, c.list)) << out.list.left << "," << out.list.top << "," << out.list.right << ","
                                        << out.list.bottom;
  }
}

}  // namespace
