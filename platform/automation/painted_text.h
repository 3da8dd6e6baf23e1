// The text each window drew (internal): watched through GDI's text observer,
// starting afresh each time the window begins painting.
#pragma once

#include "win16/types.h"

#include <string>
#include <vector>

namespace automation {

// One text output: where it started (window pixels), its colours and text.
struct PaintedText {
  int x = 0, y = 0;
  COLORREF text = 0, background = 0;
  bool opaque = false;
  std::string utf8;
};

// Starts watching text output (idempotent).
void WatchPaintedText();

// The text `hwnd` drew since its last paint began, in drawing order.
std::vector<PaintedText> TextOf(HWND hwnd);

}  // namespace automation
