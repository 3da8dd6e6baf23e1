/*
 * Works in two steps: ArrangeInstances computes rectangles without touching a window, and
 * ApplyArrangement then shows and moves the windows. The own window is placed first in the list,
 * and the others keep their enumeration order.
 */
#include "app/instance_arrangement.h"

#include "win16/win16.h"

namespace {

RECT At(int x, int y, int w, int h) { return RECT{x, y, x + w, y + h}; }

}  // namespace

std::vector<Placement> ArrangeInstances(Arrangement kind, const std::vector<HWND>& windows, HWND self,
                                        const RECT& area, int cascadeStep) {
  std::vector<Placement> out;
  const int n = static_cast<int>(windows.size());
  if (n < 2) return out;
  const int L = area.left, T = area.top, W = area.right - area.left, H = area.bottom - area.top;
  std::vector<HWND> others;
  for (HWND hwnd : windows) {
    if (hwnd != self) others.push_back(hwnd);
  }
  switch (kind) {
    case Arrangement::Stacked: {
      // Integer division: a height of 600 for three windows gives 200 each, with tops at 0, 200
      // and 400 from the area's top. Left-over pixels stay free at the bottom.
      const int h = H / n;
      out.push_back({self, At(L, T, W, h)});
      for (size_t i = 0; i < others.size(); ++i) out.push_back({others[i], At(L, T + static_cast<int>(i + 1) * h, W, h)});
      break;
    }
    case Arrangement::SideBySide: {
      const int w = W / n;
      out.push_back({self, At(L, T, w, H)});
      for (size_t i = 0; i < others.size(); ++i) out.push_back({others[i], At(L + static_cast<int>(i + 1) * w, T, w, H)});
      break;
    }
    case Arrangement::Cascade: {
      // Every window in enumeration order, this one included; after five
      // steps the offsets start again.
      Placement mine{};
      std::vector<Placement> rest;
      for (int i = 0; i < n; ++i) {
        const int k = i % 5;
        // Each window keeps the full size of the area and is only shifted, so shifted ones reach
        // past its right and bottom edges. With a step of 20, the fifth window is offset by 80 and
        // the sixth by 0.
        Placement p{windows[i], At(L + k * cascadeStep, T + k * cascadeStep, W, H)};
        if (windows[i] == self) {
          mine = p;
        } else {
          rest.push_back(p);
        }
      }
      out.push_back(mine);
      out.insert(out.end(), rest.begin(), rest.end());
      break;
    }
    case Arrangement::Grid: {
      // Finds the smallest column count whose square holds all windows, then rounds the rows up.
      // Five windows give 3 columns and 2 rows; cell 3 lands in column 0 of row 1, and the last
      // cell stays empty.
      int c = 1;
      while (c * c < n) ++c;
      const int r = n / c + (n % c ? 1 : 0);
      const int w = W / c, h = H / r;
      out.push_back({self, At(L, T, w, h)});
      for (size_t i = 0; i < others.size(); ++i) {
        const int cell = static_cast<int>(i) + 1;
        out.push_back({others[i], At(L + (cell % c) * w, T + (cell / c) * h, w, h)});
      }
      break;
    }
  }
  return out;
}

void ApplyArrangement(Arrangement kind, const std::vector<Placement>& placements, HWND self) {
  for (const Placement& p : placements) {
    const RECT& r = p.rect;
    if (p.hwnd == self) {
      if (kind == Arrangement::Cascade) {
        if (IsIconic(self)) OpenIcon(self);
        ShowWindow(self, SW_SHOWNORMAL);
        BringWindowToTop(self);
      } else {
        ShowWindow(self, kind == Arrangement::Grid ? SW_SHOW : SW_SHOWNORMAL);
      }
    } else {
      // Restored before the move below, so that the rectangle applies to the normal window and not
      // to an icon.
      if (IsIconic(p.hwnd)) OpenIcon(p.hwnd);
      ShowWindow(p.hwnd, SW_SHOWNORMAL);
      BringWindowToTop(p.hwnd);
    }
    MoveWindow(p.hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
  // Needed again at the end, because each other window was brought up after this one.
  if (!placements.empty()) BringWindowToTop(self);
}
